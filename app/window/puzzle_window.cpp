/*
 * Sets up a playable window: the constructor registers the scenes, opens the window on the engine,
 * attaches UI and sound, and only then loads the first scene. The accessors look up the handler
 * and camera in the engine at each call, so they follow scene changes.
 */
#include "app/window/puzzle_window.h"

#include "app/window/audio_output.h"
#include "app/window/ui_renderer.h"
#include "board/save_manager.h"
#include "scenes/level_check.h"
#include "scenes/puzzle_game_scene.h"
#include "scenes/random_level_scene.h"

namespace tileways::window {

namespace {

constexpr const char* kMenuSceneName = "Menu";

}  // namespace

PuzzleWindow::PuzzleWindow(const std::string& levelText, const LevelHandOver& handOver,
                           const PuzzleWindowOptions& options)
    : m_handOver(handOver.path, handOver.name, handOver.type) {
    PuzzleSceneSettings settings;
    settings.useStoredSettings = options.useStoredSettings;
    settings.levelText = levelText;
    // Without a path there is nothing to record a win under.
    settings.recordProgress = !handOver.path.empty();
    // The settings are captured by value, because the engine keeps the builder beyond this
    // constructor.
    engine::SceneBuilder build = [settings](engine::Scene& scene) {
        BuildPuzzleGameScene(scene, settings);
    };
    engine::SceneBuilder random = [settings](engine::Scene& scene) {
        BuildRandomLevelScene(scene, settings);
    };
    m_engine.RegisterScene(0, kMenuSceneName, options.randomLevel ? random : build);
    m_engine.RegisterScene(kGameSceneIndex, kGameSceneName, build);
    m_engine.RegisterScene(kRandomSceneIndex, kRandomSceneName, random);

    m_app = std::make_unique<WindowApp>(m_engine, options.window);
    AttachUi(*m_app);
    if (options.sound) AttachAudio(m_engine);
    m_engine.LoadSceneNow(options.randomLevel ? kRandomSceneIndex : kGameSceneIndex);
    // Throwing here still destroys the members already made: the window first, then the engine,
    // then the hand-over scope.
    if (std::optional<std::string> failure = LoadFailureOf(m_engine))
        throw PlayLevelError(std::string(SaveManager::kLoadFailed) + " " + *failure);
}

PuzzleGameHandler* PuzzleWindow::handler() const {
    return m_engine.FindObjectOfType<PuzzleGameHandler>();
}

engine::Camera* PuzzleWindow::camera() const {
    return engine::Camera::main(m_engine);
}

}  // namespace tileways::window
