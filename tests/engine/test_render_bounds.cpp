/*
 * Checks the boxes that enclose what an object draws, first as plain Bounds arithmetic and then
 * over a small scene. The fixture builds one root object, and each test hangs renderers on it or
 * its children and asks RenderBounds for a world-space box. An empty result means nothing there is
 * drawn. Bounds are constructed from centre and size, while most expectations are easier to follow
 * as min and max corners.
 */
#include <gtest/gtest.h>

#include "engine/assets/primitives.h"
#include "engine/headless_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_bounds.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The null material is deliberate input: a box without a material still counts towards the bounds.
MeshRenderer& AddBox(GameObject& o, Vec3 size) {
    return o.AddComponent<MeshRenderer>(BoxMesh(size), nullptr);
}

class RenderBoundsTest : public ::testing::Test {
protected:
    HeadlessWorld world;
    GameObject* root = nullptr;
    void SetUp() override {
        world.Build([&](Scene& s) { root = &s.CreateObject("Board"); });
    }
};

}  // namespace

TEST(Bounds, EncapsulateGrowsToHoldPointsAndBoxes) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vec3(3, 0, 0));
    ExpectVec(b.min(), {-1, -1, -1});
    ExpectVec(b.max(), {3, 1, 1});
    // This box reaches from y -6 to -4 and only 0.5 to each side in x and z, so only the lower y
    // limit moves.
    b.Encapsulate(Bounds({0, -5, 0}, {1, 2, 1}));
    ExpectVec(b.min(), {-1, -6, -1});
    b.Encapsulate(Vec3(0, 0, 0));  // already inside: unchanged
    ExpectVec(b.max(), {3, 1, 1});
}

TEST(Bounds, TransformedBoxHoldsTheRotatedCorners) {
    Bounds local({1, 0, 0}, {4, 2, 2});
    // The centre (1, 0, 0) turns to (0, 0, -1) before the translation adds 10 to x. The length of
    // 4 along x ends up along z, which swaps the x and z sizes.
    Bounds world = local.Transformed(Mat4::TRS({10, 0, 0}, Quat::Euler(0, 90, 0), {1, 1, 1}));
    ExpectVec(world.center, {10, 0, -1});  // +x turns toward -z
    ExpectVec(world.size, {2, 2, 4});
}

TEST_F(RenderBoundsTest, UnionOfTheObjectAndItsChildrenInWorldSpace) {
    root->transform().localPosition = {100, 0, 0};
    AddBox(*root, {2, 2, 2});
    GameObject& child = root->CreateChild("Tree");
    child.transform().localPosition = {10, 0, 0};
    child.transform().localScale = {2, 2, 2};
    AddBox(child, {1, 4, 1});

    // The child sits at x 110 and its scale doubles the box to 2 x 8 x 2, so it covers x 109 to
    // 111 and y -4 to 4. The root covers x 99 to 101, giving a union from 99 to 111.
    auto all = RenderBounds(*root, true);
    ASSERT_TRUE(all);
    ExpectVec(all->min(), {99, -4, -1});
    ExpectVec(all->max(), {111, 4, 1});

    auto own = RenderBounds(*root, false);
    ASSERT_TRUE(own);
    ExpectVec(own->size, {2, 2, 2});
}

TEST_F(RenderBoundsTest, LeavesOutWhatIsNotDrawn) {
    AddBox(*root, {2, 2, 2});
    GameObject& inactive = root->CreateChild("Inactive");
    // Each child that must be left out stands 50 units away, so counting it by mistake would
    // stretch the box far beyond the root's size of 2.
    inactive.transform().localPosition = {50, 0, 0};
    AddBox(inactive, {1, 1, 1});
    inactive.SetActive(false);
    GameObject& hidden = root->CreateChild("Hidden");
    hidden.transform().localPosition = {-50, 0, 0};
    AddBox(hidden, {1, 1, 1}).visible = false;
    GameObject& disabled = root->CreateChild("Disabled");
    disabled.transform().localPosition = {0, 50, 0};
    AddBox(disabled, {1, 1, 1}).SetEnabled(false);
    GameObject& empty = root->CreateChild("No mesh");
    empty.transform().localPosition = {0, 0, 50};
    empty.AddComponent<MeshRenderer>();

    auto b = RenderBounds(*root);
    ASSERT_TRUE(b);
    ExpectVec(b->size, {2, 2, 2});
    // Asking for the undrawn object directly gives no box either, rather than a box of size zero.
    EXPECT_FALSE(RenderBounds(inactive));
    EXPECT_FALSE(RenderBounds(hidden));
    root->SetActive(false);
    EXPECT_FALSE(RenderBounds(*root));
}

TEST_F(RenderBoundsTest, SpritesCountWithTheirQuadAndLinesWithTheirWidth) {
    GameObject& marker = root->CreateChild("Marker");
    marker.transform().localPosition = {12, 0, 24};
    marker.transform().localRotation = Quat::Euler(0, 90, 0);
    auto& flat = marker.AddComponent<SpriteRenderer>();
    flat.size = {4, 2};  // x, then z; turned a quarter, it lies 2 along x and 4 along z
    auto b = RenderBounds(marker);
    ASSERT_TRUE(b);
    ExpectVec(b->center, {12, 0, 24});
    ExpectVec(b->size, {2, 0, 4});

    flat.facing = SpriteFacing::Billboard;
    flat.size = {3, 4};  // may face any way: a cube around the half diagonal
    // The half diagonal of a 3 x 4 sprite is sqrt(1.5² + 2²) = 2.5, so the cube has a side of 5.
    ExpectVec(RenderBounds(marker)->size, {5, 5, 5});

    GameObject& path = root->CreateChild("Path");
    auto& line = path.AddComponent<LineRenderer>();
    line.width = 1;
    line.SetPositions({{0, 0.5f, 0}});
    EXPECT_FALSE(RenderBounds(path)) << "a single point draws nothing";
    line.SetPositions({{0, 0.5f, 0}, {12, 0.5f, 0}, {12, 0.5f, 12}});
    // Half the width is added on every side of the points, y included: 0.5 ± 0.5 gives 0 to 1, and
    // x runs from 0 - 0.5 to 12 + 0.5.
    auto lb = RenderBounds(path);
    ASSERT_TRUE(lb);
    ExpectVec(lb->min(), {-0.5f, 0, -0.5f});
    ExpectVec(lb->max(), {12.5f, 1, 12.5f});
}

TEST_F(RenderBoundsTest, LocalLinesFollowTheirObject) {
    root->transform().localPosition = {5, 0, 0};
    auto& line = root->AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    // Width 0 leaves just the points, which lie at x 5 and 6 in the world, hence the centre at
    // 5.5.
    line.width = 0;
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});
    auto points = line.WorldPoints();
    ExpectVec(points[1], {6, 0, 0});
    ExpectVec(RenderBounds(*root)->center, {5.5f, 0, 0});
}
