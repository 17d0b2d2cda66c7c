/*
 * Reads typed members out of a JSON object into fields that the caller has filled with defaults.
 * The readers look a member up through Member, keep the field when there is no value, check the
 * kind and assign last, so a throw leaves the field as it was. Object gives a reader for a nested
 * object, with a longer path for the error messages.
 */
#include "sdk/core/json_reader.h"

#include <fmt/format.h>

#include <limits>

namespace quellora::velkor {

// Keeps a reference to the object, which must outlive the reader.
JsonReader::JsonReader(const Data& object, std::string path) : object(object), path(std::move(path)) {
    // The parameter path has been moved from by now, so the message uses the member.
    if (!object.IsMap())
        throw JsonTypeError(fmt::format("'{}' is not an object", this->path.empty() ? "$" : this->path));
}

const Data* JsonReader::Member(std::string_view name) const {
    const Data* value = object.Find(name);
    return value && !value->IsNull() ? value : nullptr;
}

bool JsonReader::Has(std::string_view name) const { return Member(name) != nullptr; }

// With path ads and name id the message begins 'ads.id' should be; at the top level it is only
// 'id'.
void JsonReader::Wrong(std::string_view name, std::string_view expected) const {
    throw JsonTypeError(fmt::format("'{}{}' should be {}", path.empty() ? "" : path + ".", name, expected));
}

void JsonReader::Text(std::string_view name, std::string& field) const {
    const Data* value = Member(name);
    if (!value) return;
    if (!value->IsString()) Wrong(name, "a string");
    field = value->Text();
}

void JsonReader::Text(std::string_view name, std::optional<std::string>& field) const {
    const Data* value = Member(name);
    if (!value) return;
    if (!value->IsString()) Wrong(name, "a string");
    field = value->Text();
}

void JsonReader::Bool(std::string_view name, bool& field) const {
    const Data* value = Member(name);
    if (!value) return;
    if (!value->IsBool()) Wrong(name, "true or false");
    field = value->AsBool();
}

void JsonReader::Int64(std::string_view name, std::int64_t& field) const {
    const Data* value = Member(name);
    if (!value) return;
    // Stricter than Double: only the Int kind passes, not every number.
    if (value->GetKind() != Data::Kind::Int) Wrong(name, "an integer");
    field = value->AsInt64();
}

void JsonReader::UInt32(std::string_view name, std::uint32_t& field) const {
    // Starts from the field's own value, so an absent member passes the range check and writes the
    // same value back. 4294967295 is accepted; 4294967296 and -1 throw.
    std::int64_t wide = field;
    Int64(name, wide);
    if (wide < 0 || wide > std::numeric_limits<std::uint32_t>::max()) Wrong(name, "an unsigned 32-bit integer");
    field = static_cast<std::uint32_t>(wide);
}

void JsonReader::Double(std::string_view name, double& field) const {
    const Data* value = Member(name);
    if (!value) return;
    if (!value->IsNumber()) Wrong(name, "a number");
    field = value->AsDouble();
}

void JsonReader::TextMap(std::string_view name, std::map<std::string, std::string>& field) const {
    // The empty optional tells an absent member, which keeps the field, from an empty object,
    // which clears it.
    std::optional<std::map<std::string, std::string>> map;
    TextMap(name, map);
    if (map) field = std::move(*map);
}

void JsonReader::TextMap(std::string_view name, std::optional<std::map<std::string, std::string>>& field) const {
    const Data* value = Member(name);
    if (!value) return;
    if (!value->IsMap()) Wrong(name, "an object");
    // Filled aside, so a bad item halfway leaves the field untouched.
    std::map<std::string, std::string> map;
    for (const Data& item : *value) {
        if (!item.IsString()) Wrong(fmt::format("{}.{}", name, item.Key()), "a string");
        map[item.Key()] = item.Text();
    }
    field = std::move(map);
}

void JsonReader::BoolMap(std::string_view name, std::optional<std::map<std::string, bool>>& field) const {
    const Data* value = Member(name);
    if (!value) return;
    if (!value->IsMap()) Wrong(name, "an object");
    std::map<std::string, bool> map;
    for (const Data& item : *value) {
        if (!item.IsBool()) Wrong(fmt::format("{}.{}", name, item.Key()), "true or false");
        map[item.Key()] = item.AsBool();
    }
    field = std::move(map);
}

std::optional<JsonReader> JsonReader::Object(std::string_view name) const {
    const Data* value = Member(name);
    if (!value) return std::nullopt;
    if (!value->IsMap()) Wrong(name, "an object");
    return JsonReader(*value, path.empty() ? std::string(name) : fmt::format("{}.{}", path, name));
}

} // namespace quellora::velkor
