#pragma once
// An HTTP server on 127.0.0.1 and a free port, serving on its own thread while it lives.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace testkit {

class LocalHttpServer {
public:
    using Routes = std::function<void(httplib::Server&)>;

    // Routes are set up before serving starts; pass an httplib::SSLServer to serve https.
    explicit LocalHttpServer(const Routes& routes, std::unique_ptr<httplib::Server> server =
                                                       std::make_unique<httplib::Server>());
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace testkit
