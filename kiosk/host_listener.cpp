#include "kiosk/host_listener.h"

#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <future>
#include <utility>

namespace Orvanta::Ludexa {

namespace {

// Enough threads that a hundred connections at once and a few stalled ones do not keep a message
// waiting; slow senders are cut off by the read timeout.
constexpr std::size_t kServerThreads = 128;
constexpr std::chrono::seconds kReadTimeout{5};
// A main loop that does not answer within this time is stuck or gone.
constexpr std::chrono::seconds kMainLoopTimeout{10};

}  // namespace

HostListener::HostListener(engine::MainThreadQueue& mainThread, Handler handler)
    : m_mainThread(mainThread),
      m_handler(std::make_shared<Handler>(std::move(handler))),
      m_server(std::make_unique<httplib::Server>()) {
    // The server takes ownership of the queue it is given and deletes it when it stops.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    m_server->set_payload_max_length(kMaxBodyBytes);
    m_server->set_read_timeout(kReadTimeout);
    m_server->set_write_timeout(kReadTimeout);
    m_server->set_keep_alive_timeout(2);
    // A host keeps its connection; closing it after a few requests makes it race to reconnect.
    m_server->set_keep_alive_max_count(1000);
    // The library listens with a backlog of 5, which drops connections when a host opens many
    // at once; the socket is kept so that Start can widen it.
    m_server->set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        m_socket = socket;
    });
    // Answers are small: waiting to fill packets would only hold each one back.
    m_server->set_tcp_nodelay(true);
    m_server->set_pre_routing_handler(
        [](const httplib::Request& request, httplib::Response& response) {
            if (request.method != "POST") {
                response.status = 405;
                response.set_header("Allow", "POST");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (request.path != "/") {
                response.status = 404;
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    m_server->Post("/", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply = Forward(request.body);
        response.status = reply.status;
        response.set_content(reply.body, "application/json");
    });
}

HostListener::~HostListener() {
    m_stopping = true;
    if (!m_thread.joinable()) return;
    // stop() does nothing before the loop runs, which would then serve forever.
    while (!m_server->is_running() && !m_finished) std::this_thread::yield();
    m_server->stop();
    m_thread.join();
}

namespace {

// The numeric addresses of a host name, as the server reports its peers.
void AddAddresses(const std::string& host, std::set<std::string>& into) {
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, nullptr, &found) != 0) return;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0,
                        NI_NUMERICHOST) == 0)
            into.insert(text);
    }
    freeaddrinfo(found);
}

}  // namespace

bool HostListener::Start(const std::string& host, int port, const std::string& peerHost,
                         std::string& error) {
    m_peers = {"127.0.0.1", "::1", "::ffff:127.0.0.1"};
    AddAddresses(peerHost, m_peers);
    int bound = port == 0 ? m_server->bind_to_any_port(host)
                          : (m_server->bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        error = "cannot listen at " + host + ":" + std::to_string(port);
        return false;
    }
    m_port = bound;
    if (m_socket >= 0) ::listen(m_socket, SOMAXCONN);
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_finished = true;
    });
    return true;
}

HostListener::Reply HostListener::Forward(const std::string& body) {
    auto reply = std::make_shared<std::promise<Reply>>();
    std::future<Reply> answer = reply->get_future();
    m_mainThread.Post([weakHandler = std::weak_ptr<Handler>(m_handler), reply, body] {
        if (auto handler = weakHandler.lock()) reply->set_value((*handler)(body));
    });
    const auto giveUp = std::chrono::steady_clock::now() + kMainLoopTimeout;
    while (answer.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (m_stopping || std::chrono::steady_clock::now() >= giveUp) return {503, ""};
    return answer.get();
}

}  // namespace Orvanta::Ludexa
