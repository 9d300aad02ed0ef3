/*
 * Checks ChoosePropCells and ShuffleList directly, with seeded generators and no scene. A chosen
 * cell must lie beside the road but not on it. The number of cells is limited by the road length
 * times the ratio, and also by how many road cells have a free neighbour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/grid_geometry.h"
#include "board/list_shuffle.h"
#include "board/prop_generator.h"

namespace {

constexpr GridDimensions kBoard = GridGeometry::BorderedGridSize();

bool BesideRoad(std::int32_t cell, const std::vector<std::int32_t>& road) {
    auto around = GridGeometry::GetNeighbourIds(cell, kBoard);
    return std::any_of(around.begin(), around.end(), [&](std::int32_t n) {
        return std::find(road.begin(), road.end(), n) != road.end();
    });
}

}  // namespace

TEST(PropCells, HalfAsManyPropsAsRoadCellsEachBesideTheRoad) {
    const std::vector<std::int32_t> road{40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        engine::Random rng(seed);
        auto cells = ChoosePropCells(road, 0.5f, kBoard, rng);
        // 10 road cells times 0.5 give a budget of 5. The road runs along one row, so each cell
        // has free neighbours above and below and the budget can be spent in full.
        EXPECT_EQ(cells.size(), 5u);
        for (std::int32_t cell : cells) {
            EXPECT_EQ(std::count(road.begin(), road.end(), cell), 0) << cell;
            EXPECT_TRUE(BesideRoad(cell, road)) << cell;
        }
    }
}

TEST(PropCells, ARoadCellSurroundedByRoadGetsNoProp) {
    // A plus of five: only the four arms have free neighbours.
    const std::vector<std::int32_t> road{60, 59, 61, 79, 41};
    engine::Random rng(7);
    auto cells = ChoosePropCells(road, 1.0f, kBoard, rng);
    // The ratio 1.0 would allow 5 props, but the four neighbours of 60 are all road, so that cell
    // yields none.
    EXPECT_EQ(cells.size(), 4u);
    for (std::int32_t cell : cells) EXPECT_TRUE(BesideRoad(cell, {59, 61, 79, 41})) << cell;
}

TEST(PropCells, NoBudgetNoProps) {
    engine::Random rng(1);
    // One road cell times 0.5 does not reach a whole prop.
    EXPECT_TRUE(ChoosePropCells({40}, 0.5f, kBoard, rng).empty());
    EXPECT_TRUE(ChoosePropCells({}, 0.5f, kBoard, rng).empty());
}

TEST(ShuffleList, KeepsTheItemsAndFollowsTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    engine::Random first(3), second(3);
    ShuffleList(a, first);
    ShuffleList(b, second);
    // Equal seeds must give equal orders; the sort below then shows that no item was lost or
    // doubled.
    EXPECT_EQ(a, b);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
