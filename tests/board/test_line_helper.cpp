/*
 * Drives the line layer with simulated presses and drags, then checks the points it keeps for each
 * line and the LineRenderer objects in the scene. A line can be looked up through a cell it
 * passes, not just its first one. Renderers are counted through Drawn(), which runs a frame first.
 */
#include <gtest/gtest.h>

#include "tests/board/editor_world.h"

using engine::PointerButton;
using engine::Vec3;
using testworld::EditorWorld;

namespace {

std::vector<Vec3> Centres(std::initializer_list<std::int32_t> ids) {
    std::vector<Vec3> points;
    for (std::int32_t id : ids) points.push_back(EditorWorld::Centre(id));
    return points;
}

class LineHelper : public testing::Test {
protected:
    LineHelper() { w.Activate(*w.lines); }

    std::vector<engine::LineRenderer*> Drawn() {
        w.world.Step();  // lets destroyed lines go
        return w.world.engine.FindObjectsOfType<engine::LineRenderer>();
    }

    EditorWorld w;
};

}  // namespace

TEST_F(LineHelper, ClearingACellCutsTheLineThere) {
    w.Drag({40, 41, 42});
    EXPECT_EQ(w.lines->LinePoints(42), Centres({40, 41, 42}));

    w.Press(41, PointerButton::Secondary);
    // Clearing 41 takes 42 with it: only the part before the cleared cell survives, here the
    // single point 40.
    EXPECT_EQ(w.lines->LinePoints(40), Centres({40}));
    EXPECT_TRUE(w.lines->LinePoints(41).empty());
    EXPECT_TRUE(w.lines->LinePoints(42).empty());

    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    // The line is drawn half a unit above the cell centres, while LinePoints returns the centres
    // themselves.
    EXPECT_EQ(drawn[0]->points, (std::vector<Vec3>{EditorWorld::Centre(40) + Vec3(0, 0.5f, 0)}));
}

TEST_F(LineHelper, OnlyTheLastPointOfALineIsExtended) {
    w.Drag({40, 41});
    w.Press(42);  // beside the last point
    EXPECT_EQ(w.lines->LinePoints(40), Centres({40, 41, 42}));

    w.Press(39);  // beside the first point: a line of its own
    EXPECT_EQ(w.lines->LinePoints(39), Centres({39}));
    EXPECT_EQ(w.lines->LinePoints(40), Centres({40, 41, 42}));
    EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(LineHelper, ALineWithoutPointsGoesAndLoadingClearsAll) {
    w.Press(40);
    // Cell 100 is column 5, row 5, not beside 40 at column 2, row 2, so it begins a second line.
    w.Press(100);
    w.Press(40, PointerButton::Secondary);
    EXPECT_EQ(w.lines->lineCount(), 1u);
    EXPECT_EQ(Drawn().size(), 1u);

    PuzzleLevel level;
    w.lines->SaveLevel(level);
    // Saving leaves the level equal to a default one, so loading it back has no lines to restore.
    EXPECT_EQ(level, PuzzleLevel{});
    w.lines->LoadLevel(level);
    EXPECT_EQ(w.lines->lineCount(), 0u);
    EXPECT_TRUE(Drawn().empty());
}
