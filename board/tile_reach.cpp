/*
 * Collects the union of the playable cells a set of tiles could stand on, judged by each tile's
 * origin, radius and axis alone, so props, locks and other tiles do not narrow it.
 */
#include "board/tile_reach.h"

#include <cstdlib>

#include "board/grid_geometry.h"
#include "board/tile_navigator.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

bool Reaches(const TileNavigator& tile, int dColumn, int dRow) {
    // The radius counts per axis, not as a total: with maxMove 2 a tile free on both axes reaches
    // the diagonal offset (2, 2).
    if (std::abs(dColumn) > tile.maxMove || std::abs(dRow) > tile.maxMove) return false;
    switch (tile.moveType) {
        case TileMovement::None:
            return dColumn == 0 && dRow == 0;
        case TileMovement::X:
            return dRow == 0;
        case TileMovement::Z:
            return dColumn == 0;
        default:
            return true;
    }
}

}  // namespace

std::set<std::int32_t> ReachableCells(const std::vector<TileNavigator*>& tiles) {
    std::set<std::int32_t> cells;
    for (const TileNavigator* tile : tiles) {
        std::int32_t origin = 0;
        if (!GridGeometry::WorldToGridPosition(tile->OrigPos(), origin, kGrid)) continue;
        const int column = origin % kGrid.x, row = origin / kGrid.x;
        // Starting at 1 and stopping before the last index leaves out the outer ring of the grid.
        for (int c = 1; c < kGrid.x - 1; ++c)
            for (int r = 1; r < kGrid.y - 1; ++r)
                if (Reaches(*tile, c - column, r - row)) cells.insert(c + r * kGrid.x);
    }
    return cells;
}
