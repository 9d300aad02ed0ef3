// The puzzle model on the full board, without a scene: one tile step, one car step, a copy of
// the state, a step that copies (Apply) and the hash a search keys its states by. Run it with
// `build/bin/bench_board_model`; each figure prints with its goal beside it.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/full_board.h"
#include "board/board_state_builder.h"
#include "board/level_document.h"
#include "board/model/apply.h"
#include "paths/path_palette.h"

namespace {

using bench::Cell;

// The same cells as the scene's step benchmarks: a tile one row off its road, the first path.
constexpr CellId kTileCell(Cell(3, 1)), kTileRoadCell(Cell(3, 2));
constexpr CellId kCarStart(Cell(1, 2)), kCarNext(Cell(2, 2));

BoardState FullBoardState() {
    const std::vector<engine::Rgba> palette = PathPaletteColors();
    BoardState state = BoardStateFromLevel(ParseLevelDocument(bench::FullBoardText()), palette);
    StartRound(state);
    return state;
}

// One step per iteration, to `there` and back to `here`.
template <class MakeMove>
void StepBackAndForth(benchmark::State& state, BoardState& board, CellId here, CellId there,
                      MakeMove move) {
    bool away = false;
    for (auto _ : state) {
        away = !away;
        if (!ApplyInPlace(board, move(away ? there : here)))
            throw std::logic_error("a step was refused");
    }
}

void ModelTileStep(benchmark::State& state) {
    BoardState board = FullBoardState();
    const auto tile = board.TileOn(kTileCell);
    if (!tile) throw std::logic_error("no tile on the benchmark's cell");
    StepBackAndForth(state, board, kTileCell, kTileRoadCell, [&](CellId target) {
        return TileStep{*tile, target};
    });
    bench::Goal(state, 0.5, "us");
}

void ModelCarStep(benchmark::State& state) {
    BoardState board = FullBoardState();
    const auto path = board.CarOn(kCarStart);
    if (!path) throw std::logic_error("no car on the benchmark's cell");
    StepBackAndForth(state, board, kCarStart, kCarNext, [&](CellId target) {
        return CarStep{*path, target};
    });
    bench::Goal(state, 0.5, "us");
}

void ModelStateCopy(benchmark::State& state) {
    const BoardState board = FullBoardState();
    for (auto _ : state) {
        BoardState copy = board;
        benchmark::DoNotOptimize(copy);
    }
    bench::Goal(state, 1, "us");
}

// What a search pays per move it tries: a copy, the step and its events.
void ModelApply(benchmark::State& state) {
    const BoardState board = FullBoardState();
    const TileStep step{*board.TileOn(kTileCell), kTileRoadCell};
    for (auto _ : state) {
        ApplyResult result = Apply(board, step);
        benchmark::DoNotOptimize(result);
    }
    bench::Goal(state, 1.5, "us");
}

void ModelHash(benchmark::State& state) {
    const BoardState board = FullBoardState();
    for (auto _ : state) benchmark::DoNotOptimize(BoardHash(board));
    bench::Goal(state, 0.5, "us");
}

}  // namespace

BENCHMARK(ModelTileStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModelCarStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModelStateCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModelApply)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModelHash)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
