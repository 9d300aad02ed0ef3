/*
 * Plays the host's side of the conversation with a game over HTTP. Posts to "/" arrive on the
 * server's threads, where Received turns them into report lines. The sending methods fill a record
 * and pass it to Send, which posts it on the caller's thread and reports the answer. Sending does
 * not depend on Start; receiving does.
 */
#include "kiosk/development_host.h"

#include <httplib.h>

#include <utility>

#include "kiosk/json_records.h"

namespace Orvanta::Ludexa {

using namespace GameController;

namespace {

constexpr std::chrono::seconds kGameTimeout{5};

std::string Shown(const Text& text) {
    return text.value_or("(none)");
}

}  // namespace

DevelopmentHost::DevelopmentHost(std::string gameAddress, Report report)
    : m_gameAddress(std::move(gameAddress)),
      m_report(std::move(report)),
      m_server(std::make_unique<httplib::Server>()) {
    m_server->set_payload_max_length(1024 * 1024);
    // Received turns a CJsonError into a report line, so an unreadable body still gets the "ok"
    // answer.
    m_server->Post("/", [this](const httplib::Request& request, httplib::Response& response) {
        Received(request.body);
        CJsonResult answer;
        answer.result = "ok";
        answer.origin = CJsonBase::tLocation::gamecontroller;
        response.set_content(answer.toJsonString(), "application/json");
    });
}

DevelopmentHost::~DevelopmentHost() {
    // Without a started thread there is nothing to stop. Otherwise the loop below waits until the
    // server runs or has ended by itself: a stop() that comes too early has no effect, and join
    // would then wait forever.
    if (!m_thread.joinable()) return;
    while (!m_server->is_running() && !m_finished) std::this_thread::yield();
    m_server->stop();
    m_thread.join();
}

bool DevelopmentHost::Start(int port, std::string& error) {
    // Port 0 stores the port the system chose, so port() gives the real one; a failed bind leaves
    // -1.
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                       : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port < 0) {
        error = "cannot listen at 127.0.0.1:" + std::to_string(port);
        return false;
    }
    // Binding is done by now on the caller's thread, so Start itself can report a port that is
    // taken; only the serving loop runs here.
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_finished = true;
    });
    return true;
}

void DevelopmentHost::Received(const std::string& body) {
    m_report("received: " + body);
    try {
        if (auto animation = CJsonAnimation::get(body)) {
            m_report("ANIMATION: " + *animation->XML);
            return;
        }
        // One record type is enough to tell the three messages apart by their command; only a
        // connection is read a second time, for its game_url.
        const CJsonGameFinished finished = CJsonGameFinished::read(body);
        if (finished.command == "gamefinished") {
            m_report("SCORE: " + Shown(finished.score) + " for " + Shown(finished.userName) + " (" +
                     Shown(finished.userMode) + ")");
        } else if (finished.command == "gameaborted") {
            m_report("ABORTED: " + Shown(finished.userName) + " walked away");
        } else if (finished.command == "gameconnection") {
            m_report("CONNECT: " + Shown(CJsonConnectGame::read(body).game_url));
            m_announced = true;
        }
    } catch (const CJsonError& error) {
        m_report(std::string("unreadable: ") + error.what());
    }
}

bool DevelopmentHost::Send(const std::string& what, const std::string& body) {
    httplib::Client client(m_gameAddress);
    client.set_connection_timeout(kGameTimeout);
    client.set_read_timeout(kGameTimeout);
    auto answer = client.Post("/", body, "application/json");
    // This is the case of no HTTP answer at all, such as a refused connection or a timeout. An
    // answer of 400 passes on to the lines below, is reported with its body and still returns
    // false.
    if (!answer) {
        m_report(what + ": no answer from " + m_gameAddress + " (" +
                 httplib::to_string(answer.error()) + ")");
        return false;
    }
    m_report(what + ": " + std::to_string(answer->status) + " " + answer->body);
    return answer->status == 200;
}

bool DevelopmentHost::SendStart(const std::string& userMode, const std::string& userName,
                                const std::string& center) {
    CJsonCommand command;
    command.origin = CJsonBase::tLocation::gamecontroller;
    command.command = "startgame";
    command.userName = userName;
    command.userMode = userMode;
    command.center = center;
    return Send("start", command.toJsonString());
}

bool DevelopmentHost::SendMediaFinished() {
    CJsonMedia media;
    media.origin = CJsonBase::tLocation::gamecontroller;
    media.command = "media";
    // The text "true" and not a boolean, because HostLink compares the field with that text.
    media.mediafinished = "true";
    return Send("media", media.toJsonString());
}

bool DevelopmentHost::SendPing() {
    CJsonPing ping(CJsonBase::tLocation::gamecontroller);
    ping.ping = "ping";
    return Send("ping", ping.toJsonString());
}

}  // namespace Orvanta::Ludexa
