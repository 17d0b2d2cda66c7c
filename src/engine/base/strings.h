#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellora {

// Nothing here depends on the locale.

/// Keeps empty fields: "a||b" has three, and "" has one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& fields, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string_view Trim(std::string_view text);
/// ASCII letters only.
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The whole text, apart from surrounding blanks, must be the value.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// The shortest text that reads back exactly: "5", "12.5".
std::string FloatText(float value);
/// With exactly that many decimals, ties away from zero: "1234.50".
std::string FixedText(double value, int decimals);
/// The same with thousands grouped: "1,234.50".
std::string GroupedText(double value, int decimals = 0, char group = ',', char point = '.');

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace quellora
