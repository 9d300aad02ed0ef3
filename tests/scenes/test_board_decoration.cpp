/*
 * Checks that decoration leaves sliding tiles their room. One test compares ReachableCells with a
 * set worked out by hand; the others load a ready-made prop set from a temporary data folder and
 * look at which props are left in the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/prop_tile.h"
#include "board/tile_reach.h"
#include "scenes/board_decoration.h"
#include "tests/scenes/game_world.h"
#include "tests/testkit/environment.h"

namespace {

using gameworld::Cell;
using gameworld::Centre;
using gameworld::GameWorld;
using gameworld::Level;

TEST(BoardDecoration, ReachFollowsEachTilesAxisAndRadius) {
    const std::int32_t free = Cell(8, 7), alongX = Cell(3, 3);
    PuzzleLevel level = Level({free, alongX});
    level.mm = 1;
    level.mt = {{alongX, static_cast<std::int32_t>(TileMovement::X)}};
    GameWorld game(level);
    game.Start();

    const std::set<std::int32_t> cells = ReachableCells({&game.Tile(free), &game.Tile(alongX)});
    // A radius of 1 gives the tile bound to the x axis three cells, 59 to 61. The free tile on 141
    // gets the full 3 x 3 block, diagonals included, from 121 to 161.
    std::set<std::int32_t> expected = {alongX - 1, alongX, alongX + 1};
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) expected.insert(free + dc + 19 * dr);
    EXPECT_EQ(cells, expected);
}

// The level's ready-made set has a prop where a tile must slide and one far from every tile.
class ReadyMadeProps : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folders.App() / "props");
        // The stream is a temporary, so the file is closed at the end of this statement, before a
        // game reads it.
        std::ofstream(folders.App() / "props" / "decorated.json")
            << R"({"props": [{"t": "Oak", "x": )" << Centre(near).x << R"(, "z": )"
            << Centre(near).z << R"(}, {"t": "Pine", "x": )" << Centre(far).x << R"(, "z": )"
            << Centre(far).z << "}]}";
        SaveManager::asyncLoadPath = "decorated";
    }
    // The path is static and would otherwise carry over into later tests in the same process.
    void TearDown() override { SaveManager::asyncLoadPath.clear(); }

    testkit::TempDataFolders folders;
    const std::int32_t tile = Cell(8, 7);
    const std::int32_t near = Cell(9, 7);
    const std::int32_t far = Cell(15, 12);
};

TEST_F(ReadyMadeProps, StayOffEveryCellATileCanReach) {
    GameWorld game(Level({tile}));
    game.Start();

    std::set<std::int32_t> decorated;
    for (PropTile* prop : game.world.engine.FindObjectsOfType<PropTile>())
        decorated.insert(gameworld::CellOf(prop->transform().position()));
    EXPECT_EQ(decorated, (std::set<std::int32_t>{far}));
    // The prop on the neighbouring cell is gone in practice too: the tile can slide there.
    EXPECT_TRUE(game.Tile(tile).HandleMove(Centre(near)));
}

}  // namespace
