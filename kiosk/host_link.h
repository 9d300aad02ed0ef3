#pragma once
// The game's half of the conversation with the kiosk host, without the scene: it announces the
// game, answers start commands, reports ends and forwards presenter scripts. Answers arrive on
// the client's worker thread and only log, set the two flags or send again; the scene side
// (ControllerHook) acts on the flags once per frame.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/main_thread_queue.h"
#include "kiosk/host_client.h"
#include "kiosk/host_listener.h"
#include "kiosk/json_records.h"

namespace Orvanta::Ludexa {

class HostLink {
public:
    // The game's own address, announced to the host and listened at.
    std::string GameHost = "127.0.0.1";
    std::string GamePort = "4002";  // "0": any free port, announced as the one taken
    // The host's address.
    std::string controlHost = "127.0.0.1";
    std::string controlPort = "4000";

    // The "gameconnection" announcement is repeated after this, doubling up to the limit, until
    // the host answers 200.
    static constexpr std::chrono::milliseconds kFirstRetry{500};
    static constexpr std::chrono::milliseconds kLongestRetry{10000};
    // The wait before the announcement after next.
    static std::chrono::milliseconds NextRetry(std::chrono::milliseconds wait);

    HostLink() = default;
    virtual ~HostLink() = default;
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;

    const GameController::Text& username() const { return jstart.userName; }
    const GameController::Text& usermode() const { return jstart.userMode; }
    const GameController::Text& center() const { return jstart.center; }

    // Sends a presenter script to the host.
    void gameAnimation(const std::string& xml);

protected:
    void Initialize(engine::MainThreadQueue& mainThread);
    // Listens at GameHost:GamePort for messages from this machine and from the host at
    // controlHost (the main loop answers them).
    void startRestServer(engine::MainThreadQueue& mainThread);
    void Stop();
    // Posts the record to the host; the answer's status and body go to `answer`.
    void createRequestJson(const GameController::CJsonBase& message, HostClient::Answer answer,
                           std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    void connect();
    // Handles one host message on the main loop.
    GameController::CJsonResult receivedJSON(GameController::CJsonContainer& pData);
    void gameEnd(int points);
    void gameAbort();

    // For the per-frame step: reads and clears a flag.
    static bool Take(std::atomic<bool>& flag) { return flag.exchange(false); }

    // Set by answers, consumed once per frame.
    std::atomic<bool> toInitGame{false};
    std::atomic<bool> isVideoEnded{false};
    GameController::CJsonCommand jstart;

private:
    HostListener::Reply Answer(const std::string& body);
    void SendConnect(std::chrono::milliseconds delay);

    std::atomic<std::int64_t> m_retryMilliseconds{kFirstRetry.count()};
    std::unique_ptr<HostListener> m_listener;
    // Last, so it ends first: no answer arrives once the rest of the link is gone.
    std::unique_ptr<HostClient> mClient;
};

}  // namespace Orvanta::Ludexa
