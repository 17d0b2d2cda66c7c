#pragma once

#include "engine/base/data.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace quellora::velkor {

/// A value of the wrong JSON kind; its message names the member.
struct JsonTypeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads the members of one JSON object strictly: a member that is absent or null keeps the field's value, and one of
/// another kind throws `JsonTypeError`.
class JsonReader {
public:
    explicit JsonReader(const Data& object, std::string path = "");

    bool Has(std::string_view name) const;
    void Text(std::string_view name, std::string& field) const;
    void Text(std::string_view name, std::optional<std::string>& field) const;
    void Bool(std::string_view name, bool& field) const;
    void Int64(std::string_view name, std::int64_t& field) const;
    void UInt32(std::string_view name, std::uint32_t& field) const;
    void Double(std::string_view name, double& field) const;
    void TextMap(std::string_view name, std::map<std::string, std::string>& field) const;
    void TextMap(std::string_view name, std::optional<std::map<std::string, std::string>>& field) const;
    void BoolMap(std::string_view name, std::optional<std::map<std::string, bool>>& field) const;
    /// The member when it is an object; nothing when absent or null.
    std::optional<JsonReader> Object(std::string_view name) const;

private:
    const Data* Member(std::string_view name) const;
    [[noreturn]] void Wrong(std::string_view name, std::string_view expected) const;

    const Data& object;
    std::string path;
};

} // namespace quellora::velkor
