/*
 * Checks how a level saved on one grid is carried over to another. Every cell id is split into
 * column and row with the old width and rebuilt with the new one, and cells that land on the new
 * border or beyond are removed together with the data that hangs on them. The result holds the new
 * level and two lists of messages: misfits for lost puzzle data, and dropped for lost props, which
 * leave the puzzle itself intact.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/level_grid_conversion.h"

namespace {

constexpr GridDimensions kSmall{13, 13};
constexpr GridDimensions kBoard{19, 15};

// Column and row to an id of the given grid.
int Cell(int col, int row, GridDimensions grid) {
    // The same column and row have different ids on the two grids: (3, 3) is 3 + 39 = 42 on the
    // small one and 3 + 57 = 60 on the board. The bounds are not checked, so tests can also build
    // border cells.
    return col + row * grid.x;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LevelGridConversion, SmallerDocumentKeepsEveryCellByColumnAndRow) {
    // The grid is not set because a new level already has 13 x 13, which is the width used to read
    // its ids.
    PuzzleLevel level;  // saved on 13 x 13
    level.r = {16, 25, Cell(5, 11, kSmall)};
    level.rt = {25};
    level.h = {Cell(2, 2, kSmall)};
    level.s = {{{16}, {25}, 1, {Cell(5, 11, kSmall)}}};
    level.u = {Cell(3, 3, kSmall)};
    level.p = {16, 25};
    level.m = {25, 16};
    // Movements are not cell ids and must be copied as they are, one for each pair in m.
    level.t = {MirrorMovement::XZ};

    LevelGridConversion conversion = ConvertLevelGrid(level, kBoard);
    const PuzzleLevel& out = conversion.level;
    EXPECT_TRUE(conversion.dropped.empty());
    EXPECT_TRUE(conversion.misfits.empty());
    EXPECT_EQ(out.d, kBoard);
    EXPECT_EQ(out.r, (std::vector<int>{22, 31, Cell(5, 11, kBoard)}));
    EXPECT_EQ(out.rt, std::vector<int>{31});
    EXPECT_EQ(out.h, std::vector<int>{Cell(2, 2, kBoard)});
    EXPECT_EQ(out.s.at(0), (StartBlockData{{22}, {31}, 1, {Cell(5, 11, kBoard)}}));
    EXPECT_EQ(out.u, std::vector<int>{Cell(3, 3, kBoard)});
    EXPECT_EQ(out.p, (std::vector<int>{22, 31}));
    EXPECT_EQ(out.m, (std::vector<int>{31, 22}));
    EXPECT_EQ(out.t, std::vector<MirrorMovement>{MirrorMovement::XZ});
}

TEST(LevelGridConversion, CellsOutsideTheNewGridAreMisfitsAndDroppedWithTheirDependants) {
    // These are cells 60, 75 and 52. The inner columns of the small grid run from 1 to 11, so
    // columns 18 and 14 fall off while column 3 becomes id 42.
    const int inside = Cell(3, 3, kBoard), outside = Cell(18, 3, kBoard), far = Cell(14, 2, kBoard);
    PuzzleLevel level;
    level.d = kBoard;
    level.r = {inside, outside, inside + 1};
    level.rs = {inside, -1, inside + 2};
    level.rn = {outside};
    level.s = {{{inside}, {inside + 1, far}, 0, {far, inside}},  // only alternatives fall off
               {{outside}, {inside}, 2, {}}};                    // its start falls off
    level.p = {inside, outside, inside, inside + 1};
    level.m = {outside, inside, inside + 1, inside};
    level.t = {MirrorMovement::X, MirrorMovement::Z};

    LevelGridConversion conversion = ConvertLevelGrid(level, kSmall);
    const PuzzleLevel& out = conversion.level;
    const int newInside = Cell(3, 3, kSmall);
    EXPECT_EQ(out.r, (std::vector<int>{newInside, newInside + 1}));
    // Losing the middle road cell takes its -1 along. Had rs kept that entry, the start cells
    // after it would belong to the wrong tiles.
    EXPECT_EQ(out.rs, (std::vector<int>{newInside, newInside + 2}));  // aligned and converted
    EXPECT_TRUE(out.rn.empty());
    ASSERT_EQ(out.s.size(), 1u);
    EXPECT_EQ(out.s[0], (StartBlockData{{newInside}, {newInside + 1}, 0, {newInside}}));
    // A pair goes as a whole when either end is lost, since a single leftover cell would shift all
    // later pairs. For m the movement at the same pair index goes too, which leaves Z.
    EXPECT_EQ(out.p, (std::vector<int>{newInside, newInside + 1}));
    EXPECT_EQ(out.m, (std::vector<int>{newInside + 1, newInside}));
    EXPECT_EQ(out.t, std::vector<MirrorMovement>{MirrorMovement::Z});

    EXPECT_TRUE(conversion.dropped.empty());
    // One each for r, rn, s[0].f, s[0].r, the path s[1], the p pair and the m pair. A path that
    // loses its start counts once, whatever else it holds.
    EXPECT_EQ(conversion.misfits.size(), 7u);
    EXPECT_TRUE(Mentions(conversion.misfits, "dropped \"r\" cell 75 (column 18, row 3)"));
    EXPECT_TRUE(Mentions(conversion.misfits, "dropped \"s[1]\" path: its start cell 75"));
    EXPECT_TRUE(Mentions(conversion.misfits, "dropped \"s[0].f\" cell 52"));
    EXPECT_TRUE(Mentions(conversion.misfits, "dropped \"p\" pair 60, 75"));
}

TEST(LevelGridConversion, ShuffleDataMovesWithTheTiles) {
    PuzzleLevel level;  // saved on 13 x 13
    level.r = {16};
    level.rs = {17, 99};  // longer than r: the extra entry is converted too
    level.mt = {{16, 1}};
    level.l = {{16, {17}, 1}};
    level.mm = 3;
    LevelGridConversion conversion = ConvertLevelGrid(level, kBoard);
    const PuzzleLevel& out = conversion.level;
    // 17 is column 4, row 1 and 99 is column 8, row 7 at width 13, which gives 23 and 141 on the
    // board. The second numbers in mt and l are not cells and stay 1.
    EXPECT_EQ(out.rs, (std::vector<int>{Cell(4, 1, kBoard), Cell(8, 7, kBoard)}));
    EXPECT_EQ(out.mt, (std::vector<MoveTypeData>{{Cell(3, 1, kBoard), 1}}));
    EXPECT_EQ(out.l, (std::vector<LockBlockData>{{Cell(3, 1, kBoard), {Cell(4, 1, kBoard)}, 1}}));
    EXPECT_EQ(out.mm, 3);
    EXPECT_TRUE(conversion.misfits.empty());
}

TEST(LevelGridConversion, ShuffleCellsOffTheNewGridAreMisfits) {
    const int inside = Cell(3, 3, kBoard), outside = Cell(18, 3, kBoard);
    PuzzleLevel level;
    level.d = kBoard;
    level.r = {inside, inside + 1};
    level.rs = {outside, -1};  // a removed tile stays removed
    level.mt = {{outside, 2}};
    level.l = {{outside, {inside}, 0}, {inside, {outside, inside + 1}, 0}};
    LevelGridConversion conversion = ConvertLevelGrid(level, kSmall);
    const int newInside = Cell(3, 3, kSmall);
    // Tile 0 leaves r although its own cell fits, because its start cell 75 is lost. Tile 1 stays,
    // as -1 is a mark and not a cell to convert.
    EXPECT_EQ(conversion.level.r, std::vector<int>{newInside + 1});
    EXPECT_EQ(conversion.level.rs, std::vector<int>{-1});
    EXPECT_EQ(conversion.level.l, (std::vector<LockBlockData>{{newInside, {newInside + 1}, 0}}));
    // The indexes in these messages count in the old lists: l[1] is named so although it ends up
    // as entry 0.
    EXPECT_EQ(conversion.misfits.size(), 4u);
    for (const char* line :
         {"dropped \"rs\" start cell of tile 0: cell 75", "dropped \"mt\" move type of cell 75",
          "dropped \"l[0]\" lock: its locking tile cell 75", "dropped \"l[1].s\" cell 75"})
        EXPECT_TRUE(Mentions(conversion.misfits, line)) << line;
}

TEST(LevelGridConversion, PropsAloneMayBeDropped) {
    PuzzleLevel level;
    level.d = kBoard;
    level.h = {Cell(3, 3, kBoard), Cell(18, 3, kBoard)};
    LevelGridConversion conversion = ConvertLevelGrid(level, kSmall);
    EXPECT_EQ(conversion.level.h, std::vector<int>{Cell(3, 3, kSmall)});
    // An empty misfits list tells the caller that the puzzle itself came over whole.
    EXPECT_TRUE(conversion.misfits.empty());
    EXPECT_EQ(conversion.dropped.size(), 1u);
}

TEST(LevelGridConversion, SameGridDropsOnlyBorderCells) {
    PuzzleLevel level;
    level.d = kBoard;
    // Ids 20 and 264 are the first and last inner cells, at column 1, row 1 and column 17, row 13.
    // Their neighbours here are the corner 0 and 265 in border column 18, so the ring is removed
    // even when the width does not change.
    level.r = {0, 20, 264, 265};
    LevelGridConversion conversion = ConvertLevelGrid(level, kBoard);
    EXPECT_EQ(conversion.level.r, (std::vector<int>{20, 264}));
    EXPECT_EQ(conversion.misfits.size(), 2u);
}
