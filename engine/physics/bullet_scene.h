#pragma once
// What the physics world keeps in Bullet: one entry per registered collider (its shape and, unless
// it is part of a body, its own collision object) and one PhysicsBody per registered Rigidbody.
// Physics sources only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace engine {

class PhysicsBody;

struct ColliderEntry {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;  // registration order
    ColliderShape spec;
    std::unique_ptr<btCollisionShape> shape;    // its user pointer is this entry
    std::unique_ptr<btCollisionObject> object;  // null while the collider is part of a body
    PhysicsBody* body = nullptr;                // the body it belongs to, if any
    bool builtAsTrigger = false;
    // The pose its own object was given last, by its transform's world version and centre.
    std::uint64_t placedVersion = 0;
    Vec3 placedCenter;

    Pose WorldPose() const;
    // The pose its own object gets now, remembered for NewPose.
    Pose TakePose();
    // The pose for its own object when the collider moved since it was taken last.
    std::optional<Pose> NewPose();
    // Rebuilds the shape when the collider's size or scale changed; tells whether it did.
    bool UpdateShape();
    bool IsBodyPart() const { return body && !builtAsTrigger; }
};

// A trigger contact that began or ended in the last step.
struct TriggerContact {
    Ref<Collider> a, b;
    bool began = false;
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

    // Colliders and bodies follow their objects; only what moved or changed is updated.
    void Sync(Vec3 gravity, float stepSeconds);
    // After Sync; writes dynamic poses back to the objects and tells whether there were any.
    // Without bodies nothing moves and no step is taken.
    bool Simulate(float stepSeconds);
    std::vector<TriggerContact> UpdateTriggerContacts();

    // All hits in range, nearest first, one per collider.
    std::vector<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                    QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);

    btDiscreteDynamicsWorld& world() { return *m_world; }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact {
        Ref<Collider> a, b;
    };

    ColliderEntry* Find(const Collider& collider) const;
    PhysicsBody* BodyOf(const Collider& collider) const;
    void Place(ColliderEntry& entry);  // joins a body or gets its own object
    void AddOwnObject(ColliderEntry& entry);
    void RemoveOwnObject(ColliderEntry& entry);
    void Rehome();
    bool Accepts(const ColliderEntry& entry, LayerMask mask, QueryTriggers triggers) const;
    std::vector<ColliderEntry*> Touching(btCollisionObject& probe);
    void ForgetContacts(std::uint64_t serial);

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;  // registration order
    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;
    std::uint64_t m_nextSerial = 1;
    bool m_rehome = false;  // bodies came or went: colliders may change owners
    std::map<PairKey, Contact> m_contacts;
};

}  // namespace engine
