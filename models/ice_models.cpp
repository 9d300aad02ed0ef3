/*
 * Builds the ice game's meshes: a slab as a jittered octagon with a top and eight sides, open
 * underneath, and a fish as an ellipsoid with a flat tail. The slab's shape depends on nothing but
 * size and seed, so the same pair gives the same mesh.
 */
#include "models/ice_models.h"

#include <cmath>
#include <vector>

#include "engine/assets/mesh_builder.h"

namespace models {

std::shared_ptr<engine::Mesh> IceSlabMesh(float size, unsigned seed) {
    constexpr int kCorners = 8;
    constexpr float kHalfThick = 0.15f;
    const engine::Rgba top{0.9f, 0.96f, 1, 1}, side{0.62f, 0.8f, 0.93f, 1};
    std::vector<engine::Vec3> outline;
    unsigned state = seed * 2654435761u + 12345u;
    for (int i = 0; i < kCorners; ++i) {
        // The step relies on unsigned wrap-around. The jitter is drawn from the upper bits and
        // runs from 0.86 to 0.959.
        state = state * 1103515245u + 12345u;
        const float jitter = 0.86f + 0.1f * static_cast<float>((state >> 16) % 100) / 100.0f;
        const float angle = (static_cast<float>(i) + 0.5f) * 6.2831853f / kCorners;
        // A rounded square: corners reach out further than the middles of its sides.
        const float reach = size * 0.5f * jitter / std::cos(0.3926991f);
        outline.push_back({std::cos(angle) * reach * 0.97f, 0, std::sin(angle) * reach * 0.97f});
    }
    engine::MeshBuilder builder("ice slab");
    std::vector<engine::Vec3> upper, lower;
    for (const engine::Vec3& p : outline) {
        upper.push_back(p + engine::Vec3{0, kHalfThick, 0});
        lower.push_back(p * 0.92f + engine::Vec3{0, -kHalfThick, 0});
    }
    builder.Face(upper, top, engine::Vec3::Up());
    for (int i = 0; i < kCorners; ++i) {
        const int j = (i + 1) % kCorners;
        const engine::Vec3 out = (outline[i] + outline[j]) * 0.5f;
        builder.Face({upper[i], upper[j], lower[j], lower[i]}, side, out);
    }
    return builder.Build();
}

std::shared_ptr<engine::Mesh> FishMesh(engine::Rgba color) {
    engine::MeshBuilder builder("fish");
    builder.Ellipsoid({0, 0, 0.1f}, {0.14f, 0.12f, 0.32f}, color, 6, 10);
    const engine::Rgba fin{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1};
    // The tail has no thickness, so it is built twice, facing +x and -x, to be seen from both
    // sides.
    builder.Face({{0, 0, -0.18f}, {0, 0.14f, -0.42f}, {0, -0.14f, -0.42f}}, fin, {1, 0, 0});
    builder.Face({{0, 0, -0.18f}, {0, 0.14f, -0.42f}, {0, -0.14f, -0.42f}}, fin, {-1, 0, 0});
    return builder.Build();
}

}  // namespace models
