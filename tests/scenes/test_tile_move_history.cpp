/*
 * Checks undo and redo of tile moves in a running game world. The fixture starts the world and
 * finds its TileMoveHistory, and Step drags a tile through HandleMove and then runs a frame. Undo
 * and redo move real tiles and raise the same counter as drags do, so the tests follow both the
 * tile's cell and Moves(). The last test builds its own world to look at the moves of the shuffle.
 */
#include <gtest/gtest.h>

#include "catalogue/tile_move_history.h"
#include "engine/input/key.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"
#include "tests/scenes/game_world.h"

namespace {

using gameworld::Cell;
using gameworld::Centre;
using gameworld::GameWorld;
using gameworld::Level;

class TileMoveHistoryTest : public testing::Test {
protected:
    // TEST_F needs a fixture that can be built without arguments, hence the default level; a
    // derived fixture passes its own.
    explicit TileMoveHistoryTest(const PuzzleLevel& level = Level({Cell(5, 7), Cell(11, 7)}))
        : game(level) {
        game.Start();
        history = game.world.engine.FindObjectOfType<TileMoveHistory>();
    }

    // One drag update of the tile on `from` toward a neighbour, in a frame of its own.
    void Step(std::int32_t from, std::int32_t to) {
        ASSERT_TRUE(game.Tile(from).HandleMove(Centre(to)));
        game.world.Step();
    }

    // Counts the steps of tiles, undone and redone ones included, so a mirrored drag adds two.
    int Moves() const { return game.handler->goalEvaluator()->moves(); }

    engine::Button* ButtonNamed(const char* name) const {
        for (engine::Button* button : game.world.engine.FindObjectsOfType<engine::Button>())
            if (button->gameObject().name == name) return button;
        return nullptr;
    }

    GameWorld game;
    TileMoveHistory* history = nullptr;
};

TEST_F(TileMoveHistoryTest, UndoStepsBackAsACountedMoveAndRedoStepsForwardAgain) {
    const std::int32_t a = Cell(5, 7);
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(history->canUndo());
    Step(a, a + 1);
    Step(a + 1, a + 2);
    ASSERT_EQ(Moves(), 2);

    // The tile went 138, 139, 140 and now goes back. Two undos raise the count from 2 to 4; the
    // third finds nothing left and adds nothing.
    EXPECT_TRUE(history->Undo());
    EXPECT_NE(game.TileAt(a + 1), nullptr);
    EXPECT_TRUE(history->Undo());
    EXPECT_NE(game.TileAt(a), nullptr);
    EXPECT_FALSE(history->Undo());
    EXPECT_EQ(Moves(), 4);

    EXPECT_TRUE(history->Redo());
    EXPECT_NE(game.TileAt(a + 1), nullptr);
    EXPECT_EQ(Moves(), 5);
    // Only 138 to 139 has been redone, so 139 to 140 is still waiting.
    EXPECT_TRUE(history->canRedo());
    // A move of the player's own ends what could be redone.
    game.world.Step();
    Step(a + 1, a + 1 + 19);
    EXPECT_FALSE(history->canRedo());
    EXPECT_FALSE(history->Redo());
    EXPECT_TRUE(history->Undo());
    EXPECT_NE(game.TileAt(a + 1), nullptr);
}

TEST_F(TileMoveHistoryTest, KeysAndButtonsUndoAndRedo) {
    const std::int32_t b = Cell(11, 7);
    engine::Button* undo = ButtonNamed("Undo button");
    engine::Button* redo = ButtonNamed("Redo button");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->interactable);
    Step(b, b - 1);
    EXPECT_TRUE(undo->interactable);
    EXPECT_FALSE(redo->interactable);

    // Control stays down over both taps. Keys take effect as frames run, so Step follows each tap,
    // whereas the result of Press() below is checked at once.
    game.input.KeyDown(engine::Key::LeftControl);
    game.input.Tap(engine::Key::Z);
    game.world.Step(2);
    EXPECT_NE(game.TileAt(b), nullptr);
    EXPECT_TRUE(redo->interactable);
    game.input.Tap(engine::Key::Y);
    game.world.Step(2);
    game.input.KeyUp(engine::Key::LeftControl);
    EXPECT_NE(game.TileAt(b - 1), nullptr);

    EXPECT_TRUE(undo->Press());
    EXPECT_NE(game.TileAt(b), nullptr);
    EXPECT_TRUE(redo->Press());
    EXPECT_NE(game.TileAt(b - 1), nullptr);
    // One drag, then undo and redo by key and again by button: 1 + 2 + 2.
    EXPECT_EQ(Moves(), 5);
}

TEST_F(TileMoveHistoryTest, ATileThatCannotStepBackKeepsItsUndo) {
    const std::int32_t a = Cell(5, 7);
    Step(a, a + 1);
    // A car standing on a tile holds it.
    auto& car = game.world.engine.activeScene()->CreateObject("Agent").AddComponent<CarNavigator>();
    game.Tile(a + 1).UpdateLockState(true, car);
    // The refused undo must neither use up its entry nor count as a move, so that it works once
    // the car lets go.
    EXPECT_FALSE(history->Undo());
    EXPECT_TRUE(history->canUndo());
    EXPECT_NE(game.TileAt(a + 1), nullptr);
    EXPECT_EQ(Moves(), 1);
    game.Tile(a + 1).UpdateLockState(false, car);
    EXPECT_TRUE(history->Undo());
}

// Tile A on the left is mirrored along x with tile B on the right.
PuzzleLevel MirroredPair() {
    PuzzleLevel level = Level({Cell(5, 7), Cell(11, 7)});
    level.m = {Cell(5, 7), Cell(11, 7)};
    level.t = {MirrorMovement::X};
    return level;
}

class MirroredHistory : public TileMoveHistoryTest {
protected:
    MirroredHistory() : TileMoveHistoryTest(MirroredPair()) {}
};

TEST_F(MirroredHistory, AMirroredDragIsOneUndo) {
    const std::int32_t a = Cell(5, 7), b = Cell(11, 7);
    Step(a, a + 1);
    ASSERT_NE(game.TileAt(b - 1), nullptr);
    EXPECT_TRUE(history->Undo());
    EXPECT_NE(game.TileAt(a), nullptr);
    EXPECT_NE(game.TileAt(b), nullptr);
    // One undo took back the steps of both tiles, so nothing is left. The drag counted 2 and the
    // undo another 2.
    EXPECT_FALSE(history->canUndo());
    EXPECT_EQ(Moves(), 4);
}

TEST(TileMoveHistory, TheShufflesMovesAreNotThePlayers) {
    const PuzzleLevel level = Level(gameworld::Row(Cell(3, 5), 12));
    engine::Random::SetGlobalSeed(5);
    GameWorld game(level, false, true);
    game.Start();
    engine::Random::ClearGlobalSeed();
    // Makes sure the shuffle moved something, as an empty history would prove nothing otherwise.
    ASSERT_NE(game.Saved().rs, level.r);
    EXPECT_FALSE(game.world.engine.FindObjectOfType<TileMoveHistory>()->canUndo());
}

}  // namespace
