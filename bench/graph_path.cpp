// The exact-length path search on a 10 x 10 grid: pruned against the plain enumeration, at a
// middling length (24) and at the longest length that has a path (100, every node). Both find
// the same path for the same draws; the goal is the pruned search at least 100 times faster.
// The draws cycle through a fixed set of seeds, so every run measures the same searches. The
// plain enumeration of 100 nodes does not end in any time we could wait, so it is left out;
// some seeds make even the pruned one slow there (seed 15 runs for minutes).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "paths/graph_path.h"

using Orvanta::Ludexa::GraphNode;
using Orvanta::Ludexa::GraphNodeType;
using Orvanta::Ludexa::GraphPath;

namespace {

constexpr int kSide = 10;

// The start in one bottom corner, the finish in the other: a path may cover the whole grid.
std::vector<GraphNode<int>> Grid() {
    std::vector<GraphNode<int>> nodes;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int id = x + y * kSide;
            GraphNodeType type = id == 0           ? GraphNodeType::Start
                                 : id == kSide - 1 ? GraphNodeType::Finish
                                                   : GraphNodeType::Path;
            GraphNode<int> node(id, type);
            if (x + 1 < kSide) node.neighbours.push_back(id + 1);
            if (y + 1 < kSide) node.neighbours.push_back(id + kSide);
            if (x > 0) node.neighbours.push_back(id - 1);
            if (y > 0) node.neighbours.push_back(id - kSide);
            nodes.push_back(node);
        }
    return nodes;
}

void Search(benchmark::State& state, bool prune) {
    const int length = static_cast<int>(state.range(0));
    const std::vector<GraphNode<int>> grid = Grid();
    constexpr std::uint64_t kSeeds = 14;
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the searches alone: building the graph costs both the same
        std::vector<GraphPath<int>> searches;
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            engine::Random::SetGlobalSeed(seed);
            searches.emplace_back(grid, false).prune = prune;
        }
        state.ResumeTiming();
        for (GraphPath<int>& search : searches) found += search.ComputePath(length).size();
    }
    engine::Random::ClearGlobalSeed();
    state.counters["per search (us)"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kSeeds),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["found"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * kSeeds);
}

void Pruned(benchmark::State& state) {
    Search(state, true);
}
void Plain(benchmark::State& state) {
    Search(state, false);
}

}  // namespace

BENCHMARK(Pruned)->Arg(24)->Arg(kSide* kSide)->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
