#pragma once
// The whole game in a window: it opens on the menu, and every scene of the app is a click away.

#include <memory>

#include "app/window/puzzle_window.h"
#include "app/window/window_app.h"
#include "engine/engine.h"

namespace tileways::window {

class GameWindow {
public:
    // Opens the window on the menu; throws WindowError.
    explicit GameWindow(const PuzzleWindowOptions& options);

    WindowApp& app() { return *m_app; }
    engine::Engine& engine() { return m_engine; }

private:
    engine::Engine m_engine;  // outlives the window
    std::unique_ptr<WindowApp> m_app;
};

}  // namespace tileways::window
