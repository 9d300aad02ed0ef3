/*
 * Plays a stored level through its hints and checks the par, the moves a hint costs and the
 * recovery after a wrong move. The fixture starts the game and looks up PuzzleHints; the tests
 * take a move from NextMove, show it with ShowHint and, in the winning run, carry it out with
 * Follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "board/level_document.h"
#include "catalogue/tile_move_history.h"
#include "engine/engine.h"
#include "engine/text_file.h"
#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"
#include "paths/start_block.h"
#include "paths/start_finish_editor.h"
#include "scenes/puzzle_hints.h"
#include "tests/scenes/game_world.h"

namespace {

using gameworld::Centre;
using gameworld::GameWorld;

const std::filesystem::path kLevels =
    std::filesystem::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests" / "scenes" / "levels";

PuzzleLevel Stored(const char* name) {
    return ParseLevelDocument(engine::ReadText((kLevels / (std::string(name) + ".sav")).string()));
}

class PuzzleHintsTest : public testing::Test {
protected:
    PuzzleHintsTest() : level(Stored("two_paths")), game(level) {
        game.Start();
        hints = game.world.engine.FindObjectOfType<PuzzleHints>();
    }

    int Moves() const { return game.handler->goalEvaluator()->moves(); }

    // Does in the scene what the hint shows: drags the tile, or the car, one cell.
    void Follow(const Move& move) {
        // A failed ASSERT leaves only Follow, not the calling test, so the caller's loop needs its
        // own limit of 40 hints.
        ASSERT_TRUE(hints->fromMarker->activeSelf() && hints->toMarker->activeSelf());
        if (const auto* step = std::get_if<TileStep>(&move)) {
            // The hint names a tile by its index on the hints' board, while the scene finds it by
            // cell, so the two must agree on where it stands.
            const CellId from = hints->board()->tiles.at(step->tile.value).cell;
            ASSERT_TRUE(game.Tile(from.value).HandleMove(Centre(step->target.value)));
        } else if (const auto* step = std::get_if<CarStep>(&move)) {
            // A path's first start cell is the key under which the scene keeps its start and
            // finish pair, and through that its car.
            const std::int32_t start = level.s.at(step->path.value).s.at(0);
            game.paths->GetPair(start)->start->car()->HandleMove(Centre(step->target.value));
        }
        game.world.Step();
    }

    // Must stay declared before game, which is constructed from it, since members are initialised
    // in declaration order.
    PuzzleLevel level;
    GameWorld game;
    PuzzleHints* hints = nullptr;
};

TEST_F(PuzzleHintsTest, TheParIsShownAndHintsLeadToAWinAtACostOfMovesEach) {
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(hints->par(), 12);
    EXPECT_EQ(hints->parText->text, "12");
    int hinted = 0;
    while (game.handler->goalsReached < game.handler->goals && hinted < 40) {
        const std::optional<Move> next = hints->NextMove();
        ASSERT_TRUE(next);
        ASSERT_TRUE(hints->ShowHint());
        ++hinted;
        Follow(*next);
    }
    EXPECT_EQ(game.handler->goalsReached, game.handler->goals);
    EXPECT_EQ(hints->hintsUsed(), hinted);
    // Following hints alone may cost no more than the par of 12, so all moves above it come from
    // the hints shown.
    EXPECT_EQ(Moves(), 12 + hinted * PuzzleHints::kHintMoves);
}

TEST_F(PuzzleHintsTest, AfterAWrongMoveAndItsUndoTheHintStillFindsTheWay) {
    // The tile on 100 belongs on 81, not on 119; going there and back costs two moves.
    ASSERT_TRUE(game.Tile(100).HandleMove(Centre(119)));
    game.world.Step();
    ASSERT_TRUE(game.world.engine.FindObjectOfType<TileMoveHistory>()->Undo());
    game.world.Step();
    ASSERT_NE(hints->board(), nullptr);
    // The undo does not take the move back from the count: one move out and one back make 2.
    EXPECT_EQ(hints->board()->moves, 2);
    const std::optional<Move> next = hints->NextMove();
    ASSERT_TRUE(next);
    EXPECT_TRUE(hints->ShowHint());
    EXPECT_EQ(Moves(), 2 + PuzzleHints::kHintMoves);
}

}  // namespace
