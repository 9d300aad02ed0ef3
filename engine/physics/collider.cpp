/*
 * Links colliders to the physics world and gives it their world-sized shapes. Enabling a collider
 * registers it and disabling removes it; in between, the world asks for its shape and its body.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// A disabled Rigidbody is passed over, so one further up can take the collider.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (Rigidbody* body : o->GetComponents<Rigidbody>())
            if (body->enabled()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Of(engine()).Add(*this);
}

void Collider::OnDisable() {
    // Does not create a world merely to leave it.
    if (auto* world = engine().GetSubsystem<PhysicsWorld>()) world->Remove(*this);
}

ColliderShape BoxCollider::ScaledShape(Vec3 lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = Vec3::Scale(size, lossyScale) * 0.5f;
    return shape;
}

std::unique_ptr<Component> BoxCollider::Clone() const {
    return std::make_unique<BoxCollider>(*this);
}

ColliderShape SphereCollider::ScaledShape(Vec3 lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Radius 0.5 under scale (1, 3, 2) gives 1.5.
    shape.radius = radius * std::max({lossyScale.x, lossyScale.y, lossyScale.z});
    return shape;
}

std::unique_ptr<Component> SphereCollider::Clone() const {
    return std::make_unique<SphereCollider>(*this);
}

}  // namespace engine
