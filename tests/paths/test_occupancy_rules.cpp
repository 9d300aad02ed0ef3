/*
 * Checks three rules that decide which cells of a board a path may enter and what happens when
 * colors meet on one cell. Board builds a small world with road tiles, hands their container to
 * one rule and steps the world so that the rule reads the tiles. The tests then add, query and
 * remove colors by world position and look into pathGrid, the record of colors by cell id.
 * Walkable cells and recorded colors are separate state, so a tile can leave a cell while the
 * color on it remains.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless_world.h"
#include "paths/occupancy_rules.h"

using engine::Rgba;
using engine::Vec3;

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();
// Alpha is left out and defaults to 1, which matters for the additive rule, where alpha is summed
// along with the channels.
constexpr Rgba kRed{1, 0, 0};
constexpr Rgba kGreen{0, 1, 0};
constexpr Rgba kBlue{0, 0, 1};
constexpr Rgba kCyan{0, 1, 1};
constexpr Rgba kWhite = Rgba::White();

// The color methods take world positions while cell ids are easier to write in a test; this turns
// one into the other.
Vec3 Centre(int id) {
    return GridGeometry::GridToWorldPosition(id, kGrid);
}

// A board whose road container holds tiles on the given cells, judged by rule T.
template <class T>
class Board {
public:
    // The rule gets its parent inside the build callback, before the first step, because InitGrid
    // reads the tiles below that parent when the rule starts.
    explicit Board(std::vector<int> roadCells) {
        world.Build([&](engine::Scene& scene) {
            roads = &scene.CreateObject("Roads");
            for (int id : roadCells) AddRoad(id);
            rule = &scene.CreateObject("Rules").AddComponent<T>();
            rule->parent = roads;
        });
        world.Step();  // the rule starts: InitGrid
    }

    engine::GameObject& AddRoad(int id) {
        engine::GameObject& tile = roads->CreateChild("Road");
        // This is a local position, so the tile stands on the cell centre only as long as Roads
        // itself stays at the origin.
        tile.transform().localPosition = Centre(id);
        return tile;
    }

    // Owns the scene objects. The two pointers below point into it and are valid only as long as
    // the board lives.
    engine::HeadlessWorld world;
    engine::GameObject* roads = nullptr;
    T* rule = nullptr;
};

constexpr int kCell = 40;  // column 2, row 2
// One id higher is one column to the right; a step of kGrid.x changes the row instead, as the
// adjacency cases below show.
constexpr int kNext = 41;

}  // namespace

TEST(OccupancyRules, NameTheirKindAndDescribeIt) {
    EXPECT_EQ(SimplePuzzleEvaluator().type(), ColorType::Exclusive);
    EXPECT_EQ(SimplePuzzleEvaluator().description(), "Paths cannot overlap");
    EXPECT_EQ(AdditivePuzzleEvaluator().type(), ColorType::Additive);
    EXPECT_EQ(AdditivePuzzleEvaluator().description(),
              "Paths can additively overlap up to white color");
    EXPECT_EQ(NoColorPuzzlerEvaluator().type(), ColorType::NoColor);
    EXPECT_EQ(NoColorPuzzlerEvaluator().description(), "TODO Paths can freely overlap");
}

// Walkable cells --------------------------------------------------------------------------------

TEST(WalkableCells, AreTheRoadTilesOnPlayableCells) {
    // Three tiles but two cells: id 0 lies in the border ring, so its tile is not counted and the
    // cell is not walkable.
    Board<SimplePuzzleEvaluator> board({kCell, kNext, 0 /* border ring */});
    EXPECT_EQ(board.rule->cellCount(), 2);
    EXPECT_TRUE(board.rule->IsWalkable(kCell));
    EXPECT_TRUE(board.rule->IsWalkable(Centre(kNext)));
    EXPECT_FALSE(board.rule->IsWalkable(0));
    EXPECT_FALSE(board.rule->IsWalkable(Centre(kNext + 1)));
    EXPECT_FALSE(board.rule->IsWalkable(Vec3(-100, 0, -100)));
    EXPECT_EQ(board.rule->cellSizeSqr(), 144.0f);
}

TEST(WalkableCells, InitGridRebuildsFromTheTilesButKeepsPathColors) {
    Board<SimplePuzzleEvaluator> board({kCell});
    // Set-up steps use ASSERT, since the checks after them would mean nothing if the color had not
    // been recorded.
    ASSERT_TRUE(board.rule->AddColor(Centre(kCell), kRed));
    // InitGrid reads the tile at its new place: kCell drops out and kNext comes in. The red
    // recorded for kCell has to survive, because paths are not part of the rebuild.
    board.roads->child(0).transform().localPosition = Centre(kNext);
    board.rule->InitGrid();
    EXPECT_FALSE(board.rule->IsWalkable(kCell));
    EXPECT_TRUE(board.rule->IsWalkable(kNext));
    EXPECT_TRUE(board.rule->HasColor(Centre(kCell), kRed));
}

TEST(WalkableCells, StaticPropsAddTheirCell) {
    Board<SimplePuzzleEvaluator> board({kCell});
    engine::GameObject& prop = board.world.engine.activeScene()->CreateObject("Bridge");
    prop.transform().localPosition = Centre(kNext);
    board.rule->RegisterStaticTile(prop);
    prop.transform().localPosition = Vec3(-50, 0, 18);
    // The same object is registered twice. The first call raises the count from 1 to 2; the second
    // finds no cell and must neither add one nor take the first one back.
    board.rule->RegisterStaticTile(prop);  // off the grid: nothing
    EXPECT_EQ(board.rule->cellCount(), 2);
    EXPECT_TRUE(board.rule->IsWalkable(kNext));
}

TEST(WalkableCells, ATileSlidingAwayLeavesThePathColorOnTheEmptiedCell) {
    Board<SimplePuzzleEvaluator> board({kCell});
    ASSERT_TRUE(board.rule->AddColor(Centre(kCell), kRed));
    // Only the two positions matter here: the tile is null and the road object in the scene stays
    // where it is.
    board.rule->OnTileMoved(nullptr, Centre(kCell), Centre(kNext));
    EXPECT_FALSE(board.rule->IsWalkable(kCell));
    EXPECT_TRUE(board.rule->IsWalkable(kNext));
    EXPECT_TRUE(board.rule->HasColor(Centre(kCell), kRed));
    // The emptied cell has no road and still holds red, so blue cannot enter. The cell the tile
    // slid to has a road and no path, so blue can.
    EXPECT_FALSE(board.rule->IsWalkableWithColor(Centre(kCell), kBlue));
    EXPECT_TRUE(board.rule->IsWalkableWithColor(Centre(kNext), kBlue));

    board.rule->OnTileMoved(nullptr, Centre(kNext), Centre(kCell));
    EXPECT_TRUE(board.rule->IsWalkable(kCell));
    EXPECT_FALSE(board.rule->IsWalkableWithColor(Centre(kCell), kBlue));  // the path is still there
}

TEST(WalkableCells, OffGridPositionsAreNeverWalkable) {
    const Vec3 border = Centre(0);
    const Vec3 outside(500, 0, 500);
    Board<SimplePuzzleEvaluator> simple({kCell});
    Board<AdditivePuzzleEvaluator> additive({kCell});
    Board<NoColorPuzzlerEvaluator> noColor({kCell});
    // The rules are checked through their common base class. The pointers stay valid because the
    // three boards outlive the loop.
    std::vector<PuzzleEvaluator*> rules{simple.rule, additive.rule, noColor.rule};
    for (PuzzleEvaluator* rule : rules) {
        // Two different ways to be refused: the border cell has an id but is not playable, and the
        // other position lies off the grid altogether.
        for (Vec3 position : {border, outside}) {
            EXPECT_FALSE(rule->IsWalkableWithColor(position, kRed)) << rule->description();
            EXPECT_FALSE(rule->AddColor(position, kRed)) << rule->description();
        }
        // A refused color must not leave an entry behind, not even an empty one.
        EXPECT_TRUE(rule->pathGrid.empty());
    }
}

// Adjacency -------------------------------------------------------------------------------------

struct NeighbourCase {
    int newId;
    bool neighbour;
    // Read only when neighbour is true, so the negative cases leave it empty.
    Vec3 direction;
};

class Neighbours : public testing::TestWithParam<NeighbourCase> {};

TEST_P(Neighbours, AreOneColumnOrOneRowAway) {
    // Adjacency follows from the ids alone, so the board needs no road tiles.
    Board<NoColorPuzzlerEvaluator> board({});
    EXPECT_EQ(board.rule->IsNeighbour(kCell, GetParam().newId), GetParam().neighbour);
    if (GetParam().neighbour) {
        EXPECT_EQ(board.rule->GetNeighbourDir(kCell, GetParam().newId), GetParam().direction);
    }
}

// The last three cases must fail: the cell itself, a cell two columns away and a diagonal one.
INSTANTIATE_TEST_SUITE_P(Cases, Neighbours,
                         testing::Values(NeighbourCase{kCell - 1, true, Vec3::Left()},
                                         NeighbourCase{kCell + 1, true, Vec3::Right()},
                                         NeighbourCase{kCell - kGrid.x, true, Vec3::Back()},
                                         NeighbourCase{kCell + kGrid.x, true, Vec3::Forward()},
                                         NeighbourCase{kCell, false, {}},
                                         NeighbourCase{kCell + 2, false, {}},
                                         NeighbourCase{kCell + kGrid.x + 1, false, {}}));

// Exclusive paths -------------------------------------------------------------------------------

TEST(ExclusivePaths, ACoveredCellTakesNoFurtherPathNotEvenItsOwn) {
    Board<SimplePuzzleEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    EXPECT_TRUE(board.rule->IsWalkableWithColor(cell, kRed));
    ASSERT_TRUE(board.rule->AddColor(cell, kRed));
    // Even the same red is refused, so a path under this rule cannot cross itself.
    EXPECT_FALSE(board.rule->AddColor(cell, kRed));
    EXPECT_FALSE(board.rule->AddColor(cell, kBlue));
    EXPECT_TRUE(board.rule->HasColor(cell, kRed));
    EXPECT_FALSE(board.rule->HasColor(cell, kBlue));
}

TEST(ExclusivePaths, OnlyTheRecordedColorCanLeave) {
    Board<SimplePuzzleEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    ASSERT_TRUE(board.rule->AddColor(cell, kRed));
    // Removing a color that is not the recorded one changes nothing. Once red is taken off, its
    // entry is erased, so a second removal fails and green finds the cell free.
    EXPECT_FALSE(board.rule->RemoveColor(cell, kGreen));
    EXPECT_TRUE(board.rule->HasColor(cell, kRed));
    EXPECT_TRUE(board.rule->RemoveColor(cell, kRed));
    EXPECT_TRUE(board.rule->pathGrid.empty());
    EXPECT_FALSE(board.rule->RemoveColor(cell, kRed));
    EXPECT_TRUE(board.rule->AddColor(cell, kGreen));
}

// Additive paths --------------------------------------------------------------------------------

TEST(AdditivePaths, PrimariesMixUpToWhiteAndNoFurther) {
    Board<AdditivePuzzleEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    ASSERT_TRUE(board.rule->AddColor(cell, kRed));
    ASSERT_TRUE(board.rule->AddColor(cell, kGreen));
    // Red and green make (1, 1, 0). Blue still fits into the empty third channel, while a second
    // red would bring the first channel to 2.
    EXPECT_TRUE(board.rule->IsWalkableWithColor(cell, kBlue));
    EXPECT_FALSE(board.rule->IsWalkableWithColor(cell, kRed));
    ASSERT_TRUE(board.rule->AddColor(cell, kBlue));
    const Rgba sum = board.rule->pathGrid.at(kCell);
    // Rebuilt from its three channels because alpha adds up as well: after three colors it is 3,
    // and comparing the whole value with white would fail.
    EXPECT_EQ(Rgba(sum.r, sum.g, sum.b), kWhite);
    EXPECT_FALSE(board.rule->AddColor(cell, kRed));  // red would be 2
    EXPECT_EQ(board.rule->pathGrid.at(kCell), sum);
}

TEST(AdditivePaths, TakingAColorBackLeavesTheRest) {
    Board<AdditivePuzzleEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    ASSERT_TRUE(board.rule->AddColor(cell, kRed));
    ASSERT_TRUE(board.rule->AddColor(cell, kGreen));
    EXPECT_TRUE(board.rule->RemoveColor(cell, kRed));
    const Rgba left = board.rule->pathGrid.at(kCell);
    // Alpha is set to 0 on both sides so that only the channels are compared: (1, 1, 0) less red
    // is (0, 1, 0).
    EXPECT_EQ(Rgba(left.r, left.g, left.b, 0), Rgba(0, 1, 0, 0));
    EXPECT_FALSE(board.rule->HasColor(cell, kRed));
    EXPECT_FALSE(board.rule->RemoveColor(cell, kRed));  // (-1, 1, 0) is no color
    EXPECT_EQ(board.rule->pathGrid.at(kCell), left);
}

TEST(AdditivePaths, ComplementsAndWhiteFillACellAtOnce) {
    Board<AdditivePuzzleEvaluator> board({kCell, kNext});
    ASSERT_TRUE(board.rule->AddColor(Centre(kCell), kRed));
    // Red (1, 0, 0) and cyan (0, 1, 1) fill all three channels in two steps, and white does it in
    // one. After that no primary fits.
    ASSERT_TRUE(board.rule->AddColor(Centre(kCell), kCyan));
    EXPECT_FALSE(board.rule->IsWalkableWithColor(Centre(kCell), kBlue));
    ASSERT_TRUE(board.rule->AddColor(Centre(kNext), kWhite));
    EXPECT_FALSE(board.rule->IsWalkableWithColor(Centre(kNext), kGreen));
}

TEST(AdditivePaths, AlphaAddsUpWithoutLimit) {
    Board<AdditivePuzzleEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    ASSERT_TRUE(board.rule->AddColor(cell, kRed));
    ASSERT_TRUE(board.rule->AddColor(cell, kGreen));
    ASSERT_TRUE(board.rule->AddColor(cell, kBlue));
    EXPECT_EQ(board.rule->pathGrid.at(kCell).a, 3.0f);
    // An alpha above 1 must not block a removal; only the color channels are held to a range.
    EXPECT_TRUE(board.rule->RemoveColor(cell, kGreen));
}

TEST(AdditivePaths, AZeroEntryStaysAndTakesAnyColor) {
    Board<AdditivePuzzleEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    ASSERT_TRUE(board.rule->AddColor(cell, kRed));
    ASSERT_TRUE(board.rule->RemoveColor(cell, kRed));
    // Unlike the exclusive rule, which erases the entry, this one keeps it at (0, 0, 0, 0). A cell
    // may thus have an entry and still be free, so the presence of an id does not mean that a path
    // lies there.
    ASSERT_TRUE(board.rule->pathGrid.contains(kCell));
    EXPECT_EQ(board.rule->pathGrid.at(kCell), Rgba(0, 0, 0, 0));
    EXPECT_TRUE(board.rule->AddColor(cell, kWhite));
}

TEST(AdditivePaths, APathBrighterThanHalfCannotCrossItself) {
    Board<AdditivePuzzleEvaluator> board({kCell, kNext});
    ASSERT_TRUE(board.rule->AddColor(Centre(kCell), Rgba(0.6f, 0, 0)));
    // 0.6 + 0.6 is 1.2 and goes over the limit. Below, 0.5 + 0.5 is exactly 1, also in floating
    // point, and is still accepted.
    EXPECT_FALSE(board.rule->AddColor(Centre(kCell), Rgba(0.6f, 0, 0)));
    ASSERT_TRUE(board.rule->AddColor(Centre(kNext), Rgba(0, 0.5f, 0)));
    EXPECT_TRUE(board.rule->AddColor(Centre(kNext), Rgba(0, 0.5f, 0)));
}

TEST(AdditivePaths, ColorsCanLeaveInAnyOrderDespiteRounding) {
    // 0.01 + 0.04 - 0.04 - 0.01 ends a hair below zero in single precision.
    Board<AdditivePuzzleEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    const Rgba first(0.01f, 0.01f, 0.01f, 0);
    const Rgba second(0.04f, 0.04f, 0.04f, 0);
    ASSERT_TRUE(board.rule->AddColor(cell, first));
    ASSERT_TRUE(board.rule->AddColor(cell, second));
    EXPECT_TRUE(board.rule->RemoveColor(cell, second));
    // What is left after the second color comes off is slightly less than 0.01. A strict test
    // against zero would refuse this removal and leave a color on the cell that nobody could take
    // back.
    EXPECT_TRUE(board.rule->RemoveColor(cell, first));
}

// No color bookkeeping --------------------------------------------------------------------------

TEST(NoColorPaths, OverlapFreelyAndRecordNothing) {
    Board<NoColorPuzzlerEvaluator> board({kCell});
    const Vec3 cell = Centre(kCell);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(board.rule->AddColor(cell, kRed));
    EXPECT_FALSE(board.rule->HasColor(cell, kRed));
    // Nothing is recorded, so removal succeeds even for a color that was never added, and HasColor
    // stays false after three additions. The road is the one condition still checked when adding.
    EXPECT_TRUE(board.rule->RemoveColor(cell, kBlue));
    EXPECT_TRUE(board.rule->pathGrid.empty());
    EXPECT_FALSE(board.rule->AddColor(Centre(kNext), kRed));  // no road there
}
