/*
 * Checks rays, sphere overlaps and layer masks against boxes and spheres placed at known
 * positions. Many tests query again right after a change, without running a frame, because a query
 * must see the scene as it stands at that moment. Rays are compared mainly by the name of the
 * object they hit, with an empty name for a miss. The expected results follow from the sizes and
 * positions given in each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

constexpr float kCell = 12;

class PhysicsQueries : public ::testing::Test {
protected:
    HeadlessWorld world;
    Scene* scene = nullptr;
    PhysicsWorld& physics = PhysicsWorld::Of(world.engine);

    void SetUp() override {
        scene = &world.Build([](Scene&) {});
    }
    // Size is the full edge length, so a box of height 1 at y = 0 has its top at 0.5. The layer is
    // set before the collider is added.
    GameObject& Box(const std::string& name, Vec3 position, Vec3 size, const char* layer) {
        GameObject& o = scene->CreateObject(name);
        o.layer = Layers::NameToLayer(layer);
        o.transform().localPosition = position;
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    // Turns a miss into an empty string, so hits and misses fit in the same table of cases.
    std::string HitName(Vec3 origin, Vec3 direction, float length, LayerMask mask) {
        RaycastHit hit;
        return physics.Raycast(origin, direction, length, mask, hit) ? hit.gameObject->name : "";
    }
};

}  // namespace

TEST_F(PhysicsQueries, RayFromAboveACellFindsTheRoadTileOnlyThroughItsLayer) {
    // Works out to (60, 0, 36), away from the origin, so a tile wrongly left at the origin would
    // not be hit.
    Vec3 cellCentre{5 * kCell, 0, 3 * kCell};
    GameObject& tile = Box("tile", cellCentre, {kCell, 1, kCell}, "Road");

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(cellCentre + Vec3{0, 10, 0}, Vec3::Down(), 20,
                                LayerMask::GetMask({"Road"}), hit));
    EXPECT_EQ(hit.gameObject, &tile);
    EXPECT_EQ(hit.collider, tile.GetComponent<BoxCollider>());
    // The ray starts at y = 10 and meets the top of the tile at 0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, cellCentre.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The same ray with another layer in the mask: the tile is still in its path but has to be
    // ignored.
    EXPECT_FALSE(physics.Raycast(cellCentre + Vec3{0, 10, 0}, Vec3::Down(), 20,
                                 LayerMask::GetMask({"Props"}), hit));
}

TEST_F(PhysicsQueries, RaysFollowShapesPosesAndLimits) {
    GameObject& turned = Box("turned", {0, 0, 0}, {10, 1, 2}, "Default");
    turned.transform().localRotation = Quat::Euler(0, 90, 0);  // long side now along z
    GameObject& parent = scene->CreateObject("parent");
    parent.transform().localScale = {2, 2, 2};
    parent.transform().localPosition = {40, 0, 0};
    GameObject& child = parent.CreateChild("scaled");
    child.AddComponent<BoxCollider>();  // 1 unit, twice as large through the parent
    GameObject& ball = scene->CreateObject("ball");
    ball.transform().localPosition = {80, 0, 0};
    ball.AddComponent<SphereCollider>().radius = 2;

    struct Case {
        const char* what;
        Vec3 origin;
        Vec3 direction;
        float length;
        std::string hit;
    };
    // Edges, one by one: the turned box reaches 5 along z but only 1 along x, so a ray at z = 4
    // hits and one at x = 4 misses. The scaled box spans x from 39 to 41. The ball's top is at y =
    // 2, which is 3 below the start, so a length of 2.9 falls short. A direction need not have
    // length 1, but a zero direction hits nothing, and neither does a ray that starts inside the
    // ball.
    const Case cases[] = {
        {"along the turned box's long side", {0, 5, 4}, Vec3::Down(), 10, "turned"},
        {"beside its short side", {4, 5, 0}, Vec3::Down(), 10, ""},
        {"inside the parent's scale", {40.9f, 5, 0}, Vec3::Down(), 10, "scaled"},
        {"outside it", {41.1f, 5, 0}, Vec3::Down(), 10, ""},
        {"sphere edge", {81.9f, 5, 0}, Vec3::Down(), 10, "ball"},
        {"too short", {80, 5, 0}, Vec3::Down(), 2.9f, ""},
        {"endless", {80, 500, 0}, Vec3::Down(), PhysicsWorld::kInfinity, "ball"},
        {"unnormalised direction", {80, 5, 0}, {0, -7, 0}, 10, "ball"},
        {"no direction", {80, 5, 0}, {0, 0, 0}, 10, ""},
        {"starting inside", {80, 0, 0}, Vec3::Down(), 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.origin, c.direction, c.length, LayerMask::Everything()), c.hit)
            << c.what;
}

TEST_F(PhysicsQueries, CollidersFollowTheirObjectsAndLeaveWhenDisabledOrDestroyed) {
    GameObject& box = Box("box", {0, 0, 0}, {1, 1, 1}, "Default");
    Vec3 above{30, 5, 0};
    EXPECT_EQ(HitName(above, Vec3::Down(), 10, LayerMask::Everything()), "");

    // No step follows, so the query itself must bring the collider to its object's new place.
    box.transform().localPosition = {30, 0, 0};
    EXPECT_EQ(HitName(above, Vec3::Down(), 10, LayerMask::Everything()), "box");
    box.GetComponent<BoxCollider>()->size = {1, 8, 1};  // sizes are taken again too
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(above, Vec3::Down(), 10, LayerMask::Everything(), hit));
    // A height of 8 puts the top 4 above the centre, still below the ray's start at 5.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);

    box.GetComponent<BoxCollider>()->size = {1, 1, 1};
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName(above, Vec3::Down(), 10, LayerMask::Everything()), "");
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    // The collider itself is enabled again here, so this miss comes from the inactive object
    // alone.
    box.SetActive(false);
    EXPECT_EQ(HitName(above, Vec3::Down(), 10, LayerMask::Everything()), "");
    box.SetActive(true);
    EXPECT_EQ(HitName(above, Vec3::Down(), 10, LayerMask::Everything()), "box");
    world.engine.Destroy(box);
    // Destroy takes effect at the end of a frame, so the step is needed before the box can be
    // expected to be gone.
    world.Step();
    EXPECT_EQ(HitName(above, Vec3::Down(), 10, LayerMask::Everything()), "");
}

// The changes are made to different levels above the box and add up from case to case, so the
// order of the table matters. No frame runs between them.
TEST_F(PhysicsQueries, CollidersFollowEveryChangeUpTheirParentsBetweenQueries) {
    GameObject& top = scene->CreateObject("top");
    GameObject& middle = top.CreateChild("middle");
    GameObject& other = scene->CreateObject("other");
    other.transform().localPosition = {60, 0, 0};
    GameObject& box = Box("box", {0, 0, 0}, {1, 1, 1}, "Default");
    box.SetParent(&middle);
    auto& collider = *box.GetComponent<BoxCollider>();

    struct Case {
        const char* what;
        std::function<void()> change;
        // Start points of two downward rays. The second, after the first case, points at the place
        // the box has just left, or at one it left earlier, and shows that nothing stayed behind.
        Vec3 hitAbove, missAbove;
    };
    const Case cases[] = {
        {"at rest", [] {}, {0, 5, 0}, {30, 5, 0}},
        {"the top moves",
         [&] {
             top.transform().localPosition = {30, 0, 0};
         },
         {30, 5, 0},
         {0, 5, 0}},
        {"the middle turns",
         [&] { middle.transform().localRotation = Quat::Euler(0, 90, 0); },
         {30, 5, 0},
         {0, 5, 0}},
        {"the centre moves, turned with the middle",
         [&] {
             // The quarter turn takes +x to -z, so a centre of 10 along x ends up at z = -10.
             collider.center = {10, 0, 0};
         },
         {30, 5, -10},
         {30, 5, 0}},
        {"the top grows",
         [&] {
             // Doubles the offset from the parent as well as the box, which moves it from z = -10
             // to z = -20.
             top.transform().localScale = {2, 2, 2};
         },
         {30, 5, -20},
         {30, 5, -10}},
        {"the box moves to another parent",
         [&] { box.SetParent(&other, false); },
         {70, 5, 0},
         {30, 5, -20}},
        {"the box itself moves",
         [&] {
             // The new parent is at x = 60 and not turned, and the collider's centre adds 10 along
             // x, hence 70. The move then adds 5 along z.
             box.transform().localPosition = {0, 0, 5};
         },
         {70, 5, 5},
         {70, 5, 0}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(HitName(c.hitAbove, Vec3::Down(), 10, LayerMask::Everything()), "box") << c.what;
        EXPECT_EQ(HitName(c.missAbove, Vec3::Down(), 10, LayerMask::Everything()), "") << c.what;
    }
}

// The tops lie at 6.5, 5, 3.5 and 0.5. The boxes are created in another order, so the list can
// only come out right if it is sorted by distance.
TEST_F(PhysicsQueries, RaycastAllListsEveryColliderNearestFirst) {
    Box("low", {0, 0, 0}, {2, 1, 2}, "Default");
    Box("high", {0, 6, 0}, {2, 1, 2}, "Default");
    Box("middle", {0, 3, 0}, {2, 1, 2}, "Road");
    Box("trigger", {0, 4.5f, 0}, {2, 1, 2}, "Default").GetComponent<BoxCollider>()->isTrigger =
        true;

    auto names = [&](LayerMask mask, QueryTriggers triggers) {
        std::vector<std::string> out;
        for (const RaycastHit& hit :
             physics.RaycastAll({0, 20, 0}, Vec3::Down(), 40, mask, triggers))
            out.push_back(hit.gameObject->name);
        return out;
    };
    EXPECT_EQ(names(LayerMask::Everything(), QueryTriggers::Collide),
              (std::vector<std::string>{"high", "trigger", "middle", "low"}));
    // Ignoring triggers drops that one box and leaves the order of the others alone.
    EXPECT_EQ(names(LayerMask::Everything(), QueryTriggers::Ignore),
              (std::vector<std::string>{"high", "middle", "low"}));
    // The inverted mask means everything but this layer, which takes out the middle box.
    EXPECT_EQ(names(~LayerMask::GetMask({"Road"}), QueryTriggers::Ignore),
              (std::vector<std::string>{"high", "low"}));
}

TEST_F(PhysicsQueries, OverlapSphereFindsWhatItTouches) {
    Box("near", {3, 0, 0}, {2, 2, 2}, "Default");  // face at x = 2
    Box("far", {10, 0, 0}, {2, 2, 2}, "Default");
    scene->CreateObject("ball").AddComponent<SphereCollider>().radius = 1;  // at the origin
    // The nearest corner is at (-1.5, 1.5), about 2.12 from the origin. A test against the centre,
    // about 3.5 away, would miss it at radius 2.2.
    Box("corner", {-2.5f, 2.5f, 0}, {2, 2, 2}, "Road");  // its corner is ~2.1 away

    auto names = [&](float radius, LayerMask mask) {
        std::vector<std::string> out;
        for (Collider* c : physics.OverlapSphere({0, 0, 0}, radius, mask))
            out.push_back(c->gameObject().name);
        return out;
    };
    EXPECT_EQ(names(1.5f, LayerMask::Everything()), (std::vector<std::string>{"ball"}));
    // This order is not by distance, for the ball lies at the origin and yet comes second. It
    // matches the order in which the objects were created.
    EXPECT_EQ(names(2.2f, LayerMask::Everything()),
              (std::vector<std::string>{"near", "ball", "corner"}));
    EXPECT_EQ(names(2.2f, LayerMask::GetMask({"Road"})), (std::vector<std::string>{"corner"}));
}

TEST(PhysicsLayers, NamesKeepTheirNumbersAndMasksCombineThem) {
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::kDefault);
    int road = Layers::NameToLayer("Road");
    int props = Layers::NameToLayer("Props");
    EXPECT_NE(road, props);
    // Asking for a name again gives the same number, so objects and masks that use the name agree.
    EXPECT_EQ(Layers::NameToLayer("Road"), road);
    EXPECT_EQ(Layers::LayerToName(road), "Road");
    // 32 is one past the last layer, and the answer is an empty name.
    EXPECT_EQ(Layers::LayerToName(31 + 1), "");

    LayerMask both = LayerMask::GetMask({"Road", "Props"});
    EXPECT_TRUE(both.Contains(road));
    EXPECT_TRUE(both.Contains(props));
    EXPECT_FALSE(both.Contains(Layers::kDefault));
    // Valid layers run from 0 to 31. Numbers on either side belong to no mask, not even the full
    // one.
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_EQ(both, LayerMask::Of(road) | LayerMask::Of(props));
}
