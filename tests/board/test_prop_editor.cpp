/*
 * Paints, saves and reloads props through the editor layer, and casts a ray down onto a cell to
 * learn whether a prop blocks it. In the first test the list h carries the props from one world to
 * a second, fresh one. Props added at random block their cell too but stay out of h.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/prop_tile.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/board/editor_world.h"

using testworld::EditorWorld;

namespace {

// What a movable tile's prop test sees: the first collider under the cell centre.
bool PropBlocks(EditorWorld& w, std::int32_t id) {
    engine::RaycastHit hit;
    auto& physics = engine::Physics(w.world.engine);
    // The ray starts 30 above the cell centre and is 60 long, so it also reaches 30 below it.
    if (!physics.Raycast(EditorWorld::Centre(id) + engine::Vec3(0, 30, 0), engine::Vec3::Down(), 60,
                         engine::LayerMask::Everything(), hit))
        return false;
    // The collider that was hit may sit on a child of the prop, so PropTile is looked for up
    // through the parents.
    return hit.gameObject->GetComponentInParent<PropTile>() != nullptr;
}

}  // namespace

TEST(PropEditor, PaintedPropsSaveAndLoadOnTheirCells) {
    EditorWorld w;
    w.Activate(*w.props);
    w.Drag({40, 41, 60});
    w.Press(41, engine::PointerButton::Secondary);

    PuzzleLevel level;
    w.props->SaveLevel(level);
    EXPECT_EQ(level.h, (std::vector<std::int32_t>{40, 60}));

    EditorWorld again;
    // Cell ids mean nothing without the grid width: 40 is column 2, row 2 on a grid 19 wide, but
    // column 1, row 3 on one 13 wide.
    level.d = GridGeometry::BorderedGridSize();
    again.props->LoadLevel(level);
    again.world.Step();
    EXPECT_EQ(again.props->usedTiles(), (std::vector<std::int32_t>{40, 60}));
    for (std::int32_t id : {40, 60}) {
        engine::GameObject* prop = again.props->GameGrid().at(id).Get();
        ASSERT_NE(prop, nullptr);
        EXPECT_NE(prop->GetComponent<PropTile>(), nullptr);
        EXPECT_FALSE(prop->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(PropBlocks(again, id)) << id;
        // Off the centre by at most a quarter cell, turned by a quarter turn.
        engine::Vec3 off = prop->transform().position() - EditorWorld::Centre(id);
        EXPECT_LE(off.x * off.x + off.z * off.z, 3.0f * 3.0f + 1e-3f);
        float turn = prop->transform().eulerAngles().y;
        // The added 0.5 absorbs rounding just below a quarter turn: 89.999 becomes 90.499 and
        // leaves 0.499, whereas 89.999 alone would leave a remainder far from 0.
        EXPECT_NEAR(std::fmod(turn + 0.5f, 90.0f), 0.5f, 0.01f) << turn;
    }
    EXPECT_FALSE(PropBlocks(again, 41));
}

TEST(PropEditor, RandomPropsAreNotSaved) {
    EditorWorld w;
    w.props->AddRandomProp(40);
    PuzzleLevel level;
    w.props->SaveLevel(level);
    EXPECT_TRUE(level.h.empty());
    EXPECT_TRUE(PropBlocks(w, 40));
}
