#include "app/window/shadow_map.h"

#include <algorithm>
#include <cmath>

#include "app/window/shaders.h"

namespace tileways::window {

namespace {

// Flat casters (a ground plane) throw no shadow that shows; framing them would spread the map
// over empty ground.
constexpr float kFlatHeight = 0.01f;

bool CastsShadow(const MeshDraw& d) {
    return d.castShadows && d.material->kind != engine::MaterialKind::Transparent;
}

bool SameBox(const engine::Bounds& a, const engine::Bounds& b) {
    return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
           a.size.x == b.size.x && a.size.y == b.size.y && a.size.z == b.size.z;
}

}  // namespace

bool ShadowMap::Caster::operator==(const Caster& o) const {
    return source == o.source && version == o.version &&
           std::equal(model.m, model.m + 16, o.model.m);
}

ShadowMap::ShadowMap(int size)
    : m_size(size),
      m_program("shadow", {shaders::kVersion, shaders::kShadowVertex},
                {shaders::kVersion, shaders::kShadowFragment}) {
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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

void ShadowMap::Update(const DrawList& draws, engine::Vec3 sunDirection,
                       const std::optional<engine::Bounds>& fallbackArea) {
    std::vector<Caster> casters;
    std::optional<engine::Bounds> area;
    for (const MeshDraw& d : draws.opaque) {
        if (!CastsShadow(d)) continue;
        casters.push_back({d.source, d.version, d.model});
        if (d.bounds.size.y <= kFlatHeight) continue;
        if (area)
            area->Encapsulate(d.bounds);
        else
            area = d.bounds;
    }
    if (!area) area = fallbackArea;
    if (!area) {
        m_ready = false;
        return;
    }
    if (m_ready && casters == m_casters && sunDirection == m_sunDirection &&
        SameBox(*area, m_area))
        return;
    Render(draws, sunDirection, *area);
    m_casters = std::move(casters);
    m_sunDirection = sunDirection;
    m_area = *area;
    m_ready = true;
    ++m_renders;
}

void ShadowMap::Render(const DrawList& draws, engine::Vec3 sunDirection,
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
    for (const MeshDraw& d : draws.opaque) {
        if (!CastsShadow(d)) continue;
        m_program.Set("uModel", d.model);
        glBindVertexArray(d.vao);
        glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace tileways::window
