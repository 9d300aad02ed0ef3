#include "scenes/level_check.h"

#include "board/save_manager.h"
#include "engine/headless_world.h"
#include "scenes/puzzle_game_scene.h"

std::optional<std::string> LoadFailureIn(const engine::LogCapture& log) {
    const std::string prefix = std::string(SaveManager::kLoadFailed) + " ";
    for (const std::string& line : log.Lines())
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return std::nullopt;
}

std::optional<std::string> LevelLoadProblem(const std::string& levelText) {
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    settings.levelText = levelText;
    engine::LogCapture log;
    engine::HeadlessWorld world;
    world.engine.RegisterScene(kGameSceneIndex, kGameSceneName, [&settings](engine::Scene& scene) {
        BuildPuzzleGameScene(scene, settings);
    });
    world.engine.LoadSceneNow(kGameSceneIndex);
    return LoadFailureIn(log);
}
