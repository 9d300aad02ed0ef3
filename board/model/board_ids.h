#pragma once
// Typed ids of the puzzle model: a cell of the board, a movable tile, a path (with its car).
// Each is a plain index, so states stay copyable and hashable and never point anywhere.

#include <compare>
#include <cstdint>

template <class Tag>
struct BoardId {
    std::int32_t value = -1;

    constexpr BoardId() = default;
    constexpr explicit BoardId(std::int32_t v) : value(v) {}
    constexpr bool valid() const { return value >= 0; }
    constexpr auto operator<=>(const BoardId&) const = default;
};

using CellId = BoardId<struct CellTag>;  // column + row * columns of the bordered board
using TileId = BoardId<struct TileTag>;  // index into the state's tiles
using PathId = BoardId<struct PathTag>;  // index into the state's paths
