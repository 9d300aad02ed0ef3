/*
 * Renders casters into a depth texture seen from the sun, redoing only what changed. Update sorts
 * the casters into resting and moving, compares them and the framing with what the layers last
 * showed, and returns early when all match. Otherwise it redraws the resting layer if needed,
 * copies that into the final map and draws the moving casters on top. Frame must set the light
 * matrix before Draw uses it, and a GL context must be current throughout.
 */
#include "app/window/shadow_map.h"

#include <algorithm>
#include <cmath>

#include "app/window/shaders.h"

namespace tileways::window {

namespace {

// Flat casters (a ground plane) throw no shadow that shows; framing them would spread the map
// over empty ground.
constexpr float kFlatHeight = 0.01f;

// A depth map can only block light fully, so transparent meshes are left out.
bool CastsShadow(const MeshDraw& d) {
    return d.castShadows && d.material->kind != engine::MaterialKind::Transparent;
}

// Exact on purpose of the cache: the smallest change counts as a new framing.
bool SameVector(engine::Vec3 a, engine::Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

bool ShadowMap::Caster::operator==(const Caster& o) const {
    return source == o.source && version == o.version &&
           std::equal(model.m, model.m + 16, o.model.m);
}

bool ShadowMap::Framing::operator==(const Framing& o) const {
    return SameVector(sunDirection, o.sunDirection) && SameVector(area.center, o.area.center) &&
           SameVector(area.size, o.area.size);
}

// Both layers read m_size while being created, so it must stay declared before them.
ShadowMap::ShadowMap(int size, bool smooth)
    : m_size(size),
      m_resting(CreateLayer(smooth)),
      m_map(CreateLayer(smooth)),
      m_program("shadow", {shaders::kVersion, shaders::kShadowVertex},
                {shaders::kVersion, shaders::kShadowFragment}) {}

ShadowMap::~ShadowMap() {
    for (Layer* layer : {&m_resting, &m_map}) {
        glDeleteFramebuffers(1, &layer->framebuffer);
        glDeleteTextures(1, &layer->depth);
    }
}

ShadowMap::Layer ShadowMap::CreateLayer(bool smooth) const {
    Layer layer;
    glGenTextures(1, &layer.depth);
    glBindTexture(GL_TEXTURE_2D, layer.depth);
    // Both layers share this size and format, which the depth blit in Update relies on.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_size, m_size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Outside the map lies the far depth: nothing there is shadowed.
    const float far[] = {1, 1, 1, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    // Makes sampler2DShadow return the result of a comparison instead of a depth: 1 where the
    // point is no farther from the sun than the stored caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return layer;
}

void ShadowMap::Update(const DrawList& draws, engine::Vec3 sunDirection,
                       const std::optional<engine::Bounds>& fallbackArea) {
    std::vector<Caster> resting, moving;
    std::optional<engine::Bounds> area;
    for (const MeshDraw& d : draws.opaque) {
        if (!CastsShadow(d)) continue;
        (d.atRest ? resting : moving).push_back({d.source, d.version, d.model});
        // Flat casters are still drawn and compared; they only leave the framed area alone.
        if (d.bounds.size.y <= kFlatHeight) continue;
        if (area)
            area->Encapsulate(d.bounds);
        else
            area = d.bounds;
    }
    if (!area) area = fallbackArea;
    m_ready = area.has_value();
    // The layers and their records stay as they were, so the map can be reused if the same casters
    // come back.
    if (!area) return;
    const Framing framing{sunDirection, *area};
    // The area takes in moving casters too, so one that changes it also redraws the resting layer.
    // m_framing starts empty, which makes the first call draw both.
    const bool restChanged = framing != m_framing || resting != m_restingCasters;
    if (!restChanged && moving == m_movingCasters) return;
    if (restChanged) {
        Frame(framing);
        Draw(m_resting, draws, true, true);
    }
    // The copy replaces all of the map's depth, wiping the moving casters' old places, so the draw
    // after it must not clear.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resting.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_map.framebuffer);
    glBlitFramebuffer(0, 0, m_size, m_size, 0, 0, m_size, m_size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    Draw(m_map, draws, false, false);
    m_framing = framing;
    m_restingCasters = std::move(resting);
    m_movingCasters = std::move(moving);
    ++m_renders;
}

// The view is a box around a sphere about the area, so it fits from any sun direction. With radius
// 10 the eye stands 20 back and the planes lie at 5 and 35, while the sphere spans 10 to 30.
void ShadowMap::Frame(const Framing& framing) {
    const engine::Bounds& area = framing.area;
    float radius = std::max(area.extents().Magnitude(), 1.0f);
    engine::Vec3 dir = framing.sunDirection.Normalized();
    // Up would be almost parallel to a sun near the vertical and leave the rotation undefined, so
    // Forward takes its place.
    engine::Quat facing = engine::Quat::LookRotation(
        dir, std::fabs(dir.y) > 0.99f ? engine::Vec3::Forward() : engine::Vec3::Up());
    engine::Vec3 eye = area.center - dir * (radius * 2);
    engine::Mat4 flip = engine::Mat4::TRS({}, {}, {1, 1, -1});
    engine::Mat4 view = flip * engine::Mat4::TRS(eye, facing, engine::Vec3::One()).Inverse();
    engine::Mat4 projection =
        engine::Mat4::Orthographic(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    m_lightSpace = projection * view;
}

void ShadowMap::Draw(const Layer& layer, const DrawList& draws, bool atRest, bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glViewport(0, 0, m_size, m_size);
    glEnable(GL_DEPTH_TEST);
    // Must come before the clear, which a closed depth mask would block.
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (markers, banners) cast from both sides
    // Pushes the stored depths away from the sun, so that lit surfaces don't shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_program.Use();
    m_program.Set("uLightSpace", m_lightSpace);
    for (const MeshDraw& d : draws.opaque) {
        if (!CastsShadow(d) || d.atRest != atRest) continue;
        m_program.Set("uModel", d.model);
        glBindVertexArray(d.vao);
        glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    // The framebuffer, viewport and disabled culling stay as set here, so later passes must set
    // their own.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace tileways::window
