#pragma once
// A small stand-in for the kiosk host, for development, tests and operators: it answers every
// message of a game with 200, reports each one (presenter animations and scores in their own
// words), and sends the game start commands, media-finished messages and pings.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Orvanta::Ludexa {

class DevelopmentHost {
public:
    // Called from the serving threads, one line at a time.
    using Report = std::function<void(const std::string& line)>;

    // `gameAddress` as "http://host:port".
    DevelopmentHost(std::string gameAddress, Report report);
    ~DevelopmentHost();
    DevelopmentHost(const DevelopmentHost&) = delete;
    DevelopmentHost& operator=(const DevelopmentHost&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port); false with the reason in `error`.
    bool Start(int port, std::string& error);
    int port() const { return m_port; }
    // A game has announced itself.
    bool announced() const { return m_announced; }

    // Each sends one message to the game and reports its answer; false when the game did not
    // answer 200.
    bool SendStart(const std::string& userMode, const std::string& userName,
                   const std::string& center);
    bool SendMediaFinished();
    bool SendPing();

private:
    void Received(const std::string& body);
    bool Send(const std::string& what, const std::string& body);

    std::string m_gameAddress;
    Report m_report;
    std::unique_ptr<httplib::Server> m_server;
    std::atomic<bool> m_announced{false};
    std::atomic<bool> m_finished{false};
    int m_port = -1;
    std::thread m_thread;
};

}  // namespace Orvanta::Ludexa
