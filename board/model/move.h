#pragma once
// What a player can do in a round, as values: a search, a replay and the scene's drag
// handlers all make these.

#include <variant>

#include "board/model/board_ids.h"

// Drag a tile one step toward a cell (a neighbour, or one cell along the dominant axis), its
// mirror partner along. A tile with a car on it cannot be taken: the car covers it.
struct TileStep {
    TileId tile;
    CellId target;

    bool operator==(const TileStep&) const = default;
};

// Drag a car one step toward a cell: onto the previous cell of its path it takes the last
// cell back, elsewhere it extends the path. Its mirror partner moves along.
struct CarStep {
    PathId path;
    CellId target;

    bool operator==(const CarStep&) const = default;
};

// Restart a path on one of its alternative start cells.
struct AltStart {
    PathId path;
    CellId cell;

    bool operator==(const AltStart&) const = default;
};

using Move = std::variant<TileStep, CarStep, AltStart>;
