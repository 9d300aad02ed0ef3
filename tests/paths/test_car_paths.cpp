/*
 * Drags cars over small road layouts and checks the resulting path, the events logged on the way,
 * the facing, the move count and the board's marks. A level is loaded first and then played;
 * settings on the round handler go in between, and a CarLog is attached once the car can be looked
 * up, so it holds just what happens from then on. Log lines name cells by id, row * 19 + column,
 * so (5, 5) is 100, (6, 5) is 101 and (5, 6) is 119. Mirrored cars, other cars, colour rules and
 * restarts are each tested for what they refuse and what they leave unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/input/pointer_event_data.h"
#include "paths/goal_evaluator.h"
#include "paths/occupancy_rules.h"
#include "paths/puzzle_evaluator.h"
#include "paths/start_block.h"
#include "tests/paths/path_world.h"

using namespace pathworld;
using engine::Rgba;
using engine::Vec3;
using Cells = std::vector<std::int32_t>;
using Strings = std::vector<std::string>;

namespace {

// All cells of the rectangle from (c0, r0) to (c1, r1).
Cells Block(int c0, int r0, int c1, int r1) {
    Cells cells;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) cells.push_back(Cell(c, r));
    return cells;
}

constexpr std::int32_t kStart = Cell(5, 5);

// One car on an open 7 x 7 square of road around kStart.
class OneCar : public testing::Test {
protected:
    void SetUp() override {
        round.Load(Level(Block(2, 2, 8, 8), {Path({kStart}, {Cell(8, 8)})}));
        round.Play();
        car = &round.CarOf(kStart);
        // Created after Play, so the events of the set-up are not in it and a test can compare the
        // whole log.
        log = std::make_unique<CarLog>(*car);
    }

    PathWorld round;
    CarNavigator* car = nullptr;
    std::unique_ptr<CarLog> log;
};

// Offsets are in world units, with cells 12 wide: {24, 0, 12} points two cells to the right and
// one forward.
struct DragCase {
    const char* name;
    Vec3 offset;            // pointer relative to the car
    std::int32_t expected;  // the car's cell afterwards
};

class DragGeometry : public OneCar, public testing::WithParamInterface<DragCase> {};

TEST_P(DragGeometry, OneCellAlongTheDominantAxisAtMost) {
    const Vec3 pointer = Centre(kStart) + GetParam().offset;
    // Far enough on screen for the press to become a drag, or the case would prove nothing.
    ASSERT_GT((round.input.ToScreen(pointer) - round.input.ToScreen(Centre(kStart))).Length(),
              engine::EventSystem::Of(round.world.engine).dragThreshold);
    // Takes world points rather than cells, which lets the pointer rest anywhere inside a cell.
    round.DragCarTo(*car, {pointer});
    EXPECT_EQ(round.PathOf(*car).back(), GetParam().expected);
    // A pointer that asks for no step must not even produce a declined line.
    if (GetParam().expected == kStart) {
        EXPECT_TRUE(log->lines.empty());
    }
}

// The larger of the two offsets picks the axis and the car moves one cell however far the pointer
// is: {-40, 0, 3} is over three cells away but ends at (4, 5). On a tie z wins, so {24, 0, 24}
// goes to (5, 6). {7, 0, 7} is already past the cell's edge at 6 on both axes, and the car still
// stays put.
INSTANTIATE_TEST_SUITE_P(Pointer, DragGeometry,
                         testing::Values(DragCase{"TwoRightOneForward", {24, 0, 12}, Cell(6, 5)},
                                         DragCase{
                                             "ExactDiagonalGoesAlongZ", {24, 0, 24}, Cell(5, 6)},
                                         DragCase{"FarLeft", {-40, 0, 3}, Cell(4, 5)},
                                         DragCase{"FarBackOnZeroX", {0, 0, -30}, Cell(5, 4)},
                                         DragCase{"FarForwardOnZeroX", {0, 0, 30}, Cell(5, 6)},
                                         DragCase{"OwnCell", {4, 0, -4}, kStart},
                                         DragCase{"InsideTheDiagonalCell", {7, 0, 7}, kStart}),
                         [](const auto& info) { return std::string(info.param.name); });

// OnDrag is called directly with hand-built data, in which nothing but a zero world position is
// set. The car must not read that as a real point to drive towards.
TEST_F(OneCar, ADragWhoseRayHitsNothingIsIgnored) {
    engine::PointerEventData pointer;
    pointer.pointerCurrentRaycast.worldPosition = Vec3::Zero();
    car->OnDrag(pointer);
    EXPECT_EQ(round.PathOf(*car), (Cells{kStart}));
    EXPECT_TRUE(log->lines.empty());
}

// A step onto the cell just before the head shortens the path instead of extending it. Once only
// the start is left there is nothing more to take back, so the next step to (4, 5) is an ordinary
// added one.
TEST_F(OneCar, BackStepsTakeThePathBackDownToTheStartThenGoOn) {
    round.DragCar(*car,
                  {Cell(6, 5), Cell(7, 5), Cell(8, 5), Cell(7, 5), Cell(6, 5), kStart, Cell(4, 5)});
    EXPECT_EQ(log->lines,
              (Strings{"added 100>101", "added 101>102", "added 102>103", "removed 103>102",
                       "removed 102>101", "removed 101>100", "added 100>99"}));
    EXPECT_EQ(round.PathOf(*car), (Cells{kStart, Cell(4, 5)}));
    // Steps back count too: 3 forward, 3 back and 1 to the left.
    EXPECT_EQ(round.goals().moves(), 7);
}

// Taking a step back turns the car round to face the way it moves; it does not reverse with its
// old facing.
TEST_F(OneCar, TheCarFacesEveryStepAlsoBackwards) {
    round.DragCar(*car, {Cell(6, 5)});
    EXPECT_EQ(car->transform().forward(), Vec3::Right());
    round.DragCar(*car, {kStart});
    EXPECT_EQ(car->transform().forward(), Vec3::Left());
}

// The loop runs 100, 101, 120, 119 and asks for 100 again. The cell before the head is 120, so
// this is not a step back but a second cover of the start, which the rule refuses.
TEST_F(OneCar, TheExclusiveRuleRefusesACellThePathAlreadyCovers) {
    round.DragCar(*car, {Cell(6, 5), Cell(6, 6), Cell(5, 6), kStart});
    EXPECT_EQ(log->lines.back(), "declined 119>100");
    EXPECT_EQ(round.PathOf(*car).size(), 4u);
}

TEST_F(OneCar, AStepOffTheRoadIsDeclined) {
    // The road ends at column 8, so the last step, from 103 to 104, has nowhere to go. The earlier
    // steps stand.
    round.DragCar(*car, {Cell(6, 5), Cell(7, 5), Cell(8, 5), Cell(9, 5)});
    EXPECT_EQ(log->lines.back(), "declined 103>104");
}

TEST(CarPaths, DragsBeforeThePlayStartsAreIgnored) {
    PathWorld round;
    round.Load(Level(Block(2, 2, 8, 8), {Path({kStart}, {Cell(8, 8)})}));
    round.Init();
    // Goes as far as the phase before the start. The path already holds the start cell, but
    // dragging has no effect yet.
    round.BeforeStart();
    CarNavigator& car = round.CarOf(kStart);
    round.DragCar(car, {Cell(6, 5)});
    EXPECT_EQ(round.PathOf(car), (Cells{kStart}));
}

TEST(CarPaths, ACarWhoseStartIsNotWalkableNeverMoves) {
    PathWorld round;
    // The road begins at column 6, so the car stands beside it. Its path is empty rather than
    // holding the start cell, and even a restart on the walkable cell (6, 5) is refused.
    round.Load(Level(Block(6, 5, 8, 5), {Path({kStart}, {Cell(8, 5)})}));
    round.Play();
    CarNavigator& car = round.CarOf(kStart);
    CarLog log(car);
    round.DragCar(car, {Cell(6, 5), Cell(7, 5)});
    EXPECT_TRUE(car.pathPositions().empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(car.AlterStart(Centre(Cell(6, 5))));
    EXPECT_EQ(round.handler->goals, 1);  // it still counts as a goal of the round
}

// Two cars facing each other on one road: 99 100 . . 103 104.
class TwoCars : public testing::Test {
protected:
    void Start(ColorType rule, bool collisionsAllowed) {
        PuzzleLevel level = Level(Row(Cell(4, 5), 6), {Path({Cell(5, 5)}, {Cell(9, 5)}, 0),
                                                       Path({Cell(8, 5)}, {Cell(4, 5)}, 1)});
        level.c = rule;
        round.Load(level);
        // The handler exists once the level is loaded, and the flag is set before Play so that the
        // round begins with it.
        round.handler->carCollisionAllowed = collisionsAllowed;
        round.Play();
        red = &round.CarOf(Cell(5, 5));
        green = &round.CarOf(Cell(8, 5));
    }

    PathWorld round;
    CarNavigator* red = nullptr;
    CarNavigator* green = nullptr;
};

// Green drives 103, 102, 101 and stands on the very cell that red asks for.
TEST_F(TwoCars, ACarCannotStepOntoAnotherCar) {
    Start(ColorType::NoColor, false);
    CarLog log(*red);
    round.DragCar(*green, {Cell(7, 5), Cell(6, 5)});
    round.DragCar(*red, {Cell(6, 5)});
    EXPECT_EQ(log.lines, (Strings{"declined 100>101"}));
}

// The same drags under the same colour rule as the test before, with only the collision flag
// changed. Red now gets through, so the earlier refusal came from the car on the cell and not from
// the colour rule.
TEST_F(TwoCars, WithCollisionsAllowedTwoCarsShareACellTheRuleAllows) {
    Start(ColorType::NoColor, true);
    round.DragCar(*green, {Cell(7, 5), Cell(6, 5)});
    round.DragCar(*red, {Cell(6, 5)});
    EXPECT_EQ(round.PathOf(*red).back(), Cell(6, 5));
}

// Red at (5, 5) and green at (11, 5) mirror each other along x.
class MirroredCars : public testing::Test {
protected:
    void Load(Cells roads) {
        PuzzleLevel level = Level(std::move(roads), {Path({Cell(5, 5)}, {Cell(2, 2)}, 0),
                                                     Path({Cell(11, 5)}, {Cell(14, 2)}, 1)});
        // m names the mirrored pair by start cells, and t holds the axis for that pair. The cars
        // stand on 100 and 106.
        level.m = {Cell(5, 5), Cell(11, 5)};
        level.t = {MirrorMovement::X};
        round.Load(level);
        round.Play();
        red = &round.CarOf(Cell(5, 5));
        green = &round.CarOf(Cell(11, 5));
        redLog = std::make_unique<CarLog>(*red);
        greenLog = std::make_unique<CarLog>(*green);
    }

    PathWorld round;
    CarNavigator* red = nullptr;
    CarNavigator* green = nullptr;
    std::unique_ptr<CarLog> redLog, greenLog;
};

TEST_F(MirroredCars, TheyCarryEachOtherAfterTheBeforeStartPhase) {
    Load(Row(Cell(4, 5), 9));
    EXPECT_EQ(red->mirrorCar.Get(), green);
    EXPECT_EQ(green->mirrorCar.Get(), red);
    EXPECT_EQ(red->mirrorType, MirrorMovement::X);
    EXPECT_EQ(green->mirrorType, MirrorMovement::X);
}

// One drag moves both cars, red 100 to 101 and green 106 to 105, and each step counts as a move of
// its own, which makes 2.
TEST_F(MirroredCars, APlusXStepOfOneIsAMinusXStepOfTheOther) {
    Load(Row(Cell(4, 5), 9));
    round.DragCar(*red, {Cell(6, 5)});
    EXPECT_EQ(round.PathOf(*red), (Cells{Cell(5, 5), Cell(6, 5)}));
    EXPECT_EQ(round.PathOf(*green), (Cells{Cell(11, 5), Cell(10, 5)}));
    EXPECT_EQ(round.goals().moves(), 2);
}

// Cell 105 has no road. The partner is tried first: green logs the refusal, and red gives up
// without an event of its own.
TEST_F(MirroredCars, ThePartnersBlockedStepStopsBoth) {
    Load({Cell(5, 5), Cell(6, 5), Cell(11, 5)});
    round.DragCar(*red, {Cell(6, 5)});
    EXPECT_EQ(round.PathOf(*red), (Cells{Cell(5, 5)}));
    EXPECT_TRUE(redLog->lines.empty());
    EXPECT_EQ(greenLog->lines, (Strings{"declined 106>105"}));
}

// Here 101 has no road, so green has already stepped to 105 when red is refused. Green's step must
// be undone with a removed event, or its listeners would keep a cell that the path no longer has.
TEST_F(MirroredCars, TheDraggedCarsBlockedStepRollsThePartnerBack) {
    Load({Cell(5, 5), Cell(10, 5), Cell(11, 5)});
    // Saved before the drag, because the rollback has to bring back the old facing as well as the
    // old cell.
    const engine::Quat facing = green->transform().rotation();
    round.DragCar(*red, {Cell(6, 5)});
    EXPECT_EQ(round.PathOf(*green), (Cells{Cell(11, 5)}));
    EXPECT_EQ(greenLog->lines, (Strings{"added 106>105", "removed 105>106"}));
    EXPECT_EQ(green->transform().rotation(), facing);
    EXPECT_EQ(redLog->lines, (Strings{"declined 100>101"}));
}

// A path with an alternative start at (5, 8) on an open square.
class AlternativeStart : public testing::Test {
protected:
    void SetUp() override {
        round.Load(Level(Block(2, 2, 8, 8), {Path({kStart, Cell(5, 8)}, {Cell(2, 2)})}));
        round.Play();
        car = &round.CarOf(kStart);
    }

    PathWorld round;
    CarNavigator* car = nullptr;
};

// Each cell is given back with its own removed event before the new start is announced, so whoever
// listens to the events can follow the path down to 100 and then see it begin anew at 157.
TEST_F(AlternativeStart, RestartingUndoesThePathOneStepAtATime) {
    round.DragCar(*car, {Cell(6, 5), Cell(7, 5), Cell(8, 5)});
    CarLog log(*car);
    ASSERT_TRUE(car->AlterStart(Centre(Cell(5, 8))));
    EXPECT_EQ(log.lines,
              (Strings{"removed 103>102", "removed 102>101", "removed 101>100", "start 157"}));
    EXPECT_EQ(round.PathOf(*car), (Cells{Cell(5, 8)}));
    EXPECT_EQ(car->transform().position(), Centre(Cell(5, 8)));
    auto* board = round.handler->puzzleEvaluator();
    EXPECT_TRUE(board->pathGrid.contains(Cell(5, 8)));
    EXPECT_FALSE(board->pathGrid.contains(kStart));
    // Under this rule a cell that is given back leaves the map altogether, so its size equals the
    // number of covered cells.
    EXPECT_EQ(board->pathGrid.size(), 1u);
}

// The new start is checked before anything is undone. The path runs 100, 119, 138, 157 and keeps
// all four cells.
TEST_F(AlternativeStart, AStartCellTheRuleRefusesChangesNothing) {
    round.DragCar(*car, {Cell(5, 6), Cell(5, 7), Cell(5, 8)});
    CarLog log(*car);
    EXPECT_FALSE(car->AlterStart(Centre(Cell(5, 8))));  // the path covers it
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(round.PathOf(*car).size(), 4u);
}

// The undo goes back along the path; a car standing on it stops the undo halfway, and then
// the restart is refused as a whole rather than leaving cells marked that no path holds.
TEST(CarPaths, AnotherCarOnThePathBackRefusesTheRestart) {
    PathWorld round;
    PuzzleLevel level = Level(Block(2, 2, 8, 8), {Path({kStart, Cell(5, 8)}, {Cell(2, 2)}, 0),
                                                  Path({Cell(7, 5)}, {Cell(8, 8)}, 1)});
    // Under this rule green may drive onto a cell of red's path. Red's head is on 120 by then, so
    // 101 itself is free of cars.
    level.c = ColorType::Additive;
    round.Load(level);
    round.Play();
    CarNavigator& red = round.CarOf(kStart);
    CarNavigator& green = round.CarOf(Cell(7, 5));
    round.DragCar(red, {Cell(6, 5), Cell(6, 6)});
    round.DragCar(green, {Cell(6, 5)});  // behind red's head, on its path
    CarLog log(red);
    EXPECT_FALSE(red.AlterStart(Centre(Cell(5, 8))));
    // Red's first step back, from 120 to 101, runs into green. The path and the car's position
    // must be the same afterwards as before the call.
    EXPECT_EQ(log.lines, (Strings{"declined 120>101"}));
    EXPECT_EQ(round.PathOf(red), (Cells{kStart, Cell(6, 5), Cell(6, 6)}));
    EXPECT_EQ(red.transform().position(), Centre(Cell(6, 6)));

    // Green returns to its own start, which clears red's way back; the same restart now succeeds.
    round.DragCar(green, {Cell(7, 5)});
    ASSERT_TRUE(red.AlterStart(Centre(Cell(5, 8))));
    EXPECT_EQ(round.PathOf(red), (Cells{Cell(5, 8)}));
    const auto& marks = round.handler->puzzleEvaluator()->pathGrid;
    // A cell counts as cleared if it is missing from the map or its red, green and blue are zero.
    // Alpha is forced to 0 on the left so that a leftover alpha does not matter.
    for (std::int32_t id : {kStart, Cell(6, 5), Cell(6, 6)}) {
        const Rgba left = marks.contains(id) ? marks.at(id) : Rgba{};
        EXPECT_EQ((Rgba{left.r, left.g, left.b, 0}), (Rgba{0, 0, 0, 0})) << id;
    }
    EXPECT_EQ(marks.at(Cell(5, 8)).r, 1.0f);
}

}  // namespace

namespace {

TEST(CarPaths, DrivingEveryCarHomeWinsTheRound) {
    PathWorld round;
    round.Load(Level(Block(2, 2, 8, 3), {Path({Cell(2, 2)}, {Cell(5, 2)}, 0, {}),
                                         Path({Cell(2, 3)}, {Cell(8, 3)}, 1, {})}));
    round.Play();
    int won = 0;
    // Counts the calls instead of setting a flag, so a win announced twice would fail the test.
    round.handler->onGameWon().Add([&] { ++won; });
    round.DragCar(round.CarOf(Cell(2, 2)), {Cell(3, 2), Cell(4, 2), Cell(5, 2)});
    EXPECT_EQ(won, 0);
    // Row(Cell(3, 3), 6) runs from column 3 to the finish at column 8. With red's 3 steps that
    // makes the 9 moves checked below.
    round.DragCar(round.CarOf(Cell(2, 3)), Row(Cell(3, 3), 6));
    EXPECT_EQ(won, 1);
    EXPECT_EQ(round.handler->goalsReached, 2);
    EXPECT_EQ(round.goals().moves(), 9);
}

}  // namespace
