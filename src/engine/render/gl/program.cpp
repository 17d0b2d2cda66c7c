/*
 * Builds a program from the text of two stages and sets its uniforms. The constructor compiles
 * both stages with the same defines and shared text, links them, and throws the driver's message
 * on failure. Afterwards Use must come before Set, because values go to whichever program is
 * current.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace quellora {
namespace {

void AttachStage(GLuint program, GLenum stage, std::string_view head, std::string_view body) {
    // The version must be the first line of a shader, so defines and shared text follow it.
    const std::string text = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", head, body);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 2048> message{};
    if (!compiled) glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    glAttachShader(program, shader);
    // Only marks the shader: it lives on for as long as it is attached to the program.
    glDeleteShader(shader);
    if (!compiled) {
        throw std::runtime_error(fmt::format("A shader does not compile: {}", message.data()));
    }
}

} // namespace

Program::Program(const ShaderSource& source, std::string_view defines) : handle(glCreateProgram()) {
    const std::string head = fmt::format("{}\n{}", defines, source.shared);
    AttachStage(handle, GL_VERTEX_SHADER, head, source.vertex);
    AttachStage(handle, GL_FRAGMENT_SHADER, head, source.fragment);
    glLinkProgram(handle);
    GLint linked = 0;
    glGetProgramiv(handle, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 2048> message{};
    glGetProgramInfoLog(handle, message.size(), nullptr, message.data());
    throw std::runtime_error(fmt::format("A shader does not link: {}", message.data()));
}

Program::~Program() { glDeleteProgram(handle); }

void Program::Use() const { glUseProgram(handle); }

// Each address is asked for once. A missing name is remembered too, as -1, so it costs no second
// question to the driver.
Uniform Program::Find(const char* name) {
    const auto [entry, isNew] = uniforms.try_emplace(name);
    if (isNew) entry->second.location = glGetUniformLocation(handle, name);
    return entry->second;
}

void Program::Set(Uniform uniform, int value) { glUniform1i(uniform.location, value); }

void Program::Set(Uniform uniform, float value) { glUniform1f(uniform.location, value); }

void Program::Set(Uniform uniform, const Vec2& value) { glUniform2fv(uniform.location, 1, &value.x); }

void Program::Set(Uniform uniform, const Vec3& value) { glUniform3fv(uniform.location, 1, &value.x); }

void Program::Set(Uniform uniform, const Vec4& value) { glUniform4fv(uniform.location, 1, &value.x); }

void Program::Set(Uniform uniform, const glm::mat3& value) {
    // Not transposed, since glm stores matrices by column, as OpenGL ES expects.
    glUniformMatrix3fv(uniform.location, 1, GL_FALSE, &value[0].x);
}

void Program::Set(Uniform uniform, const Mat4& value) {
    glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &value[0].x);
}

// The values must not be empty, since the address of the first is taken. They fill a uniform array
// from the given location on.
void Program::Set(Uniform uniform, std::span<const Vec4> values) {
    glUniform4fv(uniform.location, static_cast<GLsizei>(values.size()), &values.front().x);
}

} // namespace quellora
