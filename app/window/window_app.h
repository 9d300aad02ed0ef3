#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, the renderer, Dear ImGui and the
// frame loop that drives the engine by real time.
//
// Each frame, in order:
//   1. Events. Every SDL event goes to Dear ImGui, then to the event hooks in the order they
//      were added; a hook returning true consumes it, so later hooks and the game's input do
//      not see it. Quitting and resizing are always handled. Unconsumed events become the
//      engine's input; F11 toggles fullscreen.
//   2. engine.Step(real seconds since the last frame, at most kMaxFrameSeconds). The renderer
//      draws the 3D scene in the engine's render phase.
//   3. The 3D image is put on the window, an ImGui frame is begun, the overlays draw in the
//      order they were added (UI, debug views), the ImGui frame is ended and drawn.
//   4. When asked for, the window's picture is read (and the screenshots the game asked for
//      are written); the window is swapped.
// Screen (engine/camera.h) holds the window size in the units of pointer positions. One window
// per engine; the engine must outlive it.

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/window/gl_renderer.h"
#include "app/window/sdl_input.h"
#include "engine/engine.h"
#include "engine/render/capture.h"

namespace tileways::window {

struct WindowOptions {
    std::string title = "Tileways";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    int msaaSamples = 4;
    bool fullscreen = false;
    bool hidden = false;  // tests and benchmarks draw without showing the window
    // Frames a second at most in Run(); 0: the display's rate, 60 where it is unknown.
    int maxFrameRate = 0;
};

// No display, or no OpenGL 3.3 context to be had.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WindowApp {
public:
    using Overlay = std::function<void()>;
    using EventHook = std::function<bool(const SDL_Event&)>;

    static constexpr float kMaxFrameSeconds = 0.25f;  // a stall must not throw the game forward

    // Opens the window; throws WindowError. Hooks the renderer into the engine's render phase
    // and FrameCapture, and sets Screen; all of that is undone when the window goes.
    explicit WindowApp(engine::Engine& engine, WindowOptions options = {});
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Draws inside the ImGui frame, after the 3D image and before the swap.
    void AddOverlay(Overlay overlay) { m_overlays.push_back(std::move(overlay)); }
    // Sees every SDL event before the game's input; returns true to consume it.
    void AddEventHook(EventHook hook) { m_hooks.push_back(std::move(hook)); }

    // One frame by the real time passed; false once the window was closed or Quit was called.
    bool RunFrame();
    // One frame of exactly `seconds`, for tests and benchmarks.
    bool RunFrame(float seconds);
    // Frames until the window closes or `stopRequested` (asked before each frame) says so, at
    // most at the frame rate of the options.
    void Run(bool (*stopRequested)() = nullptr);
    void Quit() { m_running = false; }
    void ToggleFullscreen();

    // The whole window as the next frame shows it, the 3D image with the UI over it, in
    // drawable pixels; TakeCapture hands it over once.
    void CaptureNextFrame() { m_captureNext = true; }
    std::optional<engine::PixelBuffer> TakeCapture() { return std::exchange(m_capture, {}); }

    GlRenderer& renderer() { return *m_renderer; }
    SDL_Window* sdlWindow() const { return m_window; }
    engine::Engine& engine() { return m_engine; }

private:
    void OpenWindow();
    void PollEvents();
    void HandleOwnEvent(const SDL_Event& event);
    void UpdateSizes();
    void DrawOverlays();
    void WaitForNextFrame() const;
    // The screenshots game code asked for this frame, of the window as drawn.
    void WriteScreenshots(int width, int height);
    void Close();

    engine::Engine& m_engine;
    WindowOptions m_options;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<GlRenderer> m_renderer;
    SdlInputTranslator m_input;
    std::vector<Overlay> m_overlays;
    std::vector<EventHook> m_hooks;
    Uint64 m_lastCounter = 0;   // when the frame began
    double m_frameSeconds = 0;  // the shortest frame Run() draws
    bool m_imgui = false;
    bool m_running = true;
    bool m_captureNext = false;
    std::optional<engine::PixelBuffer> m_capture;
};

}  // namespace tileways::window
