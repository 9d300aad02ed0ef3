/*
 * Loads the generated-level scene in a headless engine and checks that its round starts on a
 * shuffled board with the HUD filled in, and that repeated loads do not keep giving one layout. A
 * test calls Visit first, because that loads the scene and fills in the handler the checks read.
 * Loading changes static state in SaveManager, so the fixture copies it when built and puts it
 * back after the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "catalogue/level_generator.h"
#include "catalogue/shuffle_manager.h"
#include "engine/headless_world.h"
#include "paths/goal_evaluator.h"
#include "catalogue/puzzle_ui_handler.h"
#include "paths/start_block.h"
#include "scenes/random_level_scene.h"
#include "tests/scenes/game_world.h"
#include "tests/testkit/environment.h"

namespace {

using gameworld::CellOf;

class RandomLevelScene : public testing::Test {
protected:
    void TearDown() override {
        // Statics outlive the test; left alone, a later test in the same process would begin with
        // LevelType::Random.
        SaveManager::asyncLoadName = m_name;
        SaveManager::levelType = m_type;
    }

    // Loads the scene and runs it until its round has started.
    void Visit() {
        PuzzleSceneSettings settings;
        settings.useStoredSettings = false;
        settings.recordProgress = false;
        world.engine.RegisterScene(
            kRandomSceneIndex, kRandomSceneName,
            [settings](engine::Scene& scene) { BuildRandomLevelScene(scene, settings); });
        world.engine.LoadSceneNow(kRandomSceneIndex);
        handler = world.engine.FindObjectOfType<PuzzleGameHandler>();
        ASSERT_NE(handler, nullptr);
        bool started = false;
        handler->onGameStarted().Add([&started] { started = true; });
        ASSERT_TRUE(world.RunUntil([&started] { return started; }, 10));
    }

    // Declared before the world, so the temporary folders exist before the engine is built and
    // outlast it.
    testkit::TempDataFolders folders;
    engine::HeadlessWorld world;
    PuzzleGameHandler* handler = nullptr;

private:
    std::string m_name = SaveManager::asyncLoadName;
    LevelType m_type = SaveManager::levelType;
};

TEST_F(RandomLevelScene, PlaysANewShuffledGeneratedLevelUnderItsName) {
    Visit();
    EXPECT_EQ(SaveManager::levelType, LevelType::Random);
    const auto* hud = world.engine.FindObjectOfType<PuzzleUIHandler>();
    ASSERT_TRUE(hud && hud->levelName);
    EXPECT_EQ(hud->levelName->text, "[Generated] level");

    const PuzzleLevel& level = world.engine.FindObjectOfType<LevelGenerator>()->levelData;
    EXPECT_EQ(world.engine.FindObjectsOfType<StartBlock>().size(), 2u);
    EXPECT_EQ(handler->goals, 2);
    EXPECT_EQ(handler->goalEvaluator()->moves(), 0);
    // Every road and grass tile is on the board, each on a cell of its own.
    const std::vector<TileNavigator*> tiles = world.engine.FindObjectsOfType<TileNavigator>();
    EXPECT_EQ(tiles.size(), level.r.size());
    std::set<std::int32_t> starts;
    for (const TileNavigator* tile : tiles) starts.insert(CellOf(tile->OrigPos()));
    // The set drops duplicates, so the sizes agree only when no two tiles share a start cell.
    EXPECT_EQ(starts.size(), level.r.size());
}

TEST_F(RandomLevelScene, EveryVisitMakesAnotherLevel) {
    std::set<std::vector<std::int32_t>> layouts;
    for (int visit = 0; visit < 3; ++visit) {
        Visit();
        layouts.insert(world.engine.FindObjectOfType<LevelGenerator>()->levelData.r);
    }
    // Chance may repeat a layout, so two different ones among three visits are enough.
    EXPECT_GT(layouts.size(), 1u);
}

}  // namespace
