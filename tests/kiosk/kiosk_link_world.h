#pragma once
// A kiosk round scene with its host link, a real HTTP host on loopback that records what the
// game sends, and helpers that run frames while the network works in real time.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/headless_world.h"
#include "kiosk/ice/ice_controller_hook.h"
#include "kiosk/ice/ice_game_handler.h"
#include "tests/testkit/http_server.h"

namespace kiosktest {

// The ice round handler with its ends reachable from tests.
struct TestIceHandler : Orvanta::Ludexa::IceGameHandler {
    void EndRound() { StartRoutine(DelayRestart(0)); }
};

// Records every body posted to it; answers 200 unless a command's status was changed.
class RecordingHost {
public:
    RecordingHost();

    int Port() const { return server_.Port(); }
    std::vector<std::string> Bodies() const;
    // The bodies whose "command" is `command`.
    std::vector<std::string> WithCommand(const std::string& command) const;
    // Answers messages carrying `command` (or the animations, for "XML") with `status`.
    void AnswerWith(const std::string& command, int status);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::map<std::string, int> statuses_;
    testkit::LocalHttpServer server_;
};

class KioskLinkWorld {
public:
    static constexpr int kRoundScene = 1;

    // `statuses`: the host's answers by command, from the first message on.
    explicit KioskLinkWorld(const std::map<std::string, int>& statuses = {},
                            std::function<void(engine::Scene&)> addToScene = {});

    engine::HeadlessWorld world{1.0f / 60.0f};
    RecordingHost host;
    TestIceHandler* handler = nullptr;                   // of the scene loaded now
    Orvanta::Ludexa::IceControllerHook* link = nullptr;  // the first one, in charge
    int builds = 0;

    // Runs frames, with a little real time between them, until `done` or the time is up.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5);
    void PumpFor(double seconds);
    // Posts a body to the game's listener while running frames.
    httplib::Result PostToGame(const std::string& body, const std::string& method = "POST",
                               const std::string& path = "/");
    std::string GameAddress() const;
};

}  // namespace kiosktest
