/*
 * Loads small levels into a PathWorld and checks what the start, finish and checkpoint blocks make
 * of them: cars, marker colours, scales, colliders and visibility. Load comes first, and a test
 * then goes on to Init or Play as far as it needs; cells are pressed and cars dragged after Play.
 * Finishes, checkpoints and offered starts are reached through the start block that holds them,
 * and cars through their start cell. Each test has its own round, so no state passes from one to
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "paths/alt_start_block.h"
#include "paths/finish_block.h"
#include "paths/goal_evaluator.h"
#include "paths/required_block.h"
#include "paths/start_block.h"
#include "tests/paths/path_world.h"

using namespace pathworld;
using engine::Vec3;
using Cells = std::vector<std::int32_t>;

namespace {

constexpr std::int32_t kStart = Cell(5, 5);

// Both corners are included and cells come out row by row, so Block(2, 2, 8, 8) yields 7 x 7 = 49
// cells. A second corner left of or below the first gives an empty list.
Cells Block(int c0, int r0, int c1, int r1) {
    Cells cells;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) cells.push_back(Cell(c, r));
    return cells;
}

// The block must have a sprite renderer in its hierarchy, because the search result is
// dereferenced without a null check.
engine::SpriteRenderer& Marker(const engine::Component& block) {
    return *block.GetComponentInChildren<engine::SpriteRenderer>(true);
}

// Turns a block's world position back into its cell id, so tests can look blocks up by cell
// instead of relying on the order in which they were created. The grid size must be the bordered
// one that the cell ids are built on.
std::int32_t CellOf(const engine::Component& block) {
    std::int32_t id = 0;
    GridGeometry::WorldToGridPosition(block.transform().position(), id,
                                      GridGeometry::BorderedGridSize());
    return id;
}

// The arguments of Path are the starts, the finishes, the colour index (2 is blue here) and the
// checkpoints.
TEST(StartBlock, CreatesItsCarUnderTheLevelRootWithTheGoalsOfThePath) {
    PathWorld round;
    round.Load(Level(Block(2, 2, 8, 8),
                     {Path({kStart}, {Cell(8, 8), Cell(2, 2)}, 2, {Cell(7, 5), Cell(6, 5)})}));
    round.Init();
    CarNavigator& car = round.CarOf(kStart);
    EXPECT_EQ(car.gameObject().parent(), round.levelRoot);
    EXPECT_EQ(car.transform().position(), Centre(kStart));
    EXPECT_EQ(car.pathColor, kBlue);
    EXPECT_EQ(car.finishPos.size(), 2u);
    EXPECT_TRUE(car.finishPos.contains(Centre(Cell(2, 2))));
    // Checkpoints are compared as a list because their order matters to the ordered rule; finishes
    // are looked up by position, so their order is left open.
    EXPECT_EQ(car.requiredPos.items(), (std::vector<Vec3>{Centre(Cell(7, 5)), Centre(Cell(6, 5))}));
    EXPECT_EQ(Marker(car).color, kBlue);
}

class AlternativeStarts : public testing::Test {
protected:
    void SetUp() override {
        // (2, 5) has no road: the car can never start there.
        round.Load(
            Level(Block(3, 2, 8, 8), {Path({kStart, Cell(5, 8), Cell(2, 5)}, {Cell(8, 2)})}));
        round.Play();
        start = round.StartOf(kStart);
    }

    // Cell -> (alpha, pressable) of every offered start.
    std::map<std::int32_t, std::pair<float, bool>> Offers() const {
        // Keyed by cell, so a comparison of two results does not depend on the order of
        // alterStartBlock. Two offers on one cell would show up as a single entry.
        std::map<std::int32_t, std::pair<float, bool>> offers;
        for (const auto& block : start->alterStartBlock)
            offers[CellOf(*block)] = {Marker(*block).color.a,
                                      block->GetComponent<engine::Collider>()->enabled()};
        return offers;
    }

    PathWorld round;
    StartBlock* start = nullptr;
};

// An offer's alpha and its collider change together: 1.0 and disabled for the cell the car starts
// from, 0.25 and enabled for the others. Cell (2, 5) is offered although it has no road, since the
// refusal comes only when it is pressed. The start block's own marker is hidden while the offers
// stand in for it.
TEST_F(AlternativeStarts, TheOwnCellIsOfferedTooButCannotBePressed) {
    using Offer = std::pair<float, bool>;
    EXPECT_EQ(Offers(), (std::map<std::int32_t, Offer>{{kStart, {1.0f, false}},
                                                       {Cell(5, 8), {0.25f, true}},
                                                       {Cell(2, 5), {0.25f, true}}}));
    EXPECT_FALSE(Marker(*start).visible);
}

TEST_F(AlternativeStarts, PressingAnOfferedStartMovesTheCarThere) {
    round.PressCell(Cell(5, 8));
    // The path is replaced, not extended: the old start is gone from it, and the two cells swap
    // their alpha and their pressable state.
    EXPECT_EQ(round.PathOf(*start->car()), (Cells{Cell(5, 8)}));
    EXPECT_EQ(Offers()[Cell(5, 8)], (std::pair{1.0f, false}));
    EXPECT_EQ(Offers()[kStart], (std::pair{0.25f, true}));
}

TEST_F(AlternativeStarts, AStartTheCarCannotTakeChangesNothing) {
    const auto before = Offers();
    // Attached just before the press, so an empty log proves that the refused start raised none of
    // the events it records.
    CarLog log(*start->car());
    round.PressCell(Cell(2, 5));
    EXPECT_EQ(Offers(), before);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(round.PathOf(*start->car()), (Cells{kStart}));
}

TEST(Checkpoints, OrderedOnesGrowWithTheirPlaceInTheOrder) {
    PathWorld round;
    PuzzleLevel level = Level(
        Block(2, 2, 8, 8), {Path({kStart}, {Cell(8, 8)}, 0, {Cell(7, 5), Cell(6, 6), Cell(3, 3)})});
    level.g = GoalType::OrderedGoal;
    round.Load(level);
    round.Init();
    std::vector<float> scales;
    for (const auto& checkpoint : round.StartOf(kStart)->requiredBlocks)
        scales.push_back(checkpoint->gameObject().child(0).transform().localScale.x);
    // Three checkpoints spread evenly from 0.5 to 2.0, a step of (2.0 - 0.5) / 2 = 0.75. These
    // values are exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(scales, (std::vector<float>{0.5f, 1.25f, 2.0f}));
}

TEST(Checkpoints, ThePlainRuleHidesAndIgnoresThem) {
    PathWorld round;
    // The road covers columns 4 to 7 and the checkpoint lies behind the finish at column 6, so the
    // car gets home without ever touching it.
    round.Load(Level(Row(Cell(4, 5), 4), {Path({Cell(4, 5)}, {Cell(6, 5)}, 0, {Cell(7, 5)})}));
    round.Play();
    const RequiredBlock& checkpoint = *round.StartOf(Cell(4, 5))->requiredBlocks.front();
    EXPECT_FALSE(checkpoint.gameObject().activeSelf());
    round.DragCar(round.CarOf(Cell(4, 5)), {Cell(5, 5), Cell(6, 5)});
    EXPECT_EQ(round.handler->goalsReached, 1);
}

TEST(Finishes, UniversalFinishesAreDrawnWhite) {
    PathWorld round;
    // Colour index 0 is red, so white markers show that the universal finish type overrides the
    // path's colour.
    PuzzleLevel level = Level(Block(2, 2, 8, 8), {Path({kStart}, {Cell(8, 8), Cell(7, 8)}, 0)});
    level.f = FinishType::Universal;
    round.Load(level);
    round.Init();
    for (const auto& finish : round.StartOf(kStart)->finishBlock) {
        const engine::Rgba color = Marker(*finish).color;
        // Alpha is replaced by 1 on the left side, so only red, green and blue are compared.
        EXPECT_EQ((engine::Rgba{color.r, color.g, color.b, 1}), engine::Rgba::White());
    }
}

TEST(Finishes, AlternativeFinishesAreFaint) {
    PathWorld round;
    // Load alone is enough: the finish blocks and their colours are there before Init.
    round.Load(Level(Block(2, 2, 8, 8), {Path({kStart}, {Cell(8, 8), Cell(7, 8)}, 1)}));
    const auto& finishes = round.StartOf(kStart)->finishBlock;
    ASSERT_EQ(finishes.size(), 2u);  // the alternative first, the main finish last
    EXPECT_EQ(Marker(*finishes[0]).color, (engine::Rgba{0, 1, 0, 0.25f}));
    EXPECT_EQ(Marker(*finishes[1]).color.a, 0.25f);  // with alternatives the main one is faint too
}

// Red (master) drives to its finish; green waits for it.
class Prerequisite : public testing::Test {
protected:
    void SetUp() override {
        PuzzleLevel level = Level(Block(2, 2, 8, 8), {Path({Cell(2, 2)}, {Cell(4, 2)}, 0),
                                                      Path({Cell(2, 8)}, {Cell(4, 8)}, 1)});
        // The pair names two paths by their start cells, the master first and the path that waits
        // for it second.
        level.p = {Cell(2, 2), Cell(2, 8)};
        round.Load(level);
        round.Play();
        red = &round.CarOf(Cell(2, 2));
        green = &round.CarOf(Cell(2, 8));
    }

    PathWorld round;
    CarNavigator* red = nullptr;
    CarNavigator* green = nullptr;
};

// Both paths count from the beginning, so the round has 2 goals while only red can move. The drag
// on green is ignored, and its path keeps just the start cell.
TEST_F(Prerequisite, TheDependentPathWaitsHiddenButCounts) {
    EXPECT_FALSE(green->IsActivated());
    EXPECT_FALSE(round.StartOf(Cell(2, 8))->gameObject().activeSelf());
    EXPECT_FALSE(Marker(*green).visible);
    EXPECT_EQ(round.handler->goals, 2);
    round.DragCar(*green, {Cell(3, 8)});
    EXPECT_EQ(round.PathOf(*green).size(), 1u);
}

TEST_F(Prerequisite, ItStaysActiveAfterItsMasterBacksOffItsFinish) {
    // Onto the finish and off again in one drag. The goal count falls back to 0, but the
    // activation it set off is not undone.
    round.DragCar(*red, {Cell(3, 2), Cell(4, 2), Cell(3, 2)});
    EXPECT_EQ(round.handler->goalsReached, 0);
    EXPECT_TRUE(green->IsActivated());
    EXPECT_TRUE(round.StartOf(Cell(2, 8))->gameObject().activeSelf());
    EXPECT_TRUE(Marker(*green).visible);
    round.DragCar(*green, {Cell(3, 8)});
    EXPECT_EQ(round.PathOf(*green).size(), 2u);
}

TEST_F(Prerequisite, TheRulesSpriteShowsTheMastersColor) {
    const engine::Rgba tint = round.StartOf(Cell(2, 8))->rulesSprite->color;
    EXPECT_EQ((engine::Rgba{tint.r, tint.g, tint.b}), kRed);
}

TEST(HeightFit, BlocksSettleOnTheRoadAtTheEndOfTheFrameAndKeepTheirGoals) {
    PathWorld round;
    round.Load(Level(Block(2, 2, 8, 8), {Path({kStart}, {Cell(8, 8)})}));
    // A raised road surface under the finish.
    engine::GameObject& ramp = round.world.engine.activeScene()->CreateObject("Ramp");
    // The layer, position and collider must be in place before Init, because the blocks settle on
    // the road within that frame. The box is centred on the cell at height 0 and is 1 high, which
    // puts its top at 0.5.
    ramp.layer = engine::Layers::NameToLayer("Road");
    ramp.transform().SetPosition(Centre(Cell(8, 8)));
    ramp.AddComponent<engine::BoxCollider>().size = {12, 1, 12};  // top at 0.5
    round.Init();
    const FinishBlock& finish = *round.StartOf(kStart)->finishBlock.front();
    EXPECT_FLOAT_EQ(finish.transform().position().y, 0.5f);
    // The block has been lifted to 0.5, yet the car still finds its finish at the flat cell
    // centre.
    EXPECT_TRUE(round.CarOf(kStart).finishPos.contains(Centre(Cell(8, 8))));
}

}  // namespace
