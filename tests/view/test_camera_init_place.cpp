#include <gtest/gtest.h>

#include <cmath>

#include "board/puzzle_game_handler.h"
#include "engine/assets/primitives.h"
#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/render/mesh_renderer.h"
#include "view/camera_init_place.h"

using namespace engine;

namespace {

constexpr float kHalfFovTan = 0.57735027f;  // tan(30 degrees), of the default field of view

struct PlaceWorld {
    HeadlessWorld world;
    Camera* camera = nullptr;
    GameObject* board = nullptr;
    GameObject* props = nullptr;
    CameraInitPlace* place = nullptr;
    PuzzleGameHandler* handler = nullptr;

    // A board of `size` centred at (10, 1, 20), seen by a camera tilted `tilt` degrees down.
    PlaceWorld(Vec3 size, float tilt, float aspect, float multiplier = 1) {
        world.Build([&](Scene& s) {
            handler = &s.CreateObject("Round").AddComponent<PuzzleGameHandler>();
            GameObject& eye = s.CreateObject("Main Camera");
            eye.tag = Camera::kMainCameraTag;
            eye.transform().SetRotation(Quat::Euler(tilt, 0, 0));
            camera = &eye.AddComponent<Camera>();
            camera->SetAspect(aspect);
            board = &s.CreateObject("Level");
            board->CreateChild("Tiles").AddComponent<MeshRenderer>(
                BoxMesh(size), std::make_shared<Material>("Tile"));
            board->transform().localPosition = {10, 1, 20};
            props = &s.CreateObject("Props");
            place = &s.CreateObject("Placement").AddComponent<CameraInitPlace>();
            place->sceneRoot = board;
            place->propRoot = props;
            place->distanceMultiplier = multiplier;
        });
        world.Step();
    }

    float Distance(Vec3 centre) const {
        return Vec3::Distance(camera->transform().position(), centre);
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace

TEST(CameraInitPlace, TheBoardFillsTheViewByItsDepthOrItsWidth) {
    struct Case {
        Vec3 size;
        float tilt;
        float aspect;
        float multiplier;
        float distance;
        const char* what;
    };
    const float tilted = std::sin(60 * kDegToRad);
    for (const Case& c : {
             Case{{24, 2, 12}, 90, 1.5f, 1, 12 / 1.5f / kHalfFovTan, "twice as wide: by width"},
             Case{{24, 2, 12}, 90, 2.5f, 1, 6 / kHalfFovTan, "a wide screen: by depth"},
             Case{{24, 2, 12}, 90, 2.5f, 2, 12 / kHalfFovTan, "twice as far"},
             Case{{24, 2, 12}, 60, 2.5f, 1, 6 / kHalfFovTan / tilted, "seen at an angle"},
         }) {
        PlaceWorld w(c.size, c.tilt, c.aspect, c.multiplier);
        const Vec3 centre{10, 0, 20};  // the board's, at height 0
        ExpectNear(w.place->sceneBounds.center, centre, c.what);
        EXPECT_NEAR(w.Distance(centre), c.distance, 1e-3f) << c.what;
        const Vec3 view = w.camera->transform().forward();
        ExpectNear(w.camera->transform().position() + view * c.distance, centre, c.what);
        ExpectNear(view, Quat::Euler(c.tilt, 0, 0) * Vec3::Forward(), "the rotation stays");
    }
}

TEST(CameraInitPlace, PropsUnderThePropRootWidenTheBox) {
    PlaceWorld w({24, 2, 12}, 90, 2.5f);
    EXPECT_NEAR(w.place->sceneBounds.size.x, 24, 1e-3f);
    GameObject& tree = w.props->CreateChild("Tree");
    tree.transform().localPosition = {50, 0, 20};
    tree.AddComponent<MeshRenderer>(BoxMesh({4, 8, 4}), std::make_shared<Material>("Tree"));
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
    w.handler->GameBeforeStart();
    EXPECT_EQ(told, 1);
    ExpectNear(w.place->sceneBounds.center, {100, 0, 20}, "the board's new place");
    EXPECT_NEAR(w.Distance({100, 0, 20}), 6 / kHalfFovTan, 1e-3f);
}

TEST(CameraInitPlace, ACameraLookingAlongTheBoardStaysWhereItIs) {
    PlaceWorld w({24, 2, 12}, 0, 1.5f);
    const Vec3 at = w.camera->transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    ExpectNear(at, {0, 0, 0}, "not moved");
}
