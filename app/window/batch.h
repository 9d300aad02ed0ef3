#pragma once
// Geometry made on the CPU every frame (sprites, lines, particles), streamed to one buffer.

#include <epoxy/gl.h>

#include <vector>

#include "engine/math.h"

namespace tileways::window {

struct BatchVertex {
    engine::Vec3 position;
    engine::Rgba color;
    engine::Vec2 uv;
};

class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Triangles, three vertices each.
    void Draw(const std::vector<BatchVertex>& triangles);
    // Two triangles of a quad given counter-clockwise, uvs (0,0) (1,0) (1,1) (0,1).
    static void AddQuad(std::vector<BatchVertex>& out, const engine::Vec3 (&corners)[4],
                        engine::Rgba color);

private:
    GLuint m_vao = 0;
    GLuint m_buffer = 0;
};

}  // namespace tileways::window
