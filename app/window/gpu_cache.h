#pragma once
// GPU copies of meshes, textures and render targets, made on first use and made again when
// their revision changes. Entries whose source is gone are freed by Sweep.

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace tileways::window {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// A framebuffer with a color texture and a depth buffer.
struct GpuTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

// Interleaved vertices as the mesh programs read them: position 3, normal 3, color 4, uv 2.
inline constexpr int kFloatsPerVertex = 12;

// Appends the mesh's vertices moved by `transform` (normals by its inverse transpose).
void PackVertices(const engine::Mesh& mesh, const engine::Mat4& transform, std::vector<float>& out);
// Fills the buffers of `gpu`, making them on first use.
void UploadGeometry(GpuMesh& gpu, const std::vector<float>& vertices,
                    const std::vector<std::uint32_t>& indices);
void DestroyGeometry(GpuMesh& gpu);

void CreateTarget(GpuTarget& target, int width, int height);
void DestroyTarget(GpuTarget& target);

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
    // The target of a render texture, sized as it asks now.
    GpuTarget& Target(const std::shared_ptr<engine::RenderTexture>& target);
    // The target already drawn for this render texture, if any.
    const GpuTarget* FindTarget(const engine::RenderTexture& target) const;
    // Frees what belongs to meshes, textures and render textures that no longer exist.
    void Sweep();

private:
    template <class Source, class Gpu>
    struct Entry {
        std::weak_ptr<Source> source;
        std::uint64_t revision = 0;
        Gpu gpu{};
    };

    std::unordered_map<const engine::Mesh*, Entry<engine::Mesh, GpuMesh>> m_meshes;
    std::unordered_map<const engine::Texture*, Entry<engine::Texture, GLuint>> m_textures;
    std::unordered_map<const engine::RenderTexture*, Entry<engine::RenderTexture, GpuTarget>>
        m_targets;
};

}  // namespace tileways::window
