#pragma once
// Turns the frame's mesh renderers into draws. A renderer that has kept its mesh, place and
// material for a few frames is merged with the others of the same look on the same square of
// the board into one vertex buffer in world space: a board of hundreds of tiles and props
// becomes a few dozen draws, which software renderers need to keep up. What moves is drawn on
// its own; a renderer that starts moving leaves its merged draw, which is rebuilt once, and
// joins again when it has settled. Transparent meshes are always drawn on their own, since
// each view sorts them.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/window/draw_list.h"
#include "app/window/gpu_cache.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_scene.h"

namespace engine {
class MeshRenderer;
}

namespace tileways::window {

class MeshBatcher {
public:
    static constexpr int kSettleFrames = 10;
    static constexpr float kSquareSize = 48;  // four board cells

    MeshBatcher() = default;
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    DrawList Build(const engine::RenderScene& scene, GpuCache& cache);

private:
    // What of a material shows in a draw; equal looks draw alike.
    struct MaterialLook {
        engine::MaterialKind kind = engine::MaterialKind::Lit;
        std::array<float, 10> values{};  // color, emission, texture scale
        std::uintptr_t texture = 0;
        auto operator<=>(const MaterialLook&) const = default;
    };
    // Everything that decides what a renderer draws.
    struct RendererLook {
        std::weak_ptr<engine::Mesh> mesh;
        std::uint64_t revision = 0;
        engine::Mat4 model;
        MaterialLook material;
        bool castShadows = true;
        bool SameAs(const RendererLook& other) const;
    };
    struct Track {
        RendererLook look;
        int stableFrames = 0;
        std::uint64_t seenFrame = 0;
    };
    struct MergeKey {
        MaterialLook material;
        bool castShadows = true;
        int squareX = 0;
        int squareZ = 0;
        auto operator<=>(const MergeKey&) const = default;
    };
    struct Merged {
        std::vector<const engine::MeshRenderer*> members;  // as last built
        std::vector<const engine::MeshRenderer*> joining;  // this frame's
        GpuMesh gpu;
        engine::Material material;
        engine::Bounds bounds;
        std::uint64_t version = 0;
    };

    static MaterialLook LookOf(const engine::Material& material);
    // Counts how long the renderer has looked the same; true once it has settled.
    bool Settled(const engine::MeshRenderer& renderer, RendererLook look);
    void Rebuild(Merged& merged);
    void AddMergedDraws(DrawList& out);

    engine::Material m_defaultMaterial{"Default"};
    std::unordered_map<const engine::MeshRenderer*, Track> m_tracks;
    std::map<MergeKey, Merged> m_merged;
    std::uint64_t m_frame = 0;
    std::uint64_t m_builds = 0;
};

}  // namespace tileways::window
