#pragma once

#include "engine/base/math.h"

#include <optional>
#include <string>
#include <string_view>

namespace quellora {

class Data;

/// Channels from 0 to 1, as displayed (sRGB), with straight alpha.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vec3 Rgb() const { return {r, g, b}; }
    constexpr Vec4 Rgba() const { return {r, g, b, a}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

/// Reads "#RGB", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text);
/// Reads a hexadecimal colour or a palette name, with an optional "/opacity".
std::optional<Color> ParseColor(std::string_view text, const Data& palette);
/// The same with the palette of the running game.
std::optional<Color> ParseColor(std::string_view text);
/// "RRGGBB" or "RRGGBBAA", without the "#".
std::string ToHex(Color color, bool withAlpha = false);

} // namespace quellora
