#pragma once
// The puzzle game in a window: the game scene for one level (or the random-level scene), with
// its HUD drawn and its sound playing. What `tileways play` runs and what the windowed tests play
// through. A round that would go back to the menu (scene 0) plays the level again.

#include <memory>
#include <stdexcept>
#include <string>

#include "app/window/window_app.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "scenes/level_hand_over.h"

namespace tileways::window {

struct PuzzleWindowOptions {
    WindowOptions window;
    bool sound = true;
    // The player's stored settings (timer, night, visual aids) reach the round; else the
    // scene's defaults do.
    bool useStoredSettings = true;
    // A new random level instead of the level document, and another one after each round.
    bool randomLevel = false;
};

// The level's layers refused the document.
class PlayLevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PuzzleWindow {
public:
    // Opens the window and loads the game scene for the level document; throws WindowError
    // and PlayLevelError. The level store's hand-over fields are set while it lives; with a
    // path a won round is recorded under it.
    PuzzleWindow(const std::string& levelText, const LevelHandOver& handOver,
                 const PuzzleWindowOptions& options);

    WindowApp& app() { return *m_app; }
    engine::Engine& engine() { return m_engine; }
    // Of the scene shown now; none between scenes.
    PuzzleGameHandler* handler() const;
    engine::Camera* camera() const;

private:
    // The level in the hand-over fields while the window lives.
    SaveManager::HandOverScope m_handOver;
    engine::Engine m_engine;  // outlives the window
    std::unique_ptr<WindowApp> m_app;
};

}  // namespace tileways::window
