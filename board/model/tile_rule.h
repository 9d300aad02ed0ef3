#pragma once
// How far a movable tile may travel: along its axis through its origin, at most `maxMove`
// cells from the origin on each axis. Whether the cell is free and clear of props is asked
// apart, by whoever knows the board.

#include <cstdint>
#include <cstdlib>

#include "board/model/board_grid.h"

constexpr bool TileReaches(TileMovement moveType, std::int32_t maxMove, CellId origin,
                           CellId target) {
    using board_grid::Column;
    using board_grid::Row;
    switch (moveType) {
        case TileMovement::None:
            return false;
        case TileMovement::X:
            if (Row(target) != Row(origin)) return false;
            break;
        case TileMovement::Z:
            if (Column(target) != Column(origin)) return false;
            break;
        case TileMovement::XZ:
            break;
    }
    return std::abs(Column(target) - Column(origin)) <= maxMove &&
           std::abs(Row(target) - Row(origin)) <= maxMove;
}
