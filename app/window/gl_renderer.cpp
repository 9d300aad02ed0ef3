/*
 * Draws each frame into an offscreen image and hands that image out for the window and for
 * captures. Render gathers the scene and builds one draw list, which then serves the shadow map,
 * the camera textures and the screen view in that order, so the screen view can show textures
 * drawn in the same frame. Present and ReadScreen read m_screen, never the multisampled buffers.
 */
#include "app/window/gl_renderer.h"

#include <algorithm>

#include "app/window/frame_view.h"
#include "engine/camera.h"
#include "engine/render/camera_target.h"
#include "engine/render/light.h"

namespace tileways::window {

namespace {

// A sweep walks all the cache's maps, so it runs only once in this many frames; GPU objects of
// dead assets may linger that long.
constexpr std::uint64_t kSweepEveryFrames = 300;

// The camera shown on the screen: the main camera, else the first one not drawing into a texture.
const engine::Camera* ScreenCamera(const engine::Engine& engine) {
    if (const engine::Camera* main = engine::Camera::main(engine)) return main;
    for (const engine::Camera* c : engine.FindObjectsOfType<engine::Camera>()) {
        const auto* target = c->GetComponent<engine::CameraTarget>();
        // A target claims its camera only while it is enabled and has a texture; otherwise the
        // camera still counts for the screen. RenderTargets uses the same test the other way
        // round.
        if (c->enabled() && !(target && target->enabled() && target->texture)) return c;
    }
    return nullptr;
}

std::string CurrentRendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which no string can be built.
    return name ? name : "";
}

}  // namespace

bool IsSoftwareRenderer(std::string_view glRenderer) {
    return glRenderer.find("llvmpipe") != std::string_view::npos ||
           glRenderer.find("softpipe") != std::string_view::npos;
}

RendererOptions OptionsFor(std::string_view glRenderer, RendererOptions asked) {
    if (!IsSoftwareRenderer(glRenderer)) return asked;
    RendererOptions software = asked;
    software.msaaSamples = 0;
    // Only lowers the size: 2048 becomes 1024, while 512 stays 512.
    software.shadowMapSize = std::min(asked.shadowMapSize, 1024);
    software.shadowKernelRadius = 0;
    software.smoothShadows = false;
    return software;
}

engine::PixelBuffer ReadPixels(GLuint framebuffer, int width, int height) {
    engine::PixelBuffer image(width, height);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)  // GL reads bottom up, pictures go top down
        std::copy_n(&rows[y * row], row, &image.rgba[(height - 1 - y) * row]);
    return image;
}

// Members are initialized in the order the class declares them: the name first, then the options
// derived from it, then the pass and the shadow map that read those options. Moving the fields
// would break this. The GL context must already be current, as the name is read from it.
GlRenderer::GlRenderer(const engine::Engine& engine, RendererOptions options)
    : m_engine(engine),
      m_rendererName(CurrentRendererName()),
      m_options(OptionsFor(m_rendererName, options)),
      m_pass(PassOptions{m_options.shadowKernelRadius}),
      m_shadowMap(m_options.shadowMapSize, m_options.smoothShadows) {
    CreateScreen();
}

GlRenderer::~GlRenderer() {
    DestroyScreen();
}

// A window without area gets a 1 x 1 image. A real change of size discards the last image, so
// ReadScreen returns nothing until the next Render.
void GlRenderer::SetScreenSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    CreateScreen();
}

void GlRenderer::CreateScreen() {
    DestroyScreen();
    CreateTarget(m_screen, m_width, m_height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The request is capped by what GL offers: 4 asked with a maximum of 8 gives 4. One sample or
    // fewer becomes 0, which tells RenderScreen to draw straight into m_screen.
    m_samples = std::min(m_options.msaaSamples, static_cast<int>(maxSamples));
    if (m_samples <= 1) {
        m_samples = 0;
        return;
    }
    glGenRenderbuffers(1, &m_msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
    // Size and color format equal those of m_screen, as GL 3.3 requires for resolving samples with
    // a blit.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, m_width, m_height);
    glGenRenderbuffers(1, &m_msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH24_STENCIL8, m_width,
                                     m_height);
    glGenFramebuffers(1, &m_msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_msaaDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {  // some drivers refuse a sample count: draw without
        glDeleteFramebuffers(1, &m_msaaFramebuffer);
        glDeleteRenderbuffers(1, &m_msaaColor);
        glDeleteRenderbuffers(1, &m_msaaDepth);
        m_msaaFramebuffer = m_msaaColor = m_msaaDepth = 0;
        m_samples = 0;
    }
}

// Works on a partly built screen, and the names are zeroed so that a second call deletes nothing
// twice.
void GlRenderer::DestroyScreen() {
    DestroyTarget(m_screen);
    if (m_msaaFramebuffer) glDeleteFramebuffers(1, &m_msaaFramebuffer);
    if (m_msaaColor) glDeleteRenderbuffers(1, &m_msaaColor);
    if (m_msaaDepth) glDeleteRenderbuffers(1, &m_msaaDepth);
    m_msaaFramebuffer = m_msaaColor = m_msaaDepth = 0;
    m_hasFrame = false;
}

void GlRenderer::Render() {
    engine::RenderScene scene = engine::RenderScene::Gather(m_engine);
    DrawList draws = m_batcher.Build(scene, m_cache);
    m_drawCalls = 0;
    m_mergedRenderers = draws.mergedRenderers;
    // Stays null without a sun, with its shadows off or while the map is not ready; both passes
    // take this null.
    const ShadowMap* shadows = nullptr;
    if (scene.sun && scene.sun->shadows) {
        m_shadowMap.Update(draws, scene.sun->direction(), scene.bounds);
        if (m_shadowMap.ready()) shadows = &m_shadowMap;
    }
    RenderTargets(scene, draws, shadows);
    RenderScreen(scene, draws, shadows);
    // The count is raised first, so the first sweep comes after frame 300 rather than at once. It
    // follows the draws, which use vertex arrays the sweep could free.
    if (++m_frames % kSweepEveryFrames == 0) m_cache.Sweep();
}

void GlRenderer::RenderTargets(const engine::RenderScene& scene, const DrawList& draws,
                               const ShadowMap* shadows) {
    for (const engine::Camera* camera : m_engine.FindObjectsOfType<engine::Camera>()) {
        const auto* target = camera->GetComponent<engine::CameraTarget>();
        if (!camera->enabled() || !target || !target->enabled() || !target->texture) continue;
        // Makes or resizes the GPU target first; the view then takes its size, which is at least 1
        // x 1, rather than the texture's own.
        GpuTarget& gpu = m_cache.Target(target->texture);
        m_pass.Draw(scene, draws, TargetViewOf(*camera, gpu.width, gpu.height), m_cache, shadows,
                    {gpu.framebuffer, gpu.width, gpu.height, target->background});
        m_drawCalls += m_pass.drawCalls();
    }
}

void GlRenderer::RenderScreen(const engine::RenderScene& scene, const DrawList& draws,
                              const ShadowMap* shadows) {
    const engine::Camera* camera = ScreenCamera(m_engine);
    FrameView view = camera ? ScreenViewOf(*camera, m_width, m_height)
                            : OverviewOf(scene.bounds, m_width, m_height);
    // m_samples is nonzero only when the multisampled framebuffer exists and is complete.
    GLuint drawInto = m_samples ? m_msaaFramebuffer : m_screen.framebuffer;
    m_pass.Draw(scene, draws, view, m_cache, shadows, {drawInto, m_width, m_height, std::nullopt});
    m_drawCalls += m_pass.drawCalls();
    // Resolves the samples into m_screen; without multisampling the pass has already drawn there.
    // Only color is copied.
    if (m_samples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_screen.framebuffer);
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_hasFrame = true;
}

// Stretches the whole image over the given size without keeping its aspect. It changes no state of
// the renderer, so one frame can be presented repeatedly. `framebuffer` is left bound, so later
// drawing lands on top of the image.
void GlRenderer::Present(GLuint framebuffer, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Filtering only pays where the window's size differs from the image's.
    const bool sameSize = width == m_width && height == m_height;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

std::optional<engine::PixelBuffer> GlRenderer::ReadScreen() {
    if (!m_hasFrame) return std::nullopt;
    return ReadPixels(m_screen.framebuffer, m_width, m_height);
}

std::optional<engine::PixelBuffer> GlRenderer::ReadRenderTexture(
    const engine::RenderTexture& target) {
    // Only looks the target up: a texture that has no GPU target yet gives no picture instead of
    // an empty one.
    const GpuTarget* gpu = m_cache.FindTarget(target);
    if (!gpu) return std::nullopt;
    return ReadPixels(gpu->framebuffer, gpu->width, gpu->height);
}

GLuint GlRenderer::TextureName(const std::shared_ptr<engine::Texture>& texture) {
    // May upload, when the texture is new to the cache or its revision changed, so this overload
    // is not const.
    return texture ? m_cache.Texture(texture) : 0;
}

// A resize of the target replaces its color texture, so ask for the name again rather than storing
// it.
GLuint GlRenderer::TextureName(const engine::RenderTexture& target) const {
    const GpuTarget* gpu = m_cache.FindTarget(target);
    return gpu ? gpu->color : 0;
}

}  // namespace tileways::window
