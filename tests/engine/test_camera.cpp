/*
 * Tests how the camera maps between world, viewport and screen, how the main camera is chosen, and
 * where rays meet a plane. Most projection checks compare two routes to the same result, such as a
 * point sent to the screen and back along a ray, so few projected numbers are written out. The
 * cameras are real components in a headless world whose screen starts at 1280 by 720.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/headless_world.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    HeadlessWorld world;
    Scene* scene = nullptr;

    void SetUp() override {
        scene = &world.Build([](Scene&) {});
    }
    Camera& MakeCamera(const char* name, Vec3 position, Quat rotation, bool main = true) {
        GameObject& o = scene->CreateObject(name);
        // Camera::main looks for this tag, so passing false makes a camera it must pass over.
        if (main) o.tag = Camera::kMainCameraTag;
        o.transform().localPosition = position;
        o.transform().localRotation = rotation;
        return o.AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, WorldToScreenAndScreenToRayAreInverse) {
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // One pose without rotation, one tilted about a single axis, and one turned about all three,
    // so that a wrong order of rotations shows.
    const Pose poses[] = {
        {{0, 0, 0}, Quat::Identity()},
        {{114, 150, -40}, Quat::Euler(55, 0, 0)},
        {{-3, 20, 7}, Quat::Euler(30, 120, 10)},
    };
    const Vec3 offsets[] = {{0, 0, 50}, {10, -5, 80}, {-30, 12, 20}, {0.5f, 0.5f, 1}};
    for (const Pose& pose : poses) {
        Camera& camera = MakeCamera("cam", pose.position, pose.rotation);
        for (Vec3 offset : offsets) {
            // The offset is given in the camera's own axes, so its z is the depth that the screen
            // point must report. This world is a point and hides the fixture's world until the
            // inner loop ends.
            Vec3 world = pose.position + pose.rotation * offset;  // in front of the camera
            Vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, offset.z, 1e-3f);
            Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            // The distance is measured from the ray's origin, so the point is met again only if
            // the ray has the right direction.
            Vec3 back = ray.GetPoint(Vec3::Distance(ray.origin, world));
            // The tolerance grows with depth, because a small error in the ray's angle spreads
            // with distance: 0.002 at depth 1, but 0.16 at depth 80.
            ExpectNear(back, world, 2e-3f * offset.z, "through the screen point and back");
            // Rays begin on the near plane and not at the camera's position.
            EXPECT_NEAR(Vec3::Dot(ray.origin - pose.position, camera.transform().forward()),
                        camera.nearClipPlane, 1e-4f);
        }
        // Removes the camera, with a step to complete it, before the next pose gets its own.
        world.engine.Destroy(camera.gameObject());
        world.Step();
    }
}

TEST_F(CameraTest, TheScreenCentreLooksForwardAndTheMatrixMatchesTheViewport) {
    Camera& camera = MakeCamera("cam", {5, 40, -10}, Quat::Euler(60, 30, 0));
    // Half of 1280 by 720.
    Ray centre = camera.ScreenPointToRay({640, 360});
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f, "centre ray");

    Vec3 world{12, 3, 30};
    Vec3 viewport = camera.WorldToViewportPoint(world);
    Vec3 ndc = camera.ViewProjection().MultiplyPoint(world);
    // The matrix gives coordinates from -1 to 1, the viewport runs from 0 to 1; halving and adding
    // 0.5 turns one into the other.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-5f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);

    // +x of the camera is right on screen, +y is up.
    Vec3 right =
        camera.WorldToViewportPoint(camera.transform().position() +
                                    camera.transform().forward() * 10 + camera.transform().right());
    Vec3 up =
        camera.WorldToViewportPoint(camera.transform().position() +
                                    camera.transform().forward() * 10 + camera.transform().up());
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    EXPECT_GT(up.y, 0.5f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera& camera = MakeCamera("cam", {}, {});
    EXPECT_FLOAT_EQ(camera.aspect(), 1280.0f / 720.0f);
    // The camera already exists, so the new ratio of 1000 to 500 must be read from the screen and
    // not kept from creation.
    Screen::Of(world.engine).width = 1000;
    Screen::Of(world.engine).height = 500;
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    // Viewport (1, 1) is the corner at full width and height, so its ray must project back to
    // (1000, 500).
    Vec3 corner = camera.WorldToScreenPoint(camera.ViewportPointToRay({1, 1}).GetPoint(10));
    EXPECT_NEAR(corner.x, 1000, 1e-2f);
    EXPECT_NEAR(corner.y, 500, 1e-2f);
    camera.SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(world.engine), nullptr);
    MakeCamera("untagged", {}, {}, false);
    Camera& hidden = MakeCamera("hidden", {}, {});
    hidden.gameObject().SetActive(false);
    Camera& off = MakeCamera("off", {}, {});
    off.SetEnabled(false);
    // Three cameras exist, but one lacks the tag, one is on an inactive object and one is
    // disabled.
    EXPECT_EQ(Camera::main(world.engine), nullptr);
    Camera& main = MakeCamera("main", {}, {});
    EXPECT_EQ(Camera::main(world.engine), &main);
    // Created before the other usable camera, so it takes over as soon as it is active.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(world.engine), &hidden);
}

TEST(PlaneTest, RaysMeetThePlaneInFrontOnly) {
    // A level plane through y = 2, given by its normal and a point on it.
    Plane ground({0, 1, 0}, {0, 2, 0});
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({3, 10, 0}, {0, -1, 1}), enter));
    Ray down({3, 10, 0}, {0, -1, 1});
    EXPECT_NEAR(down.GetPoint(enter).y, 2.0f, 1e-5f);
    // From y = 10 the ray drops 8 to the plane. Its y and z parts are equal in size, so it also
    // moves 8 along z.
    EXPECT_NEAR(down.GetPoint(enter).z, 8.0f, 1e-4f);
    EXPECT_FALSE(ground.Raycast(Ray({3, 10, 0}, {0, 1, 0}), enter));  // points away
    EXPECT_FALSE(ground.Raycast(Ray({3, 10, 0}, {1, 0, 0}), enter));  // parallel
}
