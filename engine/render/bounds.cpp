/*
 * Works on boxes through their lowest and highest corners, converting from centre and size and
 * back again when a box grows.
 */
#include "engine/render/bounds.h"

#include <algorithm>

namespace engine {

namespace {
Vec3 Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
}  // namespace

void Bounds::Encapsulate(Vec3 point) {
    *this = FromMinMax(Min(min(), point), Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Min(min(), other.min()), Max(max(), other.max()));
}

bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes overlap when their intervals meet on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    Vec3 lo = min(), hi = max();
    // Starts as a zero-size box on a real corner; a default box would wrongly draw in the origin.
    Bounds out(m.MultiplyPoint(lo), {});
    for (int i = 1; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 gives hi.x, lo.y, hi.z.
        Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        out.Encapsulate(m.MultiplyPoint(corner));
    }
    return out;
}

}  // namespace engine
