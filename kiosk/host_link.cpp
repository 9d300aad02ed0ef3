/*
 * Holds the game's conversation with the host over two channels: a listener that takes the host's
 * messages and a client that posts the game's own. A start command is kept in jstart and confirmed
 * to the host, and the end and abort messages take the player from there. What the scene has to
 * act on is left in two atomic flags.
 */
#include "kiosk/host_link.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace Orvanta::Ludexa {

using namespace GameController;

// The order matters: startRestServer puts the port really taken into GamePort before connect
// announces it, and connect needs the client to send anything.
void HostLink::Initialize(engine::MainThreadQueue& mainThread) {
    startRestServer(mainThread);
    mClient = std::make_unique<HostClient>("http://" + controlHost + ":" + controlPort);
    connect();
}

void HostLink::startRestServer(engine::MainThreadQueue& mainThread) {
    auto listener = std::make_unique<HostListener>(
        mainThread, [this](const std::string& body) { return Answer(body); });
    std::string error;
    int port = 0;
    try {
        // Text without a leading number, or a number too large for an int, throws and becomes -1.
        // A value such as 70000 parses, but the range check below refuses it before Start is
        // called.
        port = std::stoi(GamePort);
    } catch (const std::exception&) {
        port = -1;
    }
    if (port < 0 || port > 65535 || !listener->Start(GameHost, port, controlHost, error)) {
        // An empty error means that Start was not reached, so the port text is what gets logged.
        engine::Log::Error("LISTEN: " + (error.empty() ? "no port " + GamePort : error) +
                           "; host messages cannot reach the game");
        return;
    }
    GamePort = std::to_string(listener->port());
    engine::Log::Info("LISTEN: http://" + GameHost + ":" + GamePort);
    m_listener = std::move(listener);
}

void HostLink::Stop() {
    m_listener.reset();
    mClient.reset();
}

void HostLink::createRequestJson(const CJsonBase& message, HostClient::Answer answer,
                                 std::chrono::milliseconds delay) {
    // The record becomes text here, so callers may pass a local one. Without a client the message
    // is dropped and `answer` is not called.
    if (mClient) mClient->Post(message.toJsonString(), std::move(answer), delay);
}

std::chrono::milliseconds HostLink::NextRetry(std::chrono::milliseconds wait) {
    // From 500 ms the waits grow to 1000, 2000, 4000 and 8000, then stay at 10000.
    return std::min(wait * 2, kLongestRetry);
}

void HostLink::connect() {
    SendConnect(std::chrono::milliseconds(0));
}

void HostLink::SendConnect(std::chrono::milliseconds delay) {
    CJsonConnectGame message;
    message.origin = CJsonBase::tLocation::game;
    message.command = "gameconnection";
    message.host = GameHost;
    message.port = GamePort;
    message.url = "";
    message.game_url = "http://" + GameHost + ":" + GamePort;
    createRequestJson(
        message,
        [this](int status, const std::string& body) {
            engine::Log::Info("CONNECT:" + body);
            if (status == 200) {
                m_retryMilliseconds = kFirstRetry.count();
                return;
            }
            // Runs on the client's thread; the client outlives its answers.
            const std::chrono::milliseconds wait(m_retryMilliseconds.load());
            // This retry uses the stored wait and leaves the doubled one for the next: the first
            // failure waits 500 ms and stores 1000. Status 0, no answer, is retried like any other
            // status but 200.
            m_retryMilliseconds = NextRetry(wait).count();
            SendConnect(wait);
        },
        delay);
}

CJsonResult HostLink::receivedJSON(CJsonContainer& pData) {
    CJsonResult result;
    result.result = "ok";
    result.origin = CJsonBase::tLocation::game;
    try {
        pData.init();
    } catch (const CJsonError& error) {
        // Answer logs this string, so the reason for the failure appears below the message text.
        pData.String(pData.String() + "\n" + error.what());
        result.result = "failed";
        return result;
    }
    if (auto* command = dynamic_cast<CJsonCommand*>(pData.Object().get())) {
        // A copy, because the container ends with this request while the player's data is needed
        // until the next start command.
        jstart = *command;
        CJsonCommand answer;
        answer.command = "gamestarted";
        answer.userName = jstart.userName;
        answer.userMode = jstart.userMode;
        createRequestJson(answer, [this](int status, const std::string& body) {
            engine::Log::Info("START:" + body);
            // Set on the client's thread; the frame step takes it and calls InitGame. The round
            // thus waits for the host's 200, and any other status also clears a start not yet
            // taken.
            toInitGame = status == 200;
        });
    } else if (auto* media = dynamic_cast<CJsonMedia*>(pData.Object().get())) {
        // Any other text, or none, stores false and so withdraws an end that no frame has taken
        // yet.
        isVideoEnded = media->mediafinished == "true";
    }
    return result;
}

void HostLink::gameEnd(int points) {
    CJsonGameFinished message;
    message.userName = jstart.userName;
    message.userMode = jstart.userMode;
    message.game = "";
    message.score = std::to_string(points);
    createRequestJson(message,
                      [](int, const std::string& body) { engine::Log::Info("END:" + body); });
}

void HostLink::gameAbort() {
    CJsonCommand message;
    message.origin = CJsonBase::tLocation::game;
    message.command = "gameaborted";
    message.userName = jstart.userName;
    message.userMode = jstart.userMode;
    message.game = "";
    createRequestJson(message,
                      [](int, const std::string& body) { engine::Log::Info("ABORT:" + body); });
}

void HostLink::gameAnimation(const std::string& xml) {
    CJsonAnimation message;
    message.XML = xml;
    createRequestJson(message,
                      [](int, const std::string& body) { engine::Log::Info("END:" + body); });
}

HostListener::Reply HostLink::Answer(const std::string& body) {
    CJsonContainer envelope(CJsonContainer::tMode::receive, CJsonBase::tLocation::game, body);
    CJsonResult result = receivedJSON(envelope);
    const bool failed = result.result == "failed";
    if (failed)
        engine::Log::Warn(envelope.getTypeString() + ": " + envelope.String());
    else
        engine::Log::Info(envelope.getTypeString() + ": " + body);
    // The HTTP status follows the JSON result: 400 for an unreadable record, 200 for the rest,
    // even one that is neither a command nor media.
    return {failed ? 400 : 200, result.toJsonString()};
}

}  // namespace Orvanta::Ludexa
