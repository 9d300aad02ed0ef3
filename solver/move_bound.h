#pragma once
// A lower bound on the moves a round still needs, for the search to aim with. Each path's car
// must still drive from its head through its checkpoints to a finish, one move per cell, and
// every cell of that route that has no road now needs a tile to step onto it (one move), or two
// when grass stands there (it steps away first). Under exclusive paths the routes of the cars
// never share a cell, so their bounds add up; where paths may share cells only the largest
// tile part counts. A cell no road tile can ever reach is no route at all: the bound is then
// infinite and the round cannot be won from there.

#include <cstdint>
#include <limits>
#include <vector>

#include "board/model/board_state.h"

class MoveBound {
public:
    static constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();

    // The layout's tiles and their reach come from the state: they stay in a round.
    explicit MoveBound(const BoardState& state);

    std::int32_t operator()(const BoardState& state) const;

private:
    // Weighted (tiles counted) and plain (cells only) distances of one path to its goal.
    struct PathBound {
        std::int32_t weighted = 0;
        std::int32_t plain = 0;
    };
    PathBound BoundOf(const BoardState& state, PathId path) const;
    // Moves from `from` to the nearest of `targets`, counting every entered cell by `weights`.
    std::int32_t Distance(CellId from, const std::vector<CellId>& targets,
                          const std::vector<std::uint8_t>& weights) const;
    std::int32_t ChainDistance(CellId head, const std::vector<CellId>& checkpoints,
                               const std::vector<CellId>& finishes,
                               const std::vector<std::uint8_t>& weights, bool ordered) const;
    std::vector<CellId> FinishesOf(const BoardState& state, PathId path) const;

    std::vector<bool> m_reachable;  // by cell: some road tile can stand there (or a road prop)
    bool m_sharedCells = false;     // paths may share cells
    bool m_revisits = false;        // a path may cover a cell twice
    mutable std::vector<std::uint8_t> m_weighted;
    mutable std::vector<std::uint8_t> m_plain;
    mutable std::vector<std::int32_t> m_distance;
    mutable std::vector<std::vector<std::int32_t>> m_buckets;
};
