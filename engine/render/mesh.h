#pragma once
// Triangle meshes built in code: positions, normals, vertex colors, texture coordinates.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Rgba> colors;  // empty: white
    std::vector<Vec2> uvs;     // empty: (0, 0)
    // Triangles, counter-clockwise seen from the front.
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    const Bounds& bounds() const { return m_bounds; }

    // Call after changing the vertex lists: refreshes the local bounds and the revision a
    // backend watches to upload again.
    void MarkChanged();
    // Face normals averaged per vertex; vertices shared by faces of different directions
    // come out smooth, so flat-shaded parts keep their own vertices.
    void RecalculateNormals();
    // Appends another mesh, moved by `transform`; its missing colors become `tint`.
    void Append(const Mesh& other, const Mat4& transform = Mat4::Identity(),
                Rgba tint = Rgba::White());
    // Multiplies every vertex color (missing colors count as white).
    void Tint(Rgba color);
    std::uint64_t revision() const { return m_revision; }

private:
    Bounds m_bounds;
    std::uint64_t m_revision = 1;
};

}  // namespace engine
