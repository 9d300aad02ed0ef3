/*
 * Streams CPU-built triangles through one vertex array and one buffer. The constructor records the
 * vertex layout once, AddQuad appends corners to a caller's list, and Draw uploads that list and
 * draws it in one call. Shader, textures and blend state are the caller's to set before Draw.
 */
#include "app/window/batch.h"

#include <cstddef>

namespace tileways::window {

Batch::Batch() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    // Location 1 stays disabled: 0, 2 and 3 carry position, color and uv as in UploadGeometry's
    // layout, where 1 is the normal.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glBindVertexArray(0);
}

Batch::~Batch() {
    glDeleteBuffers(1, &m_buffer);
    glDeleteVertexArrays(1, &m_vao);
}

void Batch::Draw(const std::vector<BatchVertex>& triangles) {
    if (triangles.empty()) return;
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
    // draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(BatchVertex)),
                 triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glBindVertexArray(0);
}

void Batch::AddQuad(std::vector<BatchVertex>& out, const engine::Vec3 (&c)[4], engine::Rgba color) {
    const engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Corners 0 and 2 are in both triangles, so 4 corners become 6 vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[i], color, uv[i]});
}

}  // namespace tileways::window
