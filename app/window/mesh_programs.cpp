/*
 * Builds shader variants on demand: Get maps the wanted features to a slot with Index and, if the
 * slot is empty, compiles the shared sources behind a block of defines.
 */
#include "app/window/mesh_programs.h"

#include <string>

#include "app/window/shaders.h"

namespace tileways::window {

// Lit builds take 0 to 7, unlit ones 8 or 12. Lit with texture and lamps is 4 + 1 = 5; unlit with
// texture is 12 whatever the other flags say.
int MeshFeatures::Index() const {
    // Unlit programs know nothing of shadows and lamps.
    if (!lit) return 8 | (textured ? 4 : 0);
    return (textured ? 4 : 0) | (shadows ? 2 : 0) | (lamps ? 1 : 0);
}

GlProgram& MeshPrograms::Get(const MeshFeatures& f) {
    std::unique_ptr<GlProgram>& program = m_programs.at(static_cast<std::size_t>(f.Index()));
    if (program) return *program;
    // Drops the same flags that Index ignores, so a slot's program does not depend on which
    // request came first.
    const bool shadows = f.lit && f.shadows, lamps = f.lit && f.lamps;
    const std::string defines = "#define TEXTURED " + std::to_string(f.textured ? 1 : 0) +
                                "\n#define SHADOWS " + std::to_string(shadows ? 1 : 0) +
                                "\n#define SHADOW_KERNEL " + std::to_string(m_shadowKernelRadius) +
                                "\n#define MAX_POINT_LIGHTS " +
                                std::to_string(lamps ? kMaxLamps : 0) + "\n";
    const std::string name = std::string(f.lit ? "lit" : "unlit") +
                             (f.textured ? " textured" : "") + (shadows ? " shadowed" : "") +
                             (lamps ? " with lamps" : "");
    namespace sh = shaders;
    program = std::make_unique<GlProgram>(
        name, GlProgram::Sources{sh::kVersion, defines.c_str(), sh::kMeshVertex},
        GlProgram::Sources{sh::kVersion, defines.c_str(), sh::kFog,
                           f.lit ? sh::kLitFragment : sh::kUnlitFragment});
    return *program;
}

}  // namespace tileways::window
