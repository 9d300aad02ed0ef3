/*
 * Checks that a level saved among the user's levels and named in SaveManager::asyncLoadPath is the
 * one the built game scene plays. The fixture writes the level file and sets the static fields of
 * SaveManager before the test body builds the scene, because the settings passed there carry no
 * level text. TearDown puts the statics back, as they would otherwise outlast the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/level_document.h"
#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/text_file.h"
#include "paths/goal_evaluator.h"
#include "tests/scenes/game_world.h"
#include "tests/testkit/environment.h"

namespace {

using gameworld::Cell;
using gameworld::CellOf;
using gameworld::Level;
using gameworld::Row;

// The level the menu hands over, stored among the player's own levels.
class HandedOverLevel : public testing::Test {
protected:
    void SetUp() override {
        m_type = SaveManager::levelType;
        SaveManager::levelType = LevelType::User;
        SaveManager::CreateSaveDirLevel();
        engine::WriteText(SaveManager::GetPathLevel("handed"), WriteLevelDocument(level));
        SaveManager::asyncLoadPath = "handed";
    }
    void TearDown() override {
        SaveManager::asyncLoadPath.clear();
        SaveManager::levelType = m_type;
    }

    testkit::TempDataFolders folders;
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    // The second tile starts one row off its road cell: adding 19, the cells in a bordered row,
    // keeps the column and moves on one row.
    const PuzzleLevel level = Level(roads, {roads[0], roads[1] + 19, roads[2]});

private:
    LevelType m_type = LevelType::User;
};

TEST_F(HandedOverLevel, IsWhatTheGameScenePlays) {
    engine::HeadlessWorld world;
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    world.Build([settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                kGameSceneIndex, kGameSceneName);
    auto* handler = world.engine.FindObjectOfType<PuzzleGameHandler>();
    bool started = false;
    handler->onGameStarted().Add([&started] { started = true; });

    ASSERT_TRUE(world.RunUntil([&started] { return started; }, 10));
    std::set<std::int32_t> cells;
    for (TileNavigator* tile : world.engine.FindObjectsOfType<TileNavigator>())
        cells.insert(CellOf(tile->transform().position()));
    // The tiles must stand on the starting layout and not on the solved road, which shows that the
    // stored starting cells survived the trip through the file.
    EXPECT_EQ(cells, (std::set<std::int32_t>{roads[0], roads[1] + 19, roads[2]}));
    EXPECT_EQ(handler->goalEvaluator()->moves(), 0);
    EXPECT_NE(engine::Camera::main(world.engine), nullptr);
}

}  // namespace
