/*
 * Adds every part as flat polygons through Face, which places the corners with the top transform,
 * finds one normal, turns the polygon to its outward side and appends it to m_mesh. The shape
 * methods only compute corners and a rough outward direction. Build copies out what has gathered
 * so far.
 */
#include "engine/assets/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Newell's normal: sound for any planar polygon, also with repeated corners.
Vec3 PolygonNormal(const std::vector<Vec3>& p) {
    // Sums one term per edge, the last corner joining back to the first. A repeated corner adds
    // zero. The unit square (0,0), (1,0), (1,1), (0,1) in x-y sums to z = 2, so its normal is +z.
    Vec3 n;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec3 a = p[i], b = p[(i + 1) % p.size()];
        n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return n.Normalized();
}

// The height comes from `y` alone; center.y is ignored.
Vec3 OnCircle(Vec3 center, float radius, float degrees, float y) {
    float a = degrees * kDegToRad;
    return {center.x + std::cos(a) * radius, y, center.z + std::sin(a) * radius};
}

// A small deterministic hash in -1..1.
float Noise(unsigned seed, int i, int j) {
    // Unsigned arithmetic wraps by definition, so overflow here is harmless and repeatable.
    unsigned h = seed * 374761393u + static_cast<unsigned>(i) * 668265263u +
                 static_cast<unsigned>(j) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits, 0 to 65535, become 0 to 2 and then -1 to 1.
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

}  // namespace

MeshBuilder& MeshBuilder::Push(const Mat4& transform) {
    // Each entry is the product of all pushes so far, so Place needs only the top one and Pop just
    // drops it.
    m_transforms.push_back(m_transforms.back() * transform);
    return *this;
}

MeshBuilder& MeshBuilder::Pop() {
    // The identity at the bottom must stay, because Place and Face read the top entry
    // unconditionally.
    if (m_transforms.size() == 1) throw std::logic_error("MeshBuilder::Pop without Push");
    m_transforms.pop_back();
    return *this;
}

MeshBuilder& MeshBuilder::Face(const std::vector<Vec3>& corners, Rgba color, Vec3 outward) {
    if (corners.size() < 3) return *this;
    std::vector<Vec3> placed;
    placed.reserve(corners.size());
    for (Vec3 c : corners) placed.push_back(Place(c));
    Vec3 normal = PolygonNormal(placed);
    if (normal.SqrMagnitude() == 0) return *this;  // degenerate: nothing to see
    // Only the sign of the dot product counts, so `outward` need not have unit length or be the
    // exact normal.
    Vec3 wanted = m_transforms.back().MultiplyVector(outward);
    if (Vec3::Dot(normal, wanted) < 0) {
        // Corner order and normal are flipped together, or winding and shading would disagree.
        std::reverse(placed.begin(), placed.end());
        normal = -normal;
    }
    // Taken before the corners are appended, since the indices below count from it. Faces share no
    // vertices, which keeps each one's normal and color its own.
    auto base = static_cast<std::uint32_t>(m_mesh.positions.size());
    for (Vec3 p : placed) {
        m_mesh.positions.push_back(p);
        m_mesh.normals.push_back(normal);
        m_mesh.colors.push_back(color);
        // An empty uv keeps the four vertex arrays equally long.
        m_mesh.uvs.push_back({});
    }
    // A fan from the first corner, which is why the polygon must be convex: four corners give
    // triangles 0-1-2 and 0-2-3.
    for (std::uint32_t i = 1; i + 1 < placed.size(); ++i) {
        m_mesh.indices.insert(m_mesh.indices.end(), {base, base + i, base + i + 1});
    }
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 c, Vec3 size, Rgba color) {
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}};
    for (int axis = 0; axis < 3; ++axis) {
        // u and v are the half edges spanning the face. For size (2, 4, 6), axis 0 puts the faces
        // 1 either side of the center, with u = (0, 2, 0) and v = (0, 0, 3).
        Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = axes[axis] * sign;
            Vec3 f = c + n;
            Face({f - u - v, f + u - v, f + u + v, f - u + v}, color, n);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Frustum(Vec3 base, float r0, float r1, float height, Rgba color,
                                  int segments) {
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        float a = 360.0f * i / segments;
        bottom.push_back(OnCircle(base, r0, a, base.y));
        top.push_back(OnCircle(base, r1, a, base.y + height));
    }
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        // The side faces the angle halfway between its edges: with 12 segments the first spans 0
        // to 30 degrees and faces 15.
        float mid = 360.0f * (i + 0.5f) / segments;
        Vec3 out = OnCircle({}, 1, mid, 0);
        if (r1 > 0) {
            Face({bottom[i], bottom[j], top[j], top[i]}, color, out);
        } else {
            // A cone's top corners coincide, so each side is a triangle.
            Face({bottom[i], bottom[j], top[i]}, color, out);
        }
    }
    if (r0 > 0) Face(bottom, color, Vec3::Down());
    if (r1 > 0) Face(top, color, Vec3::Up());
    return *this;
}

MeshBuilder& MeshBuilder::Ellipsoid(Vec3 center, Vec3 radii, Rgba color, int rings, int segments,
                                    float jitter, unsigned seed) {
    // Corners are recomputed for every face that touches them, so equal i and j must give the same
    // point. The modulo makes the last column meet the first, jitter included.
    auto point = [&](int i, int j) {
        float lat = (-90.0f + 180.0f * j / rings) * kDegToRad;
        float lon = 360.0f * (i % segments) / segments * kDegToRad;
        Vec3 dir{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        int key = (j == 0 || j == rings) ? 0 : i % segments;  // poles are one corner each
        float scale = 1 + jitter * Noise(seed, key, j);
        return center + Vec3::Scale(dir, radii) * scale;
    };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            Vec3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
            // From the center to the middle of the patch, which points outward at any jitter.
            Vec3 out = ((a + b + c + d) * 0.25f - center);
            // At the bottom pole a and d coincide, at the top pole b and c, so those rings use
            // triangles.
            if (j == 0) {
                Face({a, b, c}, color, out);
            } else if (j == rings - 1) {
                Face({a, b, d}, color, out);
            } else {
                Face({a, b, c, d}, color, out);
            }
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Arc(Vec3 c, float r0, float r1, float a0, float a1, float y0, float y1,
                              Rgba color, int segments) {
    for (int i = 0; i < segments; ++i) {
        // From 0 to 90 degrees in 3 segments, the pieces are 0-30, 30-60 and 60-90.
        float s = a0 + (a1 - a0) * i / segments, e = a0 + (a1 - a0) * (i + 1) / segments;
        Vec3 outward = OnCircle({}, 1, (s + e) * 0.5f, 0);
        Vec3 is0 = OnCircle(c, r0, s, y0), ie0 = OnCircle(c, r0, e, y0);
        Vec3 os0 = OnCircle(c, r1, s, y0), oe0 = OnCircle(c, r1, e, y0);
        Vec3 is1 = OnCircle(c, r0, s, y1), ie1 = OnCircle(c, r0, e, y1);
        Vec3 os1 = OnCircle(c, r1, s, y1), oe1 = OnCircle(c, r1, e, y1);
        if (r0 > 0) {
            // Only the top and the curved walls are built; the underside and the two ends stay
            // open.
            Face({is1, os1, oe1, ie1}, color, Vec3::Up());
            Face({is0, ie0, ie1, is1}, color, -outward);
        } else {
            Face({is1, os1, oe1}, color, Vec3::Up());
        }
        Face({os0, oe0, oe1, os1}, color, outward);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Gable(Vec3 base, Vec2 size, float height, Rgba color) {
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    Vec3 ridgeW{base.x - hx, base.y + height, base.z}, ridgeE{base.x + hx, base.y + height, base.z};
    Vec3 nw{base.x - hx, base.y, base.z + hz}, ne{base.x + hx, base.y, base.z + hz};
    Vec3 sw{base.x - hx, base.y, base.z - hz}, se{base.x + hx, base.y, base.z - hz};
    // A rough direction is enough: the slope's true normal runs along (0, hz, height), and its dot
    // product with this one is 2 * height * hz, which is positive.
    Face({nw, ne, ridgeE, ridgeW}, color, {0, height, hz});
    Face({sw, se, ridgeE, ridgeW}, color, {0, height, -hz});
    Face({nw, sw, ridgeW}, color, Vec3::Left());
    Face({ne, se, ridgeE}, color, Vec3::Right());
    Face({nw, ne, se, sw}, color, Vec3::Down());
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
    // A copy, so parts added later do not alter a mesh already handed out.
    auto mesh = std::make_shared<Mesh>(m_mesh);
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
