#pragma once
// The sun's depth map over the drawn scene, for shadows of the lit meshes.

#include <epoxy/gl.h>

#include "app/window/gl_program.h"
#include "app/window/gpu_cache.h"
#include "engine/render/bounds.h"
#include "engine/render/render_scene.h"

namespace tileways::window {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Draws the shadow casters of `scene` as the sun (travelling along `sunDirection`) sees
    // them, framing `area`.
    void Render(const engine::RenderScene& scene, GpuCache& cache, engine::Vec3 sunDirection,
                const engine::Bounds& area);

    const engine::Mat4& lightSpace() const { return m_lightSpace; }
    GLuint texture() const { return m_depth; }
    float texel() const { return 1.0f / static_cast<float>(m_size); }

private:
    int m_size;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
    GlProgram m_program;
    engine::Mat4 m_lightSpace;
};

}  // namespace tileways::window
