#pragma once
// The board's cells: 17 x 13 playable cells inside a border ring, 19 x 15 in all. Cell id =
// column + row * columns. Cars and tiles only ever stand on playable cells.

#include <cstdint>
#include <cstdlib>

#include "board/model/board_ids.h"
#include "board/model/rule_types.h"

namespace board_grid {

inline constexpr GridDimensions kPlayable{17, 13};
inline constexpr GridDimensions kBordered{kPlayable.x + 2, kPlayable.y + 2};
inline constexpr std::int32_t kCellCount = kBordered.x * kBordered.y;

constexpr std::int32_t Column(CellId cell) {
    return cell.value % kBordered.x;
}
constexpr std::int32_t Row(CellId cell) {
    return cell.value / kBordered.x;
}
constexpr CellId At(std::int32_t column, std::int32_t row) {
    return CellId(column + row * kBordered.x);
}

constexpr bool IsPlayable(CellId cell) {
    if (cell.value < 0 || cell.value >= kCellCount) return false;
    const std::int32_t column = Column(cell), row = Row(cell);
    return column >= 1 && column <= kPlayable.x && row >= 1 && row <= kPlayable.y;
}

// Ids differing by 1 or by a row; the wrap from one row's end to the next only joins border
// cells, which nothing enters.
constexpr bool IsNeighbour(CellId from, CellId to) {
    const std::int32_t d = to.value - from.value;
    return d == 1 || d == -1 || d == kBordered.x || d == -kBordered.x;
}

// The cell one step from `from` toward `to` along the axis with the larger distance, z on a
// tie; `to` itself when it is `from` or a neighbour. This is where a drag toward a cell leads.
constexpr CellId StepToward(CellId from, CellId to) {
    if (to == from || IsNeighbour(from, to)) return to;
    const std::int32_t dx = Column(to) - Column(from), dz = Row(to) - Row(from);
    if (std::abs(dx) > std::abs(dz)) return At(Column(from) + (dx > 0 ? 1 : -1), Row(from));
    return At(Column(from), Row(from) + (dz >= 0 ? 1 : -1));
}

// The cell that `step` (columns, rows) from `from` leads to, or an invalid id off the grid.
constexpr CellId Offset(CellId from, std::int32_t columns, std::int32_t rows) {
    const std::int32_t column = Column(from) + columns, row = Row(from) + rows;
    if (column < 0 || column >= kBordered.x || row < 0 || row >= kBordered.y) return CellId();
    return At(column, row);
}

}  // namespace board_grid
