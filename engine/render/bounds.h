#pragma once
// Axis-aligned boxes: local mesh bounds and the world bounds of what is drawn.

#include "engine/math.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 size;

    Bounds() = default;
    Bounds(Vec3 center_, Vec3 size_) : center(center_), size(size_) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { size += Vec3(amount, amount, amount); }
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    // The world box around this local box after the transform (its eight corners).
    Bounds Transformed(const Mat4& localToWorld) const;
};

}  // namespace engine
