#pragma once
// A body the physics world moves: it owns the solid colliders on its object and on descendants
// without a body of their own. Dynamic bodies write their pose back to the object after each
// physics step; kinematic bodies follow their object and push dynamic ones aside.

#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class PhysicsBody;

enum class ForceMode {
    Force,           // newtons, over the coming step
    Acceleration,    // ignores mass, over the coming step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // ignores mass, at once
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // settings and velocities; not yet in a world

    float mass = 1;
    float drag = 0;  // linear; 1 takes about a fiftieth of the speed per step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 angularVelocity);

    // Forces act only on an enabled, non-kinematic body in the world.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);          // world axes
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  // the object's axes

    std::unique_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletScene;
    friend class PhysicsBody;

    PhysicsBody* m_body = nullptr;  // set while the world holds this body
    Vec3 m_velocity;                // kept while out of the world
    Vec3 m_angularVelocity;
};

}  // namespace engine
