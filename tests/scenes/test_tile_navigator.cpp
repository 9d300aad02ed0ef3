/*
 * Checks how tiles answer drags: which step a pointer position leads to, when it is refused, and
 * how mirror partners, keys and cars take part. Tests move a tile with game.Drag or by calling
 * HandleMove or MoveTo on it. Results are read from the cell where TileAt finds the tile, from the
 * event lines of a TileLog that watches it beforehand, and from the goal evaluator's counter.
 * Cells are numbered row by row, 19 to a row, so (8, 7) is 141.
 */
#include <gtest/gtest.h>

#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"
#include "paths/puzzle_evaluator.h"
#include "tests/scenes/game_world.h"

namespace {

using gameworld::Cell;
using gameworld::Centre;
using gameworld::GameWorld;
using gameworld::Level;
using gameworld::TileLog;

constexpr float kCell = 12;

TEST(TileNavigator, XTileRefusesAPointerFarAlongZWithADeclinedStep) {
    const std::int32_t tile = Cell(8, 7);
    PuzzleLevel level = Level({tile});
    level.mt = {{tile, static_cast<std::int32_t>(TileMovement::X)}};
    GameWorld game(level);
    game.Start();
    TileLog log;
    log.Watch(game.Tile(tile));

    game.Drag(tile, {Centre(tile) + engine::Vec3(0, 0, 2 * kCell)});

    // The pointer is two rows away, yet the refused step names the next row, 141 + 19 = 160: the
    // target is cut to one cell before it is judged.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"declined 141>160"}));
    EXPECT_NE(game.TileAt(tile), nullptr);
}

TEST(TileNavigator, FastDragStepsOneCellPerUpdateAlongTheDominantAxis) {
    const std::int32_t tile = Cell(8, 7);
    GameWorld game(Level({tile}));
    game.Start();
    TileLog log;
    log.Watch(game.Tile(tile));

    // Three cells right and one up: one step right per update.
    const engine::Vec3 far = Centre(tile) + engine::Vec3(3 * kCell, 0, kCell);
    // After the first step the pointer is still two cells right and one up, so x stays dominant.
    // The second point is only a twelfth of a cell further, a new position with the same target.
    game.Drag(tile, {far, far + engine::Vec3(1, 0, 0)});

    EXPECT_EQ(log.lines, (std::vector<std::string>{"moved 141>142", "moved 142>143"}));
    EXPECT_EQ(game.handler->goalEvaluator()->moves(), 2);
}

TEST(TileNavigator, WalkableCellsFollowTheTileAndPathColorsStayOnTheirCell) {
    const std::int32_t tile = Cell(8, 7);
    GameWorld game(Level({tile}));
    game.Start();
    PuzzleEvaluator& board = *game.handler->puzzleEvaluator();
    const engine::Rgba red{1, 0, 0, 1};
    ASSERT_TRUE(board.AddColor(Centre(tile), red));

    ASSERT_TRUE(game.Tile(tile).HandleMove(Centre(tile + 1)));

    EXPECT_FALSE(board.IsWalkable(tile));
    EXPECT_TRUE(board.IsWalkable(tile + 1));
    EXPECT_TRUE(board.HasColor(Centre(tile), red));
    EXPECT_FALSE(board.HasColor(Centre(tile + 1), red));
}

// Signed offsets from the tile at (8, 7). The cases show a limit of 2 on each axis: (2, 2) is
// allowed though it adds up to 4, while (2, 3) fails for its rows alone.
struct Reach {
    int columns;
    int rows;
    bool allowed;
};

class TileReach : public testing::TestWithParam<Reach> {};

TEST_P(TileReach, MaxMoveLimitsEachAxisOnItsOwn) {
    const std::int32_t tile = Cell(8, 7);
    GameWorld game(Level({tile}));
    game.Start();
    const Reach reach = GetParam();
    EXPECT_EQ(game.Tile(tile).IsPosAllowed(Cell(8 + reach.columns, 7 + reach.rows)), reach.allowed);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TileReach,
                         testing::Values(Reach{2, 2, true}, Reach{-2, -2, true}, Reach{1, 0, true},
                                         Reach{3, 0, false}, Reach{0, -3, false},
                                         Reach{2, 3, false}));

TEST(TileNavigator, PointerOnItsOwnCellStaysWithoutAnEvent) {
    const std::int32_t tile = Cell(8, 7);
    GameWorld game(Level({tile}));
    game.Start();
    TileNavigator& navigator = game.Tile(tile);
    TileLog log;
    log.Watch(navigator);

    // Offsets of 2 and -3 are within half a cell, which is 6, so the pointer is still over the
    // tile's own cell and MoveTo returns true without a step. tile + 20 is one column and one row
    // away, equally far on both axes; it gives false but, unlike a blocked straight step, logs no
    // declined line.
    EXPECT_TRUE(navigator.MoveTo(Centre(tile) + engine::Vec3(2, 0, -3)));
    EXPECT_FALSE(navigator.MoveTo(Centre(tile + 20)));  // diagonal: refused silently
    EXPECT_TRUE(log.lines.empty());
}

TEST(TileNavigator, DragsAreIgnoredBeforeTheStartAndUnderTwoFingers) {
    const std::int32_t tile = Cell(8, 7);
    GameWorld game(Level({tile}));
    game.Drag(tile, {Centre(tile + 1)});
    EXPECT_NE(game.TileAt(tile), nullptr);

    game.Start();
    const engine::Vec2 onTile = game.input.ToScreen(Centre(tile));
    const engine::Vec2 elsewhere = game.input.ToScreen(Centre(Cell(2, 2)));
    game.input.TouchTwo(onTile, elsewhere);
    // Only the finger on the tile moves, to the next cell and then slightly further, while the
    // other rests on an empty cell. The second touch is what must keep the tile in place.
    game.input.MoveTwo(game.input.ToScreen(Centre(tile + 1)), elsewhere);
    game.input.MoveTwo(game.input.ToScreen(Centre(tile + 1)) + engine::Vec2(1, 0), elsewhere);
    game.input.LiftTwo();
    EXPECT_NE(game.TileAt(tile), nullptr);
}

// Tile A on the left is mirrored along x with tile B on the right.
PuzzleLevel MirroredPair(std::int32_t a, std::int32_t b) {
    PuzzleLevel level = Level({a, b});
    level.m = {a, b};
    level.t = {MirrorMovement::X};
    return level;
}

TEST(TileNavigator, MirroredPartnerMovesTheOtherWay) {
    const std::int32_t a = Cell(5, 7), b = Cell(11, 7);
    GameWorld game(MirroredPair(a, b));
    game.Start();
    TileNavigator& left = game.Tile(a);
    TileNavigator& right = game.Tile(b);
    ASSERT_EQ(left.mirrorTile.Get(), &right);

    EXPECT_TRUE(left.HandleMove(Centre(a + 1)));

    EXPECT_EQ(game.TileAt(a + 1), &left);
    EXPECT_EQ(game.TileAt(b - 1), &right);
    EXPECT_EQ(game.handler->goalEvaluator()->moves(), 2);
}

TEST(TileNavigator, MirroredPartnerStepsBackWhenTheDraggedTileIsBlocked) {
    const std::int32_t a = Cell(5, 7), b = Cell(11, 7);
    PuzzleLevel level = MirroredPair(a, b);
    level.h = {a + 1};  // a prop right of A
    GameWorld game(level);
    game.Start();
    TileNavigator& left = game.Tile(a);
    TileNavigator& right = game.Tile(b);
    TileLog leftLog, rightLog;
    leftLog.Watch(left);
    rightLog.Watch(right);

    EXPECT_FALSE(left.HandleMove(Centre(a + 1)));

    // B steps to 143 first, and when the prop then stops A, B returns to 144. Both of B's steps
    // stay in the move count; A's refusal adds none.
    EXPECT_EQ(rightLog.lines, (std::vector<std::string>{"moved 144>143", "moved 143>144"}));
    EXPECT_EQ(leftLog.lines, (std::vector<std::string>{"declined 138>139"}));
    EXPECT_EQ(game.TileAt(a), &left);
    EXPECT_EQ(game.TileAt(b), &right);
    EXPECT_EQ(game.handler->goalEvaluator()->moves(), 2);
}

struct KeyCase {
    int lockColor;  // index into the shuffle layer's lock colors; 0 is universal
    int carColor;
    bool opens;
};

class ColoredKey : public testing::TestWithParam<KeyCase> {};

TEST_P(ColoredKey, OpensItsTilesOnlyForItsColor) {
    const KeyCase key = GetParam();
    const std::int32_t keyCell = Cell(5, 7), lockedCell = Cell(9, 7);
    PuzzleLevel level = Level({keyCell, lockedCell});
    level.l = {{keyCell, {lockedCell}, key.lockColor}};
    GameWorld game(level);
    game.Start();
    TileNavigator& keyTile = game.Tile(keyCell);
    TileNavigator& lockedTile = game.Tile(lockedCell);
    ASSERT_TRUE(lockedTile.IsCodeLocked());
    ASSERT_TRUE(keyTile.IsKey());
    EXPECT_EQ(keyTile.IsColorLocked(), key.lockColor != 0);

    auto& car = game.world.engine.activeScene()->CreateObject("Agent").AddComponent<CarNavigator>();
    // Set before the car is put on the key, since that call decides by color whether the locked
    // tile opens.
    car.pathColor = game.shuffle->lockColors.at(key.carColor);
    keyTile.UpdateLockState(true, car);

    EXPECT_EQ(lockedTile.IsCodeLocked(), !key.opens);
    EXPECT_EQ(lockedTile.HandleMove(Centre(lockedCell + 1)), key.opens);
    // The car stands on the key, which cannot move under it.
    EXPECT_TRUE(keyTile.IsLocked());
    EXPECT_FALSE(keyTile.HandleMove(Centre(keyCell - 1)));
    // Taking the car off allows the very step that was refused above, whether or not its color
    // fitted.
    keyTile.UpdateLockState(false, car);
    EXPECT_TRUE(keyTile.HandleMove(Centre(keyCell - 1)));
}

INSTANTIATE_TEST_SUITE_P(Colors, ColoredKey,
                         testing::Values(KeyCase{1, 1, true}, KeyCase{1, 2, false},
                                         KeyCase{0, 2, true}));

}  // namespace
