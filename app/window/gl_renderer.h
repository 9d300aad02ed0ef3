#pragma once
// The engine's renderer on OpenGL 3.3: each frame it turns the meshes into draws (merging what
// is at rest), brings the sun's shadow map up to date, draws the cameras that have a
// CameraTarget into their textures, then the main camera into an offscreen screen image that
// the window shows and captures read. Lives while its GL context does and is used with it
// current.

#include <epoxy/gl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/window/gpu_cache.h"
#include "app/window/mesh_batcher.h"
#include "app/window/scene_pass.h"
#include "app/window/shadow_map.h"
#include "engine/engine.h"
#include "engine/render/capture.h"

namespace tileways::window {

struct RendererOptions {
    int msaaSamples = 4;  // of the screen image; 0 or 1: none
    int shadowMapSize = 2048;
    int shadowKernelRadius = 1;  // see PassOptions
    bool smoothShadows = true;   // see ShadowMap
};

// Mesa's software rasterizers, as GL_RENDERER names them.
bool IsSoftwareRenderer(std::string_view glRenderer);
// What the named renderer can draw at full frame rate: a software one gets no multisampling
// and a smaller shadow map read once per pixel, at its nearest texel; hardware gets what was
// asked.
RendererOptions OptionsFor(std::string_view glRenderer, RendererOptions asked);

// The framebuffer's color as a picture, top row first.
engine::PixelBuffer ReadPixels(GLuint framebuffer, int width, int height);

class GlRenderer final : public engine::CaptureSource {
public:
    GlRenderer(const engine::Engine& engine, RendererOptions options);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The size of the screen image in pixels (the window's drawable size).
    void SetScreenSize(int width, int height);
    // Draws the frame, in the engine's render phase.
    void Render();
    // Copies the last screen image onto `framebuffer` (0: the window), scaled to its size.
    void Present(GLuint framebuffer, int width, int height) const;

    std::optional<engine::PixelBuffer> ReadScreen() override;
    std::optional<engine::PixelBuffer> ReadRenderTexture(
        const engine::RenderTexture& target) override;

    // GL texture names for UI backends that show a texture or a render target (0: none yet).
    GLuint TextureName(const std::shared_ptr<engine::Texture>& texture);
    GLuint TextureName(const engine::RenderTexture& target) const;

    int drawCalls() const { return m_drawCalls; }
    int msaaSamples() const { return m_samples; }
    const std::string& rendererName() const { return m_rendererName; }
    const RendererOptions& options() const { return m_options; }
    int mergedRenderers() const { return m_mergedRenderers; }
    int shadowRenders() const { return m_shadowMap.renders(); }

private:
    void CreateScreen();
    void DestroyScreen();
    void RenderTargets(const engine::RenderScene& scene, const DrawList& draws,
                       const ShadowMap* shadows);
    void RenderScreen(const engine::RenderScene& scene, const DrawList& draws,
                      const ShadowMap* shadows);

    const engine::Engine& m_engine;
    std::string m_rendererName;
    RendererOptions m_options;
    GpuCache m_cache;
    MeshBatcher m_batcher;
    ScenePass m_pass;
    ShadowMap m_shadowMap;
    int m_width = 1280;
    int m_height = 720;
    int m_samples = 0;
    // Drawn into with multisampling, then resolved into a plain image that is shown and read.
    GLuint m_msaaFramebuffer = 0;
    GLuint m_msaaColor = 0;
    GLuint m_msaaDepth = 0;
    GpuTarget m_screen;
    bool m_hasFrame = false;
    int m_drawCalls = 0;
    int m_mergedRenderers = 0;
    std::uint64_t m_frames = 0;
};

}  // namespace tileways::window
