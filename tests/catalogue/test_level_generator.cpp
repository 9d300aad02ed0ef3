/*
 * Checks the level generator over many fixed seeds and on rectangles set by hand. Generate runs it
 * with a fresh random source and returns the level, while the generator keeps that run's width,
 * height and minId, so At and IsCorner answer for the latest run. Some tests overwrite those
 * fields afterwards to call a single generation step alone. Cells are ids counted row by row: on a
 * board 19 wide, id / 19 is the row and id % 19 the column. DrivableFrom searches the finished
 * roads independently of the generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "board/save_manager.h"
#include "catalogue/level_generator.h"

namespace {

using Cells = std::vector<std::int32_t>;

// Generation tells the level store's hand-over what it made; tests leave it as they found it.
class LevelGeneratorTest : public ::testing::Test {
protected:
    // The name and type return to the values saved at construction. addNonWalkable is not saved
    // but set to true, so a test that turns it off cannot take the grass away from the tests after
    // it.
    void TearDown() override {
        SaveManager::asyncLoadName = m_name;
        SaveManager::levelType = m_type;
        LevelGenerator::addNonWalkable = true;
    }

    PuzzleLevel Generate(std::uint64_t seed, GridDimensions grid = {19, 15}) {
        // Seeding anew on each call starts the random sequence from the seed, however many levels
        // the same generator has made before.
        engine::Random random(seed);
        generator.gridSize = grid;
        generator.GenerateLevel(random);
        // Returned by value, so a level held by a test stays as it was when the generator runs
        // again.
        return generator.levelData;
    }

    // The rectangle's cell (ox, oy).
    std::int32_t At(std::int32_t ox, std::int32_t oy) const {
        return generator.GridPosFromOffset(generator.minId, ox, oy);
    }

    bool IsCorner(std::int32_t id) const {
        for (std::int32_t ox : {0, generator.width - 1})
            for (std::int32_t oy : {0, generator.height - 1})
                if (id == At(ox, oy)) return true;
        return false;
    }

    LevelGenerator generator;

private:
    // Read when the fixture object is built, which happens for each test before its body runs.
    std::string m_name = SaveManager::asyncLoadName;
    LevelType m_type = SaveManager::levelType;
};

bool Has(const Cells& cells, std::int32_t id) {
    return std::find(cells.begin(), cells.end(), id) != cells.end();
}

// Cells reachable from `from` over the road cells that carry a road (grass carries none).
std::set<std::int32_t> DrivableFrom(const PuzzleLevel& level, std::int32_t from) {
    // Grass cells are listed in r as well as in rn, so r alone would count them as drivable.
    std::set<std::int32_t> roads;
    for (std::int32_t id : level.r)
        if (!Has(level.rn, id)) roads.insert(id);
    // The start is put in without a lookup, but any other cell must be in roads to be reached. A
    // finish that has no road cell of its own therefore counts as unreachable.
    std::set<std::int32_t> seen{from};
    std::deque<std::int32_t> open{from};
    // Breadth-first search: a cell enters the queue only when its insertion into seen is new, so
    // loops in the road cannot keep it running.
    while (!open.empty()) {
        const std::int32_t cell = open.front();
        open.pop_front();
        for (std::int32_t n : {cell - level.d.x, cell + level.d.x})
            if (roads.contains(n) && seen.insert(n).second) open.push_back(n);
        // Ids run on from one row to the next, so a sideways step must stay in its row: with 19
        // columns, 18 and 19 are neighbours in number but lie in rows 0 and 1. From cell 0 the
        // step to -1 passes the row test, since -1 / 19 is 0, and is refused by the road lookup.
        for (std::int32_t n : {cell - 1, cell + 1})
            if (n / level.d.x == cell / level.d.x && roads.contains(n) && seen.insert(n).second)
                open.push_back(n);
    }
    return seen;
}

TEST_F(LevelGeneratorTest, RectangleSizesAndCentredPlacementOverManySeeds) {
    for (const GridDimensions grid : {GridDimensions{19, 15}, GridDimensions{13, 13}}) {
        std::set<std::int32_t> widths, heights;
        bool sawWidest = false, sawShallowest = false;
        for (std::uint64_t seed = 0; seed < 400; ++seed) {
            Generate(seed, grid);
            const std::int32_t column = generator.minId % grid.x;
            const std::int32_t row = generator.minId / grid.x;
            widths.insert(generator.width);
            heights.insert(generator.height);
            // Integer division puts the odd cell on the far side: width 8 on 19 columns starts at
            // column 5 and leaves 6 columns to its right.
            EXPECT_EQ(column, (grid.x - generator.width) / 2);
            EXPECT_EQ(row, (grid.y - generator.height) / 2);
            if (grid.x == 13 && generator.width == 13) {
                EXPECT_EQ(column, 0);
                sawWidest = true;
            }
            if (grid.y == 13 && generator.height == 5) {
                EXPECT_EQ(row, 4);
                sawShallowest = true;
            }
        }
        // Equal sets demand two things: no size outside the range, and each size in it drawn at
        // least once in the 400 seeds.
        EXPECT_EQ(widths, (std::set<std::int32_t>{7, 8, 9, 10, 11, 12, 13}));
        EXPECT_EQ(heights, (std::set<std::int32_t>{5, 6, 7, 8, 9}));
        // The two special cases are checked inside conditions, so without these flags the test
        // would pass even if no seed ever reached them.
        if (grid.x == 13) {
            EXPECT_TRUE(sawWidest && sawShallowest);
        }
    }
}

TEST_F(LevelGeneratorTest, StartsAndFinishesSitOnTheRingOffCornersAndEveryOtherRingCellIsAProp) {
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const PuzzleLevel level = Generate(seed);
        // Asserted rather than expected, because the code below indexes the pairs and would read
        // past the end of a shorter list.
        ASSERT_EQ(level.s.size(), 2u);
        Cells blocks;
        for (const StartBlockData& pair : level.s) {
            ASSERT_EQ(pair.s.size(), 1u);
            ASSERT_EQ(pair.f.size(), 1u);
            blocks.push_back(pair.s[0]);
            blocks.push_back(pair.f[0]);
        }
        // A set, since the corner cells belong to two sides. A 7 by 5 rectangle has 20 ring cells,
        // which leaves 16 props once the four blocks are taken out.
        std::set<std::int32_t> ring;
        for (std::int32_t ox = 0; ox < generator.width; ++ox)
            for (std::int32_t oy = 0; oy < generator.height; ++oy)
                if (ox == 0 || oy == 0 || ox == generator.width - 1 || oy == generator.height - 1)
                    ring.insert(At(ox, oy));
        for (std::int32_t block : blocks) {
            EXPECT_TRUE(ring.contains(block)) << seed;
            EXPECT_FALSE(IsCorner(block)) << seed;
            EXPECT_FALSE(Has(level.h, block)) << seed;
        }
        // Pair A from the first row to the last, pair B from the first column to the last.
        EXPECT_EQ(blocks[0] / 19, generator.minId / 19);
        // The 19 is the default grid width of Generate. With height 7 on 15 rows the rectangle
        // starts at row 4, so its last row is 4 + 7 - 1 = 10.
        EXPECT_EQ(blocks[1] / 19, generator.minId / 19 + generator.height - 1);
        EXPECT_EQ(blocks[2] % 19, generator.minId % 19);
        EXPECT_EQ(blocks[3] % 19, generator.minId % 19 + generator.width - 1);
        EXPECT_EQ(level.h.size(), ring.size() - 4) << seed;
        for (std::int32_t prop : level.h) EXPECT_TRUE(ring.contains(prop)) << seed;
    }
}

TEST_F(LevelGeneratorTest, TwoDifferentColorsAndEveryStartDrivesToItsFinish) {
    std::set<std::int32_t> colorsSeen;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const PuzzleLevel level = Generate(seed);
        const std::int32_t a = level.s[0].c, b = level.s[1].c;
        EXPECT_NE(a, b) << seed;
        colorsSeen.insert(a);
        colorsSeen.insert(b);
        for (const StartBlockData& pair : level.s)
            EXPECT_TRUE(DrivableFrom(level, pair.s[0]).contains(pair.f[0])) << seed;
        // Roads are laid once each, inside the rectangle, never on a prop.
        EXPECT_EQ(std::set<std::int32_t>(level.r.begin(), level.r.end()).size(), level.r.size());
        for (std::int32_t road : level.r) EXPECT_FALSE(Has(level.h, road)) << seed;
    }
    // Both ends of the range are pinned: a color outside 0 to 5 fails, and so does one that no
    // seed picks.
    EXPECT_EQ(colorsSeen, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(LevelGeneratorTest, StartAndFinishInOneColumnGiveAStraightRoadDownIt) {
    // The full run sets the grid size and level data that the single steps below work on; only
    // then is the rectangle replaced.
    Generate(1);
    generator.width = 9;
    generator.height = 7;
    // Column 5, row 4 is id 81, the same place that centring a 9 by 7 rectangle on 19 by 15 gives.
    generator.minId = generator.GridPosFromOffset(0, 5, 4);
    generator.GenerateProps();
    const std::int32_t start = At(3, 0), finish = At(3, 6);
    // Both cells lie on the ring, which GenerateProps fills, so their props must go before a road
    // can be laid between them.
    std::erase(generator.levelData.h, start);
    std::erase(generator.levelData.h, finish);
    // Start, the cell before the finish, the walk from the second row, then the finish.
    EXPECT_EQ(generator.ConnectPathZigZag(start, finish),
              (Cells{start, At(3, 5), At(3, 1), At(3, 2), At(3, 3), At(3, 4), finish}));
    // Between different columns every row of the rectangle gets at least one cell.
    const Cells stairs = generator.ConnectPathZigZag(start, At(7, 6));
    // Only coverage of the rows is checked here, not the order of the cells or where the steps
    // between columns fall.
    for (std::int32_t oy = 0; oy < 7; ++oy)
        EXPECT_TRUE(std::any_of(stairs.begin(), stairs.end(), [&](std::int32_t id) {
            return id / 19 == At(0, oy) / 19;
        })) << oy;
}

TEST_F(LevelGeneratorTest, ASpurWithoutARoadStopsAtTheBoardsEdge) {
    Generate(1);
    const std::int32_t start = 5 + 7 * 19;  // column 5, row 7
    struct Case {
        std::int32_t offset;
        std::int32_t lastCell;  // the last playable cell that way
    };
    // The offsets step right, left, down and up. The expected ends are columns 17 and 1 and rows
    // 13 and 1, so the outermost line of cells on each side of the board stays free.
    for (const Case& c : {Case{1, 17 + 7 * 19}, Case{-1, 1 + 7 * 19}, Case{19, 5 + 13 * 19},
                          Case{-19, 5 + 1 * 19}}) {
        Cells roads;
        generator.ConnectPathOffset(start, c.offset, roads);
        ASSERT_FALSE(roads.empty());
        EXPECT_EQ(roads.front(), start);
        EXPECT_EQ(roads.back(), c.lastCell) << c.offset;
    }
    // Next to an existing road the spur ends at once.
    Cells roads{start + 2};
    // The existing road cell is the next one in the direction of travel, so only the spur's own
    // start is appended, behind the cells already in the list.
    generator.ConnectPathOffset(start + 1, 1, roads);
    EXPECT_EQ(roads, (Cells{start + 2, start + 1}));
}

TEST_F(LevelGeneratorTest, GrassCoversHalfTheFreeInteriorRoundedUp) {
    struct Case {
        std::int32_t roadsInside;  // interior cells (of 9) that already carry a road
        std::size_t grass;
    };
    // With n free cells the grass is (n + 1) / 2: 9 gives 5, 8 gives 4, 5 gives 3 and 0 gives
    // none.
    for (const Case& c : {Case{0, 5}, Case{1, 4}, Case{4, 3}, Case{9, 0}}) {
        Generate(3);
        generator.width = 5;
        generator.height = 5;
        generator.minId = generator.GridPosFromOffset(0, 7, 5);
        Cells interior;
        for (std::int32_t ox = 1; ox <= 3; ++ox)
            for (std::int32_t oy = 1; oy <= 3; ++oy) interior.push_back(At(ox, oy));
        // Replaces the roads of the full run, so exactly the first roadsInside interior cells are
        // taken. The number may not exceed the 9 cells of interior.
        generator.levelData.r.assign(interior.begin(), interior.begin() + c.roadsInside);
        generator.GenerateNonWalkable();
        const PuzzleLevel& level = generator.levelData;
        EXPECT_EQ(level.rn.size(), c.grass) << c.roadsInside;
        EXPECT_EQ(level.r.size(), static_cast<std::size_t>(c.roadsInside) + c.grass);
        for (std::int32_t cell : level.rn) {
            EXPECT_TRUE(Has(interior, cell));
            // Grass is added to r too, but only on cells without a road, so each grass cell must
            // appear there once.
            EXPECT_EQ(std::count(level.r.begin(), level.r.end(), cell), 1);
        }
    }
}

TEST_F(LevelGeneratorTest, NameDocumentAndSeedsRepeat) {
    // The flag is static and read during generation, so it has to be set before the Generate call
    // it is meant for.
    LevelGenerator::addNonWalkable = false;
    const PuzzleLevel plain = Generate(11);
    EXPECT_TRUE(plain.rn.empty());
    LevelGenerator::addNonWalkable = true;
    const PuzzleLevel level = Generate(11);
    EXPECT_FALSE(level.rn.empty());
    EXPECT_EQ(level.n, "[Generated] level");
    EXPECT_EQ(SaveManager::asyncLoadName, "[Generated] level");
    EXPECT_EQ(SaveManager::levelType, LevelType::Random);
    EXPECT_EQ(level.d, (GridDimensions{19, 15}));
    EXPECT_EQ(level.mm, 2);
    EXPECT_EQ(level.c, ColorType::NoColor);  // the two roads share cells
    EXPECT_TRUE(level.rs.empty());
    // The same seed makes the same document, and the document reads back as itself.
    const std::string text = WriteLevelDocument(level);
    // The same generator object makes this level after another run, so anything left over from
    // that run would show up as a difference.
    EXPECT_EQ(WriteLevelDocument(Generate(11)), text);
    EXPECT_NE(WriteLevelDocument(Generate(12)), text);
    EXPECT_EQ(ParseLevelDocument(text), level);
}

}  // namespace
