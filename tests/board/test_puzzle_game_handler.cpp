/*
 * Plays whole rounds in a headless world to check the handler's phases, clock, goal counting,
 * score and scene changes. Load registers a menu and builds a round scene, StartRound takes the
 * handler through its start delay, and the tests then raise goal events by hand or let time pass.
 * The scene builders count their calls, which is how a test sees that a win leads to the menu and
 * a failure rebuilds the round. The handler pointer is renewed by each build, while the recorded
 * phases keep accumulating.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/pause_handler.h"
#include "board/puzzle_game_handler.h"
#include "engine/headless_world.h"
#include "paths/goal_evaluator.h"
#include "paths/occupancy_rules.h"

namespace {

// A goal rule the test drives by hand.
struct TestGoals : GoalEvaluator {
    void SetMoves(std::int32_t moves) { m_moves = moves; }
    // Announces goals without real goal objects: the events carry null, since these tests only
    // need them counted.
    void AddGoals(int count) {
        for (int i = 0; i < count; ++i) onGoalAdded.Raise(nullptr);
    }
};

// The menu is registered as scene 0, so the round needs an index of its own.
constexpr int kRoundScene = 1;

// Maps a running index to a cell inside the border, filling row by row. The added 1s skip the
// border column and row: index 0 becomes cell 1 + 19 = 20 on the grid 19 wide.
engine::Vec3 RoadCellCentre(int index) {
    const int columns = GridGeometry::m_gridSize.x;
    return GridGeometry::GridToWorldPosition(
        1 + index % columns + (1 + index / columns) * GridGeometry::BorderedGridSize().x,
        GridGeometry::BorderedGridSize());
}

// A round scene (handler, rules, a road container) and the menu, counting their builds and
// the phases the handler raised.
class Round : public testing::Test {
protected:
    void Load(int roadCells, std::function<void(PuzzleGameHandler&)> setup = {}) {
        world.engine.RegisterScene(0, "Menu", [this](engine::Scene&) { ++menuBuilds; });
        // The builder runs again when the round reloads, so roadCells and setup are captured by
        // value; references to the parameters would dangle by then.
        world.Build(
            [this, roadCells, setup](engine::Scene& scene) {
                ++roundBuilds;
                engine::GameObject& roads = scene.CreateObject("Roads");
                for (int i = 0; i < roadCells; ++i)
                    roads.CreateChild("Road").transform().localPosition = RoadCellCentre(i);
                engine::GameObject& round = scene.CreateObject("Round");
                round.AddComponent<NoColorPuzzlerEvaluator>().parent = &roads;
                goalRule = &round.AddComponent<TestGoals>();
                handler = &round.AddComponent<PuzzleGameHandler>();
                // Settings are applied while the scene is being built, before the first step runs
                // InitGame.
                if (setup) setup(*handler);
                // Subscribing has to happen before that first step too, or "init" would be missed.
                Record();
            },
            kRoundScene, "Round");
        world.Step();  // first active: InitGame
    }

    // Starts the round and steps until the handler is enabled. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void StartRound() {
        handler->GameBeforeStart();
        ASSERT_TRUE(world.RunUntil([this] { return handler->enabled(); }, 5));
    }

    bool Raised(const std::string& phase) const {
        return std::find(phases.begin(), phases.end(), phase) != phases.end();
    }

    // Quarter-second steps are exact in binary floating point, which lets the tests compare clock
    // values for equality and count steps.
    engine::HeadlessWorld world{0.25f};
    PuzzleGameHandler* handler = nullptr;
    TestGoals* goalRule = nullptr;
    std::vector<std::string> phases;
    int roundBuilds = 0;
    int menuBuilds = 0;

private:
    void Record() {
        auto record = [this](Orvanta::Ludexa::EventSubscriptions<> event, std::string name) {
            // The name is captured by copy because the parameter is gone when the event fires.
            event.Add([this, name] { phases.push_back(name); });
        };
        record(handler->onGameInit(), "init");
        record(handler->onGameBeforeStart(), "beforeStart");
        record(handler->onGameStarted(), "started");
        record(handler->onGameWon(), "won");
        record(handler->onGameFailed(), "failed");
        record(handler->onGameBeforeRestart(), "beforeRestart");
    }
};

struct ScoreCase {
    std::string name;
    int roadCells;
    std::int32_t moves;
    bool timer;
    float solveTime;
    bool night;
    bool visuals;
    std::int32_t points;
};

class Score : public Round, public testing::WithParamInterface<ScoreCase> {};

}  // namespace

TEST_F(Round, StaysOffUntilStartedAfterTheStartDelay) {
    Load(20, [](PuzzleGameHandler& h) {
        h.enableTimer = true;
        h.startDelay = 1;
    });
    EXPECT_EQ(phases, std::vector<std::string>{"init"});
    EXPECT_FALSE(handler->enabled());
    world.RunFor(2);
    EXPECT_EQ(handler->Timer(), handler->solveTime);  // the clock stands before the start

    handler->GameBeforeStart();
    // Three steps make 0.75 of the 1 second delay; the fourth completes it and raises "started".
    world.Step(3);
    EXPECT_EQ(phases, (std::vector<std::string>{"init", "beforeStart"}));
    world.Step();
    EXPECT_EQ(phases, (std::vector<std::string>{"init", "beforeStart", "started"}));
    EXPECT_TRUE(handler->enabled());
}

TEST_F(Round, FindsTheSceneRulesWhenCreated) {
    Load(3);
    EXPECT_EQ(handler->goalEvaluator(), goalRule);
    ASSERT_NE(handler->puzzleEvaluator(), nullptr);
    // The evaluator counted the three road children of its parent object.
    EXPECT_EQ(handler->puzzleEvaluator()->cellCount(), 3);
}

TEST_P(Score, FollowsBoardMovesTimeAndSettings) {
    const ScoreCase& c = GetParam();
    Load(c.roadCells, [&c](PuzzleGameHandler& h) {
        h.enableTimer = c.timer;
        h.solveTime = c.solveTime;  // the clock starts full, so this is the time left
        h.enableNightMode = c.night;
        h.enableVisuals = c.visuals;
    });
    goalRule->SetMoves(c.moves);
    EXPECT_EQ(handler->NumPoints(), c.points);
}

// The expected values fit cells times the square root of cells, minus moves: 20 * 4.47 - 5 gives
// 84, and 9 * 3 gives 27. Time left adds whole seconds, so 12.7 turns 84 into 96, but only with
// the timer on. Night mode, or visual aids switched off, doubles the result. With 4 cells and 50
// moves the base is held at 10, which night doubles to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, Score,
    testing::Values(ScoreCase{"Day", 20, 5, false, 30, false, true, 84},
                    ScoreCase{"Night", 20, 5, false, 30, true, true, 168},
                    ScoreCase{"VisualAidsOff", 20, 5, false, 30, false, false, 168},
                    ScoreCase{"TimeLeft", 20, 5, true, 12.7f, false, true, 96},
                    ScoreCase{"TimerOffHasNoBonus", 20, 5, false, 12.7f, false, true, 84},
                    ScoreCase{"BaseAtLeastTen", 4, 50, false, 30, true, true, 20},
                    ScoreCase{"PerfectSquare", 9, 0, false, 30, false, true, 27}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

TEST_F(Round, TimeSpentIsTheSolveTimeWithoutTimer) {
    Load(4, [](PuzzleGameHandler& h) { h.solveTime = 40; });
    StartRound();
    world.RunFor(3);
    // Without a timer the full solve time is reported, not the 3 seconds that passed.
    EXPECT_EQ(handler->TimeSpent(), 40);
    EXPECT_FALSE(Raised("failed"));
}

TEST_F(Round, CountdownReachingExactlyZeroFailsAndReloadsTheRound) {
    Load(4, [](PuzzleGameHandler& h) {
        h.enableTimer = true;
        h.solveTime = 1;
        h.restartDelay = 2;
    });
    // With one goal registered, the late goal event further down would complete the round if it
    // were still running.
    goalRule->AddGoals(1);
    StartRound();
    // Three steps of 0.25 leave 0.25 of the 1 second; the fourth reaches zero, which already
    // counts as failure.
    world.Step(3);
    EXPECT_EQ(handler->Timer(), 0.25f);
    EXPECT_FALSE(Raised("failed"));
    world.Step();
    EXPECT_TRUE(Raised("failed"));
    EXPECT_FALSE(handler->enabled());
    EXPECT_EQ(handler->Timer(), 0.0f);
    EXPECT_EQ(handler->TimeSpent(), 1.0f);

    goalRule->onGoalReached.Raise(nullptr);  // too late: the round is over
    EXPECT_FALSE(Raised("won"));

    // The restart delay of 2 takes eight steps, so nothing may reload after seven.
    world.Step(7);
    EXPECT_FALSE(Raised("beforeRestart"));
    EXPECT_EQ(roundBuilds, 1);
    world.Step();
    EXPECT_TRUE(Raised("beforeRestart"));
    EXPECT_EQ(roundBuilds, 2);
    EXPECT_EQ(menuBuilds, 0);
}

TEST_F(Round, ReachingEveryGoalWinsAndLoadsTheMenu) {
    Load(4, [](PuzzleGameHandler& h) { h.restartDelay = 2; });
    goalRule->AddGoals(2);
    StartRound();
    goalRule->onGoalReached.Raise(nullptr);
    EXPECT_FALSE(Raised("won"));
    goalRule->onGoalReached.Raise(nullptr);
    EXPECT_TRUE(Raised("won"));
    EXPECT_FALSE(handler->enabled());

    // A goal lost after the win only lowers the count.
    goalRule->onGoalLost.Raise(nullptr);
    goalRule->onGoalReached.Raise(nullptr);
    // The lost goal took the count from 2 to 1 and the next one brought it back to 2, yet "won" is
    // raised just once.
    EXPECT_EQ(handler->goalsReached, 2);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), "won"), 1);

    // Seven of the eight steps of the restart delay; the menu comes with the next one.
    world.RunFor(1.75f);
    EXPECT_EQ(menuBuilds, 0);
    world.Step();
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(roundBuilds, 1);
    EXPECT_FALSE(Raised("beforeRestart"));
}

TEST_F(Round, GoalsReachedWhileOffCountWithoutEndingTheRound) {
    Load(4, [](PuzzleGameHandler& h) { h.enableTimer = true; });
    goalRule->AddGoals(2);
    goalRule->onGoalReached.Raise(nullptr);  // before the start
    StartRound();
    handler->Pause(true);
    const float frozen = handler->Timer();
    world.RunFor(2);
    EXPECT_EQ(handler->Timer(), frozen);
    // This brings the count to 2 of 2, but a paused handler does not declare a win.
    goalRule->onGoalReached.Raise(nullptr);
    EXPECT_EQ(handler->goalsReached, 2);
    EXPECT_FALSE(Raised("won"));

    handler->Pause(false);
    // Resuming does not check the count by itself. Losing one goal and reaching it again raises an
    // event while the handler is enabled, and that event wins the round.
    goalRule->onGoalLost.Raise(nullptr);
    goalRule->onGoalReached.Raise(nullptr);
    EXPECT_TRUE(Raised("won"));
}

TEST_F(Round, RemovedGoalsNoLongerCount) {
    Load(4);
    goalRule->AddGoals(2);
    // Of two goals one is left, so a single reached goal is enough to win.
    goalRule->onGoalRemoved.Raise(nullptr);
    StartRound();
    goalRule->onGoalReached.Raise(nullptr);
    EXPECT_TRUE(Raised("won"));
}

TEST_F(Round, AReplacementGoalRuleIsCountedToo) {
    Load(4);
    TestGoals& replacement = handler->gameObject().AddComponent<TestGoals>();
    handler->SetGoalEvaluator(&replacement);
    EXPECT_EQ(handler->goalEvaluator(), &replacement);
    replacement.AddGoals(1);
    goalRule->AddGoals(1);  // the old rule is removed by whoever replaced it, not by the handler
    EXPECT_EQ(handler->goals, 2);
}

TEST_F(Round, PauseHandlerBindsToTheSceneHandler) {
    Load(4);
    PauseHandler& pause = handler->gameObject().AddComponent<PauseHandler>();
    // The reference to the scene's handler is filled in when the new component runs its first
    // frame.
    world.Step();
    EXPECT_EQ(pause.handler.Get(), handler);
    // Passing false enables the handler even though GameBeforeStart was not called.
    pause.TogglePause(false);
    EXPECT_TRUE(handler->enabled());
    pause.TogglePause(true);
    EXPECT_FALSE(handler->enabled());
}

TEST_F(Round, ListenersKeepTheHandlerTheSceneSet) {
    Load(4);
    PuzzleGameHandler& other =
        world.engine.activeScene()->CreateObject("Other").AddComponent<PuzzleGameHandler>();
    PauseHandler& pause = handler->gameObject().AddComponent<PauseHandler>();
    pause.handler = &other;
    // The pause handler shares an object with the first game handler, but the reference already
    // set takes precedence.
    EXPECT_EQ(EnsureHandler(pause), &other);
}
