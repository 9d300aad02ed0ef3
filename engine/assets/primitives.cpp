/*
 * Builds ready-made meshes in two ways. Box and cylinder go through MeshBuilder and are flat
 * shaded with empty uvs, while plane, quad and sphere fill the vertex arrays directly, sharing
 * corners between triangles. Those three call MarkChanged themselves once their arrays are
 * complete.
 */
#include "engine/assets/primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/mesh_builder.h"

namespace engine {

namespace {

// Appends to all four arrays at once, so one index fits them all.
void AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(Rgba::White());
}

}  // namespace

std::shared_ptr<Mesh> BoxMesh(Vec3 size) {
    return MeshBuilder("Box").Box({}, size, Rgba::White()).Build();
}

std::shared_ptr<Mesh> PlaneMesh(Vec2 size, int cells) {
    // At least one cell, since the count is a divisor below.
    cells = std::max(cells, 1);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    // One more corner than cells each way: 2 cells give 3 by 3 corners, with u and v at 0, 0.5 and
    // 1.
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            AddVertex(*mesh, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vec3::Up(), {u, v});
        }
    }
    // Rows are cells + 1 long, so with 2 cells corner (1, 2) is index 2 * 3 + 1 = 7.
    auto at = [cells](int i, int j) { return static_cast<std::uint32_t>(j * (cells + 1) + i); };
    // Both triangles of a cell wind so that the cross product of their edges points up, like the
    // normals.
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                       at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> CylinderMesh(float radius, float height, int segments) {
    return MeshBuilder("Cylinder").Cylinder({}, radius, height, Rgba::White(), segments).Build();
}

std::shared_ptr<Mesh> QuadMesh(Vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    AddVertex(*mesh, {-hx, -hy, 0}, Vec3::Forward(), {0, 0});
    AddVertex(*mesh, {hx, -hy, 0}, Vec3::Forward(), {1, 0});
    AddVertex(*mesh, {hx, hy, 0}, Vec3::Forward(), {1, 1});
    AddVertex(*mesh, {-hx, hy, 0}, Vec3::Forward(), {0, 1});
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->MarkChanged();
    return mesh;
}

// `rings` and `segments` are divisors and are not clamped, so both must be at least 1.
std::shared_ptr<Mesh> SphereMesh(float radius, int rings, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    for (int j = 0; j <= rings; ++j) {
        float lat = (-90.0f + 180.0f * j / rings) * kDegToRad;
        // The last column repeats the first one's positions but has u = 1 instead of 0, so a
        // texture does not run backwards across the seam.
        for (int i = 0; i <= segments; ++i) {
            float lon = 360.0f * i / segments * kDegToRad;
            // On a sphere the unit direction from the center is also the normal.
            Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            AddVertex(*mesh, n * radius, n,
                      {static_cast<float>(i) / segments, static_cast<float>(j) / rings});
        }
    }
    auto at = [segments](int i, int j) {
        return static_cast<std::uint32_t>(j * (segments + 1) + i);
    };
    // In the rows touching the poles, one triangle of each pair has no area.
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                       at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
