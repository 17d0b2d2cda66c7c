#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quellora {

/// For cache keys and checksums. T must have no padding.
template <class T>
std::uint64_t HashBytes(std::span<const T> items) {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(items.data()), items.size_bytes()});
}

template <class T>
std::uint64_t HashValue(const T& value) {
    return HashBytes(std::span(&value, 1));
}

} // namespace quellora
