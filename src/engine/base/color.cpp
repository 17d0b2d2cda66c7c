/*
 * Turns colour notations into channels from 0 to 1, and colours back into hexadecimal digits.
 * Parsing ends in ParseHexColor: ParseColor first cuts off the opacity and looks a name up in the
 * palette, and a part that cannot be read gives nullopt.
 */
#include "engine/base/color.h"

#include "engine/base/content.h"
#include "engine/base/strings.h"

#include <fmt/format.h>

#include <charconv>

namespace quellora {

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    std::string digits(text.substr(1));
    // Short forms grow to eight digits: "#1AF" becomes "11AAFF" and then "11AAFFFF", which is
    // opaque.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "FF";
    std::uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) return std::nullopt;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> ParseColor(std::string_view text, const Data& palette) {
    const std::size_t slash = text.find('/');
    const std::string_view name = text.substr(0, slash);
    // A palette entry must itself start with "#", so one name cannot stand for another. An unknown
    // name has an empty text and fails the same way.
    const std::optional<Color> color = ParseHexColor(name.starts_with('#') ? name : palette[name].Text());
    if (!color || slash == std::string_view::npos) return color;
    const std::optional<float> opacity = ParseFloat(text.substr(slash + 1));
    // The opacity replaces the colour's own alpha rather than multiplying it.
    return opacity ? std::optional(color->WithAlpha(*opacity)) : std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
    const Data* palette = Content().FindDocument("palette.config");
    return palette ? ParseColor(text, *palette) : ParseColor(text, Data());
}

std::string ToHex(Color color, bool withAlpha) {
    std::string hex;
    for (int channel = 0; channel < (withAlpha ? 4 : 3); ++channel) {
        // Clamped first, so that 1.2 gives "FF" and a channel never needs a third digit.
        hex += fmt::format("{:02X}", RoundToInt(Clamp01(color.Rgba()[channel]) * 255));
    }
    return hex;
}

} // namespace quellora
