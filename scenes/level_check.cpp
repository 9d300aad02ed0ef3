/*
 * Loads the real puzzle scene in a throwaway headless world and hands back what its SaveManager
 * recorded as the load failure.
 */
#include "scenes/level_check.h"

#include "board/save_manager.h"
#include "engine/headless_world.h"
#include "scenes/puzzle_game_scene.h"

// A scene without a SaveManager also gives nothing, so an empty result alone does not prove that a
// level was loaded.
std::optional<std::string> LoadFailureOf(const engine::Engine& engine) {
    const SaveManager* store = engine.FindObjectOfType<SaveManager>();
    return store ? store->loadFailure() : std::nullopt;
}

std::optional<std::string> LevelLoadProblem(const std::string& levelText) {
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    settings.levelText = levelText;
    engine::HeadlessWorld world;
    world.engine.RegisterScene(kGameSceneIndex, kGameSceneName, [&settings](engine::Scene& scene) {
        BuildPuzzleGameScene(scene, settings);
    });
    world.engine.LoadSceneNow(kGameSceneIndex);
    return LoadFailureOf(world.engine);
}
