#include "app/window/game_window.h"

#include "app/window/audio_output.h"
#include "app/window/ui_renderer.h"
#include "scenes/app_scenes.h"
#include "scenes/menu_scene.h"

namespace tileways::window {

GameWindow::GameWindow(const PuzzleWindowOptions& options) {
    RegisterAppScenes(m_engine);
    m_app = std::make_unique<WindowApp>(m_engine, options.window);
    AttachUi(*m_app);
    if (options.sound) AttachAudio(m_engine);
    m_engine.LoadSceneNow(kMenuSceneIndex);
}

}  // namespace tileways::window
