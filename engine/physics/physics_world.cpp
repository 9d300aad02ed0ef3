/*
 * Fronts the Bullet scene for the engine: components register here, queries bring the scene up to
 * date before they ask it, and FixedStep advances it. A fixed step syncs, simulates, syncs again
 * if there are bodies, and then tells listeners which trigger contacts began or ended.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// Listeners are gathered first: a listener may add components to the object.
void Tell(GameObject& object, Collider& other, bool began) {
    // Refs, because a listener may also destroy another one; its ref then yields null and is
    // skipped.
    std::vector<Ref<Component>> listeners;
    for (auto& component : object.components())
        if (dynamic_cast<TriggerListener*>(component.get()))
            listeners.emplace_back(component.get());
    for (auto& ref : listeners) {
        Component* component = ref.Get();
        if (!component || !component->isActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(component);
        if (began)
            listener->OnTriggerEnter(other);
        else
            listener->OnTriggerExit(other);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_scene(std::make_unique<BulletScene>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = engine.GetSubsystem<PhysicsWorld>()) return *world;
    auto& world = engine.AddSubsystem<PhysicsWorld>();
    // Copied once, when the first user creates the world.
    world.stepSeconds = engine.time.fixedDeltaTime;
    return world;
}

void PhysicsWorld::Add(Collider& collider) {
    m_scene->Add(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    m_scene->Remove(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
    m_scene->Add(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    m_scene->Remove(body);
}

void PhysicsWorld::SyncTransforms() {
    m_scene->Sync(gravity, stepSeconds);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, QueryTriggers triggers) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, mask, triggers);
    if (hits.empty()) return false;
    // On a miss the caller's hit is left untouched.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    // Lets a query see objects moved since the last step.
    SyncTransforms();
    return m_scene->Raycast(origin, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    SyncTransforms();
    return m_scene->OverlapSphere(center, radius, mask, triggers);
}

void PhysicsWorld::FixedStep() {
    SyncTransforms();
    // Triggers and children follow the bodies that moved.
    if (m_scene->Simulate(stepSeconds)) SyncTransforms();
    ReportTriggerContacts();
}

void PhysicsWorld::ReportTriggerContacts() {
    // The scene has stored its new contact set before the first listener runs, and this list is a
    // copy, so listeners may add or remove colliders.
    for (const TriggerContact& contact : m_scene->UpdateTriggerContacts()) {
        Collider* a = contact.a.Get();
        Collider* b = contact.b.Get();
        // A listener told of an earlier contact may have destroyed one of the two.
        if (!a || !b) continue;
        Tell(a->gameObject(), *b, contact.began);
        Tell(b->gameObject(), *a, contact.began);
    }
}

}  // namespace engine
