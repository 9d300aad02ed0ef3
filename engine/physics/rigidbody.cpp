/*
 * Routes velocity and force calls either to the Bullet body or to the component's own fields.
 * While m_body is set, Bullet holds the live motion; without it, velocities are kept in the
 * members and forces are dropped. Each change made to the Bullet body ends with activate(true),
 * because Bullet does not move a sleeping body.
 */
#include "engine/physics/rigidbody.h"

#include "engine/engine.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Reads both velocities through the accessors, so copying a simulated body takes Bullet's current
// values, not the stale members. m_body stays null: the copy must enter the world by itself.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      m_velocity(other.velocity()),
      m_angularVelocity(other.angularVelocity()) {}

std::unique_ptr<Component> Rigidbody::Clone() const {
    return std::make_unique<Rigidbody>(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(engine()).Add(*this);
}

void Rigidbody::OnDisable() {
    // Looks the world up without creating it; Of() would add one just to remove a body from it.
    if (auto* world = engine().GetSubsystem<PhysicsWorld>()) world->Remove(*this);
}

Vec3 Rigidbody::velocity() const {
    return m_body ? FromBullet(m_body->rigid().getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!m_body) {
        m_velocity = v;
        return;
    }
    m_body->rigid().setLinearVelocity(ToBullet(v));
    m_body->rigid().activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return m_body ? FromBullet(m_body->rigid().getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!m_body) {
        m_angularVelocity = w;
        return;
    }
    m_body->rigid().setAngularVelocity(ToBullet(w));
    m_body->rigid().activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // Pushing at the centre of mass makes the arm zero, so no spin results.
    if (m_body)
        AddForceAtPosition(force, FromBullet(m_body->rigid().getCenterOfMassPosition()), mode);
}

// A body without inverse mass (kinematic, or not yet in the world) takes no forces.
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    if (!m_body || m_body->rigid().getInvMass() == 0) return;
    btRigidBody& rigid = m_body->rigid();
    btVector3 f = ToBullet(force);
    // Bullet expects the point of application relative to the centre of mass, in world axes.
    btVector3 arm = ToBullet(worldPosition) - rigid.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies by the inverse mass, so the mass is put in first: at mass 4, an
            // acceleration of 3 goes in as force 12 and comes out as 3.
            rigid.applyForce(f * (1 / rigid.getInvMass()), arm);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            rigid.applyImpulse(f * (1 / rigid.getInvMass()), arm);
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!m_body || m_body->rigid().getInvMass() == 0) return;
    btRigidBody& rigid = m_body->rigid();
    btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia tensor gives the inertia, which cancels Bullet's own
            // division by it.
            rigid.applyTorque(rigid.getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + t);
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

}  // namespace engine
