#pragma once
// A linked GLSL program and its uniforms, looked up by name once and cached.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace tileways::window {

class GlProgram {
public:
    using Sources = std::vector<const char*>;  // pieces of one stage, in order

    // Throws std::runtime_error with the driver's log when compiling or linking fails.
    GlProgram(const std::string& name, const Sources& vertex, const Sources& fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(m_program); }
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, engine::Vec2 value);
    void Set(const char* uniform, engine::Vec3 value);
    void Set(const char* uniform, engine::Rgba value);
    void SetRgb(const char* uniform, engine::Rgba value);
    void Set(const char* uniform, const engine::Mat4& value);
    void SetNormalMatrix(const char* uniform, const engine::Mat4& model);
    void SetArray(const char* uniform, const std::vector<engine::Vec3>& values);
    void SetArray(const char* uniform, const std::vector<float>& values);

private:
    GLint Location(const char* uniform);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    GLuint m_program = 0;
    // Looked up without building a string on every draw.
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> m_locations;
};

}  // namespace tileways::window
