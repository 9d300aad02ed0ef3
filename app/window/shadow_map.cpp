#include "app/window/shadow_map.h"

#include <cmath>

#include "app/window/shaders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"

namespace tileways::window {

ShadowMap::ShadowMap(int size)
    : m_size(size),
      m_program("shadow", {shaders::kVersion, shaders::kShadowVertex},
                {shaders::kVersion, shaders::kShadowFragment}) {
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_depth);
}

void ShadowMap::Render(const engine::RenderScene& scene, GpuCache& cache, engine::Vec3 sunDirection,
                       const engine::Bounds& area) {
    float radius = std::max(area.extents().Magnitude(), 1.0f);
    engine::Vec3 dir = sunDirection.Normalized();
    engine::Quat facing = engine::Quat::LookRotation(
        dir, std::fabs(dir.y) > 0.99f ? engine::Vec3::Forward() : engine::Vec3::Up());
    engine::Vec3 eye = area.center - dir * (radius * 2);
    engine::Mat4 flip = engine::Mat4::TRS({}, {}, {1, 1, -1});
    engine::Mat4 view = flip * engine::Mat4::TRS(eye, facing, engine::Vec3::One()).Inverse();
    engine::Mat4 projection =
        engine::Mat4::Orthographic(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    m_lightSpace = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size, m_size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin parts (markers, banners) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_program.Use();
    m_program.Set("uLightSpace", m_lightSpace);
    for (const engine::MeshRenderer* r : scene.meshes) {
        if (!r->castShadows || !r->mesh || r->mesh->indices.empty()) continue;
        if (r->sharedMaterial && r->sharedMaterial->kind == engine::MaterialKind::Transparent)
            continue;
        const GpuMesh& gpu = cache.Mesh(r->mesh);
        m_program.Set("uModel", r->transform().localToWorld());
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace tileways::window
