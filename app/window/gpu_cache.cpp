/*
 * Keeps GPU copies of meshes, textures and render targets, made on first request and renewed when
 * the source's revision or size changes. Entries are keyed by address with a weak reference beside
 * it, so the cache keeps no asset alive and notices when an address is reused. GPU objects of dead
 * assets stay until Sweep or the destructor frees them. The free functions also serve owners
 * outside the cache, such as the renderer's screen image. All of it except the vertex packing
 * needs the GL context current.
 */
#include "app/window/gpu_cache.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tileways::window {

namespace {

void UploadTexture(GLuint& id, const engine::Texture& texture) {
    // A later revision refills the same texture name, so names handed out earlier stay valid.
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Our rows are stored top first, GL's bottom first: flipped, v = 1 is the top of the image.
    std::vector<std::uint8_t> flipped(texture.pixels().size());
    const std::size_t row = static_cast<std::size_t>(texture.width()) * 4;
    for (int y = 0; y < texture.height(); ++y)
        std::copy_n(&texture.pixels()[y * row], row, &flipped[(texture.height() - 1 - y) * row]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.data());
    bool linear = texture.filter == engine::TextureFilter::Linear;
    // Nearest filtering must avoid the mipmap modes: no smaller levels are made for it, and GL
    // treats a texture that lacks them as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Smaller levels are computed from the image just uploaded, so this has to follow each upload.
    if (linear) glGenerateMipmap(GL_TEXTURE_2D);
}

// A normal under the transform whose inverse is given: the inverse transpose keeps normals
// upright under uneven scales.
engine::Vec3 InverseTransposed(const engine::Mat4& inverse, engine::Vec3 n) {
    auto row = [&](int c) {
        // Multiplies by column c of the inverse, which is row c of its transpose. For a scale of
        // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), normalized to about (0.45, 0.89, 0).
        return inverse.at(0, c) * n.x + inverse.at(1, c) * n.y + inverse.at(2, c) * n.z;
    };
    return engine::Vec3(row(0), row(1), row(2)).Normalized();
}

template <class Map, class Free>
void EraseExpired(Map& map, Free free) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.source.expired()) {
            // Freed before the erase, since the entry holds the GL names. erase invalidates the
            // iterator and returns the next one, so only the other branch steps forward.
            free(it->second.gpu);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// Appends to `out`, so several meshes can be packed into one list, each under its own transform.
// Indices are not touched: those of a later mesh must be shifted by the number of vertices already
// there.
void PackVertices(const engine::Mesh& mesh, const engine::Mat4& transform,
                  std::vector<float>& out) {
    const engine::Mat4 inverse = transform.Inverse();
    out.reserve(out.size() + mesh.vertexCount() * kFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        engine::Vec3 p = transform.MultiplyPoint(mesh.positions[i]);
        // Normals, colors and uvs may be missing or shorter than the positions; the vertices left
        // over get an upward normal, white and uv (0, 0).
        engine::Vec3 n = InverseTransposed(
            inverse, i < mesh.normals.size() ? mesh.normals[i] : engine::Vec3::Up());
        engine::Rgba c = i < mesh.colors.size() ? mesh.colors[i] : engine::Rgba::White();
        engine::Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vec2{};
        // The order and the sizes 3, 3, 4, 2 must match the attributes that UploadGeometry
        // declares.
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
}

void UploadGeometry(GpuMesh& gpu, const std::vector<float>& vertices,
                    const std::vector<std::uint32_t>& indices) {
    // The names are made once and refilled later, so a vertex array handed out earlier stays valid
    // when its mesh changes.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 4, 2};
    // Counts floats: the attributes start at 0, 3, 6 and 10, which is byte 0, 12, 24 and 40.
    std::size_t offset = 0;
    for (GLuint location = 0; location < 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[location]);
    }
    // Unbound so that a later index buffer binding does not replace the one recorded here.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
}

// GL ignores the name 0, so a mesh that was never uploaded is fine too. The reset makes
// UploadGeometry create new names if the struct is used again.
void DestroyGeometry(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    m = {};
}

// Replaces whatever `t` held, so its old names become invalid. Both sizes must be at least 1. When
// this throws, `t` still holds the new names and DestroyTarget can release them.
void CreateTarget(GpuTarget& t, int width, int height) {
    DestroyTarget(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, so its filter must be one that uses no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t.depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("render target is incomplete");
}

void DestroyTarget(GpuTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

GpuCache::~GpuCache() {
    for (auto& [key, e] : m_meshes) DestroyGeometry(e.gpu);
    for (auto& [key, e] : m_textures) glDeleteTextures(1, &e.gpu);
    for (auto& [key, e] : m_targets) DestroyTarget(e.gpu);
}

const GpuMesh& GpuCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    auto& e = m_meshes[mesh.get()];
    // A new entry has an empty source, so lock() gives null and differs from the mesh, which must
    // not be null. Edits to a mesh are seen only if they change its revision.
    if (e.source.lock() != mesh || e.revision != mesh->revision()) {
        e.source = mesh;  // a new mesh at a freed address counts as a change
        e.revision = mesh->revision();
        std::vector<float> vertices;
        PackVertices(*mesh, engine::Mat4::Identity(), vertices);
        UploadGeometry(e.gpu, vertices, mesh->indices);
    }
    return e.gpu;
}

GLuint GpuCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
    auto& e = m_textures[texture.get()];
    // The same test as in Mesh: the upload happens only for a new texture or a new revision.
    if (e.source.lock() != texture || e.revision != texture->revision()) {
        e.source = texture;
        e.revision = texture->revision();
        UploadTexture(e.gpu, *texture);
    }
    return e.gpu;
}

GpuTarget& GpuCache::Target(const std::shared_ptr<engine::RenderTexture>& target) {
    auto& e = m_targets[target.get()];
    e.source = target;
    int w = std::max(target->width, 1), h = std::max(target->height, 1);
    // Contents are drawn, not uploaded, so only the size decides. A texture resized from 256 to
    // 512 gets new GL objects at its next request; a size of 0 is raised to 1.
    if (!e.gpu.framebuffer || e.gpu.width != w || e.gpu.height != h) CreateTarget(e.gpu, w, h);
    return e.gpu;
}

const GpuTarget* GpuCache::FindTarget(const engine::RenderTexture& target) const {
    auto it = m_targets.find(&target);
    // An expired source means the entry belonged to an earlier object at this address, whose image
    // must not pass for this one's.
    return it == m_targets.end() || it->second.source.expired() ? nullptr : &it->second.gpu;
}

// Frees the entries whose asset is gone; one still owned elsewhere stays, even if it has not been
// drawn for long.
void GpuCache::Sweep() {
    EraseExpired(m_meshes, DestroyGeometry);
    EraseExpired(m_textures, [](GLuint& id) { glDeleteTextures(1, &id); });
    EraseExpired(m_targets, DestroyTarget);
}

}  // namespace tileways::window
