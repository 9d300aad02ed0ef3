/*
 * Tests the plain, required and ordered goal rules without a board: cars only raise added and
 * removed events for their path, and the rule answers by announcing goals and messages and by
 * updating the round handler. GoalWorld puts the rule and the handler into one scene, starts the
 * round and logs every announcement as text. A car gets its finishes and checkpoints first, is
 * then registered, and after that is moved with Step, Back or Walk. The log shows what the rule
 * said, while the handler's goal counts and enabled state show what the round made of it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/grid_geometry.h"
#include "board/puzzle_game_handler.h"
#include "engine/headless_world.h"
#include "paths/car_navigator.h"
#include "paths/marker_animator.h"
#include "paths/ordered_goal_evaluator.h"
#include "paths/required_block.h"
#include "paths/required_goal_evaluator.h"

using engine::Vec3;

namespace {

Vec3 Centre(int id) {
    return GridGeometry::GridToWorldPosition(id, GridGeometry::BorderedGridSize());
}

int CellOf(Vec3 position) {
    std::int32_t id = 0;
    GridGeometry::WorldToGridPosition(position, id, GridGeometry::BorderedGridSize());
    return id;
}

// A round handler with goal rule Rule, cars that only raise path events, and a log of what
// the rule announced: "reached 41" (the car's start cell, or "block"), "lost 41", "added 41",
// "message <text> @<seconds>".
template <class Rule>
class GoalWorld {
public:
    GoalWorld() {
        // Rule and handler are both in the scene before the first Step, in which the handler runs
        // its init phase.
        world.Build([this](engine::Scene& scene) {
            engine::GameObject& round = scene.CreateObject("Round");
            rule = &round.AddComponent<Rule>();
            handler = &round.AddComponent<PuzzleGameHandler>();
        });
        world.Step();  // the handler's init phase; then the round runs
        handler->Pause(false);
        // Builds one listener per kind of event. The listeners hold this, so a GoalWorld has to
        // stay where it was constructed.
        auto record = [this](const char* kind) {
            return [this, kind](CarNavigator* car) {
                log.push_back(std::string(kind) + " " + Name(car));
            };
        };
        rule->onGoalAdded.Add(record("added"));
        rule->onGoalReached.Add(record("reached"));
        rule->onGoalLost.Add(record("lost"));
        rule->onGoalMessage.Add([this](const std::string& text) {
            // Stamped with the engine's clock, so a test can tell an immediate message from a
            // delayed one.
            log.push_back("message " + text + " @" + std::to_string(world.engine.time.time));
        });
    }

    // A car standing on `start`, with finishes and checkpoints (in order) on those cells.
    CarNavigator& AddCar(int start, std::vector<int> finishes, std::vector<int> checkpoints = {}) {
        // Leaves the car unregistered, so a test can still set up the rule first. Finishes form a
        // set, while checkpoints keep the order they are given in, which the ordered rule depends
        // on.
        engine::GameObject& object = world.engine.activeScene()->CreateObject("Car");
        object.transform().SetPosition(Centre(start));
        auto& car = object.AddComponent<CarNavigator>();
        for (int id : finishes) car.finishPos.insert(Centre(id));
        for (int id : checkpoints) car.requiredPos.Add(Centre(id));
        heads[&car] = start;
        return car;
    }
    void Register(CarNavigator& car) { rule->RegisterCar(&car); }

    // The car's path grows onto, or gives back its head for, the neighbouring cell `to`.
    void Step(CarNavigator& car, int to) {
        // Only the event is raised; the car's transform stays on its start cell, which is why the
        // log can name a car by that cell throughout. The head is updated after the event, because
        // the event needs the old one as its origin.
        car.onPathAdded.Raise(&car, Centre(heads[&car]), Centre(to));
        heads[&car] = to;
    }
    // The event runs from the cell being given back to the new head, so Back(car, 42) with the
    // head on 43 reports 43 to 42.
    void Back(CarNavigator& car, int to) {
        car.onPathRemoved.Raise(&car, Centre(heads[&car]), Centre(to));
        heads[&car] = to;
    }
    void Walk(CarNavigator& car, const std::vector<int>& cells) {
        for (int id : cells) Step(car, id);
    }

    std::string Name(CarNavigator* car) const {
        // A goal that belongs to a universal block is announced with a null car.
        return car ? std::to_string(CellOf(car->transform().position())) : "block";
    }
    // Hands over the log and leaves it empty, so the next call returns just what came after this
    // one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    engine::HeadlessWorld world{0.1f};
    // Rule and handler belong to the scene inside world; these are plain pointers into it.
    Rule* rule = nullptr;
    PuzzleGameHandler* handler = nullptr;
    std::vector<std::string> log;
    std::map<CarNavigator*, int> heads;
};

using Strings = std::vector<std::string>;

// Stepping on to 43 loses the goal, and giving 43 back puts the head on 42 again and regains it.
// Three steps and one undo make 4 moves.
TEST(PlainGoal, ReachedWhileTheHeadStandsOnAFinish) {
    GoalWorld<GoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {42});
    round.Register(car);
    round.Walk(car, {41, 42, 43});
    round.Back(car, 42);
    EXPECT_EQ(round.TakeLog(), (Strings{"added 40", "reached 40", "lost 40", "reached 40"}));
    EXPECT_EQ(round.rule->moves(), 4);
}

TEST(PlainGoal, AStepBetweenTwoFinishesKeepsOneGoalAndWinsNothingEarly) {
    GoalWorld<GoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {42, 43});
    CarNavigator& other = round.AddCar(100, {102});
    round.Register(car);
    round.Register(other);
    round.Walk(car, {41, 42});
    round.TakeLog();
    round.Step(car, 43);
    // Lost must come before reached. The round has 2 goals and 1 is reached; the other order would
    // lift the count to 2 for a moment and win the round while the second car is still driving.
    EXPECT_EQ(round.TakeLog(), (Strings{"lost 40", "reached 40"}));
    EXPECT_EQ(round.handler->goalsReached, 1);
    EXPECT_TRUE(round.handler->enabled()) << "the round was won with a car still on its way";
    round.Walk(other, {101, 102});
    // The handler disables itself when the round is won, which the tests use as the sign of a win.
    EXPECT_FALSE(round.handler->enabled());  // now both are home
}

TEST(PlainGoal, DescriptionNamesCheckpointsOnlyWithUniversalGoals) {
    GoalWorld<GoalEvaluator> round;
    EXPECT_EQ(round.rule->description(), "Drag tiles to reconstruct paths");
    round.rule->RegisterUniversalGoal(Centre(60), true);
    EXPECT_EQ(round.rule->description(),
              "Knights need to reach destination moving through each checkpoint");
    // The description of these two rules is fixed, so a bare object without a scene is enough to
    // ask for it.
    EXPECT_EQ(RequiredGoalEvaluator().description(),
              "Knights need to reach destination moving through each checkpoint");
    EXPECT_EQ(OrderedGoalEvaluator().description(),
              "Cars need to reach destination moving through each checkpoint in order");
}

TEST(PlainGoal, CountsCarStepsUndoStepsAndTileSteps) {
    GoalWorld<GoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {60});
    round.Register(car);
    round.Walk(car, {41, 42});
    round.Back(car, 41);
    // A step of a tile adds to the same counter as the cars: 2 steps, 1 undo and 1 tile step give
    // 4. The count does not need the tile itself, so null will do.
    round.rule->OnTileMoved(nullptr, Centre(80), Centre(81));
    EXPECT_EQ(round.rule->moves(), 4);
    round.rule->ResetMoves();
    EXPECT_EQ(round.rule->moves(), 0);
}

TEST(RequiredGoal, AFinishWithACheckpointMissingTellsSoAfterTheDelay) {
    GoalWorld<RequiredGoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {42}, {60});
    round.Register(car);
    // Drops the "added" line from the registration, so that the log checked later holds nothing
    // but the answer to the walk.
    round.TakeLog();
    round.Walk(car, {41, 42});
    const double arrived = round.world.engine.time.time;
    round.world.RunFor(1);
    Strings log = round.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 matches only at the front, so this tests how the line begins and
    // leaves the time stamp open.
    EXPECT_EQ(log[0].rfind("message Not all required points passed! @", 0), 0u);
    // The message may come no earlier than 0.5 s after the arrival. The stamp was printed with six
    // decimals, hence the tolerance of 1e-6.
    EXPECT_GE(std::stod(log[0].substr(log[0].find('@') + 1)), arrived + 0.5 - 1e-6);
    EXPECT_EQ(round.handler->goalsReached, 0);
}

TEST(RequiredGoal, AnyLaterStepOfAnyCarCancelsTheDelayedMessage) {
    GoalWorld<RequiredGoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {42}, {60});
    CarNavigator& other = round.AddCar(100, {120});
    round.Register(car);
    round.Register(other);
    round.TakeLog();
    round.Walk(car, {41, 42});
    // At 0.3 s the message is still pending, since its delay is 0.5 s. The other car's step
    // cancels it, and the further second run below goes well past the time it was due.
    round.world.RunFor(0.3f);
    round.Step(other, 101);
    round.world.RunFor(1);
    EXPECT_TRUE(round.TakeLog().empty());
}

TEST(RequiredGoal, CheckpointsInAnyOrderThenTheFinish) {
    GoalWorld<RequiredGoalEvaluator> round;
    // The checkpoints are listed as 43, 41 but passed as 41, 43, and the goal is reached without
    // any message.
    CarNavigator& car = round.AddCar(40, {44}, {43, 41});
    round.Register(car);
    round.TakeLog();
    round.Walk(car, {41, 42, 43, 44});
    EXPECT_EQ(round.TakeLog(), (Strings{"reached 40"}));
}

// Where paths may cover a cell twice: 41 is a checkpoint, the path runs 41 60 61 42 41.
TEST(RequiredGoal, TakingBackACheckpointCellMakesItRequiredAgain) {
    GoalWorld<RequiredGoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {22}, {41});
    round.Register(car);
    round.Walk(car, {41, 60, 61, 42, 41});
    // Gives back the second cover of 41. The first is still on the path, but the rule keeps no
    // count of covers, so the checkpoint is missing again.
    round.Back(car, 42);
    EXPECT_FALSE(round.rule->AllRequirementsMet(&car));
    round.TakeLog();
    round.Step(car, 22);  // the finish, but the checkpoint counts as missing
    round.world.RunFor(1);
    ASSERT_EQ(round.TakeLog().size(), 1u);
    EXPECT_EQ(round.handler->goalsReached, 0);
}

TEST(RequiredGoal, LeavingAReachedFinishOntoACoveredCheckpointLosesTheGoal) {
    GoalWorld<RequiredGoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {42}, {41});
    round.Register(car);
    round.Walk(car, {41, 42});
    // The step enters a checkpoint and leaves a finish at once. Handling the checkpoint must not
    // skip the loss of the goal.
    round.Step(car, 41);  // back onto the checkpoint cell, as a second cover
    EXPECT_EQ(round.handler->goalsReached, 0);
}

TEST(OrderedGoal, ACheckpointOutOfOrderTellsAtOnceAndFlashesTheExpectedOne) {
    GoalWorld<OrderedGoalEvaluator> round;
    engine::GameObject& a = round.world.engine.activeScene()->CreateObject("A");
    a.AddComponent<RequiredBlock>();
    a.transform().SetPosition(Centre(41) + Vec3{0, 0.2f, 0});  // lifted by the height fit
    auto& flash = a.CreateChild("Flash").AddComponent<MarkerAnimator>();
    // Lets the new components run one frame. A time at or past the animation's length means that
    // the marker is idle, which the check below needs as its starting point.
    round.world.Step();
    ASSERT_GE(flash.timeAnim, flash.animLength);

    CarNavigator& car = round.AddCar(60, {43}, {41, 42});
    round.Register(car);
    round.TakeLog();
    // 41 is expected first, so entering 42 is out of order. The block for 41 has to be found
    // although it sits 0.2 above the cell centre that the car holds.
    round.Walk(car, {61, 42});
    const std::string now = std::to_string(round.world.engine.time.time);
    // No frame runs between the walk and this check, so an equal stamp proves that the message
    // came without delay.
    EXPECT_EQ(round.TakeLog(), (Strings{"message Wrong required point order! @" + now}));
    EXPECT_LT(flash.timeAnim, flash.animLength);

    // The wrongly entered 42 was never recorded as passed, so undoing it must not disturb the
    // order; the proper run 41, 42, 43 then reaches the goal.
    round.Back(car, 61);
    round.Back(car, 60);
    round.Walk(car, {40, 41, 42, 43});
    EXPECT_EQ(round.TakeLog(), (Strings{"reached 60"}));
}

// The walk passes both checkpoints. Giving back 43 changes nothing, giving back 42 makes the open
// list {42}, and giving back 41 makes it {41, 42}. Adding at the end instead of the front would
// give {42, 41} and ask for the wrong one first.
TEST(OrderedGoal, UndoingRestoresTheCheckpointsInFront) {
    GoalWorld<OrderedGoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {44}, {41, 42});
    round.Register(car);
    Vec3 a = Centre(41), b = Centre(42);
    round.Walk(car, {41, 42, 43});
    round.Back(car, 42);
    round.Back(car, 41);
    EXPECT_EQ(round.rule->subGoals[&car].active, (std::vector<Vec3>{b}));
    round.Back(car, 40);
    EXPECT_EQ(round.rule->subGoals[&car].active, (std::vector<Vec3>{a, b}));
    EXPECT_TRUE(round.rule->subGoals[&car].passed.empty());
}

// Unlike the required rule, which waits half a second, the ordered rule gives this message in the
// same frame, so the stamp equals the current time.
TEST(OrderedGoal, AFinishBeforeTheCheckpointsTellsAtOnce) {
    GoalWorld<OrderedGoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {41}, {60});
    round.Register(car);
    round.TakeLog();
    round.Step(car, 41);
    EXPECT_EQ(round.TakeLog(), (Strings{"message Not all required points passed in order! @" +
                                        std::to_string(round.world.engine.time.time)}));
}

TEST(OrderedGoal, ReenteringAPassedCheckpointRecordsNothing) {
    GoalWorld<OrderedGoalEvaluator> round;
    CarNavigator& car = round.AddCar(40, {42}, {41});
    round.Register(car);
    round.Walk(car, {41, 42});
    round.TakeLog();
    // 41 has already been passed, so it neither counts as out of order nor is it recorded twice.
    // The one effect is that the finish is left.
    round.Step(car, 41);
    EXPECT_EQ(round.TakeLog(), (Strings{"lost 40"}));
    EXPECT_TRUE(round.rule->AllRequirementsMet(&car));
}

class UniversalFinishes : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before the cars register, because registering is when their finishes move
        // into the shared list.
        round.rule->finishType = FinishType::Universal;
        round.rule->RegisterUniversalGoal(Centre(80), true);  // a universal block
        round.Register(red);
        round.Register(green);
        round.TakeLog();
    }

    GoalWorld<RequiredGoalEvaluator> round;
    // Built by calls on round, so round has to be declared above both cars. These initialisers run
    // before SetUp, which therefore finds the cars ready but not registered.
    CarNavigator& red = round.AddCar(40, {43, 44}, {41});
    CarNavigator& green = round.AddCar(100, {103}, {});
};

TEST_F(UniversalFinishes, EveryFinishIsSharedAndTheCarsOwnNone) {
    EXPECT_TRUE(red.finishPos.empty());
    // The block's cell 80, red's 43 and 44, and green's 103.
    EXPECT_EQ(round.rule->uniGoals.size(), 4u);
    EXPECT_EQ(round.handler->goals, 3);  // two cars and the block
}

TEST_F(UniversalFinishes, TheFirstCarWithItsCheckpointsMetClaimsAFinish) {
    round.Walk(green, {101, 102, 103});
    EXPECT_EQ(round.TakeLog(), (Strings{"reached 100"}));
    // Red has passed its checkpoint 41, so the claim already held on 103 is the only thing that
    // keeps it from scoring there.
    round.Walk(red, {41, 60, 61, 62, 81, 82, 83, 84, 103});  // onto the claimed finish
    EXPECT_TRUE(round.TakeLog().empty());
}

TEST_F(UniversalFinishes, AFinishClaimedTooEarlyGetsTheDelayedMessage) {
    round.Walk(red, {60, 61, 62, 63});
    round.Step(red, 44);
    round.world.RunFor(1);
    Strings log = round.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("message Not all required points passed!", 0), 0u);
    // The early arrival on 44 left no claim behind, so the finish stays open.
    EXPECT_EQ(round.rule->uniGoalsUsed.size(), 0u);
}

// The win compares the number of claims with the number of goals, not which car made them: red's
// 43 and 44 plus the block at 80 make 3 of 3, although green never reaches its own finish at 103.
TEST_F(UniversalFinishes, TheRoundIsWonOnceTheClaimsMatchTheGoalsOneCarClaimingTwo) {
    round.Walk(red, {41, 42, 43, 44});  // claims both finishes on its way
    EXPECT_EQ(round.handler->goalsReached, 2);
    EXPECT_TRUE(round.handler->enabled());
    round.Walk(green, {101, 102, 82, 81, 80});  // the universal block, no checkpoints needed
    EXPECT_EQ(round.TakeLog(), (Strings{"reached 40", "reached 40", "reached block"}));
    EXPECT_FALSE(round.handler->enabled());
}

TEST_F(UniversalFinishes, AClaimIsReleasedOnlyWhenItsCellIsGivenBack) {
    // The path goes on past the block to 79. Under the plain rule that would lose the goal; here
    // the claim holds as long as 80 is part of the path.
    round.Walk(green, {101, 102, 82, 81, 80, 79});
    round.Back(green, 80);
    EXPECT_EQ(round.rule->uniGoalsUsed.size(), 1u);
    // This gives back 80 itself, the claimed cell, whereas the undo before it gave back only 79.
    round.Back(green, 81);
    EXPECT_EQ(round.TakeLog(), (Strings{"reached block", "lost block"}));
    // Claims are kept apart from the shared finishes, so claiming and releasing leave all four in
    // the list.
    EXPECT_EQ(round.rule->uniGoals.size(), 4u);
}

}  // namespace
