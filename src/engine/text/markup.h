#pragma once

#include "engine/base/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellora {

/// A picture in a line of text, chosen by name or else by index. An empty sheet is the default one.
struct InlineSprite {
    std::string sheet;
    std::string name;
    int index = 0;
    /// Written as `<icon=name>`: the name is an icon's, drawn in the colour of the text.
    bool isIcon = false;
};

struct TextSpan {
    float size = 0;
    bool bold = false;
    /// Unset outside colour tags, where the label's own colour applies.
    std::optional<Color> color;
    /// When set, the span is the one character that stands for the picture.
    std::optional<InlineSprite> sprite;
};

struct StyledText {
    std::u32string characters;
    std::vector<TextSpan> spans;
    /// For each character, its place in `spans`.
    std::vector<uint32_t> spanOf;
};

/// Reads the tags b, color, #RRGGBB, size, br, sprite and icon. Anything else in angle brackets is ordinary text.
StyledText ParseMarkup(std::string_view text, const TextSpan& base);
StyledText WithoutMarkup(std::string_view text, const TextSpan& base);

/// The words that a reader sees: no tags and no pictures.
std::string StripMarkup(std::string_view text);

} // namespace quellora
