/*
 * Drives the headless editor with pointer presses and drags, then reads back which road tile
 * stands on a cell and how it is turned. A press goes through the collider plane of the active
 * layer into that layer's grid, and a placed or removed tile normally makes its road neighbours
 * choose their shape again. Ids belong to the 19 wide grid, so 40 is column 2, row 2, with 41
 * beside it on x and 59 above.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/board/editor_world.h"

using engine::PointerButton;
using testworld::EditorWorld;

namespace {

// Null for an empty cell. Use the pointer for comparison only: a reshaped tile is a new object.
engine::GameObject* TileAt(const EditorWorld& w, std::int32_t id) {
    auto it = w.roads->GameGrid().find(id);
    return it == w.roads->GameGrid().end() ? nullptr : it->second.Get();
}

}  // namespace

TEST(EditorPainting, ALoneCellIsStraightAndItsNeighbourMakesTwoDeadEnds) {
    EditorWorld w;
    w.Press(40);
    EXPECT_EQ(w.ShapeAt(40), "I");
    EXPECT_EQ(w.TurnAt(40), 0);

    w.Press(41);
    // Only 41 was pressed, but 40 is reshaped too: the two open toward each other, 180 degrees
    // apart.
    EXPECT_EQ(w.ShapeAt(40), "End");
    EXPECT_EQ(w.TurnAt(40), 270);
    EXPECT_EQ(w.ShapeAt(41), "End");
    EXPECT_EQ(w.TurnAt(41), 90);
}

TEST(EditorPainting, RemovingTheMiddleOfALineLeavesTwoLoneTiles) {
    EditorWorld w;
    w.Drag({40, 41, 42});
    EXPECT_EQ(w.ShapeAt(41), "I");
    EXPECT_EQ(w.TurnAt(41), 90);

    w.Press(41, PointerButton::Secondary);
    EXPECT_EQ(w.ShapeAt(41), "");
    for (std::int32_t id : {40, 42}) {
        EXPECT_EQ(w.ShapeAt(id), "I") << id;
        EXPECT_EQ(w.TurnAt(id), 0) << id;
    }
    EXPECT_EQ(w.roads->usedTiles(), (std::vector<std::int32_t>{40, 42}));
}

TEST(EditorPainting, ForceClearRemovesWithThePrimaryButton) {
    EditorWorld w;
    w.Press(40);
    w.roads->forceClearTile(true);
    w.Press(40);
    EXPECT_TRUE(w.roads->usedTiles().empty());
}

TEST(EditorPainting, SecondaryPressOnAnEmptyCellStillReshapesItsRoadNeighbours) {
    EditorWorld w;
    w.Drag({40, 41});
    engine::GameObject* before = TileAt(w, 40);
    w.Press(59, PointerButton::Secondary);  // above 40, empty
    EXPECT_EQ(w.roads->usedTiles(), (std::vector<std::int32_t>{40, 41}));
    EXPECT_NE(TileAt(w, 40), before);  // placed anew
    EXPECT_EQ(w.ShapeAt(40), "End");
}

TEST(EditorPainting, ADragAddsACellOnEveryEntryAndOnceWhileItStays) {
    EditorWorld w;
    w.input.PressAt(EditorWorld::Centre(40));
    w.input.MoveTo(EditorWorld::Centre(41));
    engine::GameObject* entered = TileAt(w, 41);
    // Moves inside the same cell add nothing more.
    w.input.MoveTo(EditorWorld::Centre(41) + engine::Vec3(2, 0, 2));
    // Cells reach 6 units to each side of their centre, so both offsets stay inside 41.
    w.input.MoveTo(EditorWorld::Centre(41) + engine::Vec3(-2, 0, 1));
    EXPECT_EQ(TileAt(w, 41), entered);
    // Back into 40 adds it again, which places it anew.
    engine::GameObject* first = TileAt(w, 40);
    w.input.MoveTo(EditorWorld::Centre(40));
    EXPECT_NE(TileAt(w, 40), first);
    w.input.Release();
    EXPECT_EQ(w.roads->usedTiles(), (std::vector<std::int32_t>{40, 41}));
}

TEST(EditorPainting, TightPaintingLeavesTheNeighboursAlone) {
    EditorWorld w;
    w.Drag({40, 42});  // two lone tiles, the pointer jumping over 41
    w.roads->forceTightTile(true);
    // Tight painting fits the new tile to 40 and 42 but leaves them as lone tiles.
    w.Press(41);
    w.roads->forceTightTile(false);
    EXPECT_EQ(w.ShapeAt(41), "I");
    EXPECT_EQ(w.TurnAt(41), 90);
    EXPECT_EQ(w.ShapeAt(40), "I");
    EXPECT_EQ(w.TurnAt(40), 0);
    EXPECT_EQ(w.roads->TightTiles(), (std::set<std::int32_t>{41}));
}

TEST(EditorPainting, NoInputOffTheBoardOutOfEditModeOrWhileDisabled) {
    EditorWorld w;
    w.Press(0);  // the border ring
    w.roads->editMode = false;
    w.Press(40);
    w.roads->editMode = true;
    w.Activate(*w.props);
    w.input.PressAt(EditorWorld::Centre(41));
    w.input.Release();
    // Checked once for all three attempts; the last press went to the props instead.
    EXPECT_TRUE(w.roads->usedTiles().empty());
    EXPECT_EQ(w.props->usedTiles(), (std::vector<std::int32_t>{41}));
}

TEST(EditorPainting, EditModeFitsThePlanesToTheBoard) {
    EditorWorld w;
    const engine::Transform& plane = w.roads->colliderPlane->transform();
    // The middle of the 19 x 15 board of 12 unit cells: 19 * 12 / 2 = 114 and 15 * 12 / 2 = 90.
    EXPECT_EQ(plane.position(), engine::Vec3(114, 0.06f, 90));
    // Covers the 17 x 13 cells inside the border: 17 * 12 / 10 = 20.4 and 13 * 12 / 10 = 15.6.
    EXPECT_EQ(plane.localScale, engine::Vec3(20.4f, 1.2f, 15.6f));
    EXPECT_TRUE(w.roads->gridPlane->activeSelf());
    auto* grid = w.roads->gridPlane->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(grid->material().textureScale, engine::Vec2(17, 13));
}
