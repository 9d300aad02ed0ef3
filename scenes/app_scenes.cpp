/*
 * Registers the app's scenes with the engine, each under its index and name with the function that
 * builds it. The game and random level scenes share one set of round settings.
 */
#include "scenes/app_scenes.h"

#include "scenes/level_editor_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/puzzle_game_scene.h"
#include "scenes/random_level_scene.h"

void RegisterAppScenes(engine::Engine& engine) {
    PuzzleSceneSettings round;
    round.roundMenu = true;
    engine.RegisterScene(kMenuSceneIndex, kMenuSceneName, BuildMenuScene);
    // The lambda holds its own copy of the settings, so it stays valid after this function has
    // returned.
    engine.RegisterScene(kGameSceneIndex, kGameSceneName,
                         [round](engine::Scene& scene) { BuildPuzzleGameScene(scene, round); });
    engine.RegisterScene(kRandomSceneIndex, kRandomSceneName,
                         [round](engine::Scene& scene) { BuildRandomLevelScene(scene, round); });
    engine.RegisterScene(kLoadingSceneIndex, kLoadingSceneName, BuildLoadingScene);
    engine.RegisterScene(kEditorSceneIndex, kEditorSceneName, BuildLevelEditorScene);
}
