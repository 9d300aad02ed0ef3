#pragma once
// One Rigidbody in Bullet: a rigid body whose compound shape holds the solid colliders it owns.
// Physics sources only.

#include <memory>
#include <vector>

#include "engine/physics/bullet_convert.h"

namespace engine {

class Rigidbody;
struct ColliderEntry;

class PhysicsBody {
public:
    PhysicsBody(Rigidbody& rigidbody, btDiscreteDynamicsWorld& world);
    ~PhysicsBody();  // leaves the world; the Rigidbody keeps its velocities
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Rigidbody& rigidbody() const { return m_rigidbody; }
    btRigidBody& rigid() { return *m_rigid; }
    Pose ObjectPose() const;

    // The solid colliders of the body; Rebuild applies a change.
    void SetParts(std::vector<ColliderEntry*> parts) { m_parts = std::move(parts); }
    void AddPart(ColliderEntry& part) { m_parts.push_back(&part); }
    void RemovePart(const ColliderEntry& part);
    void Rebuild();

    // Settings, shapes and pose from the component and its object.
    void Sync(Vec3 gravity, float stepSeconds);
    // A dynamic body's pose after a step, to its object.
    void WriteBack();

private:
    struct Settings {
        float mass = 0;
        bool isKinematic = false;
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const;
    Pose LocalPose(const ColliderEntry& part) const;
    bool PartsChanged();

    Rigidbody& m_rigidbody;
    btDiscreteDynamicsWorld& m_world;
    btSphereShape m_placeholder{0.5f};  // stands in for the shape of a body without solid colliders
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_rigid;
    std::vector<ColliderEntry*> m_parts;
    std::vector<Pose> m_partPoses;  // as built into the compound
    Settings m_built;
    Pose m_written;  // the object's pose after the last write-back
};

}  // namespace engine
