#pragma once
// The board's square grid in the world's x-z plane, corner at the origin. Cell id = column +
// row * columns; column and row 0 and the last ones form a border ring around the playable
// cells. These functions need no component: grid components, tools and parsers share them.

#include <array>
#include <cstdint>

#include "board/level_types.h"
#include "board/model/road_type.h"
#include "engine/math.h"

// Cells from a world position to the left, right, bottom and top border lines.
struct EdgeDistances {
    float left = 0, right = 0, bottom = 0, top = 0;

    bool operator==(const EdgeDistances&) const = default;
};

class GridGeometry {
public:
    static constexpr float m_cellSize = kCellSize;
    static constexpr GridDimensions m_gridSize{17, 13};  // the playable area

    // The playable area with its border ring: what every grid of a scene uses.
    static constexpr GridDimensions BorderedGridSize() {
        return {m_gridSize.x + 2, m_gridSize.y + 2};
    }

    // Writes the id of the cell under worldPos (y ignored) even when the position is not on a
    // playable cell; returns whether it is. Bounds are inclusive: the far edge of the last
    // playable cell still counts. All functions expect positive dimensions.
    static bool WorldToGridPosition(engine::Vec3 worldPos, std::int32_t& localId,
                                    GridDimensions grid);
    // The centre of a cell; no bounds test, so negative ids lie left of or below the grid.
    static engine::Vec3 GridToWorldPosition(std::int32_t id, GridDimensions grid);
    // All zero when worldPos is not on a playable cell.
    static EdgeDistances EdgeDistance(engine::Vec3 worldPos, GridDimensions grid);
    // The same column and row on another grid; false (the id still written) when that cell is
    // not playable there, or when either grid has no cells.
    static bool ConvertId(std::int32_t localId, std::int32_t& newLocalId, GridDimensions oldGrid,
                          GridDimensions newGrid);
    // Left (-x), right (+x), top (+z), bottom (-z); no bounds test.
    static std::array<std::int32_t, 4> GetNeighbourIds(std::int32_t id, GridDimensions grid);
};
