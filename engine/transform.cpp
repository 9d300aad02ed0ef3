/*
 * Derives world values from the local fields and keeps them in m_world until something they depend
 * on changes. Readers go through World, which first brings the parent chain up to date. The
 * setters only write local fields, and the next World call notices the difference.
 */
#include "engine/transform.h"

#include <cstring>

#include "engine/game_object.h"

namespace engine {

namespace {

// Bit for bit, so that any write, even of a NaN, is seen.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// One counter serves all transforms, so two rebuilds do not share a number, even in different
// objects. It starts at 1, since 0 means "not made yet".
std::uint64_t NextVersion() {
    static std::uint64_t last = 0;  // the main thread's only
    return ++last;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

const Transform::WorldValues& Transform::World() const {
    const Transform* p = parent();
    // Walks up to the root on each call, even when nothing has changed, because a plain field may
    // have been written anywhere above.
    const WorldValues* up = p ? &p->World() : nullptr;
    const std::uint64_t parentVersion = up ? up->version : 0;
    WorldValues& w = m_world;
    // If the parent was rebuilt and went from version 7 to 9, a child that stored 7 is rebuilt too
    // and gets a new version, which its own children then see.
    if (w.version != 0 && w.parent == p && w.parentVersion == parentVersion &&
        Same(w.localPosition, localPosition) && Same(w.localRotation, localRotation) &&
        Same(w.localScale, localScale))
        return w;

    w.localPosition = localPosition;
    w.localRotation = localRotation;
    w.localScale = localScale;
    w.parent = p;
    w.parentVersion = parentVersion;
    const Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    if (up) {
        w.localToWorld = up->localToWorld * local;
        w.position = up->localToWorld.MultiplyPoint(localPosition);
        // Normalized so that rounding errors do not build up down the chain.
        w.rotation = (up->rotation * localRotation).Normalized();
        w.lossyScale = Vec3::Scale(up->lossyScale, localScale);
    } else {
        w.localToWorld = local;
        w.position = localPosition;
        w.rotation = localRotation;
        w.lossyScale = localScale;
    }
    // The old inverse belongs to the old matrix; worldToLocal makes a new one on demand.
    w.hasWorldToLocal = false;
    w.version = NextVersion();
    return w;
}

Mat4 Transform::worldToLocal() const {
    const WorldValues& w = World();
    if (!w.hasWorldToLocal) {
        // w refers to m_world itself, so the value returned below is the one stored here.
        m_world.worldToLocal = w.localToWorld.Inverse();
        m_world.hasWorldToLocal = true;
    }
    return w.worldToLocal;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

// Undoes the parent's rotation first: if parent and target are both turned 90 degrees about the
// same axis, the local rotation is none.
void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world;
}

}  // namespace engine
