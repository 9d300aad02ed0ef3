#pragma once
// Collision volumes on game objects. A collider follows its object's world pose and lossy scale;
// it takes part in ray casts, overlaps and triggers while it is enabled on an active object, on
// the object's layer. Without a Rigidbody on its object or an ancestor it is static; with one it
// moves with that body.

#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider;
class Rigidbody;

// Implemented by components that want to hear of trigger contacts of colliders on their object.
// A contact counts when at least one of the two colliders is a trigger and at least one of them
// belongs to a Rigidbody; both objects hear of it, once when it begins and once when it ends.
// A collider that is disabled or destroyed ends its contacts without an exit.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

// The world-sized form of a collider, what the physics world builds its shapes from.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 halfExtents;  // box
    float radius = 0;  // sphere
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    Vec3 center;  // in the object's local space
    bool isTrigger = false;

    // The enabled Rigidbody on this object or its nearest ancestor with one.
    Rigidbody* attachedRigidbody() const;
    // The shape for an object of this world scale (absolute values).
    virtual ColliderShape ScaledShape(Vec3 lossyScale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};

    ColliderShape ScaledShape(Vec3 lossyScale) const override;
    std::unique_ptr<Component> Clone() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    // A sphere stays round: the largest axis of the scale sizes it.
    ColliderShape ScaledShape(Vec3 lossyScale) const override;
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine
