#pragma once
// A half-line for ray casts, and an infinite plane a ray can meet.

#include "engine/math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal{0, 1, 0};  // unit length
    float distance = 0;    // from the origin along -normal, as in n·p + distance = 0

    Plane() = default;
    Plane(Vec3 inNormal, Vec3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vec3::Dot(normal, inPoint)) {}

    // Distance along the ray to the plane; false when the ray is parallel to it or points away.
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vec3::Dot(ray.direction, normal);
        if (std::fabs(along) < 1e-7f) {
            enter = 0;
            return false;
        }
        enter = -(Vec3::Dot(ray.origin, normal) + distance) / along;
        return enter > 0;
    }
};

}  // namespace engine
