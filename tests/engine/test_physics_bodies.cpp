/*
 * Checks rigid bodies and trigger contacts by stepping a world whose frames each hold one physics
 * step. Contacts go into one list of strings, written by a listener on the objects under test, so
 * their order and number can be compared exactly. Motion is checked against figures worked out by
 * hand, with small tolerances for the solver. The scene starts empty and each test adds its own
 * objects to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/headless_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

// Logs the trigger contacts its object hears of as "enter:<object>" and "exit:<object>".
struct ContactLog : Component, TriggerListener {
    // Borrowed from the fixture and shared by its listeners. It has to be set before the first
    // contact, because the handlers use it unchecked; Object does this on creation.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name + " enter:" + other.gameObject().name);
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name + " exit:" + other.gameObject().name);
    }
};

class PhysicsBodies : public ::testing::Test {
protected:
    HeadlessWorld world{0.02f};  // one physics step per frame
    Scene* scene = nullptr;
    // Must stay below world, since members are initialised in order of declaration and this one
    // reads world.engine.
    PhysicsWorld& physics = PhysicsWorld::Of(world.engine);
    std::vector<std::string> log;

    void SetUp() override {
        scene = &world.Build([](Scene&) {});
    }
    GameObject& Object(const std::string& name, Vec3 position) {
        GameObject& o = scene->CreateObject(name);
        o.transform().localPosition = position;
        o.AddComponent<ContactLog>().log = &log;
        return o;
    }
};

}  // namespace

TEST_F(PhysicsBodies, TriggersReportEnterAndExitOnceToBothObjects) {
    GameObject& area = Object("area", {0, 0, 0});
    auto& volume = area.AddComponent<BoxCollider>();
    // Reaches 2 units from the centre on each axis, so the mover is well outside at 10 and inside
    // at 1.
    volume.size = {4, 4, 4};
    volume.isTrigger = true;
    GameObject& mover = Object("mover", {-10, 0, 0});
    mover.AddComponent<SphereCollider>().radius = 0.5f;
    auto& body = mover.AddComponent<Rigidbody>();
    body.isKinematic = true;

    world.Step(3);
    EXPECT_TRUE(log.empty());
    // A kinematic body is moved through its transform, and the next step picks up the new place.
    mover.transform().localPosition = {-1, 0, 0};
    world.Step();
    mover.transform().localPosition = {1, 0, 0};  // still inside
    world.Step(3);
    // Four steps were spent inside, but each object heard of the contact once.
    EXPECT_EQ(log, (std::vector<std::string>{"area enter:mover", "mover enter:area"}));
    log.clear();
    mover.transform().localPosition = {10, 0, 0};
    world.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"area exit:mover", "mover exit:area"}));
}

TEST_F(PhysicsBodies, TriggerContactsNeedABodyAndEndSilentlyWithTheCollider) {
    GameObject& area = Object("area", {0, 0, 0});
    auto& volume = area.AddComponent<BoxCollider>();
    volume.size = {4, 4, 4};
    volume.isTrigger = true;
    // Overlaps the volume, but neither object has a body, so no contact is reported.
    Object("wall", {1, 0, 0}).AddComponent<BoxCollider>();  // static in a static trigger
    world.Step(2);
    EXPECT_TRUE(log.empty());

    GameObject& mover = Object("mover", {0, 0, 0});
    auto& sphere = mover.AddComponent<SphereCollider>();
    mover.AddComponent<Rigidbody>().isKinematic = true;
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"area enter:mover", "mover enter:area"}));
    log.clear();
    // Switching off the collider ends the contact without an exit call. The contact is forgotten
    // all the same, so switching it on again reports a new enter.
    sphere.SetEnabled(false);
    world.Step(2);
    EXPECT_TRUE(log.empty());
    sphere.SetEnabled(true);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"area enter:mover", "mover enter:area"}));
}

TEST_F(PhysicsBodies, ATriggerHearsTheChildColliderOfABody) {
    GameObject& area = Object("area", {0, 0, 0});
    auto& volume = area.AddComponent<BoxCollider>();
    volume.size = {2, 2, 2};
    volume.isTrigger = true;
    GameObject& car = Object("car", {0, 0, 20});
    car.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& front = car.CreateChild("front");
    // World z is 20 - 20 = 0, the middle of the area, while the other child stays at z = 20.
    front.transform().localPosition = {0, 0, -20};  // reaches into the area
    front.AddComponent<BoxCollider>();
    car.CreateChild("back").AddComponent<BoxCollider>();
    world.Step();
    // The collider's own object is named, not the one with the body. There is no second line
    // because the child has no listener, and the listener on the body's object is not told.
    EXPECT_EQ(log, (std::vector<std::string>{"area enter:front"}));
}

TEST_F(PhysicsBodies, RaysNameTheChildColliderOfABody) {
    GameObject& car = scene->CreateObject("car");
    car.AddComponent<Rigidbody>().useGravity = false;
    // Two unit boxes 5 apart on a single body: a ray down at x = 5 can meet only the second, so
    // the hit must be traced to its collider and not just to the body.
    for (float x : {0.0f, 5.0f}) {
        GameObject& wheel = car.CreateChild(x == 0 ? "left" : "right");
        wheel.transform().localPosition = {x, 0, 0};
        wheel.AddComponent<BoxCollider>();
    }
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({5, 10, 0}, Vec3::Down(), 20, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.gameObject->name, "right");
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, Vec3::Down(), 20, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.gameObject->name, "left");
}

TEST_F(PhysicsBodies, AnImpulseMovesADynamicBodyAndAKinematicOneStays) {
    auto make = [&](const char* name, bool kinematic) -> Rigidbody& {
        GameObject& o = scene->CreateObject(name);
        o.AddComponent<BoxCollider>();
        auto& body = o.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.isKinematic = kinematic;
        // The two stand 50 apart, so they cannot touch and disturb each other's result.
        o.transform().localPosition = {kinematic ? 50.0f : 0.0f, 0, 0};
        return body;
    };
    Rigidbody& dynamic = make("dynamic", false);
    Rigidbody& kinematic = make("kinematic", true);
    world.Step();

    // Applied at the object's own position, so it pushes without turning. The impulse of 2 becomes
    // a speed of 2, and 50 steps of 0.02 s carry the body 2 units.
    dynamic.AddForceAtPosition({2, 0, 0}, dynamic.transform().position(), ForceMode::Impulse);
    kinematic.AddForce({2, 0, 0}, ForceMode::Impulse);
    world.Step(50);  // one second

    EXPECT_NEAR(dynamic.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(dynamic.transform().position().x, 2.0f, 0.05f);
    EXPECT_EQ(kinematic.transform().position(), Vec3(50, 0, 0));

    // Drag 1 takes a fiftieth of the speed per 0.02 s step.
    dynamic.drag = 1;
    world.Step(50);
    // Each step divides the speed by 1 + 1 * 0.02 = 1.02, so after 50 steps about 0.74 of the
    // initial 2 is left.
    EXPECT_NEAR(dynamic.velocity().x, 2.0f * std::pow(1 / 1.02f, 50.0f), 0.02f);
}

TEST_F(PhysicsBodies, ABodyFallsOntoTheFloorAndRestsThere) {
    GameObject& floor = scene->CreateObject("floor");
    floor.AddComponent<BoxCollider>().size = {20, 1, 20};  // top at 0.5
    GameObject& crate = scene->CreateObject("crate");
    crate.transform().localPosition = {0, 5, 0};
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();

    world.RunFor(3);
    // The floor's top at 0.5 plus half the crate's height of 1 puts the resting centre at 1.0.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.01f);
}

TEST_F(PhysicsBodies, RelativeTorqueTurnsAboutTheObjectsOwnAxis) {
    GameObject& top = scene->CreateObject("top");
    top.transform().localRotation = Quat::Euler(0, 90, 0);  // own +z is world +x
    top.AddComponent<SphereCollider>();
    auto& body = top.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.angularDrag = 0;
    world.Step();

    // VelocityChange adds to the spin directly, whatever the inertia, and the result can be read
    // without a step in between.
    body.AddRelativeTorque({0, 0, 3}, ForceMode::VelocityChange);
    Vec3 spin = body.angularVelocity();
    EXPECT_NEAR(spin.x, 3.0f, 1e-3f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-3f);

    // Clears the first spin, so that the next reading shows the world torque alone.
    body.SetAngularVelocity({});
    body.AddTorque({0, 0, 3}, ForceMode::VelocityChange);  // world axes
    EXPECT_NEAR(body.angularVelocity().z, 3.0f, 1e-3f);
}

TEST_F(PhysicsBodies, VelocitySetBeforeTheBodyWakesIsKeptAndCloned) {
    Rigidbody* original = nullptr;
    world.Build([&](Scene& s) {
        GameObject& o = s.CreateObject("thrown");
        o.AddComponent<SphereCollider>();
        original = &o.AddComponent<Rigidbody>();
        original->useGravity = false;
        // Components are not awake yet inside the builder, so the value has to be kept and given
        // to the body once it wakes.
        original->SetVelocity({0, 0, 3});
    });
    EXPECT_NEAR(original->velocity().z, 3.0f, 1e-5f);
    world.Step(50);
    // 50 steps of 0.02 s at speed 3 cover 3 units, as nothing slows the body.
    EXPECT_NEAR(original->transform().position().z, 3.0f, 0.05f);

    // The copy is made from the moving object and placed 10 units aside, clear of the original.
    GameObject& copy = Template::Of(original->gameObject())
                           .Instantiate(*world.engine.activeScene(), nullptr, {10, 0, 0});
    auto* cloned = copy.GetComponent<Rigidbody>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->useGravity);
    // The clone starts with the speed the original had, not at rest.
    EXPECT_NEAR(cloned->velocity().z, 3.0f, 1e-3f);
    ASSERT_NE(copy.GetComponent<SphereCollider>(), nullptr);
}
