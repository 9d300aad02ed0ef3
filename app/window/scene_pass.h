#pragma once
// Draws one view of the gathered scene into a framebuffer: opaque meshes front to back, the
// sky behind them, flat sprites, lines, transparent meshes back to front, then billboards and
// particles, each with its own program. Meshes out of view are skipped; each lit mesh is lit
// only by the lamps that reach it.

#include <epoxy/gl.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/window/batch.h"
#include "app/window/draw_list.h"
#include "app/window/frame_view.h"
#include "app/window/gl_program.h"
#include "app/window/gpu_cache.h"
#include "app/window/mesh_programs.h"
#include "app/window/shadow_map.h"
#include "engine/render/material.h"
#include "engine/render/render_scene.h"
#include "engine/render/sprite_renderer.h"

namespace tileways::window {

struct PassOptions {
    // Shadow samples: (2 r + 1)^2 taps of the map around each point; 0 takes one tap, which the
    // map's filtering still softens over four texels.
    int shadowKernelRadius = 1;
};

struct PassTarget {
    GLuint framebuffer = 0;
    int width = 1;
    int height = 1;
    std::optional<engine::Rgba> background;  // none: the sky
};

class ScenePass {
public:
    explicit ScenePass(PassOptions options = {});
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    ~ScenePass();

    // `shadows` is the sun's map for this frame, or none.
    void Draw(const engine::RenderScene& scene, const DrawList& draws, const FrameView& view,
              GpuCache& cache, const ShadowMap* shadows, const PassTarget& target);
    int drawCalls() const { return m_drawCalls; }

private:
    struct Lamp {
        engine::Vec3 position;
        engine::Vec3 color;  // times intensity
        float range = 1;
    };

    void DrawSky();
    void DrawMeshes(const std::vector<MeshDraw>& draws, bool transparent);
    void DrawFlatSprites();
    void DrawLines();
    void DrawBillboards();
    void DrawParticles();
    void UseMeshProgram(GlProgram& program, const MeshFeatures& features);
    void SetFog(GlProgram& program);
    void SetLights(GlProgram& program);
    void GatherLamps();
    std::vector<int> LampsReaching(const engine::Bounds& box) const;
    void SetLamps(GlProgram& program, const std::vector<int>& chosen);
    void BindTexture(GlProgram& program, const std::shared_ptr<engine::Texture>& texture);
    float DistanceTo(engine::Vec3 point) const;
    std::vector<const engine::SpriteRenderer*> SpritesFacing(engine::SpriteFacing facing) const;

    MeshPrograms m_meshPrograms;
    GlProgram m_sprite;
    GlProgram m_line;
    GlProgram m_particle;
    GlProgram m_sky;
    Batch m_batch;
    GLuint m_emptyVao = 0;  // core profile draws need a bound vertex array, even an empty one

    // The frame being drawn.
    const engine::RenderScene* m_scene = nullptr;
    const FrameView* m_view = nullptr;
    GpuCache* m_cache = nullptr;
    const ShadowMap* m_shadows = nullptr;
    std::vector<Lamp> m_lamps;
    std::vector<int> m_lampsSet;  // indices into m_lamps the current program has
    int m_drawCalls = 0;
};

}  // namespace tileways::window
