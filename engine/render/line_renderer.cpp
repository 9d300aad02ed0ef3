/*
 * Converts a line's points to world space and boxes them for the renderer.
 */
#include "engine/render/line_renderer.h"

#include "engine/transform.h"

namespace engine {

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec3> out;
    out.reserve(points.size());
    Mat4 toWorld = transform().localToWorld();
    for (Vec3 p : points) out.push_back(toWorld.MultiplyPoint(p));
    return out;
}

std::optional<Bounds> LineRenderer::worldBounds() const {
    if (points.size() < 2) return std::nullopt;  // a single point draws nothing
    std::vector<Vec3> world = WorldPoints();
    // Seeded with the first point so the origin is not drawn in.
    Bounds b(world.front(), {});
    for (Vec3 p : world) b.Encapsulate(p);
    // Expand adds to the full size: width 0.5 gives 0.25 per side.
    b.Expand(width);
    return b;
}

}  // namespace engine
