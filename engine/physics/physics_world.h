#pragma once
// The physics of one engine: queries over its colliders and the simulation of its bodies, on
// Bullet. Colliders and bodies register themselves while enabled; before every query and every
// step the world takes their objects' current poses. A step runs in each fixed physics step:
// dynamic bodies move and write their poses back, then trigger contacts are reported.

#include <limits>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"

namespace engine {

class BulletScene;
class Collider;
class GameObject;
class Rigidbody;

enum class QueryTriggers { Collide, Ignore };

// Valid until objects are destroyed; store a Ref to keep it longer.
struct RaycastHit {
    float distance = 0;
    Vec3 point;
    Vec3 normal;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

class PhysicsWorld final : public Subsystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The engine's world, added on first use.
    static PhysicsWorld& Of(Engine& engine);

    Vec3 gravity{0, -9.81f, 0};
    float stepSeconds = 0.02f;  // the engine's fixed step

    // The nearest collider on the ray within maxDistance.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide);
    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide) {
        return Raycast(ray.origin, ray.direction, maxDistance, mask, hit, triggers);
    }
    // Every collider on the ray, nearest first; one hit per collider.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask = LayerMask::Everything(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // The colliders touching or inside the sphere, in the order they entered the world.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                         LayerMask mask = LayerMask::Everything(),
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Takes the objects' poses now; queries and steps do this themselves.
    void SyncTransforms();

    void FixedStep() override;

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void ReportTriggerContacts();

    std::unique_ptr<BulletScene> m_scene;
};

// The physics world of the engine, as components reach it: Physics(engine()).Raycast(...).
inline PhysicsWorld& Physics(Engine& engine) {
    return PhysicsWorld::Of(engine);
}

}  // namespace engine
