// The logic of the full board, headless: frames at rest and with a drag, one tile step and one
// car step through the scene, one pointer ray, loading the level into the built scene and
// building the whole scene. Run it with `build/bin/bench_board_logic`; each figure prints with
// its goal beside it.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "bench/full_board.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "engine/camera.h"
#include "engine/physics/physics_world.h"
#include "paths/car_navigator.h"
#include "paths/start_block.h"

namespace {

using bench::Cell;
using bench::Centre;
using engine::Vec3;

// A tile the level starts one row off its road: it has a free cell on either side of its move.
constexpr std::int32_t kTileCell = Cell(3, 1), kTileRoadCell = Cell(3, 2);
// The first path's start and the road cell after it.
constexpr std::int32_t kCarStart = Cell(1, 2), kCarNext = Cell(2, 2);

TileNavigator& TileAt(engine::Engine& engine, std::int32_t cell) {
    for (TileNavigator* tile : engine.FindObjectsOfType<TileNavigator>())
        if (tile->CurrentId() == cell) return *tile;
    throw std::runtime_error("no tile on cell " + std::to_string(cell));
}

CarNavigator& CarAt(engine::Engine& engine, std::int32_t cell) {
    for (StartBlock* start : engine.FindObjectsOfType<StartBlock>(true))
        if (CarNavigator* car = start->car(); car && car->lastDragId == cell) return *car;
    throw std::runtime_error("no car on cell " + std::to_string(cell));
}

void IdleFrame(benchmark::State& state) {
    bench::FullBoard board;
    for (auto _ : state) board.world.Step();
    bench::Goal(state, 20, "us");
}

// The pointer holds a tile and moves a little every frame, never far enough for a step.
void DragFrame(benchmark::State& state) {
    bench::FullBoard board;
    const Vec3 centre = Centre(kTileCell);
    const Vec3 aside = centre + Vec3(0.2f * GridGeometry::m_cellSize, 0, 0);
    board.input.PressAt(centre);
    bool away = false;
    for (auto _ : state) {
        away = !away;
        board.input.MoveTo(away ? aside : centre);
    }
    board.input.Release();
    bench::Goal(state, 50, "us");
}

// One step per iteration, to `there` and back to `here`; `step` tells whether it was taken.
template <class Step>
void StepBackAndForth(benchmark::State& state, std::int32_t here, std::int32_t there, Step step) {
    bool away = false;
    for (auto _ : state) {
        away = !away;
        const std::int32_t target = away ? there : here;
        if (!step(Centre(target), target)) throw std::logic_error("a step was refused");
    }
}

// One step of a tile onto its road cell or back, the rules and the feedback following it.
void SceneTileStep(benchmark::State& state) {
    bench::FullBoard board;
    TileNavigator& tile = TileAt(board.world.engine, kTileCell);
    StepBackAndForth(state, kTileCell, kTileRoadCell,
                     [&tile](Vec3 at, std::int32_t) { return tile.HandleMove(at); });
    bench::Goal(state, 2, "us of rules");
}

// One step of a car along its road or back, the goal rule judging it.
void SceneCarStep(benchmark::State& state) {
    bench::FullBoard board;
    CarNavigator& car = CarAt(board.world.engine, kCarStart);
    StepBackAndForth(state, kCarStart, kCarNext, [&car](Vec3 at, std::int32_t cell) {
        car.HandleMove(at);
        return car.lastDragId == cell;
    });
    bench::Goal(state, 0.5, "us of rules");
}

// The ray of a pointer press: from the main camera onto a tile.
void PointerRay(benchmark::State& state) {
    bench::FullBoard board;
    engine::Engine& engine = board.world.engine;
    const Vec3 eye = engine::Camera::main(engine)->transform().position();
    const Vec3 direction = Centre(kTileCell) - eye;
    engine::PhysicsWorld& physics = engine::Physics(engine);
    engine::RaycastHit hit;
    for (auto _ : state) {
        if (!physics.Raycast(eye, direction, 1000, engine::LayerMask::Everything(), hit))
            throw std::logic_error("the ray missed the board");
        benchmark::DoNotOptimize(hit);
    }
    bench::Goal(state, 2, "us");
}

// Parsing the level and laying out every layer in the built scene, as a restart does.
void LevelLoad(benchmark::State& state) {
    bench::FullBoard board;
    SaveManager& store = *board.world.engine.FindObjectOfType<SaveManager>();
    const std::string text = bench::FullBoardText();
    for (auto _ : state) {
        store.DeserializeLevel(text);
        state.PauseTiming();
        board.world.Step();  // the layout before goes at the end of the frame
        state.ResumeTiming();
    }
    bench::Goal(state, 5, "ms");
}

// The whole scene: camera, lights, layers, the level and the HUD.
void SceneBuild(benchmark::State& state) {
    bench::UseScratchUserData();
    const PuzzleSceneSettings settings = bench::FullBoardSettings();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::HeadlessWorld>();
        world->engine.RegisterScene(
            kGameSceneIndex, kGameSceneName,
            [settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); });
        state.ResumeTiming();
        world->engine.LoadSceneNow(kGameSceneIndex);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    bench::Goal(state, 5, "ms");
}

}  // namespace

BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneTileStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneCarStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(PointerRay)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneBuild)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
