/*
 * Edits vertex lists in place and keeps two derived values in step with them: the cached local
 * bounds and the revision counter. Changes to positions go through MarkChanged, which updates
 * both. RecalculateNormals and Tint move no vertex, so they raise only the revision.
 */
#include "engine/render/mesh.h"

namespace engine {

namespace {
Rgba Multiply(Rgba a, Rgba b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void Mesh::MarkChanged() {
    if (positions.empty()) {
        m_bounds = {};
    } else {
        // Seeded from a real vertex, so a mesh far from the origin does not get a box stretched to
        // include it.
        m_bounds = Bounds(positions.front(), {});
        for (Vec3 p : positions) m_bounds.Encapsulate(p);
    }
    ++m_revision;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3::Zero());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalized, so larger faces weigh more in the sum: edges (2,0,0) and (0,2,0) give
        // (0,0,4), twice the triangle's area.
        Vec3 n = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.Normalized();
    ++m_revision;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, Rgba tint) {
    // Taken before any vertex is added: with 4 vertices present, the other mesh's index 2 becomes
    // 6.
    auto base = static_cast<std::uint32_t>(positions.size());
    // The optional lists are padded first, so that the entries pushed below line up with their
    // positions.
    if (colors.size() < positions.size()) colors.resize(positions.size(), Rgba::White());
    if (uvs.size() < positions.size()) uvs.resize(positions.size(), Vec2{});
    if (normals.size() < positions.size()) normals.resize(positions.size(), Vec3::Up());
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(transform.MultiplyPoint(other.positions[i]));
        Vec3 n = i < other.normals.size() ? other.normals[i] : Vec3::Up();
        normals.push_back(transform.MultiplyVector(n).Normalized());
        colors.push_back(i < other.colors.size() ? other.colors[i] : tint);
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
    }
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
    MarkChanged();
}

void Mesh::Tint(Rgba color) {
    colors.resize(positions.size(), Rgba::White());
    for (Rgba& c : colors) c = Multiply(c, color);
    ++m_revision;
}

}  // namespace engine
