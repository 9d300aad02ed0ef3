#pragma once
// Assembles low-poly meshes from simple parts, each flat shaded and colored per vertex, so a
// whole model is one mesh drawn with one white material.

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { m_mesh.name = std::move(name); }

    // Parts added afterwards are moved by `transform` (after the ones pushed before it).
    MeshBuilder& Push(const Mat4& transform);
    MeshBuilder& Pop();

    // A convex polygon; `outward` is the side it faces, so the corner order does not matter.
    MeshBuilder& Face(const std::vector<Vec3>& corners, Rgba color, Vec3 outward);
    MeshBuilder& Box(Vec3 center, Vec3 size, Rgba color);
    // Round or, with few segments, faceted; a top radius of 0 makes a cone.
    MeshBuilder& Frustum(Vec3 baseCenter, float bottomRadius, float topRadius, float height,
                         Rgba color, int segments = 12);
    MeshBuilder& Cylinder(Vec3 baseCenter, float radius, float height, Rgba color,
                          int segments = 12) {
        return Frustum(baseCenter, radius, radius, height, color, segments);
    }
    // An ellipsoid; `jitter` moves its corners in and out by up to that fraction (rocks),
    // the same way for the same seed.
    MeshBuilder& Ellipsoid(Vec3 center, Vec3 radii, Rgba color, int rings = 6, int segments = 8,
                           float jitter = 0, unsigned seed = 0);
    // A flat ring piece between two radii, from angle a0 to a1 (degrees, 0 = +x, 90 = +z),
    // standing from yBottom to yTop. An inner radius of 0 gives a disc piece.
    MeshBuilder& Arc(Vec3 center, float innerRadius, float outerRadius, float a0, float a1,
                     float yBottom, float yTop, Rgba color, int segments = 12);
    // A gable roof over a footprint of `size` x by z, its ridge along x.
    MeshBuilder& Gable(Vec3 baseCenter, Vec2 size, float height, Rgba color);

    std::shared_ptr<Mesh> Build();

private:
    Vec3 Place(Vec3 p) const { return m_transforms.back().MultiplyPoint(p); }

    Mesh m_mesh;
    std::vector<Mat4> m_transforms{Mat4::Identity()};
};

}  // namespace engine
