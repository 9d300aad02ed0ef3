#pragma once
// Position, rotation and scale of a game object, local to its parent, with world values derived.
// The world values are kept until the local values or the parent's world values change: the
// local values are plain fields, so a change is seen by comparing them with the values the
// world values were made from, up the parent chain.

#include <cstdint>

#include "engine/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return World().rotation; }
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 lossyScale() const { return World().lossyScale; }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    Mat4 localToWorld() const { return World().localToWorld; }
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    void Translate(Vec3 world) { SetPosition(position() + world); }
    void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::Euler(eulerDegrees); }
    void LookAt(Vec3 target, Vec3 up = Vec3::Up()) {
        SetRotation(Quat::LookRotation(target - position(), up));
    }

    // Changes whenever the world pose may have changed, so followers (colliders) can tell when
    // to follow; never 0.
    std::uint64_t worldVersion() const { return World().version; }

private:
    struct WorldValues {
        // What they were made from.
        Vec3 localPosition;
        Quat localRotation;
        Vec3 localScale;
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;  // 0: not made yet

        Mat4 localToWorld;
        Vec3 position;
        Quat rotation;
        Vec3 lossyScale;
        Mat4 worldToLocal;  // made when first asked for
        bool hasWorldToLocal = false;
    };

    const WorldValues& World() const;

    GameObject& m_owner;
    mutable WorldValues m_world;
};

}  // namespace engine
