#pragma once
// The full 19 x 15 board of bench/levels/full_board.sav (74 movable tiles, 33 props, 4 cars) in
// the puzzle game scene, headless, with the round started; and the way the benchmarks print a
// figure beside its goal.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "board/grid_geometry.h"
#include "board/puzzle_game_handler.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"
#include "scenes/puzzle_game_scene.h"

namespace bench {

inline std::filesystem::path LevelPath(const std::string& name) {
    return std::filesystem::path(TILEWAYS_BENCH_LEVELS) / name;
}

inline std::string ReadLevel(const std::string& name) {
    std::ifstream in(LevelPath(name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + LevelPath(name).string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string FullBoardText() {
    return ReadLevel("full_board.sav");
}

// The player's data stays untouched: the benchmarks keep theirs in a folder of their own.
inline void UseScratchUserData() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "tileways-bench-user";
        std::filesystem::create_directories(path);
        return path;
    }();
    setenv("TILEWAYS_USER_DATA", folder.c_str(), 1);
}

// "goal <= 20 us" beside the measured figure, and the goal as a counter for scripts.
inline void Goal(benchmark::State& state, double goal, const char* unit) {
    std::ostringstream label;
    label << "goal <= " << goal << " " << unit;
    state.SetLabel(label.str());
    state.counters["goal"] = goal;
}

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

constexpr std::int32_t Cell(int column, int row) {
    return column + row * kGrid.x;
}

inline engine::Vec3 Centre(std::int32_t cell) {
    return GridGeometry::GridToWorldPosition(cell, kGrid);
}

inline PuzzleSceneSettings FullBoardSettings() {
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    settings.levelText = FullBoardText();
    return settings;
}

// The scene built and its round running, after a few seconds for the round-start texts.
class FullBoard {
public:
    FullBoard() {
        UseScratchUserData();
        const PuzzleSceneSettings settings = FullBoardSettings();
        world.Build([settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                    kGameSceneIndex, kGameSceneName);
        handler = world.engine.FindObjectOfType<PuzzleGameHandler>();
        handler->onGameStarted().Add([this] { m_started = true; });
        if (!world.RunUntil([this] { return m_started; }, 30))
            throw std::runtime_error("the round of the full board did not start");
        world.RunFor(3);
    }

    engine::HeadlessWorld world{1.0f / 60.0f};
    engine::InputInjector input{world};
    PuzzleGameHandler* handler = nullptr;

private:
    bool m_started = false;
};

}  // namespace bench
