/*
 * Checks the arithmetic that links cell ids, columns and rows, and world positions on a board
 * whose outer ring is border and not playable. Ids count along the rows, so id = column + row *
 * width, and a cell is 12 units wide with its centre 6 units in. One suite feeds single positions
 * with hand-worked ids, while a loop sends each id of the board to its centre and back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "board/grid_geometry.h"

using engine::Vec3;

namespace {

constexpr GridDimensions kBoard = GridGeometry::BorderedGridSize();

struct WorldCase {
    Vec3 position;
    int id;
    bool playable;
};

class WorldToGrid : public testing::TestWithParam<WorldCase> {};

}  // namespace

TEST(GridGeometry, BoardIsThePlayableAreaWithABorderRing) {
    EXPECT_EQ(kBoard, GridDimensions(19, 15));
    EXPECT_EQ(GridGeometry::m_cellSize, 12.0f);
}

TEST_P(WorldToGrid, WritesTheIdAndTellsWhetherTheCellIsPlayable) {
    // No case expects -99, so a call that left the output untouched would fail even where the cell
    // is refused.
    int id = -99;
    EXPECT_EQ(GridGeometry::WorldToGridPosition(GetParam().position, id, kBoard),
              GetParam().playable);
    EXPECT_EQ(id, GetParam().id);
}

// Playable ground runs from 12 to 216 in x and from 12 to 168 in z. At x = 216 the column is 216 /
// 12 = 18, so the id is 18 + 19 = 37, although the bound still counts as playable. Negative
// quotients are cut towards zero: -6 gives -0.5 and column 0 (id 19), -18 gives -1.5 and column -1
// (id 18).
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToGrid,
    testing::Values(WorldCase{{6, 0, 6}, 0, false}, WorldCase{{18, 0, 18}, 20, true},
                    WorldCase{{18, 50, 18}, 20, true},  // height is ignored
                    WorldCase{{12, 0, 12}, 20, true}, WorldCase{{11.99f, 0, 18}, 19, false},
                    WorldCase{{216, 0, 18}, 37, true},  // the far bound is inclusive
                    WorldCase{{216.01f, 0, 18}, 37, false}, WorldCase{{18, 0, 168}, 267, true},
                    WorldCase{{18, 0, 168.01f}, 267, false}, WorldCase{{-6, 0, 18}, 19, false},
                    WorldCase{{-18, 0, 18}, 18, false}));

TEST(GridGeometry, FarOffPositionsFailWithoutOverflow) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A quotient such as 1e30 / 12 does not fit an int, and C++ leaves that conversion undefined,
    // as it does for NaN. NaN also fails every ordered comparison, so rejecting only what is below
    // or above the bounds would let it pass.
    for (Vec3 position : {Vec3{1e30f, 0, 1e30f}, Vec3{-1e30f, 0, -1e30f}, Vec3{inf, 0, -inf},
                          Vec3{nan, 0, 18}, Vec3{18, 0, nan}}) {
        int id = 0;
        EXPECT_FALSE(GridGeometry::WorldToGridPosition(position, id, kBoard));
    }
}

TEST(GridGeometry, CellCentres) {
    EXPECT_EQ(GridGeometry::GridToWorldPosition(20, kBoard), Vec3(18, 0, 18));
    // Ids are not clamped: -1 splits into column -1 and row 0, so its centre is at x = -12 + 6.
    EXPECT_EQ(GridGeometry::GridToWorldPosition(-1, kBoard), Vec3(-6, 0, 6));
    EXPECT_EQ(GridGeometry::GridToWorldPosition(264, kBoard), Vec3(210, 0, 162));
}

TEST(GridGeometry, EveryCellCentreMapsBackToItsIdAndOnlyInnerCellsArePlayable) {
    for (int id = 0; id < kBoard.x * kBoard.y; ++id) {
        int col = id % kBoard.x, row = id / kBoard.x;
        bool inner = col >= 1 && col <= kBoard.x - 2 && row >= 1 && row <= kBoard.y - 2;
        int back = -1;
        bool playable = GridGeometry::WorldToGridPosition(
            GridGeometry::GridToWorldPosition(id, kBoard), back, kBoard);
        EXPECT_EQ(back, id);
        EXPECT_EQ(playable, inner) << "id " << id;
    }
}

TEST(GridGeometry, EdgeDistanceCountsCellsToTheBorderLines) {
    Vec3 centre = GridGeometry::GridToWorldPosition(20, kBoard);
    EXPECT_EQ(GridGeometry::EdgeDistance(centre, kBoard), (EdgeDistances{1, 17, 1, 13}));
    Vec3 last = GridGeometry::GridToWorldPosition(264, kBoard);
    EXPECT_EQ(GridGeometry::EdgeDistance(last, kBoard), (EdgeDistances{17, 1, 13, 1}));
    // This point lies in border cell 0, where the distances stay at their defaults.
    EXPECT_EQ(GridGeometry::EdgeDistance({6, 0, 6}, kBoard), EdgeDistances{});
}

TEST(GridGeometry, ConvertIdKeepsColumnAndRow) {
    const GridDimensions small{13, 13};
    int id = -1;
    // At width 13, id 16 is column 3, row 1, hence 3 + 19 = 22. Id 25 is column 12, in the small
    // grid's own border, yet it converts because the target grid's ring decides.
    EXPECT_TRUE(GridGeometry::ConvertId(16, id, small, kBoard));
    EXPECT_EQ(id, 22);
    EXPECT_TRUE(GridGeometry::ConvertId(25, id, small, kBoard));
    EXPECT_EQ(id, 31);
    EXPECT_FALSE(GridGeometry::ConvertId(75, id, kBoard, small));
    EXPECT_EQ(id, 57);  // column 18, row 3, written although it is outside
    EXPECT_FALSE(GridGeometry::ConvertId(0, id, kBoard, kBoard));
}

TEST(GridGeometry, ConvertIdRefusesExtremeIdsAndEmptyGrids) {
    int id = 0;
    for (int extreme : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1})
        EXPECT_FALSE(GridGeometry::ConvertId(extreme, id, {13, 13}, kBoard));
    // A width of 0 would mean a division by zero when the column is worked out.
    EXPECT_FALSE(GridGeometry::ConvertId(20, id, {0, 13}, kBoard));
    EXPECT_FALSE(GridGeometry::ConvertId(20, id, kBoard, {19, 0}));
}

TEST(GridGeometry, NeighboursAreLeftRightTopBottom) {
    EXPECT_EQ(GridGeometry::GetNeighbourIds(20, kBoard), (std::array<int, 4>{19, 21, 39, 1}));
    // Neighbours are plain offsets of 1 and the width with no edge check, so a corner yields ids
    // outside the grid.
    EXPECT_EQ(GridGeometry::GetNeighbourIds(0, kBoard), (std::array<int, 4>{-1, 1, 19, -19}));
}
