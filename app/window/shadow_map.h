#pragma once
// The sun's depth map over the shadow casters, for shadows of the lit meshes. It is drawn
// again only when the casters or the sun changed: a board at rest costs nothing here.

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/window/draw_list.h"
#include "app/window/gl_program.h"
#include "engine/render/bounds.h"

namespace tileways::window {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The casters of `draws` as the sun (travelling along `sunDirection`) sees them, framing
    // those that stand up from the ground, else `fallbackArea`. Nothing to frame: no shadows.
    void Update(const DrawList& draws, engine::Vec3 sunDirection,
                const std::optional<engine::Bounds>& fallbackArea);

    bool ready() const { return m_ready; }
    const engine::Mat4& lightSpace() const { return m_lightSpace; }
    GLuint texture() const { return m_depth; }
    float texel() const { return 1.0f / static_cast<float>(m_size); }
    int renders() const { return m_renders; }  // how often the map was drawn

private:
    struct Caster {
        const void* source = nullptr;
        std::uint64_t version = 0;
        engine::Mat4 model;
        bool operator==(const Caster& other) const;
    };

    void Render(const DrawList& draws, engine::Vec3 sunDirection, const engine::Bounds& area);

    int m_size;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
    GlProgram m_program;
    engine::Mat4 m_lightSpace;
    bool m_ready = false;
    int m_renders = 0;
    // What the map shows now.
    std::vector<Caster> m_casters;
    engine::Vec3 m_sunDirection;
    engine::Bounds m_area;
};

}  // namespace tileways::window
