#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace quellora {
namespace {

void AttachStage(GLuint program, GLenum stage, std::string_view head, std::string_view body) {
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

void Program::Set(const char* name, int value) { glUniform1i(Location(name), value); }

void Program::Set(const char* name, float value) { glUniform1f(Location(name), value); }

void Program::Set(const char* name, const Vec2& value) { glUniform2fv(Location(name), 1, &value.x); }

void Program::Set(const char* name, const Vec3& value) { glUniform3fv(Location(name), 1, &value.x); }

void Program::Set(const char* name, const Vec4& value) { glUniform4fv(Location(name), 1, &value.x); }

void Program::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, &value[0].x);
}

void Program::Set(const char* name, const Mat4& value) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x); }

void Program::Set(const char* name, std::span<const Vec4> values) {
    glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), &values.front().x);
}

int Program::Location(const char* name) {
    const auto [entry, isNew] = locations.try_emplace(name, -1);
    if (isNew) entry->second = glGetUniformLocation(handle, name);
    return entry->second;
}

} // namespace quellora
