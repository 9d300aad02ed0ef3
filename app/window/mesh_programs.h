#pragma once
// The mesh programs, one build for each combination of the features a draw needs, compiled on
// first use. Software rasterizers run every line of a shader for every pixel, branches taken
// or not, so a draw without a texture, shadows or lamps must not carry their code.

#include <array>
#include <memory>

#include "app/window/gl_program.h"

namespace tileways::window {

struct MeshFeatures {
    bool lit = true;
    bool textured = false;
    bool shadows = false;  // lit only
    bool lamps = false;    // lit only

    // Distinct for every build, lit ones first.
    int Index() const;
};

class MeshPrograms {
public:
    static constexpr int kMaxLamps = 16;

    // `shadowKernelRadius`: see PassOptions.
    explicit MeshPrograms(int shadowKernelRadius) : m_shadowKernelRadius(shadowKernelRadius) {}

    GlProgram& Get(const MeshFeatures& features);

private:
    int m_shadowKernelRadius;
    std::array<std::unique_ptr<GlProgram>, 16> m_programs;
};

}  // namespace tileways::window
