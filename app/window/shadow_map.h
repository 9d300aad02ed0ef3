#pragma once
// The sun's depth map over the shadow casters, for shadows of the lit meshes. The meshes at
// rest are drawn into a layer of their own, again only when they or the sun changed; the map
// is that layer with the moving casters drawn over it. A board at rest costs nothing here, and
// a moving car costs only its own draws.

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
    // `smooth`: compare four texels and blend them; else the nearest one, which software
    // rasterizers afford.
    ShadowMap(int size, bool smooth);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The casters of `draws` as the sun (travelling along `sunDirection`) sees them, framing
    // those that stand up from the ground, else `fallbackArea`. Nothing to frame: no shadows.
    void Update(const DrawList& draws, engine::Vec3 sunDirection,
                const std::optional<engine::Bounds>& fallbackArea);

    bool ready() const { return m_ready; }
    const engine::Mat4& lightSpace() const { return m_lightSpace; }
    GLuint texture() const { return m_map.depth; }
    float texel() const { return 1.0f / static_cast<float>(m_size); }
    int renders() const { return m_renders; }  // how often the map was drawn

private:
    struct Layer {
        GLuint framebuffer = 0;
        GLuint depth = 0;
    };
    struct Caster {
        const void* source = nullptr;
        std::uint64_t version = 0;
        engine::Mat4 model;
        bool operator==(const Caster& other) const;
    };
    struct Framing {
        engine::Vec3 sunDirection;
        engine::Bounds area;
        bool operator==(const Framing& other) const;
    };

    Layer CreateLayer(bool smooth) const;
    void Frame(const Framing& framing);
    // Draws the casters at rest (or the others) into the layer, over what it holds unless
    // `clear`.
    void Draw(const Layer& layer, const DrawList& draws, bool atRest, bool clear);

    int m_size;
    Layer m_resting;
    Layer m_map;
    GlProgram m_program;
    engine::Mat4 m_lightSpace;
    bool m_ready = false;
    int m_renders = 0;
    // What the layers show now.
    std::optional<Framing> m_framing;
    std::vector<Caster> m_restingCasters;
    std::vector<Caster> m_movingCasters;
};

}  // namespace tileways::window
