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

/// A linked shader pair. Uniform names must be literals; a name that the variant lacks is ignored.
class Program {
public:
    /// `defines` is put before both stages. Throws with the driver's message when it does not build.
    explicit Program(const ShaderSource& source, std::string_view defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const;
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vec2& value);
    void Set(const char* name, const Vec3& value);
    void Set(const char* name, const Vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const Mat4& value);
    void Set(const char* name, std::span<const Vec4> values);

private:
    int Location(const char* name);

    unsigned handle = 0;
    std::unordered_map<std::string_view, int> locations;
};

} // namespace quellora
