/*
 * Compiles a vertex and a fragment stage, links them into one GL program and writes its uniforms
 * by name. Each setter finds its uniform through Location and then calls glUniform, which acts on
 * the program in use, so Use must come first. A constructor that returns has a linked program;
 * otherwise it throws.
 */
#include "app/window/gl_program.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tileways::window {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an object without a log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum stage, const GlProgram::Sources& sources) {
    GLuint shader = glCreateShader(stage);
    // With null lengths GL reads each piece up to its terminating zero and joins them in order as
    // one source.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name + " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const Sources& vertex, const Sources& fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // An attached shader is only marked here; GL frees it once the program that holds it is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(m_program, true);
        glDeleteProgram(m_program);
        throw std::runtime_error("shader " + name + " does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_program);
}

GLint GlProgram::Location(const char* uniform) {
    auto it = m_locations.find(std::string_view(uniform));
    if (it != m_locations.end()) return it->second;
    GLint location = glGetUniformLocation(m_program, uniform);
    // A name the linker dropped gives -1, which is cached too. GL ignores writes to location -1,
    // so setting an unused uniform does nothing.
    m_locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, engine::Vec2 v) {
    glUniform2f(Location(u), v.x, v.y);
}
void GlProgram::Set(const char* u, engine::Vec3 v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void GlProgram::Set(const char* u, engine::Rgba v) {
    glUniform4f(Location(u), v.r, v.g, v.b, v.a);
}
void GlProgram::SetRgb(const char* u, engine::Rgba v) {
    glUniform3f(Location(u), v.r, v.g, v.b);
}
void GlProgram::Set(const char* u, const engine::Mat4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.m);
}

void GlProgram::SetNormalMatrix(const char* u, const engine::Mat4& model) {
    // Inverse transpose, so normals stay upright under uneven scales.
    engine::Mat4 inv = model.Inverse();
    float n[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv.at(c, r);
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, n);
}

void GlProgram::SetArray(const char* u, const std::vector<engine::Vec3>& values) {
    // Passes the vectors as one flat run of floats, which needs Vec3 to be exactly three packed
    // floats. An empty list has no front() and leaves the uniform's earlier values in place.
    if (!values.empty())
        glUniform3fv(Location(u), static_cast<GLsizei>(values.size()), &values.front().x);
}

void GlProgram::SetArray(const char* u, const std::vector<float>& values) {
    if (!values.empty())
        glUniform1fv(Location(u), static_cast<GLsizei>(values.size()), values.data());
}

}  // namespace tileways::window
