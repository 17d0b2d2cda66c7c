#include "engine/base/strings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace quellora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ShiftLetters(std::string_view text, char first, char newFirst) {
    std::string shifted(text);
    for (char& letter : shifted) {
        if (letter >= first && letter < first + 26) letter = static_cast<char>(letter - first + newFirst);
    }
    return shifted;
}

} // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> fields;
    for (std::size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        fields.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    fields.emplace_back(text);
    return fields;
}

std::string Join(const std::vector<std::string>& fields, std::string_view separator) {
    return fmt::format("{}", fmt::join(fields, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseNumber<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::string FloatText(float value) { return fmt::format("{}", value); }

std::string FixedText(double value, int decimals) {
    // A float such as 2.675f lies just under its tie: round the digits that it was written with.
    if (std::abs(value) < 1e6 && static_cast<float>(value) == value) {
        value = ParseDouble(FloatText(static_cast<float>(value))).value_or(value);
    }
    const double unit = std::pow(10.0, decimals);
    const double rounded = std::round(std::nextafter(value * unit, value * unit * 2)) / unit;
    return fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);
}

std::string GroupedText(double value, int decimals, char group, char point) {
    std::string text = FixedText(value, decimals);
    std::size_t at = std::min(text.find('.'), text.size());
    if (at < text.size()) text[at] = point;
    const std::size_t firstDigit = text.starts_with('-') ? 1 : 0;
    while (at > firstDigit + 3) text.insert(at -= 3, 1, group);
    return text;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        if (lead < 0xC2 || lead > 0xF4) {
            points += lead < 0x80 ? lead : kReplacement;
            continue;
        }
        int missing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        char32_t point = lead & (0x3F >> missing);
        for (; missing > 0 && at < text.size() && (text[at] & 0xC0) == 0x80; --missing) {
            point = point << 6 | (text[at++] & 0x3F);
        }
        const bool isScalar = point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        points += missing == 0 && isScalar ? point : kReplacement;
    }
    return points;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t point : text) {
        int following = point >= 0x10000 ? 3 : point >= 0x800 ? 2 : point >= 0x80 ? 1 : 0;
        const unsigned lead = following == 0 ? 0 : 0xFF80 >> following;
        bytes += static_cast<char>(lead | point >> 6 * following);
        while (following-- > 0) bytes += static_cast<char>(0x80 | (point >> 6 * following & 0x3F));
    }
    return bytes;
}

} // namespace quellora
