// tileways host: a development stand-in for the kiosk host. tileways kiosk GAME: a kiosk game,
// in the window or headless, talking to a host.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "engine/headless_world.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "kiosk/basket/basket_settings_loader.h"
#include "kiosk/development_host.h"
#include "kiosk/ice/ice_settings_loader.h"
#include "kiosk/tuio_input.h"
#include "scenes/ice_scene.h"
#include "scenes/kiosk_round_scene.h"
#include "scenes/kiosk_script.h"

#ifdef TILEWAYS_HAS_WINDOW
#include "app/window/ui_renderer.h"
#include "app/window/window_app.h"
#include "engine/render/capture.h"
#endif

namespace {

using Orvanta::Ludexa::DevelopmentHost;

constexpr std::uintmax_t kMaxScriptBytes = 1024 * 1024;
// Length of one simulated frame; the headless loop also uses it to pace itself against the real
// clock.
constexpr float kFrameSeconds = 1.0f / 60;

// Set by the signal handlers and polled by the loops of both commands.
std::atomic<bool> g_stop{false};

void StopOnSignals() {
    // The handler only raises the flag. The loops then end in the normal way, so the closing
    // output and the destructors still run.
    std::signal(SIGINT, [](int) { g_stop = true; });
    std::signal(SIGTERM, [](int) { g_stop = true; });
}

// "HOST:PORT" split at its last colon; the port must be a number up to 65535.
std::optional<std::pair<std::string, std::string>> SplitAddress(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const std::string port = text.substr(colon + 1);
    // The length is checked before std::stoi runs: five digits give at most 99999, which fits an
    // int, so the conversion cannot throw. "localhost:70000" gets that far and is then refused by
    // the range.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535)
        return std::nullopt;
    return std::pair{text.substr(0, colon), port};
}

CLI::Validator AddressCheck() {
    return CLI::Validator(
        [](const std::string& text) {
            // For a CLI11 validator an empty string means accepted. RunKiosk relies on this check
            // when it dereferences SplitAddress without testing the result.
            return SplitAddress(text) ? std::string() : "expected HOST:PORT";
        },
        "HOST:PORT");
}

// "guest:NAME:CENTER" or "reguser:NAME:CENTER".
struct StartCommand {
    std::string mode, name, center;
};
std::optional<StartCommand> ParseStart(const std::string& text) {
    // The name is whatever lies between the first and the last colon, so it may hold colons
    // itself: "guest:A:B:1" gives the name "A:B" and the center "1". With a single colon both
    // searches find the same place and the text is refused.
    const auto first = text.find(':');
    const auto last = text.rfind(':');
    if (first == std::string::npos || first == last) return std::nullopt;
    StartCommand start{text.substr(0, first), text.substr(first + 1, last - first - 1),
                       text.substr(last + 1)};
    if ((start.mode != "guest" && start.mode != "reguser") || start.name.empty())
        return std::nullopt;
    return start;
}

// --- tileways host -------------------------------------------------------------------------

struct HostRequest {
    int port = 4000;
    std::string game = "http://127.0.0.1:4002";
    std::string start;
    // 0 means no time limit.
    double seconds = 0;
};

// Keeps lines whole: Print is called from the main thread and the prompt thread, and is also
// handed to DevelopmentHost as its output.
std::mutex g_printMutex;
void Print(const std::string& line) {
    std::lock_guard lock(g_printMutex);
    std::cout << line << std::endl;
}

constexpr const char* kHostHelp =
    "commands: start guest|reguser NAME [CENTER], media, ping, help, quit";

// One operator line; false for quit.
bool Operate(DevelopmentHost& host, const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    // A blank line is ignored, not answered with the help text.
    if (verb.empty()) return true;
    if (verb == "quit" || verb == "exit") return false;
    if (verb == "media") {
        host.SendMediaFinished();
    } else if (verb == "ping") {
        host.SendPing();
    } else if (verb == "start") {
        // When the line ends after the name, the last extraction fails before it touches `center`,
        // so "start guest Ann" keeps the default "1". Words are split at spaces, so a name typed
        // here is a single word.
        std::string mode, name, center = "1";
        in >> mode >> name >> center;
        if ((mode == "guest" || mode == "reguser") && !name.empty())
            host.SendStart(mode, name, center);
        else
            Print("usage: start guest|reguser NAME [CENTER]");
    } else {
        Print(kHostHelp);
    }
    return true;
}

void RunHost(const HostRequest& request) {
    // The operator watches the game's log: it is this command's output.
    engine::Log::SetConsole(true);
    std::optional<StartCommand> start;
    // Parsed before the host starts, so a mistyped --start ends the command without opening a
    // port.
    if (!request.start.empty() && !(start = ParseStart(request.start)))
        FailCommand("--start: expected guest:NAME:CENTER or reguser:NAME:CENTER", kExitUsage);
    DevelopmentHost host(request.game, Print);
    std::string error;
    if (!host.Start(request.port, error)) FailCommand(error);
    StopOnSignals();
    // The port is asked of the host, not taken from the request, because --port also accepts 0.
    Print("host at http://127.0.0.1:" + std::to_string(host.port()) + ", game at " + request.game +
          "; " + kHostHelp);
    // The operator's prompt reads on its own thread, so the host keeps serving when it ends.
    std::atomic<bool> quit{false};
    std::thread prompt([&] {
        // Only a quit command sets `quit`. When standard input ends, the loop just stops, and the
        // host serves on until a signal or the time limit.
        for (std::string line; !quit && std::getline(std::cin, line);)
            if (!Operate(host, line)) quit = true;
    });
    prompt.detach();
    // The duration is in floating-point seconds, so fractions such as 0.5 count.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(request.seconds);
    bool started = false;
    while (!quit && !g_stop && (request.seconds <= 0 || std::chrono::steady_clock::now() < end)) {
        // The round is requested once, and not before the game has announced itself. This is
        // polled every 20 ms, the same interval at which a stop is noticed.
        if (start && !started && host.announced()) {
            started = true;
            host.SendStart(start->mode, start->name, start->center);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Print("host stopped");
}

void AddHostCommand(CLI::App& app) {
    // The option bindings and the callback use this object after the function has returned.
    static HostRequest request;
    CLI::App* host = app.add_subcommand(
        "host", "A development kiosk host: answers a game's messages and starts its rounds");
    host->add_option("--port", request.port, "Port to listen on (on 127.0.0.1)")
        ->check(CLI::Range(0, 65535));
    host->add_option("--game", request.game, "The game's address");
    host->add_option("--start", request.start,
                     "Start a round once the game announces itself: guest:NAME:CENTER or "
                     "reguser:NAME:CENTER");
    host->add_option("--seconds", request.seconds, "Stop after this many seconds")
        ->check(CLI::Range(0.0, 1e7));
    host->callback([] { RunHost(request); });
}

// --- tileways kiosk ------------------------------------------------------------------------

struct KioskRequest {
    std::string game;
    bool headless = false;
    std::string settings;
    std::string anims;
    // The two default addresses mirror those of HostRequest: the host listens on 4000 and expects
    // the game on 4002. Change them together, or the two commands no longer find each other
    // without options.
    std::string control = "127.0.0.1:4000";
    std::string listen = "127.0.0.1:4002";
    double seconds = 0;
    std::string script;
    bool fast = false;
    int tuioPort = Orvanta::Ludexa::TuioInput::kDefaultPort;
    std::string screenshot;
    std::string size = "1280x720";
    // Optional, so that a seed of 0 differs from no seed at all, which leaves the global generator
    // as it is.
    std::optional<std::uint64_t> seed;
};

KioskGame GameNamed(const std::string& name) {
    if (name == "basket") return KioskGame::Basket;
    if (name == "time") return KioskGame::Time;
    // Reached only for "ice", since the GAME option accepts just the three names. A new game needs
    // an entry both there and here.
    return KioskGame::Ice;
}

// A settings file named on the command line must be there and readable.
void CheckSettingsFile(const KioskRequest& request, KioskGame game) {
    if (request.settings.empty()) return;
    // The text is parsed only to report a bad file early, and the result is dropped. The scene is
    // given the path, not the parsed settings.
    const std::string text = ReadInputText(request.settings, 1024 * 1024);
    try {
        if (game == KioskGame::Ice)
            Orvanta::Ludexa::ReadSettings<Orvanta::Ludexa::IceSettingsData>(text);
        else if (game == KioskGame::Basket)
            Orvanta::Ludexa::ReadSettings<Orvanta::Ludexa::BasketSettingsData>(text);
        else
            FailCommand("the time game has no settings file", kExitUsage);
    } catch (const Orvanta::Ludexa::SettingsError& error) {
        FailCommand(Printable(request.settings) + ": " + error.what());
    }
}

void RunKiosk(const KioskRequest& request) {
    engine::Log::SetConsole(true);  // the operator watches the log, as of the host
    const KioskGame game = GameNamed(request.game);
    CheckSettingsFile(request, game);
    std::optional<KioskScriptRunner> script;
    if (!request.script.empty()) {
        try {
            // A failed read has already ended the command inside ReadInputText; that exception is
            // not a KioskScriptError and passes through this handler.
            script.emplace(ParseKioskScript(ReadInputText(request.script, kMaxScriptBytes)));
        } catch (const KioskScriptError& error) {
            FailCommand(Printable(request.script) + ": " + error.what());
        }
    }
    if (!request.anims.empty() && !std::filesystem::is_directory(request.anims))
        FailCommand(Printable(request.anims) + ": no folder of presenter scripts");

    // Seeded before the world and the scene exist, so that draws made while they are built are
    // repeatable too.
    if (request.seed) engine::Random::SetGlobalSeed(*request.seed);
    engine::HeadlessWorld world(kFrameSeconds);
    KioskSceneSettings settings;
    settings.game = game;
    settings.settingsFile = request.settings;
    settings.animsFolder = request.anims;
    // --fast has no effect on a run in the window.
    settings.fastFrames = request.fast && request.headless;
    std::tie(settings.controlHost, settings.controlPort) = *SplitAddress(request.control);
    std::tie(settings.listenHost, settings.listenPort) = *SplitAddress(request.listen);
    std::shared_ptr<Orvanta::Ludexa::TuioInput> tuio;
    // With port 0 no listener is made and settings.tuio is left untouched.
    if (request.tuioPort > 0) {
        tuio = std::make_shared<Orvanta::Ludexa::TuioInput>(world.engine, engine::Vec2(1280, 720));
        std::string error;
        // A port that cannot be opened is no reason to stop: the failure is logged as a warning
        // and the game runs on.
        if (tuio->Start(request.tuioPort, error))
            engine::Log::Info("TUIO: port " + std::to_string(tuio->port()));
        else
            engine::Log::Warn("TUIO: " + error + "; touches come from the screen only");
        settings.tuio = tuio;
    }
    // The settings are captured by value, so the scene builder owns its copy and shares ownership
    // of the touch listener.
    world.engine.RegisterScene(kKioskSceneIndex, kKioskSceneName, [settings](engine::Scene& scene) {
        BuildKioskRoundScene(scene, settings);
    });
    StopOnSignals();
    const bool timed = request.seconds > 0;
    // A signal comes first, then the time limit, then the script. Once --seconds is given, the end
    // of the script no longer stops the run: with --seconds 30, a script done after 10 seconds
    // leaves the game running for another 20. With neither option only a signal makes this true.
    auto finished = [&] {
        if (g_stop) return true;
        if (timed) return world.engine.time.realtimeSinceStartup >= request.seconds;
        return script && script->done();
    };

    // The ice round's last result, for scripted runs.
    auto printResult = [] {
        // Prints nothing when there is no ice result, so no line is not the same as an empty one.
        if (auto result = LastIceResult()) std::cout << "result " << *result << std::endl;
    };
#ifdef TILEWAYS_HAS_WINDOW
    if (!request.headless) {
        // Declared outside the try so that the window outlives it, while only errors from opening
        // it are turned into the advice to use --headless.
        std::optional<tileways::window::WindowApp> app;
        try {
            tileways::window::WindowOptions options;
            options.title = std::string("Tileways kiosk: ") + KioskGameName(game);
            // The option has no validator, so the size is checked here, and only for runs with a
            // window. "1280" alone fills one number of two and is refused as wrong usage.
            if (std::sscanf(request.size.c_str(), "%dx%d", &options.width, &options.height) != 2)
                FailCommand("--size: expected WxH", kExitUsage);
            // A run made for a screenshot does not show its window.
            options.hidden = !request.screenshot.empty();
            app.emplace(world.engine, options);
            tileways::window::AttachUi(*app);
        } catch (const tileways::window::WindowError& error) {
            FailCommand(
                std::string("cannot open a window (") + error.what() + "); run it with --headless",
                1);
        }
        world.engine.LoadSceneNow(kKioskSceneIndex);
        // Escape is the way out of a kiosk game run by hand.
        const engine::Input& input = engine::Input::Of(world.engine);
        // RunFrame comes last in the condition, so no further frame runs once the game is finished
        // or Escape is down. The script is updated after each frame, as in the headless loop.
        while (!finished() && !input.GetKeyDown(engine::Key::Escape) && app->RunFrame())
            if (script) script->Update(world.engine);
        if (!request.screenshot.empty()) {
            // The capture has to be requested before the frame it is to hold, so one extra frame
            // runs here, after the loop has ended, and its picture is then taken.
            app->CaptureNextFrame();
            app->RunFrame(kFrameSeconds);
            auto picture = app->TakeCapture();
            if (!picture) FailCommand("nothing was drawn to capture");
            try {
                engine::SaveImage(*picture, request.screenshot);
            } catch (const std::exception& error) {
                FailCommand(Printable(request.screenshot) + ": " + error.what());
            }
        }
        printResult();
        return;
    }
#endif
    // Nothing headless is drawn: a screenshot asked for here would silently never be written.
    if (!request.screenshot.empty())
        FailCommand(request.headless ? "--screenshot needs the window: run it without --headless"
                                     : "cannot open a window: this build has none",
                    1);
    world.engine.LoadSceneNow(kKioskSceneIndex);
    // Headless runs keep pace with the real clock, so that a host can talk to them.
    const auto begin = std::chrono::steady_clock::now();
    // Counting starts at 1, so frame n is due n/60 seconds after `begin`: frame 120 at 2 seconds.
    // Because each deadline is measured from the start, a slow frame is caught up by the next ones
    // and the delay does not add up.
    for (std::uint64_t frame = 1; !finished(); ++frame) {
        world.Step();
        // After the frame, so that the scene's components are started before the first step.
        if (script) script->Update(world.engine);
        // With --fast the steps follow each other without waiting, so simulated time can run ahead
        // of the real clock.
        if (!request.fast)
            std::this_thread::sleep_until(begin +
                                          std::chrono::duration<double>(frame * kFrameSeconds));
    }
    printResult();
}

void AddKioskCommand(CLI::App& app) {
    // Holds the defaults as well: a field whose option is not given keeps the value from
    // KioskRequest.
    static KioskRequest request;
    CLI::App* kiosk = app.add_subcommand("kiosk", "Run a kiosk game, in the window or headless");
    kiosk->add_option("GAME", request.game, "ice, basket or time")
        ->required()
        ->check(CLI::IsMember({"ice", "basket", "time"}));
    kiosk->add_flag("--headless", request.headless, "Run without a window");
    kiosk->add_option("--settings", request.settings,
                      "Settings file (default: the game's file in the app data)");
    kiosk->add_option("--anims", request.anims, "Folder of presenter scripts");
    kiosk->add_option("--control", request.control, "The host's address")->check(AddressCheck());
    kiosk->add_option("--listen", request.listen, "Where the game takes the host's messages")
        ->check(AddressCheck());
    kiosk->add_option("--seconds", request.seconds, "Stop after this many seconds")
        ->check(CLI::Range(0.0, 1e7));
    kiosk->add_option("--script", request.script, "Kiosk script of steps to run");
    kiosk->add_flag("--fast", request.fast, "Headless: run frames as fast as they go");
    kiosk->add_option("--tuio", request.tuioPort, "UDP port for TUIO touches (0: none)")
        ->check(CLI::Range(0, 65535));
    kiosk->add_option("--screenshot", request.screenshot,
                      "In the window: write a picture (PNG or JPEG) of the last frame and exit");
    kiosk->add_option("--size", request.size, "Window size, e.g. 1280x720");
    kiosk->add_option("--seed", request.seed, "Seed of every random draw, for repeatable rounds");
    // Runs once parsing has succeeded, so RunKiosk can count on the checks attached to the options
    // above.
    kiosk->callback([] { RunKiosk(request); });
}

[[maybe_unused]] const bool hostRegistered = RegisterCommandGroup("host", AddHostCommand);
[[maybe_unused]] const bool kioskRegistered = RegisterCommandGroup("kiosk", AddKioskCommand);

}  // namespace
