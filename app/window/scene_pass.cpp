/*
 * Draws one view of the scene into a framebuffer. Draw stores pointers to its arguments for the
 * helper methods, collects the lamps, then paints opaque meshes, which lay down the depth that
 * everything after them is tested against, followed by the sky and the blended kinds. Each step
 * expects blending off and depth writes on, and leaves them so. Mesh programs are chosen per draw
 * from its material, the lamps in reach and the presence of a shadow map; sprites, lines and
 * particles have fixed programs and go through m_batch.
 */
#include "app/window/scene_pass.h"

#include <algorithm>
#include <vector>

#include "app/window/shaders.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"

namespace tileways::window {

namespace {

using engine::Rgba;
using engine::Vec3;
namespace sh = shaders;

// This unit stays the active one: SetLights switches away for the shadow map and comes back, so
// other code binds textures without choosing a unit.
constexpr int kTextureUnit = 0;
// Views look along +z with x to the right, a mirror of GL's view space: the faces meshes give
// counter-clockwise come out clockwise on the screen.
constexpr GLenum kFrontFace = GL_CW;
// A model matrix that mirrors turns the winding round once more.
constexpr GLenum kMirroredFrontFace = GL_CCW;
constexpr int kShadowUnit = 1;

// Alpha is left alone, since brightness must not change opacity.
Rgba Scaled(Rgba c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

int FogModeOf(const engine::RenderSettings& s) {
    if (!s.fog) return 0;
    switch (s.fogMode) {
        case engine::FogMode::Linear:
            return 1;
        case engine::FogMode::Exponential:
            return 2;
        case engine::FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

// On each axis at most one of the two differences is positive, and inside the box neither is. For
// a box from 2 to 6, a point at 0 gives 2, at 4 gives 0 and at 9 gives 3. The result stays
// squared, so callers compare it with a squared range.
float SqrDistanceToBox(Vec3 p, const engine::Bounds& box) {
    Vec3 lo = box.min(), hi = box.max();
    Vec3 d{std::max({lo.x - p.x, 0.0f, p.x - hi.x}), std::max({lo.y - p.y, 0.0f, p.y - hi.y}),
           std::max({lo.z - p.z, 0.0f, p.z - hi.z})};
    return d.SqrMagnitude();
}

// The depth test stays on, so solid things still hide blended ones. Depth writes go off, or a
// see-through surface would hide what is drawn behind it later.
void BlendAlpha() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

void BlendOff() {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace

ScenePass::ScenePass(PassOptions options)
    : m_meshPrograms(options.shadowKernelRadius),
      m_sprite("sprite", {sh::kVersion, sh::kBatchVertex},
               {sh::kVersion, sh::kFog, sh::kSpriteFragment}),
      m_line("line", {sh::kVersion, sh::kBatchVertex}, {sh::kVersion, sh::kFog, sh::kLineFragment}),
      m_particle("particle", {sh::kVersion, sh::kBatchVertex},
                 {sh::kVersion, sh::kFog, sh::kParticleFragment}),
      m_sky("sky", {sh::kVersion, sh::kSkyVertex}, {sh::kVersion, sh::kSkyFragment}) {
    // The sky has no vertex buffers, yet a core profile context refuses to draw without a vertex
    // array bound.
    glGenVertexArrays(1, &m_emptyVao);
}

// Needs the GL context to be current still.
ScenePass::~ScenePass() {
    glDeleteVertexArrays(1, &m_emptyVao);
}

// A null `shadows` draws the view without shadows. A target without a background gets the sky.
void ScenePass::Draw(const engine::RenderScene& scene, const DrawList& draws, const FrameView& view,
                     GpuCache& cache, const ShadowMap* shadows, const PassTarget& target) {
    // Borrowed for this call only; the helpers below read them and must not run outside Draw.
    m_scene = &scene;
    m_view = &view;
    m_cache = &cache;
    m_shadows = shadows;
    m_drawCalls = 0;

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    Rgba clear = target.background.value_or(scene.settings->SkyHorizon());
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear obeys the depth mask, so with writes off the old depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Has to come before the meshes, which pick their lamps from this list.
    GatherLamps();

    DrawMeshes(draws.opaque, false);
    // Behind everything, so only the pixels the world left free are shaded.
    if (!target.background) DrawSky();
    // None of the kinds from here on writes depth, so between two kinds the order of these calls,
    // not distance, decides which one covers the other.
    DrawFlatSprites();
    DrawLines();
    DrawMeshes(draws.transparent, true);
    DrawBillboards();
    DrawParticles();
    BlendOff();
    // The index buffer binding is part of a vertex array, so one left bound could be altered by
    // later buffer work.
    glBindVertexArray(0);
}

void ScenePass::DrawSky() {
    const engine::RenderSettings& s = *m_scene->settings;
    // The depth test remains on and keeps the sky off pixels already covered, while the sky itself
    // leaves no depth behind.
    glDepthMask(GL_FALSE);
    m_sky.Use();
    m_sky.Set("uInverseViewProjection", m_view->viewProjection.Inverse());
    m_sky.SetRgb("uSkyTop", s.SkyTop());
    m_sky.SetRgb("uSkyHorizon", s.SkyHorizon());
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
    glDepthMask(GL_TRUE);
}

// Uniforms belong to a program, so each program needs these again in each pass, as the view may
// differ. Callers make the program current first.
void ScenePass::SetFog(GlProgram& p) {
    const engine::RenderSettings& s = *m_scene->settings;
    p.Set("uFogMode", FogModeOf(s));
    p.SetRgb("uFogColor", s.fogColor);
    p.Set("uFogDensity", s.fogDensity);
    p.Set("uFogStart", s.fogStart);
    p.Set("uFogEnd", s.fogEnd);
    p.Set("uCameraPosition", m_view->position);
}

void ScenePass::SetLights(GlProgram& p) {
    const engine::RenderSettings& s = *m_scene->settings;
    p.SetRgb("uAmbient", s.ambientColor);
    const engine::Light* sun = m_scene->sun;
    p.Set("uHasSun", sun ? 1 : 0);
    // Without a sun the direction and color keep their former values, and uHasSun tells the shader
    // so.
    if (sun) {
        p.Set("uSunDirection", sun->direction().Normalized());
        p.SetRgb("uSunColor", Scaled(sun->color, sun->intensity));
    }
    if (m_shadows) {
        p.Set("uShadowMap", kShadowUnit);
        p.Set("uLightSpace", m_shadows->lightSpace());
        p.Set("uShadowTexel", m_shadows->texel());
        // The shadow map gets a unit of its own. If the active unit were not set back, the next
        // mesh texture would be bound over it.
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, m_shadows->texture());
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    }
}

void ScenePass::GatherLamps() {
    m_lamps.clear();
    for (const engine::Light* l : m_scene->pointLights) {
        Rgba c = Scaled(l->color, l->intensity);
        // The lower limit also matters to the squared test in LampsReaching: a range of -5 would
        // otherwise square to 25 and reach like 5.
        m_lamps.push_back({l->transform().position(), {c.r, c.g, c.b}, std::max(l->range, 1e-3f)});
    }
}

std::vector<int> ScenePass::LampsReaching(const engine::Bounds& box) const {
    // Nearest first, as many as the shader takes.
    std::vector<std::pair<float, int>> reaching;
    for (int i = 0; i < static_cast<int>(m_lamps.size()); ++i) {
        float d = SqrDistanceToBox(m_lamps[i].position, box);
        // Both sides are squared: a lamp of range 5 reaches a box 4 away, as 16 < 25, but not one
        // exactly 5 away.
        if (d < m_lamps[i].range * m_lamps[i].range) reaching.push_back({d, i});
    }
    // Pairs sort by distance, then by index, so several lamps inside a box, all at distance 0,
    // come out in a fixed order. Draws lit by the same lamps at equal distances thus give equal
    // lists, which SetLamps can skip.
    std::sort(reaching.begin(), reaching.end());
    if (reaching.size() > MeshPrograms::kMaxLamps) reaching.resize(MeshPrograms::kMaxLamps);
    std::vector<int> chosen;
    for (auto [distance, index] : reaching) chosen.push_back(index);
    return chosen;
}

// Sends the lamps only if they differ from those last sent to the program in use. Neighboring
// draws often share them, and UseMeshProgram makes the record invalid when the program changes.
void ScenePass::SetLamps(GlProgram& p, const std::vector<int>& chosen) {
    if (chosen == m_lampsSet) return;
    m_lampsSet = chosen;
    std::vector<Vec3> positions, colors;
    std::vector<float> ranges;
    for (int i : chosen) {
        positions.push_back(m_lamps[i].position);
        colors.push_back(m_lamps[i].color);
        ranges.push_back(m_lamps[i].range);
    }
    p.Set("uPointLightCount", static_cast<int>(chosen.size()));
    p.SetArray("uPointPosition", positions);
    p.SetArray("uPointColor", colors);
    p.SetArray("uPointRange", ranges);
}

void ScenePass::UseMeshProgram(GlProgram& p, const MeshFeatures& features) {
    p.Use();
    p.Set("uViewProjection", m_view->viewProjection);
    if (features.textured) p.Set("uTexture", kTextureUnit);
    SetFog(p);
    if (features.lit) SetLights(p);
    // No lamp has index -1, so no real choice equals this list and the next SetLamps is bound to
    // send its values.
    m_lampsSet.assign(1, -1);  // no lamps chosen for this use yet
}

// With no texture the former one stays bound, and uHasTexture keeps the shader from using it.
void ScenePass::BindTexture(GlProgram& p, const std::shared_ptr<engine::Texture>& texture) {
    p.Set("uHasTexture", texture ? 1 : 0);
    if (texture) glBindTexture(GL_TEXTURE_2D, m_cache->Texture(texture));
}

float ScenePass::DistanceTo(Vec3 point) const {
    return Vec3::Distance(point, m_view->position);
}

// Works in two steps: first it drops what the view can't see and settles features, lamps and
// distance for the rest, then it sorts that list and draws it. Opaque and transparent draws differ
// only in sorting and blending.
void ScenePass::DrawMeshes(const std::vector<MeshDraw>& draws, bool transparent) {
    struct Visible {
        const MeshDraw* draw;
        MeshFeatures features;
        std::vector<int> lamps;
        float distance;
    };
    std::vector<Visible> list;
    for (const MeshDraw& d : draws) {
        if (!m_view->Sees(d.bounds)) continue;
        Visible v{&d, {}, {}, DistanceTo(d.bounds.center)};
        v.features.lit = d.material->kind != engine::MaterialKind::Unlit;
        v.features.textured = d.material->texture != nullptr;
        // Unlit draws keep lamps and shadows false, so no time goes into finding lamps for them.
        if (v.features.lit) {
            v.lamps = LampsReaching(d.bounds);
            v.features.lamps = !v.lamps.empty();
            v.features.shadows = m_shadows != nullptr;
        }
        // Adds the length of the extents to reach the far side. A tile 10 away with 1 gives 11; a
        // ground plate 8 away with 40 gives 48 and is drawn after it, though its center is nearer.
        if (!transparent) v.distance += d.bounds.extents().Magnitude();
        list.push_back(std::move(v));
    }
    if (list.empty()) return;
    if (transparent) {
        // Blending depends on the order, so these go strictly from far to near, even at the cost
        // of more program switches.
        std::sort(list.begin(), list.end(),
                  [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
        BlendAlpha();
    } else {
        // By program, for fewer switches; then front to back by their far side, so that the
        // depth test spares the shading of what is hidden, and wide ground comes last.
        std::sort(list.begin(), list.end(), [](const Visible& a, const Visible& b) {
            if (a.features.Index() != b.features.Index())
                return a.features.Index() < b.features.Index();
            return a.distance < b.distance;
        });
    }
    // Culling is on for meshes only; sprites, ribbons and particles are drawn without it and show
    // from both sides.
    glEnable(GL_CULL_FACE);
    GlProgram* current = nullptr;
    for (const Visible& v : list) {
        const MeshDraw& d = *v.draw;
        const engine::Material& m = *d.material;
        GlProgram& p = m_meshPrograms.Get(v.features);
        // The programs stay at their address once built, so comparing pointers is enough to notice
        // a switch.
        if (&p != current) {
            UseMeshProgram(p, v.features);
            current = &p;
        }
        // Must follow UseMeshProgram, which clears the record of lamps sent.
        if (v.features.lamps) SetLamps(p, v.lamps);
        glFrontFace(d.mirrored ? kMirroredFrontFace : kFrontFace);
        p.Set("uModel", d.model);
        p.SetNormalMatrix("uNormalMatrix", d.model);
        p.Set("uColor", m.color);
        p.SetRgb("uEmission", m.emission);
        if (v.features.textured) {
            p.Set("uTextureScale", m.textureScale);
            glBindTexture(GL_TEXTURE_2D, m_cache->Texture(m.texture));
        }
        glBindVertexArray(d.vao);
        // The null pointer is an offset of 0 into the index buffer that the vertex array holds.
        glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
    glFrontFace(kFrontFace);
    glDisable(GL_CULL_FACE);
    BlendOff();
}

std::vector<const engine::SpriteRenderer*> ScenePass::SpritesFacing(
    engine::SpriteFacing facing) const {
    std::vector<const engine::SpriteRenderer*> list;
    for (const engine::SpriteRenderer* s : m_scene->sprites)
        if (s->facing == facing) list.push_back(s);
    return list;
}

void ScenePass::DrawFlatSprites() {
    std::vector<const engine::SpriteRenderer*> list = SpritesFacing(engine::SpriteFacing::Flat);
    if (list.empty()) return;
    // The sorting order outranks distance; within one order the far ones come first, and full ties
    // keep the scene's order.
    std::stable_sort(list.begin(), list.end(), [&](auto* a, auto* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return DistanceTo(a->transform().position()) > DistanceTo(b->transform().position());
    });
    BlendAlpha();
    // The offset's units are -4 minus the sorting order, held between -2 and 60: order 0 gives -4,
    // order 3 gives -7. Higher orders are thus pulled nearer, and even the lowest, at -2, still
    // moves toward the camera.
    glEnable(GL_POLYGON_OFFSET_FILL);
    m_sprite.Use();
    m_sprite.Set("uViewProjection", m_view->viewProjection);
    m_sprite.Set("uTexture", kTextureUnit);
    SetFog(m_sprite);
    std::vector<BatchVertex> quad;
    for (const engine::SpriteRenderer* s : list) {
        // Pulled toward the camera so markers lying on a surface are not lost in it.
        glPolygonOffset(-1.0f, -4.0f - static_cast<float>(std::clamp(s->sortingOrder, -2, 60)));
        auto corners = s->FlatCorners();
        quad.clear();
        Batch::AddQuad(quad, {corners[0], corners[1], corners[2], corners[3]}, s->color);
        BindTexture(m_sprite, s->sprite);
        m_batch.Draw(quad);
        ++m_drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    BlendOff();
}

// Turns each line into a flat ribbon, rebuilt for this view because its width is spread at right
// angles to the camera's direction.
void ScenePass::DrawLines() {
    if (m_scene->lines.empty()) return;
    BlendAlpha();
    m_line.Use();
    m_line.Set("uViewProjection", m_view->viewProjection);
    SetFog(m_line);
    std::vector<BatchVertex> ribbon;
    for (const engine::LineRenderer* line : m_scene->lines) {
        std::vector<Vec3> pts = line->WorldPoints();
        if (pts.size() < 2) continue;
        // Running length from the first point. Points at 0, 3 and 4 along a straight line give 0,
        // 3, 4, so the colors are taken at 0, 0.75 and 1 however unevenly the points are spaced.
        std::vector<float> along{0};
        for (std::size_t i = 1; i < pts.size(); ++i)
            along.push_back(along.back() + Vec3::Distance(pts[i], pts[i - 1]));
        // Keeps the division below defined when all points coincide.
        float length = std::max(along.back(), 1e-6f);
        // Each point gets two vertices, spread across the line and facing the camera.
        std::vector<BatchVertex> edge;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Inner points use the direction from the point before to the point after, which
            // shares a bend between both segments. The ends have one neighbor and use themselves
            // for the missing one.
            Vec3 tangent =
                (pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1]).Normalized();
            Vec3 side =
                Vec3::Cross(tangent, m_view->position - pts[i]).Normalized() * (line->width * 0.5f);
            Rgba c = line->ColorAt(along[i] / length);
            edge.push_back({pts[i] - side, c, {0, along[i] / length}});
            edge.push_back({pts[i] + side, c, {1, along[i] / length}});
        }
        ribbon.clear();
        // Point i owns vertices 2i and 2i + 1, so a segment takes four in a row and splits them
        // along a-d. Three points give two segments and 12 vertices. Segments share the edge at
        // their common point, so bends leave no gap.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const BatchVertex &a = edge[2 * i], &b = edge[2 * i + 1], &c = edge[2 * i + 2],
                              &d = edge[2 * i + 3];
            ribbon.insert(ribbon.end(), {a, c, d, a, d, b});
        }
        m_batch.Draw(ribbon);
        ++m_drawCalls;
    }
    BlendOff();
}

void ScenePass::DrawBillboards() {
    std::vector<const engine::SpriteRenderer*> list =
        SpritesFacing(engine::SpriteFacing::Billboard);
    if (list.empty()) return;
    // Far to near by position alone; the sorting order plays no part here.
    std::sort(list.begin(), list.end(), [&](auto* a, auto* b) {
        return DistanceTo(a->transform().position()) > DistanceTo(b->transform().position());
    });
    BlendAlpha();
    m_sprite.Use();
    m_sprite.Set("uViewProjection", m_view->viewProjection);
    m_sprite.Set("uTexture", kTextureUnit);
    SetFog(m_sprite);
    std::vector<BatchVertex> quad;
    for (const engine::SpriteRenderer* s : list) {
        Vec3 scale = s->transform().lossyScale();
        Vec3 center = s->transform().position();
        // The quad is spanned by the view's axes, so the sprite's own rotation has no effect, only
        // its scale. A width of 2 scaled by 1.5 reaches 1.5 to each side.
        Vec3 rx = m_view->right * (s->size.x * 0.5f * scale.x);
        Vec3 uy = m_view->up * (s->size.y * 0.5f * scale.y);
        quad.clear();
        Batch::AddQuad(quad,
                       {center - rx - uy, center + rx - uy, center + rx + uy, center - rx + uy},
                       s->color);
        BindTexture(m_sprite, s->sprite);
        m_batch.Draw(quad);
        ++m_drawCalls;
    }
    BlendOff();
}

void ScenePass::DrawParticles() {
    if (m_scene->particles.empty()) return;
    glEnable(GL_BLEND);
    // Adding gives the same sum in whatever order, so particles need no sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // glows add up
    glDepthMask(GL_FALSE);
    m_particle.Use();
    m_particle.Set("uViewProjection", m_view->viewProjection);
    SetFog(m_particle);
    std::vector<BatchVertex> quads;
    for (const engine::ParticleBurst* burst : m_scene->particles) {
        quads.clear();
        Vec3 rx = m_view->right * (burst->size * 0.5f), uy = m_view->up * (burst->size * 0.5f);
        // One burst's quads are gathered into a single draw.
        for (const engine::Particle& p : burst->particles()) {
            Vec3 c = p.position;
            Batch::AddQuad(quads, {c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy},
                           burst->ParticleColor(p));
        }
        m_batch.Draw(quads);
        ++m_drawCalls;
    }
    BlendOff();
}

}  // namespace tileways::window
