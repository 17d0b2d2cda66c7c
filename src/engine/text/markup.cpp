/*
 * Turns text with tags into plain characters and spans of style. The parser cuts the input at its
 * tags and passes the pieces to a reader, which keeps a stack of open values for each kind of
 * style. Each piece of text or picture gets a span made from the base style and the tops of those
 * stacks. A tag that the reader refuses goes back in as text, brackets included.
 */
#include "engine/text/markup.h"

#include "engine/base/strings.h"

namespace quellora {
namespace {

constexpr char32_t kPictureCharacter = U'\uFFFC';

/// The value after `key=` in a tag, quoted or not.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view key) {
    const std::string lead = std::string(key) + "=";
    // The key must open the tag or follow a space, so that the end of a longer key does not match.
    const size_t at = tag.starts_with(lead) ? 0 : tag.find(" " + lead);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = tag.substr(tag.find('=', at) + 1);
    // A quoted value may hold spaces. If its closing quote is absent, it runs to the end of the
    // tag.
    return rest.starts_with('"') ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find(' '));
}

// Holds the base style by reference, so that must outlive the reader.
class MarkupReader {
public:
    explicit MarkupReader(const TextSpan& base) : base(base) {}

    void AddText(std::string_view words) { Add(DecodeUtf8(words), CurrentSpan()); }

    /// False when it is no tag of ours.
    bool ApplyTag(std::string_view tag) {
        if (tag == "br") {
            AddText("\n");
            return true;
        }
        if (tag == "b") return Push(bolds, std::optional(true));
        if (tag == "/b") return Pop(bolds);
        // A closing tag with nothing open is dropped silently. This one also ends a colour given
        // as #RRGGBB, which shares the stack.
        if (tag == "/color") return Pop(colors);
        if (tag == "/size") return Pop(sizes);
        if (tag.starts_with('#')) return Push(colors, ParseHexColor(tag));
        // The attribute can be read without a check because the tag is known to start with it. A
        // colour that does not parse leaves the stack alone and makes the tag ordinary text.
        if (tag.starts_with("color=")) return Push(colors, ParseColor(*Attribute(tag, "color")));
        if (tag.starts_with("size=")) return Push(sizes, ParseSize(*Attribute(tag, "size")));
        if (tag.starts_with("icon=")) return AddSprite({"", std::string(*Attribute(tag, "icon")), 0, true});
        // `<sprite index=3>` gives an empty sheet and name with index 3. Without a readable index
        // it is -1.
        if (tag.starts_with("sprite=") || tag.starts_with("sprite ")) {
            return AddSprite({std::string(Attribute(tag, "sprite").value_or("")),
                              std::string(Attribute(tag, "name").value_or("")),
                              ParseInt(Attribute(tag, "index").value_or("")).value_or(-1)});
        }
        return false;
    }

    StyledText text;

private:
    template <class T>
    static bool Push(std::vector<T>& stack, std::optional<T> value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    /// "24", "+4", "-4" or "150%".
    std::optional<float> ParseSize(std::string_view word) const {
        const bool isShare = word.ends_with('%');
        const bool isStep = word.starts_with('+') || word.starts_with('-');
        if (isShare) word.remove_suffix(1);
        if (word.starts_with('+')) word.remove_prefix(1);
        const std::optional<float> number = ParseFloat(word);
        if (!number) return std::nullopt;
        // Shares and steps count from the base size, not from an enclosing size tag. With a base
        // of 20, "+4" gives 24, "-4" gives 16 and "150%" gives 30.
        return Clamp(isShare ? base.size * *number / 100 : isStep ? base.size + *number : *number, 1, 1000);
    }

    TextSpan CurrentSpan() const {
        TextSpan span = base;
        // A bold base stays bold whatever the tags say.
        span.bold |= !bolds.empty();
        if (!sizes.empty()) span.size = sizes.back();
        if (!colors.empty()) span.color = colors.back();
        return span;
    }

    bool AddSprite(InlineSprite sprite) {
        TextSpan span = CurrentSpan();
        span.sprite = std::move(sprite);
        Add({kPictureCharacter}, span);
        return true;
    }

    void Add(const std::u32string& characters, const TextSpan& span) {
        if (characters.empty()) return;
        text.characters += characters;
        // The new characters get the index that the span is about to take, so this has to come
        // before the span is added.
        text.spanOf.resize(text.characters.size(), static_cast<uint32_t>(text.spans.size()));
        text.spans.push_back(span);
    }

    const TextSpan& base;
    std::vector<bool> bolds;
    std::vector<float> sizes;
    std::vector<Color> colors;
};

} // namespace

StyledText ParseMarkup(std::string_view text, const TextSpan& base) {
    MarkupReader reader(base);
    while (!text.empty()) {
        const size_t close = text.find('>');
        // The tag starts at the last bracket before the close, so an earlier one stays text: "1 <
        // 2 <b>x" gives the text "1 < 2 " and then the tag "b". With no closing bracket left, the
        // whole rest is text.
        const size_t open = close == std::string_view::npos ? close : text.rfind('<', close);
        const size_t length = close == std::string_view::npos ? text.size() : close + 1;
        reader.AddText(text.substr(0, std::min(open, length)));
        if (open != std::string_view::npos && !reader.ApplyTag(text.substr(open + 1, close - open - 1))) {
            reader.AddText(text.substr(open, length - open));
        }
        // At least one character goes each time round, so the loop ends.
        text.remove_prefix(length);
    }
    return std::move(reader.text);
}

StyledText WithoutMarkup(std::string_view text, const TextSpan& base) {
    MarkupReader reader(base);
    reader.AddText(text);
    return std::move(reader.text);
}

std::string StripMarkup(std::string_view text) {
    std::u32string characters = ParseMarkup(text, {}).characters;
    // A picture character that was already in the input goes as well. Line feeds from br stay.
    std::erase(characters, kPictureCharacter);
    return EncodeUtf8(characters);
}

} // namespace quellora
