#pragma once
// Draws one view of the gathered scene into a framebuffer: sky, opaque meshes, flat sprites,
// lines, transparent meshes, then billboards and particles, each with its own program.

#include <epoxy/gl.h>

#include <memory>
#include <optional>

#include "app/window/batch.h"
#include "app/window/frame_view.h"
#include "app/window/gl_program.h"
#include "app/window/gpu_cache.h"
#include "app/window/shadow_map.h"
#include "engine/render/material.h"
#include "engine/render/render_scene.h"

namespace tileways::window {

inline constexpr int kMaxPointLights = 16;

struct PassTarget {
    GLuint framebuffer = 0;
    int width = 1;
    int height = 1;
    std::optional<engine::Rgba> background;  // none: the sky
};

class ScenePass {
public:
    ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    ~ScenePass();

    // `shadows` is the sun's map for this frame, or none.
    void Draw(const engine::RenderScene& scene, const FrameView& view, GpuCache& cache,
              const ShadowMap* shadows, const PassTarget& target);
    int drawCalls() const { return m_drawCalls; }

private:
    void DrawSky();
    void DrawMeshes(bool transparent);
    void DrawFlatSprites();
    void DrawLines();
    void DrawBillboards();
    void DrawParticles();
    void UseMeshProgram(GlProgram& program);
    void SetFog(GlProgram& program);
    void SetLights(GlProgram& program);
    void BindTexture(GlProgram& program, const std::shared_ptr<engine::Texture>& texture);
    float DistanceTo(engine::Vec3 point) const;

    GlProgram m_lit;
    GlProgram m_unlit;
    GlProgram m_sprite;
    GlProgram m_line;
    GlProgram m_particle;
    GlProgram m_sky;
    Batch m_batch;
    GLuint m_emptyVao = 0;  // core profile draws need a bound vertex array, even an empty one
    std::shared_ptr<engine::Material> m_defaultMaterial;

    // The frame being drawn.
    const engine::RenderScene* m_scene = nullptr;
    const FrameView* m_view = nullptr;
    GpuCache* m_cache = nullptr;
    const ShadowMap* m_shadows = nullptr;
    int m_drawCalls = 0;
};

}  // namespace tileways::window
