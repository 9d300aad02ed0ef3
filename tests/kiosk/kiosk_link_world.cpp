/*
 * Runs a kiosk round against a local HTTP host and lets frames and network traffic advance side by
 * side. The host's handler runs on the server's side while the test reads the results, so bodies
 * and statuses are shared under one mutex. The test's thread steps the world in PumpUntil, on
 * which the other waiting helpers are built.
 */
#include "tests/kiosk/kiosk_link_world.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace kiosktest {

// The server is the last member, so the mutex and the containers its handler uses are constructed
// before it and destroyed after it.
RecordingHost::RecordingHost()
    : server_([this](httplib::Server& server) {
          server.Post("/", [this](const httplib::Request& request, httplib::Response& response) {
              // One lock covers both storing the body and looking up its status. A test that sees
              // a body therefore knows that its answer is already decided, and a later AnswerWith
              // affects only the messages after it.
              std::lock_guard lock(mutex_);
              bodies_.push_back(request.body);
              auto json = nlohmann::json::parse(request.body, nullptr, false);
              // Animation messages carry no command, so they are looked up under "XML". A key
              // without an entry is answered with 200.
              std::string key = json.contains("XML") ? "XML" : json.value("command", "");
              auto status = statuses_.find(key);
              response.status = status == statuses_.end() ? 200 : status->second;
              response.set_content("seen", "text/plain");
          });
      }) {}

std::vector<std::string> RecordingHost::Bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
}

std::vector<std::string> RecordingHost::WithCommand(const std::string& command) const {
    std::vector<std::string> found;
    // Bodies() hands out a copy made under the lock, so the parsing here does not hold up the
    // server; taking the lock here as well would deadlock.
    for (const std::string& body : Bodies()) {
        auto json = nlohmann::json::parse(body, nullptr, false);
        if (json.is_object() && json.value("command", "") == command) found.push_back(body);
    }
    return found;
}

void RecordingHost::AnswerWith(const std::string& command, int status) {
    std::lock_guard lock(mutex_);
    statuses_[command] = status;
}

KioskLinkWorld::KioskLinkWorld(const std::map<std::string, int>& statuses,
                               std::function<void(engine::Scene&)> addToScene) {
    // The statuses must be in place before the scene is built, since the link may announce itself
    // from then on.
    for (const auto& [command, status] : statuses) host.AnswerWith(command, status);
    // The builder runs again on each load of the scene, after this constructor has returned, so it
    // holds its own copy of addToScene. The handler is replaced every time, but link keeps
    // pointing at the first hook.
    world.Build(
        [this, addToScene](engine::Scene& scene) {
            ++builds;
            handler = &scene.CreateObject("Handler").AddComponent<TestIceHandler>();
            auto& hook =
                scene.CreateObject("Link").AddComponent<Orvanta::Ludexa::IceControllerHook>();
            // Port 0 asks the system for a free port; the hook later puts the real one in this
            // field.
            hook.GamePort = "0";
            hook.controlPort = std::to_string(host.Port());
            if (!link) link = &hook;
            if (addToScene) addToScene(scene);
        },
        kRoundScene, "Round");
}

// The condition is tested before the deadline, so one that already holds succeeds without a frame.
// The short sleep gives the network threads real time between frames.
bool KioskLinkWorld::PumpUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void KioskLinkWorld::PumpFor(double seconds) {
    PumpUntil([] { return false; }, seconds);
}

std::string KioskLinkWorld::GameAddress() const {
    return "http://127.0.0.1:" + link->GamePort;
}

httplib::Result KioskLinkWorld::PostToGame(const std::string& body, const std::string& method,
                                           const std::string& path) {
    // The request blocks its thread until the answer comes, so it gets a thread of its own while
    // this one keeps the game running. Capturing by reference is fine because get() below waits
    // for the task to end. Any method other than GET is sent as a POST.
    auto answer = std::async(std::launch::async, [&] {
        httplib::Client client(GameAddress());
        if (method == "GET") return client.Get(path.c_str());
        return client.Post(path.c_str(), body, "application/json");
    });
    PumpUntil(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return answer.get();
}

}  // namespace kiosktest
