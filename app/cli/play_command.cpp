// tileways play [LEVEL]: the puzzle in a window; tiles and cars are dragged with the mouse or a
// finger. Without LEVEL it opens the game on its menu.
// tileways edit [LEVEL]: the level editor in the window, with the level opened.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "app/cli/termination.h"
#include "board/level_document.h"
#include "scenes/editor_hand_over.h"
#include "scenes/level_hand_over.h"
#include "scenes/menu_scene.h"

#ifdef TILEWAYS_HAS_WINDOW
#include "app/window/game_window.h"
#include "app/window/puzzle_window.h"
#include "engine/render/capture.h"
#endif

namespace {

// Appended to both window failures, the one at run time and the one of a build without a window,
// so it starts with the semicolon that joins it to their text.
constexpr const char* kNoWindow = "; play levels headless with `tileways replay LEVEL SCRIPT`";

// Filled by the option parser, once for play and once for edit. The edit command offers no option
// for random or fullscreen, so both stay false there.
struct PlayRequest {
    std::string level;
    std::string size = "1280x720";
    bool fullscreen = false;
    std::string screenshot;
    int frames = 60;
    bool random = false;
};

// "1280x720" as width and height; none when the text is no such size.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int width = 0, height = 0;
    // The fourth conversion is there to fail: "1280x720" fills three values and passes, while
    // "1280x720p" fills four and "1280" only one, and both are refused. The separator must be a
    // small x.
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' ||
        width < 320 || height < 240 || width > 16384 || height > 16384)
        return std::nullopt;
    return std::pair{width, height};
}

#ifdef TILEWAYS_HAS_WINDOW
// The window as the last frame shows it, HUD included.
void Screenshot(tileways::window::WindowApp& app, const PlayRequest& request) {
    // Each frame advances the game by a fixed 1/60 second, so the default 60 frames are one second
    // of game time however fast the machine draws. The capture has to be asked for before the
    // frame it should catch, here the one with i = 59. With no frames at all it would never be
    // asked for, which is why --frames starts at 1.
    for (int i = 0; i < request.frames; ++i) {
        if (i + 1 == request.frames) app.CaptureNextFrame();
        app.RunFrame(1.0f / 60.0f);
    }
    auto picture = app.TakeCapture();
    // The dereference below relies on FailCommand not returning.
    if (!picture) FailCommand("nothing was drawn to capture");
    try {
        engine::SaveImage(*picture, request.screenshot);
    } catch (const std::exception& error) {
        FailCommand(request.screenshot + ": " + error.what());
    }
}

void Run(tileways::window::WindowApp& app, const PlayRequest& request) {
    if (!request.screenshot.empty()) {
        Screenshot(app, request);
        return;
    }
    // Lives exactly as long as the polling loop. A screenshot run has returned before this point
    // and polls nothing, so a signal there ends the program at once instead of waiting for a loop
    // to notice.
    GracefulStop closesTheWindow;
    app.Run(StopRequested);
}

tileways::window::PuzzleWindowOptions WindowOptions(const PlayRequest& request) {
    tileways::window::PuzzleWindowOptions options;
    options.randomLevel = request.random;
    // Dereferenced without a test: SizeCheck has refused any text from the command line that does
    // not parse, and the default "1280x720" does. Another way to fill size would have to check it
    // first.
    std::tie(options.window.width, options.window.height) = *ParseSize(request.size);
    options.window.fullscreen = request.fullscreen;
    // A picture needs no one at the screen: no window shown, no sound, no waiting for vsync.
    const bool screenshot = !request.screenshot.empty();
    options.window.hidden = screenshot;
    options.window.vsync = !screenshot;
    options.sound = !screenshot;
    return options;
}

[[noreturn]] void NoWindow(const tileways::window::WindowError& error) {
    FailCommand(std::string("cannot open a window (") + error.what() + ")" + kNoWindow, 1);
}

// With neither LEVEL nor --random the whole game opens on its menu. Otherwise a puzzle window
// opens, with the text and hand-over of the file, or with both empty for random levels. Giving
// both is a usage error, found before anything is read or opened.
void Play(const PlayRequest& request) {
    if (request.random && !request.level.empty())
        FailCommand("play either LEVEL or --random, not both", kExitUsage);
    if (request.level.empty() && !request.random) {
        // An optional lets the try block cover only the construction while the window lives on
        // after it, so an error thrown during the run is not reported as a window that failed to
        // open. It is destroyed when this function returns, before the callback reaches
        // EndIfStopped.
        std::optional<tileways::window::GameWindow> game;
        try {
            game.emplace(WindowOptions(request));
        } catch (const tileways::window::WindowError& error) {
            NoWindow(error);
        }
        Run(game->app(), request);
        return;
    }
    const std::string levelText =
        request.random ? "" : ReadInputText(request.level, kMaxDocumentBytes);
    // The parsed level is dropped; the call is made for its check, so a bad file is reported
    // before a window appears. The window gets the text itself.
    if (!request.random) ParseInputLevel(request.level, levelText);
    std::optional<tileways::window::PuzzleWindow> game;
    try {
        game.emplace(levelText, request.random ? LevelHandOver{} : HandOverForFile(request.level),
                     WindowOptions(request));
    } catch (const tileways::window::WindowError& error) {
        NoWindow(error);
    } catch (const tileways::window::PlayLevelError& error) {
        FailCommand(request.level + ": the level cannot be played: " + error.what());
    }
    Run(game->app(), request);
}

// The level file opens in the editor under its bare name; saving stores it among the player's
// levels, never over the file itself.
void Edit(const PlayRequest& request) {
    // The hand-over is static state, so both parts are reset first; without LEVEL they stay empty.
    // They have to be filled before the window is built, as it starts directly on the editor
    // scene.
    EditorHandOver::levelName.clear();
    EditorHandOver::levelText.reset();
    if (!request.level.empty()) {
        std::string text = ReadInputText(request.level, kMaxDocumentBytes);
        ParseInputLevel(request.level, text);
        // The stem drops the folders and the last extension: "levels/bridge.json" becomes
        // "bridge". The text is moved only after the check above has read it.
        EditorHandOver::levelName = std::filesystem::path(request.level).stem().string();
        EditorHandOver::levelText = std::move(text);
    }
    std::optional<tileways::window::GameWindow> game;
    try {
        game.emplace(WindowOptions(request), kEditorSceneIndex);
    } catch (const tileways::window::WindowError& error) {
        NoWindow(error);
    }
    Run(game->app(), request);
}
#else
void Play(const PlayRequest&) {
    FailCommand(std::string("this build of tileways has no window") + kNoWindow, 1);
}
// Fails through Play, so both commands give the same message and status 1.
void Edit(const PlayRequest& request) {
    Play(request);
}
#endif

CLI::Validator SizeCheck() {
    return CLI::Validator(
        [](const std::string& text) {
            // For CLI11 an empty string means the value passed; any other text is the error shown
            // to the user.
            return ParseSize(text) ? std::string() : "expected WxH, at least 320x240";
        },
        "WxH");
}

void AddPlayCommand(CLI::App& app) {
    // Static because the options keep references to its fields and the callback runs during
    // parsing, long after this function has returned. That is also why the callback needs no
    // capture.
    static PlayRequest request;
    CLI::App* play = app.add_subcommand("play", "Play the game, or one level, in a window");
    play->add_option("LEVEL", request.level, "Level file (default: the game's menu)");
    play->add_option("--size", request.size, "Window size, e.g. 1280x720")->check(SizeCheck());
    play->add_flag("--random", request.random, "Play random levels, a new one every round");
    play->add_flag("--fullscreen", request.fullscreen, "Start in fullscreen (F11 toggles)");
    play->add_option("--screenshot", request.screenshot,
                     "Render --frames frames, write the picture (PNG or JPEG) and exit");
    play->add_option("--frames", request.frames, "Frames before the screenshot")
        ->check(CLI::Range(1, 100000));
    // The window is closed when Play returns; a signal that stopped it then ends the program.
    play->callback([] {
        Play(request);
        EndIfStopped();
    });
}

void AddEditCommand(CLI::App& app) {
    // Separate from the request of play, so the values and defaults of one command never reach the
    // other.
    static PlayRequest request;
    CLI::App* edit = app.add_subcommand("edit", "Make or change a level in the editor's window");
    edit->add_option("LEVEL", request.level, "Level file to open (saved among your levels)");
    edit->add_option("--size", request.size, "Window size, e.g. 1280x720")->check(SizeCheck());
    edit->add_option("--screenshot", request.screenshot,
                     "Render --frames frames, write the picture (PNG or JPEG) and exit");
    edit->add_option("--frames", request.frames, "Frames before the screenshot")
        ->check(CLI::Range(1, 100000));
    edit->callback([] {
        Edit(request);
        EndIfStopped();
    });
}

// The constant exists only for its initialiser, which registers the group during static
// initialisation; main names no command itself.
[[maybe_unused]] const bool registered = RegisterCommandGroup("play", AddPlayCommand);
[[maybe_unused]] const bool editRegistered = RegisterCommandGroup("edit", AddEditCommand);

}  // namespace
