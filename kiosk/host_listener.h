#pragma once
// The game's own HTTP endpoint: the host POSTs its messages as JSON to "/". Each body is handed
// to the main loop, which answers it between frames; the request thread waits for that answer.

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "engine/main_thread_queue.h"

namespace httplib {
class Server;
}

namespace Orvanta::Ludexa {

class HostListener {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    // Runs on the main loop.
    using Handler = std::function<Reply(const std::string& body)>;

    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    HostListener(engine::MainThreadQueue& mainThread, Handler handler);
    // Stops listening; replies still waiting for the main loop get 503.
    ~HostListener();
    HostListener(const HostListener&) = delete;
    HostListener& operator=(const HostListener&) = delete;

    // Binds and starts serving; false (with the reason in `error`) when the address is taken or
    // cannot be bound. Port 0 picks a free port. Only this machine and the addresses of
    // `peerHost` may send: others are refused with 403.
    bool Start(const std::string& host, int port, const std::string& peerHost, std::string& error);
    int port() const { return m_port; }

private:
    Reply Forward(const std::string& body);

    engine::MainThreadQueue& m_mainThread;
    // The main loop runs a posted body only while this lives.
    std::shared_ptr<Handler> m_handler;
    std::unique_ptr<httplib::Server> m_server;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_finished{false};
    int m_port = -1;
    int m_socket = -1;              // the listening socket, while it listens
    std::set<std::string> m_peers;  // written before serving starts
    std::thread m_thread;
};

}  // namespace Orvanta::Ludexa
