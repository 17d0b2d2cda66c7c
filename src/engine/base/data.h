#pragma once

#include "engine/base/object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellora {

/// A tree of plain values: a content document, a JSON text, or an operation's argument.
/// Reading never throws: a missing key is null, and a value of another kind gives the fallback.
class Data {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, List, Map, Object };

    Data() = default;
    Data(bool value);
    Data(int value) : Data(static_cast<std::int64_t>(value)) {}
    Data(std::int64_t value);
    Data(double value);
    Data(std::string value);
    Data(std::string_view value) : Data(std::string(value)) {}
    Data(const char* value) : Data(std::string(value)) {}
    Data(const Object* object);
    static Data List(std::vector<Data> items = {});
    static Data Map();
    /// Types an unquoted word as content does, and keeps its spelling for fields that want a text.
    static Data FromWord(std::string_view word);

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    bool IsString() const { return kind == Kind::String; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    bool AsBool(bool fallback = false) const { return IsBool() ? integer != 0 : fallback; }
    int AsInt(int fallback = 0) const;
    std::int64_t AsInt64(std::int64_t fallback = 0) const { return kind == Kind::Int ? integer : fallback; }
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    /// A string, or a word as it was spelt; otherwise empty.
    const std::string& Text() const { return text; }
    Object* AsObject() const;

    /// The items of a list or the values of a map, in order.
    const std::vector<Data>& Items() const { return items; }
    std::vector<Data>& Items() { return items; }
    std::size_t Size() const { return items.size(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    const Data& At(std::size_t index) const;
    Data& Append(Data item);

    /// The key under which this value stands in its map.
    const std::string& Key() const { return key; }
    const Data& operator[](std::string_view name) const;
    const Data* Find(std::string_view name) const;
    Data* Find(std::string_view name);
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    /// Replaces the value of that key, or adds it at the end.
    Data& Set(std::string_view name, Data value);
    /// Adds at the end without looking for the key.
    Data& Append(std::string_view name, Data value);
    /// Removes the key and gives its value.
    Data Take(std::string_view name);

    void SetOrigin(std::string_view file, int line);
    void CopyOrigin(const Data& other);
    /// "file:line", or empty for a value that was not read from content.
    std::string Where() const;

    /// The baked form, which keeps files and lines.
    std::string ToBinary() const;
    static std::optional<Data> FromBinary(std::string_view bytes);

private:
    friend class BinaryDataCodec;

    Kind kind = Kind::Null;
    int line = 0;
    const std::string* file = nullptr;
    union {
        std::int64_t integer = 0;
        double real;
    };
    std::string key;
    std::string text;
    std::vector<Data> items;
};

/// Lays one value over another: maps merge key by key, anything else replaces.
void MergeData(Data& base, const Data& over);
/// Replaces "$name" and "${name}" throughout by the map's values.
Data SubstituteParameters(const Data& source, const Data& parameters);

} // namespace quellora
