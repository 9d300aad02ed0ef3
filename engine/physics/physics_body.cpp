/*
 * Keeps one Bullet rigid body in step with a Rigidbody and its object. Rebuild makes the compound
 * shape, flags and mass anew; Sync calls it when parts or settings differ from what was built,
 * then passes on damping, gravity and pose. After the step WriteBack moves the object, and
 * m_written remembers where, so that the next Sync can tell a move by game code from the body's
 * own.
 */
#include "engine/physics/physics_body.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

constexpr float kMinimumMass = 1e-6f;

// Our drag takes v / (1 + drag * dt) per step; Bullet's damping takes v * (1 - d)^dt.
float BulletDamping(float drag, float stepSeconds) {
    if (drag <= 0) return 0;
    // Solved from (1 - d)^dt = 1 / (1 + drag * dt). Drag 1 with a step of 0.5 gives d = 1 -
    // 1.5^-2, about 0.556, and 0.444^0.5 is 1 / 1.5 again. The step must be above zero.
    return 1.0f - std::pow(1.0f + drag * stepSeconds, -1.0f / stepSeconds);
}

}  // namespace

PhysicsBody::PhysicsBody(Rigidbody& rigidbody, btDiscreteDynamicsWorld& world)
    : m_rigidbody(rigidbody), m_world(world) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &m_placeholder);
    m_rigid = std::make_unique<btRigidBody>(info);
    m_rigid->setWorldTransform(ObjectPose().ToBullet());
    m_rigid->setInterpolationWorldTransform(m_rigid->getWorldTransform());
    m_rigid->setLinearVelocity(ToBullet(rigidbody.m_velocity));
    m_rigid->setAngularVelocity(ToBullet(rigidbody.m_angularVelocity));
    m_written = ObjectPose();
    // From here on BodyOf finds this body through its Rigidbody.
    rigidbody.m_body = this;
    Rebuild();
}

PhysicsBody::~PhysicsBody() {
    m_rigidbody.m_velocity = FromBullet(m_rigid->getLinearVelocity());
    m_rigidbody.m_angularVelocity = FromBullet(m_rigid->getAngularVelocity());
    m_rigidbody.m_body = nullptr;
    if (m_rigid->isInWorld()) m_world.removeRigidBody(m_rigid.get());
}

Pose PhysicsBody::ObjectPose() const {
    const Transform& t = m_rigidbody.transform();
    return {t.position(), t.rotation()};
}

Pose PhysicsBody::LocalPose(const ColliderEntry& part) const {
    Pose body = ObjectPose();
    Pose world = part.WorldPose();
    Quat toLocal = body.rotation.Inverse();
    // Scale plays no part: the collider's centre is already in world units, as is its shape.
    return {toLocal * (world.position - body.position), (toLocal * world.rotation).Normalized()};
}

PhysicsBody::Settings PhysicsBody::CurrentSettings() const {
    return {m_rigidbody.mass, m_rigidbody.isKinematic};
}

void PhysicsBody::RemovePart(const ColliderEntry& part) {
    std::erase(m_parts, &part);
    Rebuild();
}

void PhysicsBody::Rebuild() {
    // Bullet picks collision groups when a body is added and caches pairs for its shape, so the
    // body leaves the world before either changes.
    if (m_rigid->isInWorld()) m_world.removeRigidBody(m_rigid.get());

    auto compound = std::make_unique<btCompoundShape>();
    m_partPoses.clear();
    for (ColliderEntry* part : m_parts) {
        part->UpdateShape();
        m_partPoses.push_back(LocalPose(*part));
        compound->addChildShape(m_partPoses.back().ToBullet(), part->shape.get());
    }
    bool solid = !m_parts.empty();
    // Keeps the compound from being empty, so inertia can be computed; the flag set below stops it
    // from pushing anything.
    if (!solid) compound->addChildShape(btTransform::getIdentity(), &m_placeholder);
    m_rigid->setCollisionShape(compound.get());
    m_compound = std::move(compound);

    m_built = CurrentSettings();
    int flags = m_rigid->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (m_built.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    m_rigid->setCollisionFlags(flags);

    // Bullet takes mass 0 as immovable, so a dynamic body gets at least the minimum.
    float mass = m_built.isKinematic ? 0.0f : std::max(m_built.mass, kMinimumMass);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) m_compound->calculateLocalInertia(mass, inertia);
    m_rigid->setMassProps(mass, inertia);
    m_rigid->updateInertiaTensor();
    // Forced, because the plain setter does not leave DISABLE_DEACTIVATION once it is set.
    m_rigid->forceActivationState(m_built.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    m_world.addRigidBody(m_rigid.get());
}

// Needs m_partPoses to match m_parts index by index, so a changed part list must go through
// Rebuild first. UpdateShape reports a change only once, so a true result must lead to a Rebuild.
bool PhysicsBody::PartsChanged() {
    bool changed = false;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i]->UpdateShape()) changed = true;
        if (!(LocalPose(*m_parts[i]) == m_partPoses[i])) changed = true;
    }
    return changed;
}

void PhysicsBody::Sync(Vec3 gravity, float stepSeconds) {
    if (PartsChanged() || !(CurrentSettings() == m_built)) Rebuild();

    const Rigidbody& rb = m_rigidbody;
    m_rigid->setDamping(BulletDamping(rb.drag, stepSeconds),
                        BulletDamping(rb.angularDrag, stepSeconds));
    if (rb.useGravity) {
        m_rigid->setFlags(m_rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_rigid->setGravity(ToBullet(gravity));
    } else {
        // The flag keeps the world from handing its own gravity to this body.
        m_rigid->setFlags(m_rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_rigid->setGravity(btVector3(0, 0, 0));
    }

    Pose pose = ObjectPose();
    if (m_built.isKinematic) {
        m_rigid->setWorldTransform(pose.ToBullet());
    } else if (!(pose == m_written)) {
        // Moved by game code since the last step: the body jumps there.
        m_rigid->setWorldTransform(pose.ToBullet());
        m_rigid->setInterpolationWorldTransform(m_rigid->getWorldTransform());
        m_rigid->activate(true);
        m_written = pose;
    }
}

void PhysicsBody::WriteBack() {
    if (m_built.isKinematic) return;
    Pose pose = Pose::FromBullet(m_rigid->getWorldTransform());
    Transform& t = m_rigidbody.transform();
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    // Read back from the transform, since storing the pose may round it and the difference would
    // look like a move.
    m_written = ObjectPose();
}

}  // namespace engine
