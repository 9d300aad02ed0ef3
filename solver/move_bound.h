#pragma once
// A lower bound on the moves a round still needs, for the search to aim with. Each path's car
// must still drive from its head through its checkpoints to a finish, one move per cell, and
// every cell of that route that has no road now needs a tile to step onto it (one move), or two
// when grass stands there (it steps away first). The cars' steps add up; the tiles' add up only
// over paths that can never share a cell (any two under exclusive paths, two colors that would
// mix beyond white under additive ones), so the largest such sum counts. A cell no road tile can
// ever reach is no route at all: the bound is then infinite and the round cannot be won from there.

#include <array>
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
    using Weights = std::vector<std::uint8_t>;  // by cell: the moves entering it costs
    // What a leg of a route is measured to: a set of cells, with the plain distances to it.
    struct Goal {
        std::vector<bool> cells;
        std::vector<std::int32_t> plain;  // by cell: steps to the goal over cells a road can be on
    };
    struct PathGoals {
        std::vector<CellId> checkpoints;  // in checkpoint order
        std::vector<Goal> legs;           // to each checkpoint, then to the finishes (last)
    };
    // Weighted (tiles counted) and plain (cells only) distances of one path to its goal.
    struct PathBound {
        std::int32_t weighted = 0;
        std::int32_t plain = 0;
    };

    Goal MakeGoal(const std::vector<CellId>& cells) const;
    PathBound BoundOf(const BoardState& state, PathId path) const;
    PathBound Chain(CellId head, const PathGoals& goals, const std::vector<std::size_t>& open,
                    bool ordered, bool weighLegs) const;
    // Moves from `from` into the goal, each entered cell costing its weight.
    std::int32_t Distance(CellId from, const Goal& goal) const;

    std::vector<std::uint8_t> m_base;  // by cell: its weight with no tile on it
    std::vector<std::array<std::int16_t, 4>> m_neighbours;  // by cell: playable ones, -1 ends
    std::vector<PathGoals> m_paths;
    // Sets of paths (bit p for path p) no two of which can ever share a cell.
    std::vector<std::uint32_t> m_apart;
    bool m_revisits = false;  // a path may cover a cell twice
    mutable Weights m_weights;
    mutable std::vector<std::int32_t> m_distance;
    mutable std::vector<std::uint32_t> m_stamp;
    mutable std::uint32_t m_search = 0;
    mutable std::vector<std::vector<std::int16_t>> m_buckets;
};
