/*
 * Converts JSON text to a Data tree and back. The parser reports each value to TreeBuilder, which
 * hangs it on the innermost open container. When a parse fails on a number too large for a double,
 * ParseJson replaces that number in a copy of the text and starts again with a new builder.
 * Writing walks the tree recursively and appends to a single string.
 */
#include "engine/base/json.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quellora {
namespace {

using Json = nlohmann::json;

/// Each costs a reading of the whole text.
constexpr int kMostRepairedNumbers = 32;

/// Builds the tree from the parser's events, keeping the keys' order.
class TreeBuilder final : public nlohmann::json_sax<Json> {
public:
    Data root;

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(static_cast<std::int64_t>(value)); }
    // The parser reports whole numbers without a minus sign here. 9223372036854775807 still fits
    // and stays an integer; 9223372036854775808 does not and becomes a double, which may lose its
    // last digits.
    bool number_unsigned(number_unsigned_t value) override {
        return std::in_range<std::int64_t>(value) ? Add(static_cast<std::int64_t>(value))
                                                  : Add(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Data::Map()); }
    bool start_array(std::size_t) override { return Open(Data::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& value) override {
        nextKey = std::move(value);
        return true;
    }
    // Returning false ends the parse. An overflow is remembered, which lets ParseJson tell it from
    // malformed text.
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) override {
        if (error.id == kNumberOverflow) overflow = {position, token};
        return false;
    }

    /// A number too large for a double: where its text ends, and the text.
    std::optional<std::pair<std::size_t, std::string>> overflow;

private:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr int kNumberOverflow = 406;

    // Returns the value where it now lives in the tree, so that Open can keep a pointer to it. In
    // a map it goes under the key reported last.
    Data& Place(Data value) {
        if (open.empty()) return root = std::move(value);
        return open.back()->IsMap() ? open.back()->Append(nextKey, std::move(value))
                                    : open.back()->Append(std::move(value));
    }
    bool Add(Data value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Data container) {
        open.push_back(&Place(std::move(container)));
        // The 64th nested container is accepted and the 65th stops the parse, which also bounds
        // the recursion of code that walks the tree.
        return open.size() <= kMaxDepth;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    // The containers from the root to the innermost open one. The pointers stay good because a
    // container gets its next sibling only after it has closed, so its parent does not grow while
    // it is open.
    std::vector<Data*> open;
    std::string nextKey;
};

void WriteString(std::string_view text, JsonStyle style, std::string& out) {
    out += '"';
    // Re-encoded, because one stray byte would make the whole text unreadable.
    for (const char byte : EncodeUtf8(DecodeUtf8(text))) {
        // Only the backslash is written here; the character itself follows in the last branch
        // below.
        if (byte == '"' || byte == '\\' || (byte == '/' && style.escapeSlashes)) out += '\\';
        if (byte == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<int>(byte));
        } else {
            out += byte;
        }
    }
    out += '"';
}

std::string NumberText(const Data& number) {
    const double value = number.AsDouble();
    if (!std::isfinite(value)) return "0.0";
    // A value that a float holds exactly is written with the digits a float needs, which are fewer
    // than those of the same value as a double.
    const std::string text = number.AsFloat() == value ? FloatText(number.AsFloat()) : fmt::format("{}", value);
    // A value such as 3 would print as "3" and read back as an integer, so it becomes "3.0". A
    // text with an exponent already reads as a float.
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

void WriteValue(const Data& data, JsonStyle style, std::string& out) {
    switch (data.GetKind()) {
    case Data::Kind::Null: out += "null"; return;
    case Data::Kind::Bool: out += data.AsBool() ? "true" : "false"; return;
    case Data::Kind::Int: out += std::to_string(data.AsInt64()); return;
    case Data::Kind::Float: out += NumberText(data); return;
    case Data::Kind::String: return WriteString(data.Text(), style, out);
    // Only the name of an object is written, so it reads back as a plain string.
    case Data::Kind::Object: return WriteString(data.AsObject() ? data.AsObject()->DebugName() : "", style, out);
    case Data::Kind::List:
    case Data::Kind::Map: break;
    }
    out += data.IsMap() ? '{' : '[';
    for (const Data& item : data) {
        // The first item is recognised by its address; each later one gets a comma before it.
        if (&item != &data.At(0)) out += ',';
        if (data.IsMap()) {
            WriteString(item.Key(), style, out);
            out += ':';
        }
        WriteValue(item, style, out);
    }
    out += data.IsMap() ? '}' : ']';
}

} // namespace

std::optional<Data> ParseJson(std::string_view text) {
    TreeBuilder builder;
    if (Json::sax_parse(text, &builder)) return std::move(builder.root);
    // Without an overflow the text is malformed or nested too deep, and no repair would help.
    if (!builder.overflow) return std::nullopt;

    // A number beyond the doubles, such as 1e400, is read as the largest one of its sign rather than losing the text.
    std::string repaired(text);
    // Each round repairs the one number that stopped the parser. A text with 33 of them exceeds
    // the limit and gives nothing.
    for (int repairs = 0; repairs < kMostRepairedNumbers && builder.overflow; ++repairs) {
        const auto [end, token] = *std::exchange(builder.overflow, std::nullopt);
        // The search runs backwards from where the parser stopped, so it finds the offending
        // number and not the same digits earlier in the text.
        const std::size_t start = repaired.rfind(token, end);
        if (start == std::string::npos) return std::nullopt;
        LogWarning("The number {} is too large to read, and is read as the largest there is", token);
        repaired.replace(start, token.size(),
                         token.starts_with('-') ? "-1.7976931348623157e308" : "1.7976931348623157e308");
        // The failed builder holds half a tree and its open containers, so the next parse needs an
        // empty one.
        builder = TreeBuilder();
        if (Json::sax_parse(repaired, &builder)) return std::move(builder.root);
    }
    return std::nullopt;
}

std::string WriteJson(const Data& data, JsonStyle style) {
    std::string text;
    WriteValue(data, style, text);
    return text;
}

} // namespace quellora
