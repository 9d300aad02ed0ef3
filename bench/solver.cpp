// The solver on every campaign and extra level (the goal: all of them within 5 s in all), and
// its speed in boards searched per second. Each level gets a budget of its own; the counters
// tell how many were proven, and the time is that of the whole set.
//   build/bin/bench_solver

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/level_document.h"
#include "catalogue/scenes_list.h"
#include "engine/data_folders.h"
#include "engine/text_file.h"
#include "scenes/level_solving.h"

namespace {

constexpr double kSecondsPerLevel = 2;

std::vector<BoardState> ShippedBoards() {
    const ScenesList scenes = ScenesList::Load();
    std::vector<std::string> files;
    for (const std::string& name : scenes.campaignNames)
        files.push_back("campaign/" + scenes.PlatformPath(name));
    for (const std::string& name : scenes.extraNames)
        files.push_back("levels/" + scenes.PlatformPath(name));
    std::vector<BoardState> boards;
    for (const std::string& file : files)
        boards.push_back(StartedBoard(ParseLevelDocument(
            engine::ReadText((engine::AppDataFolder() / (file + ".sav")).string()))));
    return boards;
}

void SolveShippedLevels(benchmark::State& state) {
    const std::vector<BoardState> boards = ShippedBoards();
    SolverBudget budget;
    budget.seconds = kSecondsPerLevel;
    std::uint64_t nodes = 0;
    int proven = 0;
    for (auto _ : state) {
        proven = 0;
        for (const BoardState& board : boards) {
            const SolverResult result = Solve(board, budget);
            nodes += result.nodes;
            proven += result.outcome != SolverResult::Outcome::Unknown;
        }
    }
    state.counters["levels"] = static_cast<double>(boards.size());
    state.counters["proven"] = proven;
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(SolveShippedLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
