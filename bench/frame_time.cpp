// Frame time of a full 19 x 15 board at 1280 x 720: road tiles, grass, props, markers, cars,
// lamps and the sun's shadows, drawn through the windowed renderer. Run it on a display, or
// under the software renderer as CI machines have it:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/bin/bench_frame_time
// GameSceneFrame is the real puzzle scene playing bench/levels/full_board.sav, HUD included;
// its argument is the number of renderer threads a software driver may use (0: its default).
// FullBoardFrame is a synthetic board of the same size at rest; FullBoardDrivingFrame has one
// car drive along its road all the time, so that a mesh and a lamp move and the shadow map is
// drawn in every frame. MenuFrame is the game's menu on the campaign tab, every shipped level a
// card on it. LevelOpen is how long the campaign's first level takes to open from the menu, as
// the player sees it: a press on its card until the loading screen is drawn, and a press on Play
// until the round's first frame is drawn with its level in place.
// Counters: the median and 99th percentile of the frame times and the CPU time of the whole
// process per frame (a software renderer's threads included), in milliseconds; the draw calls,
// the renderers drawn as part of merged draws, and the multisamples the renderer uses. The
// argument is the number of multisamples asked for; software renderers draw without.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/game_window.h"
#include "app/window/mesh_batcher.h"
#include "app/window/puzzle_window.h"
#include "app/window/window_app.h"
#include "bench/full_board.h"
#include "board/puzzle_game_handler.h"
#include "catalogue/level_button_initializer.h"
#include "catalogue/load_async.h"
#include "engine/assets/model.h"
#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_driver.h"
#include "models/board_models.h"
#include "models/figure_models.h"
#include "models/marker_models.h"
#include "models/prop_models.h"
#include "scenes/menu_scene.h"

using namespace engine;
using namespace models;

namespace {

constexpr int kColumns = 19, kRows = 15;
// Enough for the uploads and for the meshes at rest to be merged.
constexpr int kWarmUpFrames = 2 * tileways::window::MeshBatcher::kSettleFrames + 10;
constexpr float kFrameSeconds = 1.0f / 60;

Vec3 CellCentre(int col, int row) {
    return {col * kCellSize + kCellSize / 2, 0, row * kCellSize + kCellSize / 2};
}

// Roads on every third column and row of the playable cells, inside the border ring.
bool IsRoad(int col, int row) {
    bool inside = col > 0 && row > 0 && col < kColumns - 1 && row < kRows - 1;
    return inside && (col % 3 == 1 || row % 3 == 1);
}

struct Placement {
    RoadType shape;
    float rotation;
};

// The shape and turn that join a cell to its road neighbours.
Placement RoadPlacement(int col, int row) {
    bool l = IsRoad(col - 1, row), r = IsRoad(col + 1, row), t = IsRoad(col, row + 1),
         b = IsRoad(col, row - 1);
    int n = l + r + t + b;
    if (n == 4) return {RoadType::X, 0};
    if (n == 3) return {RoadType::T, !r ? 180.0f : !t ? 90.0f : !b ? -90.0f : 0.0f};
    if (n == 2) {
        if (l && r) return {RoadType::I, 90};
        if (t && b) return {RoadType::I, 0};
        if (l && t) return {RoadType::L, -90};
        if (r && b) return {RoadType::L, 90};
        if (l && b) return {RoadType::L, 180};
        return {RoadType::L, 0};
    }
    if (n == 1) return {RoadType::End, b ? 0.0f : t ? 180.0f : l ? 90.0f : -90.0f};
    return {RoadType::I, 0};
}

void Place(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, Vec3 at, float turn,
           const std::shared_ptr<Material>& material) {
    GameObject& o = s.CreateObject(name);
    o.transform().localPosition = at;
    o.transform().localRotation = Quat::Euler(0, turn, 0);
    o.AddComponent<MeshRenderer>(std::move(mesh), material);
}

void BuildBoard(Scene& s) {
    auto white = std::make_shared<Material>("Board");
    std::array<std::shared_ptr<Mesh>, 5 * kRoadVariants> roads;
    for (int shape = 0; shape < 5; ++shape)
        for (int v = 0; v < kRoadVariants; ++v)
            roads[shape * kRoadVariants + v] = RoadTileMesh(static_cast<RoadType>(shape), v);
    std::array<std::shared_ptr<Mesh>, 4> props{TreeMesh(TreeKind::Pine), TreeMesh(TreeKind::Oak),
                                               RockMesh(1), HouseMesh(0)};
    auto grass = GrassTileMesh(0);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            Vec3 at = CellCentre(col, row);
            if (IsRoad(col, row)) {
                Placement p = RoadPlacement(col, row);
                Place(
                    s, "Road",
                    roads[static_cast<int>(p.shape) * kRoadVariants + (col + row) % kRoadVariants],
                    at, p.rotation, white);
                continue;
            }
            Place(s, "Grass", grass, at, 0, white);
            if ((col * 7 + row * 3) % 4 == 0)
                Place(s, "Prop", props[(col * 3 + row) % props.size()], at, 90.0f * (col % 4),
                      white);
        }
    }
    const std::array<Rgba, 3> colors{
        {{0.9f, 0.25f, 0.2f}, {0.2f, 0.45f, 0.9f}, {0.95f, 0.75f, 0.15f}}};
    for (int i = 0; i < 3; ++i) {
        Place(s, "Start", StartMarkerMesh(colors[i]), CellCentre(1, 1 + 3 * i), 0, white);
        Place(s, "Finish", FinishMarkerMesh(colors[i]), CellCentre(kColumns - 2, 1 + 3 * i), 0,
              white);
        GameObject& car = s.CreateObject("Car");
        car.transform().localPosition = CellCentre(4, 1 + 3 * i);
        car.transform().localRotation = Quat::Euler(0, 90, 0);
        AddModel(car, CarModel(colors[i], i % kCarVariants), white);
        auto& lamp = car.AddComponent<Light>();
        lamp.range = 18;
        lamp.color = {1, 0.9f, 0.7f};
    }

    GameObject& env = s.CreateObject("Environment");
    auto& settings = env.AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogDensity = 0.0015f;
    env.transform().localRotation = Quat::Euler(50, 35, 0);
    auto& sun = env.AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.shadows = true;
    settings.sun = &sun;

    Vec3 centre = CellCentre(kColumns / 2, kRows / 2);
    GameObject& cam = s.CreateObject("Main Camera");
    cam.tag = Camera::kMainCameraTag;
    cam.transform().localPosition = centre + Vec3(0, 190, -150);
    cam.transform().LookAt(centre);
    cam.AddComponent<Camera>().fieldOfView = 40;
}

// Drives the first car back and forth along its row, two cells a second.
class Driving final : public Component {
protected:
    void Update() override {
        m_seconds += kFrameSeconds;
        float cells = std::fabs(std::fmod(m_seconds * 2, 24.0f) - 12);
        transform().localPosition = CellCentre(1, 1) + Vec3(cells * kCellSize, 0, 0);
    }

private:
    float m_seconds = 0;
};

void BuildDrivingBoard(Scene& s) {
    BuildBoard(s);
    if (GameObject* car = s.FindByName("Car")) car->AddComponent<Driving>();
}

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> sorted, double p) {
    std::size_t i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

tileways::window::WindowOptions HiddenWindow(int msaaSamples) {
    tileways::window::WindowOptions options;
    options.title = "Tileways frame time";
    options.hidden = true;
    options.vsync = false;
    options.msaaSamples = msaaSamples;
    return options;
}

void MeasureFrames(benchmark::State& state, tileways::window::WindowApp& app) {
    for (int i = 0; i < kWarmUpFrames; ++i) app.RunFrame(kFrameSeconds);
    std::vector<double> frames;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        app.RunFrame(kFrameSeconds);
        glFinish();  // count the drawing, not only its queueing
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<std::size_t>(frames.size(), 1));
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["draw_calls"] = app.renderer().drawCalls();
    state.counters["merged"] = app.renderer().mergedRenderers();
    state.counters["msaa"] = app.renderer().msaaSamples();
}

void MeasureFrames(benchmark::State& state, SceneBuilder build) {
    HeadlessWorld world;
    world.Build(std::move(build));
    std::unique_ptr<tileways::window::WindowApp> app;
    try {
        app = std::make_unique<tileways::window::WindowApp>(
            world.engine, HiddenWindow(static_cast<int>(state.range(0))));
    } catch (const tileways::window::WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    MeasureFrames(state, *app);
}

// The game as `tileways play` shows it, without sound; the round has started.
void GameSceneFrame(benchmark::State& state) {
    bench::UseScratchUserData();
    const int threads = static_cast<int>(state.range(0));
    if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    tileways::window::PuzzleWindowOptions options;
    options.window = HiddenWindow(4);
    options.sound = false;
    options.useStoredSettings = false;
    std::optional<tileways::window::PuzzleWindow> game;
    try {
        game.emplace(bench::FullBoardText(), LevelHandOver{}, options);
    } catch (const tileways::window::WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (int i = 0; i < 5 * 60; ++i) game->app().RunFrame(kFrameSeconds);
    MeasureFrames(state, game->app());
    state.counters["fps"] = 1000 / state.counters["median_ms"];
    state.SetLabel("goal: p99 <= 16.7 ms; >= 45 fps with 2 renderer threads");
    unsetenv("LP_NUM_THREADS");
}

// The game on its menu in a hidden window; none (the benchmark skipped) without a display.
std::unique_ptr<tileways::window::GameWindow> OpenGame(benchmark::State& state, int msaaSamples) {
    bench::UseScratchUserData();
    tileways::window::PuzzleWindowOptions options;
    options.window = HiddenWindow(msaaSamples);
    options.sound = false;
    try {
        return std::make_unique<tileways::window::GameWindow>(options);
    } catch (const tileways::window::WindowError& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// The menu as `tileways play` opens it, its cards built and their pictures looked for.
void MenuFrame(benchmark::State& state) {
    std::unique_ptr<tileways::window::GameWindow> game =
        OpenGame(state, static_cast<int>(state.range(0)));
    if (!game) return;
    MeasureFrames(state, game->app());
    state.counters["fps"] = 1000 / state.counters["median_ms"];
    state.SetLabel("goal: >= 60 fps");
}

constexpr int kMaxFramesToOpen = 600;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool RunUntil(tileways::window::WindowApp& app, const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFramesToOpen && !done(); ++i) app.RunFrame(kFrameSeconds);
    return done();
}

void LevelOpen(benchmark::State& state) {
    std::unique_ptr<tileways::window::GameWindow> game = OpenGame(state, 4);
    if (!game) return;
    engine::Engine& engine = game->engine();
    tileways::window::WindowApp& app = game->app();
    double toLoading = 0, toRound = 0;
    for (auto _ : state) {
        QRLoadOnClick* card = nullptr;
        if (!RunUntil(app, [&] {
                auto* list = engine.FindObjectOfType<QRExtraLevelButtonInitializer>();
                card = list && !list->buttons.empty() ? list->buttons.front().Get() : nullptr;
                return card && card->IsStarted();
            })) {
            state.SkipWithError("the menu shows no level");
            return;
        }
        auto pressed = Clock::now();
        engine::ui_driver::Click(card->gameObject());
        LoadAsyncUIHandler* loading = nullptr;
        RunUntil(app, [&] { return (loading = engine.FindObjectOfType<LoadAsyncUIHandler>()); });
        app.RunFrame(kFrameSeconds);  // drawn
        toLoading += Since(pressed);
        RunUntil(app, [&] { return loading->loadButton->activeSelf(); });

        pressed = Clock::now();
        engine::ui_driver::Click(*loading->loadButton);
        RunUntil(app, [&] {
            return engine.activeScene() && engine.activeScene()->name() == "Game" &&
                   engine.FindObjectOfType<PuzzleGameHandler>();
        });
        app.RunFrame(kFrameSeconds);
        toRound += Since(pressed);

        state.PauseTiming();
        engine.LoadScene(kMenuSceneIndex);
        app.RunFrame(kFrameSeconds);
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["to_loading_ms"] = toLoading / runs;
    state.counters["to_round_ms"] = toRound / runs;
    state.SetLabel("goal: each < 300 ms");
}

void FullBoardFrame(benchmark::State& state) {
    MeasureFrames(state, BuildBoard);
}

void FullBoardDrivingFrame(benchmark::State& state) {
    MeasureFrames(state, BuildDrivingBoard);
}

}  // namespace

// The renderer threads are fixed when the driver starts: run one argument per process for the
// second figure (--benchmark_filter=GameSceneFrame/2).
BENCHMARK(GameSceneFrame)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(MenuFrame)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(LevelOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(FullBoardFrame)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(FullBoardDrivingFrame)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

BENCHMARK_MAIN();
