// Random levels made per second on one core, with and without grass tiles; the goal is at least
// 10,000 per second. Each level is also written as its JSON document, as the scene hands it to
// the level store.
//   build/bin/bench_level_generator

#include <benchmark/benchmark.h>

#include <cstdint>

#include "board/level_document.h"
#include "catalogue/level_generator.h"

namespace {

void GenerateLevels(benchmark::State& state) {
    LevelGenerator::addNonWalkable = state.range(0) != 0;
    LevelGenerator generator;
    engine::Random random(1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        generator.GenerateLevel(random);
        bytes += WriteLevelDocument(generator.levelData).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["levels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    LevelGenerator::addNonWalkable = true;
}
BENCHMARK(GenerateLevels)->ArgName("grass")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
