#pragma once
// The whole game in a window: it opens on the menu (or the editor), and every scene of the app
// is a click away.

#include <memory>

#include "app/window/puzzle_window.h"
#include "app/window/window_app.h"
#include "engine/engine.h"
#include "scenes/menu_scene.h"

namespace tileways::window {

class GameWindow {
public:
    // Opens the window on the menu, or on another of the app's scenes; throws WindowError. A
    // picture file dropped on the window goes to the open scanner, and the scanner reads the
    // system clipboard.
    explicit GameWindow(const PuzzleWindowOptions& options, int firstScene = kMenuSceneIndex);

    WindowApp& app() { return *m_app; }
    engine::Engine& engine() { return m_engine; }

private:
    engine::Engine m_engine;  // outlives the window
    std::unique_ptr<WindowApp> m_app;
};

}  // namespace tileways::window
