#pragma once

#include "engine/text/font_library.h"
#include "engine/text/markup.h"

namespace quellora {

/// Lengths are in the units of the text's size.
struct TextGlyph {
    /// Null for a picture and for the end of a paragraph.
    Font* font = nullptr;
    uint32_t id = 0;
    uint32_t character = 0;
    float advance = 0;
    glm::vec2 offset{0};
};

struct TextLine {
    /// The range of glyphs, without the spaces at which the line was wrapped.
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    /// The largest text size in the line.
    float size = 0;
};

struct WrappedText {
    std::vector<TextLine> lines;
    /// Width of the longest line and sum of the lines' sizes.
    glm::vec2 extent{0};
    /// A word was too long for a line of its own.
    bool splitsWord = false;
};

/// A text shaped once, with fallback fonts, that can then be wrapped to any width.
class TextLayout {
public:
    static constexpr float kUnlimited = 1e9f;
    /// Room for a picture, in ems.
    static constexpr float kSpriteAdvance = 1.3f;

    TextLayout(StyledText styled, const FontFamily& family, FontLibrary& library);

    const std::vector<TextGlyph>& Glyphs() const { return glyphs; }
    const TextSpan& SpanOf(const TextGlyph& glyph) const { return text.spans[text.spanOf[glyph.character]]; }

    /// Broken only where the text has a line feed.
    const WrappedText& Unwrapped() const { return unwrapped; }
    /// The answer holds until the next call.
    const WrappedText& Wrap(float width);

    /// Distance from the start of a one-line text to the character at `index`.
    float OffsetOf(size_t index) const;

private:
    void Shape(const FontFamily& family);
    WrappedText Break(float width) const;
    void AddLine(WrappedText& result, size_t begin, size_t end) const;
    void KeepLastLineCompany(std::vector<std::pair<size_t, size_t>>& lines, float width) const;
    char32_t CharacterOf(size_t glyph) const { return text.characters[glyphs[glyph].character]; }

    FontLibrary* fonts;
    StyledText text;
    std::vector<TextGlyph> glyphs;
    /// Found when the text first has to be wrapped.
    std::vector<bool> breaks;
    WrappedText unwrapped;
    WrappedText wrapped;
    std::optional<float> wrappedWidth;
};

} // namespace quellora
