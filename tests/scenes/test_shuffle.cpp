/*
 * Builds small boards and checks how the shuffle layer places, moves, deletes, locks and saves
 * tiles, both in a running game and under the editor's clicks. Cells are ids on a board 19 wide,
 * so adding 1 goes to the next column and adding 19 to the next row. The layer's gameGrid maps a
 * tile's solution cell to the cell it stands on now, and the saved starts follow the order of the
 * road cells. A game has to be started before its board shows the shuffle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/level_document.h"
#include "engine/random.h"
#include "engine/text_file.h"
#include "paths/goal_evaluator.h"
#include "paths/puzzle_evaluator.h"
#include "tests/scenes/game_world.h"
#include "tests/testkit/environment.h"

namespace {

using gameworld::Cell;
using gameworld::Centre;
using gameworld::GameWorld;
using gameworld::Level;
using gameworld::Row;

// The automatic shuffle's own draws are switched off for a test and restored afterwards.
class FixedShuffleDraws {
public:
    // With both off, the radius and the axes are not drawn at random, so the moves expected below
    // do not depend on them.
    FixedShuffleDraws() {
        ShuffleManager::shuffleMaxMove = false;
        ShuffleManager::shuffleMoveType = false;
    }
    ~FixedShuffleDraws() {
        // Sets both to true whatever they were before, so two of these objects must not be nested:
        // the inner one would switch the draws on again for the outer.
        ShuffleManager::shuffleMaxMove = true;
        ShuffleManager::shuffleMoveType = true;
    }
};

TEST(ShuffleManager, EmptyStartsKeepTheSolvedBoardAndTheRoundStillStarts) {
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    GameWorld game(Level(roads), true);
    game.Start();
    for (std::int32_t cell : roads) EXPECT_NE(game.TileAt(cell), nullptr);
    EXPECT_EQ(game.handler->goalEvaluator()->moves(), 0);
}

TEST(ShuffleManager, ShortStartsMoveOnlyTheTilesTheyName) {
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    // One start for three roads: starts are matched to roads by position, so only the first tile
    // is displaced, by one row, and the others stay on their solution cells.
    GameWorld game(Level(roads, {roads[0] + 19}));
    game.Start();
    EXPECT_NE(game.TileAt(roads[0] + 19), nullptr);
    EXPECT_EQ(game.TileAt(roads[0]), nullptr);
    EXPECT_NE(game.TileAt(roads[1]), nullptr);
    EXPECT_NE(game.TileAt(roads[2]), nullptr);
    // The tiles' reach is measured from where they start.
    EXPECT_EQ(gameworld::CellOf(game.Tile(roads[0] + 19).OrigPos()), roads[0] + 19);
}

TEST(ShuffleManager, DeletedTileLeavesTheBoard) {
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    GameWorld game(Level(roads, {roads[0], ShuffleEditor::deleteId, roads[2]}));
    game.Start();

    EXPECT_TRUE(game.shuffle->hasDeletedTiles());
    EXPECT_EQ(game.shuffle->tiles.size(), 2u);
    EXPECT_EQ(game.TileAt(roads[1]), nullptr);
    EXPECT_FALSE(game.roads->GameGrid().at(roads[1]));
    EXPECT_FALSE(game.handler->puzzleEvaluator()->IsWalkable(roads[1]));
    EXPECT_EQ(game.handler->puzzleEvaluator()->cellCount(), 2);
    // The deleted tile keeps its place in the list as -1. Without it the start of the third road
    // would slide into the second position and move the wrong tile.
    EXPECT_EQ(game.Saved().rs, (std::vector<std::int32_t>{roads[0], -1, roads[2]}));
}

TEST(ShuffleManager, StoredShuffleReplaysLocksRadiusAndAxes) {
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    PuzzleLevel level = Level(roads, {roads[0], roads[1] + 38, roads[2]});
    level.mm = 3;
    // Axes and locks name tiles by their solution cells. Here the third tile may move along Z
    // only, and the first tile is the key that locks it.
    level.mt = {{roads[2], static_cast<std::int32_t>(TileMovement::Z)}};
    level.l = {{roads[0], {roads[2]}, 0}};
    GameWorld game(level);
    game.Start();

    EXPECT_EQ(game.Tile(roads[1] + 38).maxMove, 3);
    EXPECT_EQ(game.Tile(roads[2]).moveType, TileMovement::Z);
    EXPECT_TRUE(game.Tile(roads[2]).IsCodeLocked());
    EXPECT_TRUE(game.shuffle->hasDifferentMoveTypes());

    // Saving the started game must give back what was loaded, or a stored shuffle would change
    // with each load and save.
    const PuzzleLevel saved = game.Saved();
    EXPECT_EQ(saved.rs, level.rs);
    EXPECT_EQ(saved.mm, 3);
    EXPECT_EQ(saved.mt, level.mt);
    EXPECT_EQ(saved.l, level.l);
}

// The moves are a fifth of the tiles in whole-number division: 4 tiles give 0, 5 give 1 and 10
// give 2.
struct StepCase {
    int tiles;
    int successfulMoves;
};

class AutoShuffleSteps : public testing::TestWithParam<StepCase> {};

TEST_P(AutoShuffleSteps, MakesAFifthOfTheTileCountInMoves) {
    FixedShuffleDraws fixed;
    const StepCase steps = GetParam();
    // One tile per column, far apart, so every move has room.
    std::vector<std::int32_t> roads;
    // The first eight tiles take columns 2, 4 and so on up to 16 in row 3; the ninth starts again
    // at column 2, in row 8.
    for (int i = 0; i < steps.tiles; ++i) roads.push_back(Cell(2 + (i % 8) * 2, 3 + (i / 8) * 5));
    GameWorld game(Level(roads), false, true);
    int moves = 0;
    // The listeners go on before Start, because the shuffle makes its moves during it; added
    // afterwards they would count none.
    for (std::int32_t cell : roads)
        game.Tile(cell).onTileMoved().Add(
            [&moves](TileNavigator*, engine::Vec3, engine::Vec3) { ++moves; });
    game.Start();

    EXPECT_EQ(moves, steps.successfulMoves);
    EXPECT_EQ(game.handler->goalEvaluator()->moves(), 0);  // the shuffle's moves do not count
}

INSTANTIATE_TEST_SUITE_P(Counts, AutoShuffleSteps,
                         testing::Values(StepCase{4, 0}, StepCase{5, 1}, StepCase{10, 2}));

TEST(ShuffleManager, TileThatLeftACellIsNotOfferedItBackWhileAnotherBordersIt) {
    FixedShuffleDraws fixed;
    // Five tiles in a row boxed in by props: the only hole is right of the last tile.
    const std::vector<std::int32_t> roads = Row(Cell(2, 5), 5);
    PuzzleLevel level = Level(roads);
    // One prop closes the left end, and the loop puts one above and one below each tile. Five
    // tiles mean a single move, so it can only be the last tile going right.
    level.h = {Cell(1, 5)};
    for (std::int32_t cell : roads) {
        level.h.push_back(cell + 19);
        level.h.push_back(cell - 19);
    }
    GameWorld game(level, false, true);
    game.Start();

    ASSERT_NE(game.TileAt(roads[4] + 1), nullptr);
    ASSERT_EQ(game.TileAt(roads[4]), nullptr);
    const TileNavigator* beside = game.TileAt(roads[3]);
    // holeDict lists, for each free cell, the tiles that may move into it. The vacated cell
    // borders both the tile that just left and its left neighbour; offering it to the first would
    // let the shuffle undo its own move.
    const auto& offered = game.shuffle->holeDict.at(roads[4]);
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front().Get(), beside);
    // The cell the tile moved to is occupied now, so it must no longer be listed as a hole.
    EXPECT_FALSE(game.shuffle->holeDict.contains(roads[4] + 1));
    EXPECT_EQ(game.shuffle->gameGrid.at(roads[4]), roads[4] + 1);
}

TEST(ShuffleManager, MoveTypesStayWhenTheLevelHasDeletedTiles) {
    const std::vector<std::int32_t> roads = Row(Cell(2, 5), 5);
    // The random draws stay switched on here, so it is the deleted fifth tile that keeps the axes
    // from being drawn.
    GameWorld game(Level(roads, {roads[0], roads[1], roads[2], roads[3], -1}), false, true);
    game.Start();
    EXPECT_FALSE(game.shuffle->hasDifferentMoveTypes());
    // The shuffle may have moved the tiles, so each is found through gameGrid, from its solution
    // cell to where it stands.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game.Tile(game.shuffle->gameGrid.at(roads[i])).moveType, TileMovement::XZ);
}

TEST(ShuffleManager, DrawnRadiusRunsFromTheLevelsOwnToThree) {
    engine::Random random(5);
    std::set<std::int32_t> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(DrawShuffleRadius(2, random));
    // Both ends of the range can be drawn, and 200 draws from a fixed seed are plenty to meet both
    // values.
    EXPECT_EQ(drawn, (std::set<std::int32_t>{2, 3}));
    // From 3 upwards there is no range left to draw from, and the level's own radius comes back
    // unchanged.
    EXPECT_EQ(DrawShuffleRadius(3, random), 3);
    EXPECT_EQ(DrawShuffleRadius(4, random), 4);
    EXPECT_EQ(DrawShuffleRadius(9, random), 9);
    // A negative radius still has to give a value from 0 to 3. Each line makes a draw of its own,
    // so the two bounds are tested on separate values.
    EXPECT_LE(DrawShuffleRadius(-4, random), 3);
    EXPECT_GE(DrawShuffleRadius(-4, random), 0);
}

TEST(ShuffleManager, DesignerResetsTheBoardAndSavesTheStartsTheTilesHaveNow) {
    testkit::TempDataFolders folders;
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    GameWorld game(Level(roads, {roads[0] + 19, roads[1], roads[2]}));
    game.Start();

    game.shuffle->ResetShuffleState();
    EXPECT_NE(game.TileAt(roads[0]), nullptr);
    // The reset moves the origin along with the tile, so its reach is measured from the solution
    // cell again.
    EXPECT_EQ(gameworld::CellOf(game.Tile(roads[0]).OrigPos()), roads[0]);

    ASSERT_TRUE(game.Tile(roads[2]).HandleMove(Centre(roads[2] - 19)));
    game.shuffle->SaveCurrentShuffleState();
    // The starts are read back from the written file, not from memory. The first tile is saved at
    // home because of the reset, the third one row away because of the move made after it.
    const PuzzleLevel saved =
        ParseLevelDocument(engine::ReadText(SaveManager::GetPathLevel(game.shuffle->level)));
    EXPECT_EQ(saved.rs, (std::vector<std::int32_t>{roads[0], roads[1], roads[2] - 19}));
}

TEST(ShuffleManager, DesignerDeletesTheTileUnderThePointer) {
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    GameWorld game(Level(roads));
    game.Start();

    // DeleteHoveredTile takes no cell, so the pointer has to be over the tile before the call.
    game.input.MoveTo(Centre(roads[1]));
    game.shuffle->DeleteHoveredTile();
    game.world.Step();

    EXPECT_EQ(game.TileAt(roads[1]), nullptr);
    EXPECT_FALSE(game.handler->puzzleEvaluator()->IsWalkable(roads[1]));
    EXPECT_EQ(game.Saved().rs, (std::vector<std::int32_t>{roads[0], -1, roads[2]}));
}

TEST(ShuffleEditor, ScrollStepsTheAxisOfTheTileUnderThePointer) {
    const std::int32_t tile = Cell(8, 7);
    GameWorld game(Level({tile}));
    game.Start();
    game.input.MoveTo(Centre(tile));
    std::vector<TileMovement> seen;
    for (int i = 0; i < 4; ++i) {
        engine::PointerEventData scroll;
        scroll.position = game.input.ToScreen(Centre(tile));
        game.shuffle->OnScroll(scroll);
        seen.push_back(game.Tile(tile).moveType);
    }
    // The tile starts on XZ, so three scrolls go once round the cycle and the fourth lands on X
    // again.
    EXPECT_EQ(seen, (std::vector<TileMovement>{TileMovement::X, TileMovement::Z, TileMovement::XZ,
                                               TileMovement::X}));
    // The layer keeps its own record under the tile's cell, which must agree with the last axis
    // set on the tile.
    EXPECT_EQ(game.shuffle->moveTypes.at(tile), TileMovement::X);
}

}  // namespace

namespace {

// The level editor's shuffle layer over the game scene's road layer, clicked by cell.
class ClickedShuffleEditor : public ShuffleEditor {
public:
    // Takes a cell id directly, so the tests need no pointer position or screen coordinates.
    void Click(std::int32_t id) { PlaceTile(id); }
    void SecondaryClick(std::int32_t id) { ClearTile(id); }
};

// The editor is given the road and path layers of a game that has already started, so its clicks
// act on the very tiles the game shows. That lets a test compare the editor's grids with the board
// itself.
struct EditorWorld {
    explicit EditorWorld(const PuzzleLevel& level) : game(level) {
        game.Start();
        auto& object = game.world.engine.activeScene()->CreateObject("Shuffle editor");
        object.SetActive(false);  // it wakes with its layers set
        editor = &object.AddComponent<ClickedShuffleEditor>();
        editor->roadEditor = game.roads;
        editor->pathEditor = game.paths;
        object.SetActive(true);
        editor->LoadLevel(level);
    }
    GameWorld game;
    ClickedShuffleEditor* editor = nullptr;
};

TEST(ShuffleEditor, ClicksMoveTheSelectedTileWhereItMayGo) {
    const std::int32_t tile = Cell(8, 7);
    EditorWorld edit(Level({tile}));
    ClickedShuffleEditor& editor = *edit.editor;

    editor.Click(tile);
    // origId holds the solution cell of the selected tile, and 0 stands for no selection.
    EXPECT_EQ(editor.origId, tile);
    editor.Click(tile + 3);  // beyond the radius: refused, the tile stays selected
    EXPECT_EQ(editor.origId, tile);
    EXPECT_EQ(editor.gameGrid.at(tile), tile);
    editor.Click(tile + 2);
    EXPECT_EQ(editor.origId, 0);
    EXPECT_EQ(editor.gameGrid.at(tile), tile + 2);
    // The road layer still files the tile under its solution cell, although it now stands two
    // columns further on.
    EXPECT_EQ(edit.game.TileAt(tile + 2),
              edit.game.roads->GameGrid().at(tile)->GetComponent<TileNavigator>());

    editor.Click(tile + 2);
    editor.Click(tile);  // its own solution cell only drops the selection
    EXPECT_EQ(editor.origId, 0);
    EXPECT_EQ(editor.gameGrid.at(tile), tile + 2);

    PuzzleLevel saved;
    // SaveLevel writes one start for each road in r, so r has to be filled before the call.
    saved.r = {tile};
    editor.SaveLevel(saved);
    EXPECT_EQ(saved.rs, (std::vector<std::int32_t>{tile + 2}));
}

TEST(ShuffleEditor, SecondaryClickReturnsATileHomeAndDeletesItThere) {
    const std::int32_t tile = Cell(8, 7);
    PuzzleLevel level = Level({tile}, {tile + 1});
    EditorWorld edit(level);
    ClickedShuffleEditor& editor = *edit.editor;
    ASSERT_EQ(editor.gameGrid.at(tile), tile + 1);

    // Away from home, a secondary click only sends the tile back; it takes another one, on the
    // solution cell, to delete it.
    editor.SecondaryClick(tile + 1);
    EXPECT_EQ(editor.gameGrid.at(tile), tile);
    EXPECT_FALSE(editor.hasDeletedTiles());

    editor.SecondaryClick(tile);
    EXPECT_TRUE(editor.deletedTiles.contains(tile));
    PuzzleLevel saved;
    saved.r = {tile};
    editor.SaveLevel(saved);
    EXPECT_EQ(saved.rs, (std::vector<std::int32_t>{ShuffleEditor::deleteId}));

    editor.SecondaryClick(tile);  // an empty solution cell brings its deleted tile back
    EXPECT_FALSE(editor.hasDeletedTiles());
    EXPECT_EQ(editor.gameGrid.at(tile), tile);
}

TEST(ShuffleEditor, LockSetUpLocksSeveralTilesFromOneKey) {
    const std::vector<std::int32_t> roads = {Cell(3, 7), Cell(6, 7), Cell(9, 7)};
    EditorWorld edit(Level(roads));
    ClickedShuffleEditor& editor = *edit.editor;
    // In lock set-up the first click picks the key, and each further click adds a tile to its lock
    // instead of moving anything.
    editor.forceLockSetup(true);
    editor.LockColor(1);

    editor.Click(roads[0]);
    editor.Click(roads[1]);
    editor.Click(roads[2]);
    // The lock is stored under the key's cell, with the locked tiles in the order they were
    // clicked.
    EXPECT_EQ(editor.lockGrid.at(roads[0]), (std::vector<std::int32_t>{roads[1], roads[2]}));
    EXPECT_EQ(editor.lockCol.at(roads[0]), 1);
    // The two kinds of tile carry different marks: a locked tile is code locked, its key colour
    // locked.
    EXPECT_TRUE(edit.game.Tile(roads[2]).IsCodeLocked());
    EXPECT_TRUE(edit.game.Tile(roads[0]).IsColorLocked());

    editor.SecondaryClick(roads[1]);  // a locked tile leaves its lock
    EXPECT_EQ(editor.lockGrid.at(roads[0]), (std::vector<std::int32_t>{roads[2]}));
    EXPECT_FALSE(edit.game.Tile(roads[1]).IsCodeLocked());
    editor.SecondaryClick(roads[0]);  // the key lets go of everything
    EXPECT_TRUE(editor.lockGrid.empty());
    EXPECT_FALSE(edit.game.Tile(roads[2]).IsCodeLocked());
    EXPECT_FALSE(edit.game.Tile(roads[0]).IsKey());
}

}  // namespace
