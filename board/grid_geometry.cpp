/*
 * Converts between world positions and row-major cell ids without keeping any state. EdgeDistance
 * and ConvertId build on WorldToGridPosition and so share its inclusive bounds.
 */
#include "board/grid_geometry.h"

#include <cmath>
#include <limits>

namespace {

using Int = std::int32_t;

// Truncates toward zero; far-off positions saturate instead of overflowing.
std::int64_t TruncateCells(float coordinate) {
    float cells = std::trunc(coordinate / GridGeometry::m_cellSize);
    // Casting NaN to an integer is undefined, and it would fail both limit tests below.
    if (std::isnan(cells)) return 0;
    // A float holds 2^31 exactly but not 2^31 - 1, hence the test with >=.
    constexpr float kLimit = 2147483648.0f;  // 2^31
    if (cells >= kLimit) return std::numeric_limits<Int>::max();
    if (cells <= -kLimit) return std::numeric_limits<Int>::min();
    return static_cast<std::int64_t>(cells);
}

Int SaturateId(std::int64_t id) {
    if (id > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
    if (id < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
    return static_cast<Int>(id);
}

// Ids near the ends of the integer range wrap rather than overflow.
Int Offset(Int id, std::int64_t by) {
    return static_cast<Int>(static_cast<std::int64_t>(id) + by);
}

}  // namespace

bool GridGeometry::WorldToGridPosition(engine::Vec3 worldPos, Int& localId, GridDimensions grid) {
    const float s = m_cellSize;
    // With cell size 1 and 19 columns, x = 3.5 and z = 2.5 give 3 + 19 * 2 = 41. Truncation puts x
    // = -0.5 in column 0 too, so only the return value tells whether the position is playable.
    localId = SaturateId(TruncateCells(worldPos.x) + grid.x * TruncateCells(worldPos.z));
    return s <= worldPos.x && worldPos.x <= s * static_cast<float>(grid.x - 1) && s <= worldPos.z &&
           worldPos.z <= s * static_cast<float>(grid.y - 1);
}

// On 19 columns id 41 is column 3, row 2.
engine::Vec3 GridGeometry::GridToWorldPosition(Int id, GridDimensions grid) {
    const float col = static_cast<float>(id % grid.x);
    const float row = static_cast<float>(id / grid.x);
    return {m_cellSize * (col + 0.5f), 0.0f, m_cellSize * (row + 0.5f)};
}

EdgeDistances GridGeometry::EdgeDistance(engine::Vec3 worldPos, GridDimensions grid) {
    Int id = 0;
    if (!WorldToGridPosition(worldPos, id, grid)) return {};
    const Int col = id % grid.x;
    const Int row = id / grid.x;
    // Id 41 on 19 x 15 cells gives left 3, right 15, bottom 2 and top 12.
    return {static_cast<float>(col), static_cast<float>(grid.x - 1 - col), static_cast<float>(row),
            static_cast<float>(grid.y - 1 - row)};
}

bool GridGeometry::ConvertId(Int localId, Int& newLocalId, GridDimensions oldGrid,
                             GridDimensions newGrid) {
    // Tested first, since the conversion below divides by the old column count.
    if (oldGrid.x <= 0 || oldGrid.y <= 0 || newGrid.x <= 0 || newGrid.y <= 0) {
        newLocalId = localId;
        return false;
    }
    // The world position carries column and row across: id 41 on 19 columns becomes 3 + 17 * 2 =
    // 37 on 17.
    return WorldToGridPosition(GridToWorldPosition(localId, oldGrid), newLocalId, newGrid);
}

std::array<Int, 4> GridGeometry::GetNeighbourIds(Int id, GridDimensions grid) {
    return {Offset(id, -1), Offset(id, 1), Offset(id, grid.x), Offset(id, -grid.x)};
}
