/*
 * Tests the base class of round handlers: its phase operations raise their events, an idle abort
 * reloads the round, and a delayed restart announces itself before it reloads. The scene builders
 * count their runs, which is how a test sees that a reload took place. A reload also builds a new
 * handler and points the fixture at it, so an earlier handler must not be used after the step that
 * reloads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_handler_base.h"
#include "engine/headless_world.h"
#include "engine/log.h"

using Orvanta::Ludexa::EventSubscriptions;
using Orvanta::Ludexa::GameHandlerBase;

namespace {

// Starts the base's delayed routines on the handler itself, so that a test can run them by a plain
// call.
struct TestHandler : GameHandlerBase {
    std::int32_t NumPoints() const override { return 0; }
    void RunDelayedRestart(float seconds) { StartRoutine(DelayRestart(seconds)); }
    void RunDelayed(std::function<void()> method, float seconds) {
        StartRoutine(DelayMethod(std::move(method), seconds));
    }
};

constexpr int kRoundScene = 2;

// A round scene with one handler, and the menu; counts how often each was built.
class HandlerWorld : public testing::Test {
protected:
    void SetUp() override {
        world.engine.RegisterScene(0, "Menu", [this](engine::Scene&) { ++menuBuilds; });
        world.Build(
            [this](engine::Scene& scene) {
                // Counted before the handler exists, so the first round is build 1 and a reload
                // makes it 2.
                ++roundBuilds;
                handler = &scene.CreateObject("Handler").AddComponent<TestHandler>();
                handler->onGameBeforeRestart().Add(
                    [this] { beforeRestartBuilds.push_back(roundBuilds); });
            },
            kRoundScene, "Round");
        world.Step();
    }

    // Each step lasts a quarter of a second, so four steps make one second.
    engine::HeadlessWorld world{0.25f};
    TestHandler* handler = nullptr;
    int roundBuilds = 0;
    int menuBuilds = 0;
    std::vector<int> beforeRestartBuilds;  // the round build each restart announcement came in
};

// Pairs an operation with the event it should raise. Both are stored as functions that take the
// handler, so member function pointers fit in directly.
struct PhaseCase {
    std::string name;
    std::function<void(GameHandlerBase&)> operation;
    std::function<EventSubscriptions<>(GameHandlerBase&)> event;
};

std::vector<PhaseCase> PhaseCases() {
    using H = GameHandlerBase;
    // IdleAbort also reloads the round, so it stands last and no other operation follows it on a
    // handler about to be replaced.
    return {
        {"InitGame", &H::InitGame, &H::onGameInit},
        {"PlayIntro", &H::PlayIntro, &H::onGameIntro},
        {"StartGame", &H::StartGame, &H::onGameStarted},
        {"GameFailed", &H::GameFailed, &H::onGameFailed},
        {"WinGame", &H::WinGame, &H::onGameWon},
        {"GameBeforeStart", &H::GameBeforeStart, &H::onGameBeforeStart},
        {"GameRules", &H::GameRules, &H::onGameRules},
        {"GameRulesFinished", &H::GameRulesFinished, &H::onGameRulesFinished},
        {"GameIdleWarning", &H::GameIdleWarning, &H::onGameIdleWarning},
        {"IdleAbort", &H::IdleAbort, &H::onGameIdleAbort},
    };
}

}  // namespace

TEST_F(HandlerWorld, EachPhaseOperationRaisesOnlyItsOwnEvent) {
    std::vector<PhaseCase> cases = PhaseCases();
    std::vector<std::string> raised;
    // Listeners are added to all the events before the first operation runs, so an operation that
    // also raises a wrong event leaves a second name in the list.
    for (const PhaseCase& c : cases)
        c.event(*handler).Add([&raised, name = c.name] { raised.push_back(name); });
    for (const PhaseCase& c : cases) {
        raised.clear();
        c.operation(*handler);
        EXPECT_EQ(raised, std::vector<std::string>{c.name});
    }
}

TEST_F(HandlerWorld, IdleWarningIsLogged) {
    engine::LogCapture log;
    handler->GameIdleWarning();
    EXPECT_TRUE(log.Contains("Idle Warning!"));
}

TEST_F(HandlerWorld, IdleAbortReloadsTheRoundAtOnceWithoutRestartAnnouncement) {
    handler->IdleAbort();
    world.Step();
    // One build comes from SetUp and one from the reload.
    EXPECT_EQ(roundBuilds, 2);
    EXPECT_EQ(menuBuilds, 0);
    EXPECT_TRUE(beforeRestartBuilds.empty());
}

TEST_F(HandlerWorld, DelayedRestartAnnouncesThenReloadsTheActiveScene) {
    handler->RunDelayedRestart(1.0f);
    // Three steps make 0.75 s, still short of the 1.0 s delay; the fourth reaches it.
    world.Step(3);
    EXPECT_TRUE(beforeRestartBuilds.empty());
    world.Step();
    EXPECT_EQ(beforeRestartBuilds, std::vector<int>{1});  // raised while the old round stood
    EXPECT_EQ(roundBuilds, 2);
    // The round's index is 2 and not 0, so a restart that simply loaded the first scene would fail
    // here.
    EXPECT_EQ(world.engine.activeScene()->buildIndex(), kRoundScene);
}

TEST_F(HandlerWorld, DelayedCallRunsAfterItsTimeEvenWhileTheHandlerIsOff) {
    int calls = 0;
    handler->RunDelayed([&calls] { ++calls; }, 0.5f);
    // Switching the component off does not stop a routine it has already started. The call is due
    // after 0.5 s: one step reaches 0.25 s, and the three after it reach 1.0 s, by which time it
    // has run exactly once.
    handler->SetEnabled(false);
    world.Step();
    EXPECT_EQ(calls, 0);
    world.Step(3);
    EXPECT_EQ(calls, 1);
}
