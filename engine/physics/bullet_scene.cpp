/*
 * Mirrors colliders and rigid bodies into a Bullet world, steps it and answers ray, overlap and
 * trigger questions from it. A solid collider with a body becomes a child of that body's compound
 * shape; a static collider or a trigger gets a collision object of its own. Each shape's user
 * pointer leads back to its ColliderEntry, which turns Bullet's results into colliders again.
 * Queries and contact tests see the state the last Sync left, so Sync has to run before them and
 * before Simulate. When a body comes or goes m_rehome is set, and the next Sync hands the
 * colliders out anew.
 */
#include "engine/physics/bullet_scene.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

constexpr float kSmallest = 1e-4f;      // no shape is thinner than this
constexpr float kLongestRay = 1e5f;     // stands in for an endless ray
constexpr float kTouchDistance = 0.0f;  // contacts at or below this distance overlap

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& spec) {
    if (spec.kind == ColliderShape::Kind::Sphere)
        return std::make_unique<btSphereShape>(std::max(spec.radius, kSmallest));
    // A box with size 0 on one axis still gets a half extent of 1e-4 there, so it keeps some
    // volume.
    Vec3 h{std::max(spec.halfExtents.x, kSmallest), std::max(spec.halfExtents.y, kSmallest),
           std::max(spec.halfExtents.z, kSmallest)};
    // With half extents (1, 0.01, 1) the margin below is capped at 0.005.
    auto box = std::make_unique<btBoxShape>(ToBullet(h));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(box->getMargin(), 0.5f * std::min({h.x, h.y, h.z})));
    return box;
}

// Null for a shape that no entry owns, such as a body's placeholder; the collectors drop such
// results.
ColliderEntry* EntryOf(const btCollisionShape* shape) {
    return static_cast<ColliderEntry*>(shape->getUserPointer());
}

// A ray through a body's compound names the child it hit by index.
ColliderEntry* EntryOf(const btCollisionObject* object,
                       const btCollisionWorld::LocalShapeInfo* info) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound() && info) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        int child = info->m_triangleIndex;
        if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(child);
    }
    return EntryOf(shape);
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderEntry* entry;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    // Bullet's default filter compares group and mask bits, which would hide triggers, as they are
    // registered with mask 0. Layers and triggers are sorted out later by Accepts.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        if (ColliderEntry* entry = EntryOf(r.m_collisionObject, r.m_localShapeInfo)) {
            btVector3 normal =
                normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hits.push_back({entry, r.m_hitFraction, normal});
        }
        return m_closestHitFraction;  // keep every hit, not only nearer ones
    }
};

struct ContactCollector : btCollisionWorld::ContactResultCallback {
    explicit ContactCollector(const btCollisionObject& probe_) : probe(&probe_) {}
    const btCollisionObject* probe;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance means the two shapes are still apart.
        if (point.getDistance() > kTouchDistance) return 0;
        // The probe can come as either side of the pair. The wrapper carries the child shape that
        // was hit, so a compound needs no index here as it does for rays.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == probe ? b : a;
        ColliderEntry* entry = EntryOf(other->getCollisionShape());
        // One pair can yield several contact points; the collider is listed once.
        if (entry && std::find(found.begin(), found.end(), entry) == found.end())
            found.push_back(entry);
        return 0;
    }
};

}  // namespace

// ColliderEntry -------------------------------------------------------------------------------

Pose ColliderEntry::WorldPose() const {
    const Transform& t = collider->transform();
    return {t.TransformPoint(collider->center), t.rotation()};
}

Pose ColliderEntry::TakePose() {
    placedVersion = collider->transform().worldVersion();
    placedCenter = collider->center;
    return WorldPose();
}

std::optional<Pose> ColliderEntry::NewPose() {
    // The centre is a plain field, so setting it does not raise the transform's version and it has
    // to be compared on its own.
    if (collider->transform().worldVersion() == placedVersion &&
        Vec3ExactEqual{}(placedCenter, collider->center))
        return std::nullopt;
    return TakePose();
}

bool ColliderEntry::UpdateShape() {
    // A mirrored object has a negative scale, while a shape needs positive sizes.
    ColliderShape now = collider->ScaledShape(Abs(collider->transform().lossyScale()));
    // Without the null test, a collider whose size equals the default spec would not get its first
    // shape.
    if (shape && now == spec) return false;
    spec = now;
    // Frees the former shape. A compound or object still pointing at it must be given the new one
    // before Bullet uses it again; returning true tells the caller to do that.
    shape = MakeShape(spec);
    shape->setUserPointer(this);
    return true;
}

// BulletScene ---------------------------------------------------------------------------------

BulletScene::BulletScene()
    : m_config(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get())) {}

BulletScene::~BulletScene() {
    // Objects and bodies must leave while m_world still exists. Each PhysicsBody also hands its
    // velocities back to its Rigidbody as it goes.
    for (auto& entry : m_colliders) RemoveOwnObject(*entry);
    m_bodies.clear();
}

ColliderEntry* BulletScene::Find(const Collider& collider) const {
    for (auto& entry : m_colliders)
        if (entry->collider == &collider) return entry.get();
    return nullptr;
}

// Also null for a Rigidbody that has no PhysicsBody yet; adding it later sets m_rehome, which
// brings its colliders in.
PhysicsBody* BulletScene::BodyOf(const Collider& collider) const {
    Rigidbody* rigidbody = collider.attachedRigidbody();
    return rigidbody ? rigidbody->m_body : nullptr;
}

void BulletScene::Add(Collider& collider) {
    if (Find(collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    // Serials only grow and are not reused, so m_colliders stays sorted by them and a key in
    // m_contacts cannot come to mean another collider.
    entry->serial = m_nextSerial++;
    // Entries live on the heap, so pointers to them in shapes and bodies stay valid while the
    // vector grows.
    m_colliders.push_back(std::move(entry));
    Place(*m_colliders.back());
}

void BulletScene::Place(ColliderEntry& entry) {
    entry.UpdateShape();
    // Set for triggers too, although they keep their own object: UpdateTriggerContacts needs to
    // know whose trigger it is.
    entry.body = BodyOf(*entry.collider);
    entry.builtAsTrigger = entry.collider->isTrigger;
    if (entry.IsBodyPart()) {
        entry.body->AddPart(entry);
        entry.body->Rebuild();
    } else {
        AddOwnObject(entry);
    }
}

void BulletScene::Remove(Collider& collider) {
    auto it = std::find_if(m_colliders.begin(), m_colliders.end(),
                           [&](auto& e) { return e->collider == &collider; });
    if (it == m_colliders.end()) return;
    ColliderEntry& entry = **it;
    ForgetContacts(entry.serial);
    // IsBodyPart goes by builtAsTrigger, the state the entry was placed in, so a flip of isTrigger
    // since then does not mislead it. The compound and the world must let go of the shape before
    // erase frees it.
    if (entry.IsBodyPart()) entry.body->RemovePart(entry);
    RemoveOwnObject(entry);
    m_colliders.erase(it);
}

void BulletScene::Add(Rigidbody& rigidbody) {
    if (rigidbody.m_body) return;
    m_bodies.push_back(std::make_unique<PhysicsBody>(rigidbody, *m_world));
    m_rehome = true;
}

void BulletScene::Remove(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.m_body;
    if (!body) return;
    for (auto& entry : m_colliders) {
        if (entry->body != body) continue;
        // Read before body is cleared, because IsBodyPart depends on it.
        bool wasPart = entry->IsBodyPart();
        entry->body = nullptr;
        // A former part stays solid as a static object until the next Sync. A trigger has its own
        // object already.
        if (wasPart) AddOwnObject(*entry);
    }
    // No entry points at the body any more, so it can be destroyed.
    std::erase_if(m_bodies, [&](auto& b) { return b.get() == body; });
    m_rehome = true;  // an outer body may take the colliders over
}

void BulletScene::AddOwnObject(ColliderEntry& entry) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry.shape.get());
    // TakePose also records the pose, so the next Sync does not take the new object for a moved
    // one.
    object->setWorldTransform(entry.TakePose().ToBullet());
    if (entry.builtAsTrigger) {
        // Found by our own contact tests only; the solver never pairs it with anything.
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        m_world->addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger, 0);
    } else {
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Leaving StaticFilter out of the mask keeps static objects from pairing with each other.
        m_world->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    entry.object = std::move(object);
}

void BulletScene::RemoveOwnObject(ColliderEntry& entry) {
    if (!entry.object) return;
    m_world->removeCollisionObject(entry.object.get());
    entry.object.reset();
}

void BulletScene::Rehome() {
    // All part lists are emptied first, so that AddPart below neither lists a collider twice nor
    // leaves it with a former owner.
    for (auto& body : m_bodies) body->SetParts({});
    for (auto& entry : m_colliders) {
        RemoveOwnObject(*entry);
        entry->body = BodyOf(*entry->collider);
        entry->builtAsTrigger = entry->collider->isTrigger;
        entry->UpdateShape();
        if (entry->IsBodyPart())
            entry->body->AddPart(*entry);
        else
            AddOwnObject(*entry);
    }
    // Each body is rebuilt once, when its parts are complete. Until then its compound may point at
    // shapes that UpdateShape has replaced.
    for (auto& body : m_bodies) body->Rebuild();
}

void BulletScene::Sync(Vec3 gravity, float stepSeconds) {
    bool triggerFlipped = std::any_of(m_colliders.begin(), m_colliders.end(), [](auto& e) {
        return e->collider->isTrigger != e->builtAsTrigger;
    });
    // The exchange clears the flag as it reads it. A flipped trigger needs the same treatment,
    // since it moves between a compound and an object of its own.
    if (std::exchange(m_rehome, false) || triggerFlipped) Rehome();

    m_world->setGravity(ToBullet(gravity));
    for (auto& body : m_bodies) {
        body->Sync(gravity, stepSeconds);
        // Queries may follow without a step in between, so the broadphase box is refreshed here.
        m_world->updateSingleAabb(&body->rigid());
    }
    for (auto& entry : m_colliders) {
        // Parts of a body were already brought up to date by its Sync.
        if (!entry->object) continue;
        if (entry->UpdateShape()) {  // a new shape needs a fresh broadphase entry
            RemoveOwnObject(*entry);
            AddOwnObject(*entry);
        } else if (std::optional<Pose> pose = entry->NewPose()) {
            entry->object->setWorldTransform(pose->ToBullet());
        } else {
            continue;
        }
        m_world->updateSingleAabb(entry->object.get());
    }
}

bool BulletScene::Simulate(float stepSeconds) {
    if (m_bodies.empty()) return false;
    // With 0 as the substep limit Bullet takes one step of exactly stepSeconds instead of cutting
    // time into fixed steps of its own.
    m_world->stepSimulation(stepSeconds, 0);
    for (auto& body : m_bodies) body->WriteBack();
    return true;
}

bool BulletScene::Accepts(const ColliderEntry& entry, LayerMask mask,
                          QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && entry.builtAsTrigger) return false;
    return mask.Contains(entry.collider->gameObject().layer);
}

std::vector<RaycastHit> BulletScene::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                             LayerMask mask, QueryTriggers triggers) {
    Vec3 dir = direction.Normalized();
    float length = std::min(maxDistance, kLongestRay);
    // Written as a negation so that a NaN distance is turned down along with zero and negative
    // ones.
    if (dir.SqrMagnitude() == 0 || !(length > 0)) return {};

    btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
    RayCollector collector;
    m_world->rayTest(from, to, collector);

    // Bullet reports hits in no useful order. Once they are sorted, the first hit of a collider is
    // its nearest, and the seen list drops the rest.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> hits;
    std::vector<const ColliderEntry*> seen;
    for (auto& raw : collector.hits) {
        if (!Accepts(*raw.entry, mask, triggers)) continue;
        if (std::find(seen.begin(), seen.end(), raw.entry) != seen.end()) continue;
        seen.push_back(raw.entry);
        RaycastHit hit;
        // The direction has length 1, so fractions scale straight to world units: 0.25 on a ray of
        // length 100 is a distance of 25.
        hit.distance = raw.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromBullet(raw.normal).Normalized();
        hit.collider = raw.entry->collider;
        hit.gameObject = &hit.collider->gameObject();
        hits.push_back(hit);
    }
    return hits;
}

// The probe need not be in the world, as in OverlapSphere; a trigger's own object serves as well.
// The result is neither filtered nor sorted.
std::vector<ColliderEntry*> BulletScene::Touching(btCollisionObject& probe) {
    ContactCollector collector(probe);
    m_world->contactTest(&probe, collector);
    return collector.found;
}

std::vector<Collider*> BulletScene::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                  QueryTriggers triggers) {
    // A radius of 0 or less becomes a tiny sphere, in effect a test of one point.
    btSphereShape sphere(std::max(radius, kSmallest));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose{center, Quat::Identity()}.ToBullet());

    std::vector<ColliderEntry*> found = Touching(probe);
    // Registration order makes the result independent of how Bullet walks its tree.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    for (ColliderEntry* entry : found)
        if (Accepts(*entry, mask, triggers)) out.push_back(entry->collider);
    return out;
}

// Builds the set of current contacts and compares it with the previous one: a key only in the old
// set has ended, a key only in the new one has begun. Ends are listed before begins, each group in
// serial order.
std::vector<TriggerContact> BulletScene::UpdateTriggerContacts() {
    std::map<PairKey, Contact> now;
    const bool anyBody = !m_bodies.empty();  // a contact needs a body on one side
    for (auto& entry : m_colliders) {
        // With no bodies left the new set stays empty, so all remembered contacts are reported as
        // ended.
        if (!anyBody || !entry->builtAsTrigger || !entry->object) continue;
        for (ColliderEntry* other : Touching(*entry->object)) {
            if (other == entry.get()) continue;
            if (!entry->body && !other->body) continue;               // needs a body on one side
            if (entry->body && entry->body == other->body) continue;  // a body's own colliders
            ColliderEntry* first = entry.get();
            ColliderEntry* second = other;
            // Two overlapping triggers find each other, once from each side. With the smaller
            // serial first, 7 meeting 3 and 3 meeting 7 both give the key (3, 7), and try_emplace
            // keeps one.
            if (second->serial < first->serial) std::swap(first, second);
            now.try_emplace(
                {first->serial, second->serial},
                Contact{Ref<Collider>(first->collider), Ref<Collider>(second->collider)});
        }
    }
    std::vector<TriggerContact> changes;
    for (auto& [key, contact] : m_contacts)
        if (!now.count(key)) changes.push_back({contact.a, contact.b, false});
    for (auto& [key, contact] : now)
        if (!m_contacts.count(key)) changes.push_back({contact.a, contact.b, true});
    m_contacts = std::move(now);
    return changes;
}

// Dropped contacts are missing from the next comparison, so no end is reported for them.
void BulletScene::ForgetContacts(std::uint64_t serial) {
    std::erase_if(m_contacts, [&](auto& item) {
        return item.first.first == serial || item.first.second == serial;
    });
}

}  // namespace engine
