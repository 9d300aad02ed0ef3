/*
 * Opens an SDL window with an OpenGL context, ImGui and the GL renderer, and runs the engine's
 * frames in it. In RunFrame, events pass through ImGui and the hooks to the engine's input, the
 * engine steps, and the renderer's image is presented; overlays go on top, and captures read the
 * result before the swap. OpenWindow builds everything in order of dependence, and Close can undo
 * it from whatever point it reached. Close also takes back the callback and the capture source
 * that OpenWindow left in the engine, since the engine may live longer.
 */
#include "app/window/window_app.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/capture.h"

namespace tileways::window {

namespace {

// Calls the renderer in the engine's render phase while a window is open; the engine keeps
// its subsystems for its whole life, the window may go earlier.
class RenderPhase final : public engine::Subsystem {
public:
    // Set by OpenWindow and emptied by Close; it captures the WindowApp and must not outlive it.
    std::function<void()> draw;
    void Render() override {
        if (draw) draw();
    }
};

// Looks before adding, so a later window on the same engine reuses the subsystem an earlier one
// left there.
template <class T>
T& SubsystemOf(engine::Engine& engine) {
    if (T* found = engine.GetSubsystem<T>()) return *found;
    return engine.AddSubsystem<T>();
}

// Call it right after the failing SDL call, as a later one may replace the error text.
WindowError Failure(const std::string& what) {
    return WindowError(what + ": " + SDL_GetError());
}

constexpr int kDefaultFrameRate = 60;

// The refresh rate of the window's display, or the default where the display does not say.
int DisplayFrameRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return kDefaultFrameRate;
}

// A variable set to an empty value counts as not set.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Without a display SDL tries each of its drivers, and some complain on the terminal: a hidden
// window goes straight to drawing offscreen, a visible one has nowhere to go. A driver named
// in SDL_VIDEODRIVER is left to SDL.
void ChooseVideoDriver(bool hidden) {
    if (IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return;
    if (!hidden) throw WindowError("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Takes effect only if set before SDL's video subsystem starts, which is why the constructor
    // calls this function first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

}  // namespace

WindowApp::WindowApp(engine::Engine& engine, WindowOptions options)
    : m_engine(engine), m_options(std::move(options)) {
    ChooseVideoDriver(m_options.hidden);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw Failure("no display");
    // A destructor does not run for an object whose constructor threw, so the parts already opened
    // are released here.
    try {
        OpenWindow();
    } catch (...) {
        Close();
        throw;
    }
}

WindowApp::~WindowApp() {
    Close();
}

void WindowApp::OpenWindow() {
    // Without a display SDL falls back to drawing offscreen: right for tests, no use for a window
    // someone should see.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!m_options.hidden && driver && std::string_view(driver) == "offscreen")
        throw WindowError("no display: only offscreen drawing is available");
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer multisamples its own image, so the window itself needs no samples.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (m_options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (m_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, m_options.width, m_options.height, flags);
    if (!m_window) throw Failure("cannot open a window");
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) throw Failure("cannot create an OpenGL 3.3 context");
    SDL_GL_MakeCurrent(m_window, m_context);
    // epoxy reports major * 10 + minor, so 33 is version 3.3. The query needs a current context.
    if (epoxy_gl_version() < 33) throw WindowError("the driver offers no OpenGL 3.3");
    SDL_GL_SetSwapInterval(m_options.vsync ? 1 : 0);
    // A limit of 0 or less means the display's own rate. At 60 a frame lasts about 0.0167 seconds,
    // which WaitForNextFrame keeps to.
    const int frameRate =
        m_options.maxFrameRate > 0 ? m_options.maxFrameRate : DisplayFrameRate(m_window);
    m_frameSeconds = 1.0 / frameRate;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the player's files
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(m_window, m_context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Tells Close that the context and both backends exist and need shutting down.
    m_imgui = true;

    m_renderer = std::make_unique<GlRenderer>(m_engine, RendererOptions{m_options.msaaSamples});
    SubsystemOf<RenderPhase>(m_engine).draw = [this] { m_renderer->Render(); };
    SubsystemOf<engine::FrameCapture>(m_engine).SetSource(m_renderer.get());
    UpdateSizes();
    // Starts the clock here so that the first frame does not count the time spent opening the
    // window.
    m_lastCounter = SDL_GetPerformanceCounter();
}

void WindowApp::Close() {
    if (auto* phase = m_engine.GetSubsystem<RenderPhase>()) phase->draw = nullptr;
    if (auto* capture = m_engine.GetSubsystem<engine::FrameCapture>()) capture->SetSource(nullptr);
    // The renderer and ImGui's backend delete GL objects below, which needs their context to be
    // current.
    if (m_context) SDL_GL_MakeCurrent(m_window, m_context);
    m_renderer.reset();
    if (m_imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        m_imgui = false;
    }
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
    // SDL counts the starts of each subsystem, so this balances the one successful start in the
    // constructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowApp::RunFrame() {
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - m_lastCounter) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastCounter = now;
    // After a long pause, such as a stopped process, the engine steps by at most kMaxFrameSeconds.
    return RunFrame(std::min(static_cast<float>(seconds), kMaxFrameSeconds));
}

bool WindowApp::RunFrame(float seconds) {
    PollEvents();
    if (!m_running) return false;
    UpdateSizes();
    m_engine.Step(seconds);
    // A quit asked for during the step still lets this frame be drawn; a quit event above ends it
    // before the step.
    if (m_engine.quitRequested()) m_running = false;

    int width = 0, height = 0;
    // The size in pixels, which can exceed the window's size on a high-DPI display.
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    m_renderer->Present(0, width, height);
    DrawOverlays();
    // Reads after the overlays, so they are in the picture, and before the swap, which leaves the
    // back buffer undefined. The exchange clears the request, so it serves one frame.
    if (std::exchange(m_captureNext, false)) m_capture = ReadPixels(0, width, height);
    WriteScreenshots(width, height);
    SDL_GL_SwapWindow(m_window);
    return m_running;
}

void WindowApp::WriteScreenshots(int width, int height) {
    auto* capture = m_engine.GetSubsystem<engine::FrameCapture>();
    if (!capture) return;
    auto requests = capture->TakeScreenshotRequests();
    // Reading pixels back makes the CPU wait for the GPU, so it happens only on request, and once
    // for all requests of a frame.
    if (requests.empty()) return;
    const engine::PixelBuffer screen = ReadPixels(0, width, height);
    for (const engine::ScreenshotRequest& request : requests) {
        // Caught for each request, so one bad path does not stop the others from being saved.
        try {
            engine::SaveImage(engine::Enlarge(screen, request.superSize), request.path);
        } catch (const std::exception& error) {
            engine::Log::Warn(std::string("Screenshot failed: ") + error.what());
        }
    }
}

// `stopRequested` may be null. It is asked before each frame, and the frame that ends the loop is
// not followed by a wait.
void WindowApp::Run(bool (*stopRequested)()) {
    while (!(stopRequested && stopRequested()) && RunFrame()) WaitForNextFrame();
}

void WindowApp::WaitForNextFrame() const {
    // Where the swap does not wait for the display (no vsync, software drivers) frames would
    // come as fast as the machine can draw them, all for the same picture on the screen.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Counted from the start of the frame, so drawing time is included: at 60 frames a second, one
    // that took 10 ms waits about 6.7 ms.
    const auto due = m_lastCounter + static_cast<Uint64>(m_frameSeconds * frequency);
    for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
        const double milliseconds = static_cast<double>(due - now) * 1000 / frequency;
        // The fraction is cut off, and at least 1 ms is slept so the loop does not spin through
        // the remainder.
        SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(milliseconds)));
    }
}

void WindowApp::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowApp::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        // Stops at the first hook that returns true; the hooks after it do not see that event.
        bool consumed = std::any_of(m_hooks.begin(), m_hooks.end(),
                                    [&](const EventHook& hook) { return hook(event); });
        // Runs even for consumed events, so no hook can keep the window from closing.
        HandleOwnEvent(event);
        if (consumed) continue;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            // Holding F11 down sends repeats; they are swallowed without toggling back and forth.
            if (!event.key.repeat) ToggleFullscreen();
            continue;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        auto input = m_input.Translate(event, {static_cast<float>(w), static_cast<float>(h)});
        if (input) engine::Input::Of(m_engine).Feed(std::move(*input));
    }
}

// A close event counts only for this window's ID, while SDL_QUIT applies to the whole program.
void WindowApp::HandleOwnEvent(const SDL_Event& event) {
    bool closed = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                  event.window.windowID == SDL_GetWindowID(m_window);
    if (event.type == SDL_QUIT || closed) m_running = false;
}

// The engine's Screen uses window units, as mouse events do, and the renderer uses pixels: a 1280
// x 720 window at double density gives the renderer 2560 x 1440.
void WindowApp::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    engine::Screen& screen = engine::Screen::Of(m_engine);
    screen.width = w;
    screen.height = h;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    m_renderer->SetScreenSize(w, h);
}

// Draws into the framebuffer RunFrame has bound. Both backends must start their frame before
// ImGui::NewFrame, which uses the display size and input they supply.
void WindowApp::DrawOverlays() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    for (const Overlay& overlay : m_overlays) overlay();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace tileways::window
