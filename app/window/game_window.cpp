/*
 * Assembles the game around one engine: scenes are registered first, then the window, UI, file
 * drops, clipboard and optional sound are attached, and the first scene is loaded last, when all
 * of these are in place.
 */
#include "app/window/game_window.h"

#include "app/window/audio_output.h"
#include "app/window/ui_renderer.h"
#include "catalogue/qr_scan.h"
#include "engine/input/clipboard.h"
#include "scenes/app_scenes.h"
#include "scenes/menu_scene.h"

namespace tileways::window {

namespace {

// Dropped files and the clipboard, for the scanner screen.
void AttachSharing(WindowApp& app) {
    engine::Engine& engine = app.engine();
    engine::Clipboard::Of(engine).readText = [] {
        std::string text;
        // SDL's string must be freed by the caller, so it is copied first; a null result gives an
        // empty text.
        if (char* clip = SDL_GetClipboardText()) {
            text = clip;
            SDL_free(clip);
        }
        return text;
    };
    app.AddEventHook([&engine](const SDL_Event& event) {
        // A drop with a path returns true even when no scanner is open to take it.
        if (event.type != SDL_DROPFILE || !event.drop.file) return false;
        const std::string path = event.drop.file;
        SDL_free(event.drop.file);
        if (QRScan* scan = engine.FindObjectOfType<QRScan>()) scan->ScanFile(path);
        return true;
    });
}

}  // namespace

GameWindow::GameWindow(const PuzzleWindowOptions& options, int firstScene) {
    RegisterAppScenes(m_engine);
    m_app = std::make_unique<WindowApp>(m_engine, options.window);
    AttachUi(*m_app);
    AttachSharing(*m_app);
    if (options.sound) AttachAudio(m_engine);
    m_engine.LoadSceneNow(firstScene);
}

}  // namespace tileways::window
