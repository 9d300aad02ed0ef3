#include "tests/testkit/http_server.h"

#include <stdexcept>

namespace testkit {

LocalHttpServer::LocalHttpServer(const Routes& routes, std::unique_ptr<httplib::Server> server)
    : server_(std::move(server)) {
    routes(*server_);
    // The socket listens from here on, so clients may connect before the thread runs.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("test server: cannot bind to 127.0.0.1");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        finished_ = true;
    });
}

LocalHttpServer::~LocalHttpServer() {
    // stop() does nothing before the loop runs, and the thread would then serve forever.
    while (!server_->is_running() && !finished_) std::this_thread::yield();
    server_->stop();
    thread_.join();
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace testkit
