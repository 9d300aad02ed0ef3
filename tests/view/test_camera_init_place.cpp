/*
 * Checks where CameraInitPlace puts the camera by projecting the box it framed back into the
 * viewport and comparing the result with the view area and fill. PlaceWorld builds a scene with a
 * board, a prop root without children and a tilted camera, then steps it once so that the first
 * placement is already made. The tests change an input, trigger a new placement by a direct call,
 * a step or the round's event, and measure again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/puzzle_game_handler.h"
#include "engine/assets/primitives.h"
#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect.h"
#include "view/camera_init_place.h"

using namespace engine;

namespace {

struct PlaceWorld {
    HeadlessWorld world;
    Camera* camera = nullptr;
    GameObject* board = nullptr;
    GameObject* props = nullptr;
    CameraInitPlace* place = nullptr;
    PuzzleGameHandler* handler = nullptr;

    // A board of `size` centred at (10, 1, 20), seen by a camera tilted `tilt` degrees down.
    PlaceWorld(Vec3 size, float tilt, float aspect) {
        world.Build([&](Scene& s) {
            handler = &s.CreateObject("Round").AddComponent<PuzzleGameHandler>();
            GameObject& eye = s.CreateObject("Main Camera");
            // The placement's `cam` stays unset, so its Start looks for the main camera, which
            // this tag marks.
            eye.tag = Camera::kMainCameraTag;
            eye.transform().SetRotation(Quat::Euler(tilt, 0, 0));
            camera = &eye.AddComponent<Camera>();
            camera->SetAspect(aspect);
            board = &s.CreateObject("Level");
            board->CreateChild("Tiles").AddComponent<MeshRenderer>(
                BoxMesh(size), std::make_shared<Material>("Tile"));
            // With a box 2 high the board spans heights 0 to 2, yet the tests expect a centre at
            // height 0, because the placement flattens it.
            board->transform().localPosition = {10, 1, 20};
            props = &s.CreateObject("Props");
            place = &s.CreateObject("Placement").AddComponent<CameraInitPlace>();
            place->sceneRoot = board;
            place->propRoot = props;
        });
        // Runs the placement's Start, which subscribes to the round and fits the camera; tests
        // that read sceneBounds or the camera's position straight away depend on it.
        world.Step();
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace

// The viewport box around the eight corners of a box.
Rect SeenBox(const Camera& camera, const Bounds& box) {
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    // Each bit of i picks the low or high end of one axis: i = 5 takes the highest x, the lowest y
    // and the highest z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? box.max().x : box.min().x, (i & 2) ? box.max().y : box.min().y,
                          (i & 4) ? box.max().z : box.min().z};
        const Vec3 seen = camera.WorldToViewportPoint(corner);
        // A point behind the camera has no meaningful place in the viewport, so the box would say
        // nothing.
        EXPECT_GT(seen.z, 0) << "behind the camera";
        low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
        high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
    }
    return Rect::MinMax(low, high);
}

TEST(CameraInitPlace, TheBoardFillsItsPartOfTheViewAlongItsLimitingSide) {
    struct Case {
        Vec3 size;
        float tilt;
        float aspect;
        Rect area;
        bool byWidth;  // else by height
        const char* what;
    };
    const Rect whole{0, 0, 1, 1}, middle{0.1f, 0, 0.8f, 0.94f};
    // Seen from straight above, a 24 by 12 board is twice as wide as deep. At aspect 1.5 its width
    // runs out first, at 2.5 its depth does; that is what `byWidth` records.
    for (const Case& c : {
             Case{{24, 2, 12}, 90, 1.5f, whole, true, "twice as wide as deep: by width"},
             Case{{24, 2, 12}, 90, 2.5f, whole, false, "a wide screen: by depth"},
             Case{{24, 2, 12}, 58, 1.78f, middle, true, "seen at an angle, between side columns"},
             Case{{228, 2, 24}, 58, 1.78f, middle, true, "a long strip"},
             Case{{228, 2, 24}, 58, 0.6f, {0, 0.05f, 1, 0.9f}, true, "a long strip, portrait"},
             Case{{24, 2, 156}, 58, 1.33f, whole, false, "a deep column"},
             Case{{24, 2, 12}, 0, 1.5f, whole, true, "seen from the side"},
         }) {
        PlaceWorld w(c.size, c.tilt, c.aspect);
        // The constructor already fitted the board to the whole view, so the new area needs the
        // explicit call below.
        w.place->viewArea = c.area;
        w.place->PlaceCameraToCoverScene();
        ExpectNear(w.place->sceneBounds.center, {10, 0, 20}, c.what);
        ExpectNear(w.camera->transform().forward(), Quat::Euler(c.tilt, 0, 0) * Vec3::Forward(),
                   "the rotation stays");

        const Rect seen = SeenBox(*w.camera, w.place->sceneBounds);
        const float fill = w.place->fill;
        constexpr float kClose = 1e-3f;
        EXPECT_GE(seen.x, c.area.x - kClose) << c.what;
        EXPECT_GE(seen.y, c.area.y - kClose) << c.what;
        EXPECT_LE(seen.max().x, c.area.max().x + kClose) << c.what;
        EXPECT_LE(seen.max().y, c.area.max().y + kClose) << c.what;
        // The limiting side must match exactly, while the other may only be shorter and is
        // centred. For the middle area, 0.8 wide, a fill of 0.92 gives a seen width of 0.736.
        if (c.byWidth) {
            EXPECT_NEAR(seen.width, c.area.width * fill, kClose) << c.what;
            EXPECT_LE(seen.height, c.area.height * fill + kClose) << c.what;
            EXPECT_NEAR(seen.center().y, c.area.center().y, kClose) << c.what << ": centred";
        } else {
            EXPECT_NEAR(seen.height, c.area.height * fill, kClose) << c.what;
            EXPECT_LE(seen.width, c.area.width * fill + kClose) << c.what;
            EXPECT_NEAR(seen.center().x, c.area.center().x, kClose) << c.what << ": centred";
        }
    }
}

TEST(CameraInitPlace, ANewScreenShapeOrFreeAreaPlacesTheCameraAgain) {
    PlaceWorld w({24, 2, 12}, 58, 1.78f);
    const Vec3 before = w.camera->transform().position();
    w.camera->SetAspect(1.0f);
    // No placement call is needed: LateUpdate compares the aspect and area with those of the last
    // fit and fits again when either differs.
    w.world.Step();
    EXPECT_GT(Vec3::Distance(w.camera->transform().position(), before), 1) << "a new shape";
    EXPECT_NEAR(SeenBox(*w.camera, w.place->sceneBounds).width, w.place->fill, 1e-3f);

    // The right half of the view. Its width limits the board, which at a fill of 0.92 starts near
    // 0.52, just inside the edge tested.
    w.place->viewArea = {0.5f, 0, 0.5f, 1};
    w.world.Step();
    EXPECT_GE(SeenBox(*w.camera, w.place->sceneBounds).x, 0.5f - 1e-3f) << "a new area";
}

TEST(CameraInitPlace, PropsUnderThePropRootWidenTheBox) {
    PlaceWorld w({24, 2, 12}, 90, 2.5f);
    EXPECT_NEAR(w.place->sceneBounds.size.x, 24, 1e-3f);
    GameObject& tree = w.props->CreateChild("Tree");
    tree.transform().localPosition = {50, 0, 20};
    tree.AddComponent<MeshRenderer>(BoxMesh({4, 8, 4}), std::make_shared<Material>("Tree"));
    // LateUpdate watches only the aspect and the area, so a new prop counts only after a call like
    // this. The board spans x from -2 to 22 and the tree from 48 to 52, so together they reach
    // from -2 to 52.
    w.place->PlaceCameraToCoverScene();
    EXPECT_NEAR(w.place->sceneBounds.min().x, -2, 1e-3f);
    EXPECT_NEAR(w.place->sceneBounds.max().x, 52, 1e-3f);
}

TEST(CameraInitPlace, PlacesAgainBeforeTheRoundStartsAndTellsSo) {
    PlaceWorld w({24, 2, 12}, 90, 2.5f);
    int told = 0;
    w.place->onCameraInitialized.Add([&] { ++told; });
    EXPECT_EQ(told, 0) << "the first placement is silent";
    w.board->transform().localPosition = {100, 1, 20};
    // The round's event runs PlaceCameraBeforeStart, which measures the moved board, places the
    // camera and then raises onCameraInitialized, so the results can be checked without a step.
    w.handler->GameBeforeStart();
    EXPECT_EQ(told, 1);
    ExpectNear(w.place->sceneBounds.center, {100, 0, 20}, "the board's new place");
    // Looking straight down with the whole view free, the box lies evenly around the view axis, so
    // its centre projects to the middle. Under a tilt, nearer corners look larger and the centre
    // would shift.
    const Vec3 seen = w.camera->WorldToViewportPoint({100, 0, 20});
    EXPECT_NEAR(seen.x, 0.5f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.5f, 1e-3f);
}
