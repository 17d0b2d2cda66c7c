#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/base/math.h"

namespace quellora {

/// The text of a shader pair, without the version line.
struct ShaderSource {
    std::string_view vertex;
    std::string_view fragment;
    /// Put before both.
    std::string_view shared = {};
};

/// Where a program keeps one uniform; a name that the variant lacks has none, and setting it does nothing.
struct Uniform {
    int location = -1;
};

/// A linked shader pair. Uniform names must be literals, since they are known by their address.
class Program {
public:
    /// `defines` is put before both stages. Throws with the driver's message when it does not build.
    explicit Program(const ShaderSource& source, std::string_view defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const;
    /// For uniforms that are set often: it spares the lookup by name.
    Uniform Find(const char* name);

    void Set(Uniform uniform, int value);
    void Set(Uniform uniform, float value);
    void Set(Uniform uniform, const Vec2& value);
    void Set(Uniform uniform, const Vec3& value);
    void Set(Uniform uniform, const Vec4& value);
    void Set(Uniform uniform, const glm::mat3& value);
    void Set(Uniform uniform, const Mat4& value);
    void Set(Uniform uniform, std::span<const Vec4> values);
    template <class T>
    void Set(const char* name, const T& value) {
        Set(Find(name), value);
    }

private:
    unsigned handle = 0;
    std::unordered_map<const char*, Uniform> uniforms;
};

} // namespace quellora
