/*
 * Builds the frame's draw lists, giving renderers that hold still a shared vertex buffer. Build
 * passes each renderer with indices through Settled, which compares it with the look stored a
 * frame earlier; settled opaque ones join the group of their MergeKey, the rest become draws at
 * once. AddMergedDraws then compares each group's joining list with the members it was last built
 * from, and calls Rebuild only where they differ. The draws point into m_merged and at the scene's
 * materials, so a list is good only until the next Build.
 */
#include "app/window/mesh_batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"

namespace tileways::window {

namespace {

// Expands along the first row of the upper left 3x3, so translation plays no part. A negative
// result means the matrix mirrors: scale (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1, a plain
// half turn.
float Determinant3(const engine::Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

const engine::Material& MaterialOf(const engine::MeshRenderer& r,
                                   const engine::Material& fallback) {
    return r.sharedMaterial ? *r.sharedMaterial : fallback;
}

}  // namespace

MeshBatcher::~MeshBatcher() {
    for (auto& [key, merged] : m_merged) DestroyGeometry(merged.gpu);
}

// Matrices are compared exactly, so the slightest movement counts as a change. Owner order
// compares the shared ownership of the meshes, not their addresses.
bool MeshBatcher::RendererLook::SameAs(const RendererLook& o) const {
    // An expired mesh may have been replaced by another at the same address.
    bool sameMesh = !mesh.expired() && !mesh.owner_before(o.mesh) && !o.mesh.owner_before(mesh);
    return sameMesh && revision == o.revision && std::equal(model.m, model.m + 16, o.model.m) &&
           material == o.material && castShadows == o.castShadows;
}

MeshBatcher::MaterialLook MeshBatcher::LookOf(const engine::Material& m) {
    MaterialLook look;
    look.kind = m.kind;
    look.values = {m.color.r,    m.color.g,    m.color.b,    m.color.a,        m.emission.r,
                   m.emission.g, m.emission.b, m.emission.a, m.textureScale.x, m.textureScale.y};
    // Only the texture's identity goes into the look. New pixels in the same texture need no new
    // geometry, since the texture is fetched from the cache when drawn.
    look.texture = reinterpret_cast<std::uintptr_t>(m.texture.get());
    return look;
}

// Must run once per renderer and frame. A new track holds an expired mesh, so its first comparison
// fails and the count starts at 0: a renderer first seen in frame 1 settles in frame 11.
bool MeshBatcher::Settled(const engine::MeshRenderer& renderer, RendererLook look) {
    Track& track = m_tracks[&renderer];
    bool unchanged = track.seenFrame + 1 == m_frame && track.look.SameAs(look);
    track.stableFrames = unchanged ? track.stableFrames + 1 : 0;
    if (!unchanged) track.look = std::move(look);
    track.seenFrame = m_frame;
    return track.stableFrames >= kSettleFrames;
}

DrawList MeshBatcher::Build(const engine::RenderScene& scene, GpuCache& cache) {
    ++m_frame;
    DrawList out;
    for (const engine::MeshRenderer* r : scene.meshes) {
        // A renderer skipped here is not marked as seen, so its track is dropped below and it has
        // to settle anew.
        if (!r->mesh || r->mesh->indices.empty()) continue;
        const engine::Material& material = MaterialOf(*r, m_defaultMaterial);
        const engine::Mat4 model = r->transform().localToWorld();
        const engine::Bounds bounds = r->mesh->bounds().Transformed(model);
        const bool transparent = material.kind == engine::MaterialKind::Transparent;
        RendererLook look{r->mesh, r->mesh->revision(), model, LookOf(material), r->castShadows};
        if (Settled(*r, look) && !transparent) {
            // Floor keeps the squares equal in size across zero: a center at x = -10 falls in
            // square -1, where a plain cast would put it in 0 together with x = 10.
            MergeKey key{look.material, r->castShadows,
                         static_cast<int>(std::floor(bounds.center.x / kSquareSize)),
                         static_cast<int>(std::floor(bounds.center.z / kSquareSize))};
            Merged& merged = m_merged[key];
            // The first to join supplies the material for the group; the others have an equal
            // look. It is a copy, so the merged draw does not depend on a renderer's own material.
            if (merged.joining.empty()) merged.material = material;
            merged.joining.push_back(r);
            continue;
        }
        const GpuMesh& gpu = cache.Mesh(r->mesh);
        const MeshDraw draw{.vao = gpu.vao,
                            .indexCount = gpu.indexCount,
                            .model = model,
                            .mirrored = Determinant3(model) < 0,
                            .castShadows = r->castShadows,
                            .atRest = false,
                            .material = &material,
                            .bounds = bounds,
                            .source = r->mesh.get(),
                            .version = r->mesh->revision()};
        (transparent ? out.transparent : out.opaque).push_back(draw);
    }
    // Runs after the loop, when the joining lists are complete.
    AddMergedDraws(out);
    std::erase_if(m_tracks,
                  [this](const auto& entry) { return entry.second.seenFrame != m_frame; });
    return out;
}

void MeshBatcher::AddMergedDraws(DrawList& out) {
    for (auto it = m_merged.begin(); it != m_merged.end();) {
        Merged& merged = it->second;
        // Nobody joined this frame, so the group's buffers go before its entry does.
        if (merged.joining.empty()) {
            DestroyGeometry(merged.gpu);
            it = m_merged.erase(it);
            continue;
        }
        // The order counts too: the same renderers listed differently cause a rebuild.
        if (merged.joining != merged.members) {
            merged.members.swap(merged.joining);
            Rebuild(merged);
        }
        // Build takes an empty list as the sign of a group's first renderer, so it must be cleared
        // each frame.
        merged.joining.clear();
        out.opaque.push_back({.vao = merged.gpu.vao,
                              .indexCount = merged.gpu.indexCount,
                              .model = engine::Mat4::Identity(),
                              .mirrored = false,
                              .castShadows = it->first.castShadows,
                              .atRest = true,
                              .material = &merged.material,
                              .bounds = merged.bounds,
                              .source = &merged,
                              .version = merged.version});
        out.mergedRenderers += static_cast<int>(merged.members.size());
        ++it;
    }
}

void MeshBatcher::Rebuild(Merged& merged) {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    bool first = true;
    for (const engine::MeshRenderer* r : merged.members) {
        const engine::Mat4 model = r->transform().localToWorld();
        // Indices of each mesh count from its own first vertex. After a part of 24 vertices, 288
        // floats, the next one's are raised by 24; this has to be read before PackVertices
        // appends.
        const auto base = static_cast<std::uint32_t>(vertices.size() / kFloatsPerVertex);
        PackVertices(*r->mesh, model, vertices);
        // Faces of a mirrored part keep facing out once its vertices are in the world.
        const bool mirrored = Determinant3(model) < 0;
        const std::vector<std::uint32_t>& own = r->mesh->indices;
        for (std::size_t i = 0; i + 2 < own.size(); i += 3) {
            indices.push_back(base + own[i]);
            indices.push_back(base + own[mirrored ? i + 2 : i + 1]);
            indices.push_back(base + own[mirrored ? i + 1 : i + 2]);
        }
        engine::Bounds b = r->mesh->bounds().Transformed(model);
        if (first)
            merged.bounds = b;
        else
            merged.bounds.Encapsulate(b);
        first = false;
    }
    UploadGeometry(merged.gpu, vertices, indices);
    // The counter is shared by all groups, so a new group that lands at the address of an erased
    // one still shows a different version.
    merged.version = ++m_builds;
}

}  // namespace tileways::window
