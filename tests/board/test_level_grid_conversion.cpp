#include <gtest/gtest.h>

#include <string>

#include "board/level_grid_conversion.h"

namespace {

constexpr GridDimensions kSmall{13, 13};
constexpr GridDimensions kBoard{19, 15};

// Column and row to an id of the given grid.
int Cell(int col, int row, GridDimensions grid) {
    return col + row * grid.x;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LevelGridConversion, SmallerDocumentKeepsEveryCellByColumnAndRow) {
    PuzzleLevel level;  // saved on 13 x 13
    level.r = {16, 25, Cell(5, 11, kSmall)};
    level.rt = {25};
    level.h = {Cell(2, 2, kSmall)};
    level.s = {{{16}, {25}, 1, {Cell(5, 11, kSmall)}}};
    level.u = {Cell(3, 3, kSmall)};
    level.p = {16, 25};
    level.m = {25, 16};
    level.t = {MirrorMovement::XZ};

    LevelGridConversion conversion = ConvertLevelGrid(level, kBoard);
    const PuzzleLevel& out = conversion.level;
    EXPECT_TRUE(conversion.dropped.empty());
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

TEST(LevelGridConversion, CellsOutsideTheNewGridAreDroppedWithTheirDependants) {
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
    EXPECT_EQ(out.rs, (std::vector<int>{inside, inside + 2}));  // aligned, ids as stored
    EXPECT_TRUE(out.rn.empty());
    ASSERT_EQ(out.s.size(), 1u);
    EXPECT_EQ(out.s[0], (StartBlockData{{newInside}, {newInside + 1}, 0, {newInside}}));
    EXPECT_EQ(out.p, (std::vector<int>{newInside, newInside + 1}));
    EXPECT_EQ(out.m, (std::vector<int>{newInside + 1, newInside}));
    EXPECT_EQ(out.t, std::vector<MirrorMovement>{MirrorMovement::Z});

    EXPECT_EQ(conversion.dropped.size(), 7u);
    EXPECT_TRUE(Mentions(conversion.dropped, "dropped \"r\" cell 75 (column 18, row 3)"));
    EXPECT_TRUE(Mentions(conversion.dropped, "dropped \"s[1]\" path: its start cell 75"));
    EXPECT_TRUE(Mentions(conversion.dropped, "dropped \"s[0].f\" cell 52"));
    EXPECT_TRUE(Mentions(conversion.dropped, "dropped \"p\" pair 60, 75"));
    EXPECT_TRUE(Mentions(conversion.notes, "keep their cell ids of the 19x15 grid"));
}

TEST(LevelGridConversion, ShuffleDataStaysAsStored) {
    PuzzleLevel level;
    level.r = {16};
    level.rs = {17, 99};  // longer than r: the extra entry stays too
    level.mt = {{16, 1}};
    level.l = {{16, {17}, 1}};
    level.mm = 3;
    PuzzleLevel out = ConvertLevelGrid(level, kBoard).level;
    EXPECT_EQ(out.rs, (std::vector<int>{17, 99}));
    EXPECT_EQ(out.mt, level.mt);
    EXPECT_EQ(out.l, level.l);
    EXPECT_EQ(out.mm, 3);
}

TEST(LevelGridConversion, SameGridDropsOnlyBorderCells) {
    PuzzleLevel level;
    level.d = kBoard;
    level.r = {0, 20, 264, 265};
    LevelGridConversion conversion = ConvertLevelGrid(level, kBoard);
    EXPECT_EQ(conversion.level.r, (std::vector<int>{20, 264}));
    EXPECT_EQ(conversion.dropped.size(), 2u);
    EXPECT_TRUE(conversion.notes.empty());
}
