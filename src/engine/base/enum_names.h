#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quellora {

/// Enumerators from -1 up to below this have names. Specialise it for an enum with larger values.
template <class E>
inline constexpr int kEnumLimit = 127;

struct EnumEntry {
    int value;
    std::string_view name;
};

namespace detail {
/// The compiler spells out each enumerator in this function's signature, which spares a table by hand.
template <auto... Values>
const char* EnumSignature() {
    return __PRETTY_FUNCTION__;
}
template <class E, int... Offsets>
const char* EnumSignatureFrom(std::integer_sequence<int, Offsets...>) {
    return EnumSignature<static_cast<E>(Offsets - 1)...>();
}
std::vector<EnumEntry> ParseEnumSignature(std::string_view signature, int firstValue);
} // namespace detail

/// The enumerators of an `enum class`, in the order of their values.
template <class E>
const std::vector<EnumEntry>& EnumEntries() {
    static const std::vector<EnumEntry> entries = detail::ParseEnumSignature(
        detail::EnumSignatureFrom<E>(std::make_integer_sequence<int, kEnumLimit<E> + 1>()), -1);
    return entries;
}

/// Empty for a value without a name.
template <class E>
std::string_view EnumName(E value) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (entry.value == static_cast<int>(value)) return entry.name;
    }
    return {};
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (entry.name == name) return static_cast<E>(entry.value);
    }
    return std::nullopt;
}

template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumEntry& entry : EnumEntries<E>()) values.push_back(static_cast<E>(entry.value));
    return values;
}

} // namespace quellora
