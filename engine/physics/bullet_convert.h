#pragma once
// Conversions between the engine's math types and Bullet's (single precision). Physics sources
// only: game code never sees Bullet.

#include <btBulletDynamicsCommon.h>

#include "engine/math.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// A position and rotation in the world, as Bullet places objects (scale lives in the shapes).
struct Pose {
    Vec3 position;
    Quat rotation;

    btTransform ToBullet() const {
        return btTransform(engine::ToBullet(rotation), engine::ToBullet(position));
    }
    static Pose FromBullet(const btTransform& t) {
        return {engine::FromBullet(t.getOrigin()), engine::FromBullet(t.getRotation())};
    }
    // Equal within float noise, so a pose written back is not taken for a teleport.
    bool operator==(const Pose& o) const {
        return position == o.position && rotation == o.rotation;
    }
};

}  // namespace engine
