/*
 * Turns styled text into positioned glyphs once, then cuts them into lines for a given width. The
 * constructor picks a font for each character, shapes each run of one font and span, and breaks
 * the result at its line feeds alone. Wrapping later works on the stored glyphs without shaping
 * again, and the last result is kept for repeated calls with the same width. Lines are ranges of
 * glyph indices, and are measured only after their ends are settled.
 */
#include "engine/text/text_layout.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace quellora {
namespace {

/// A box sized to its text must not wrap it over a rounding error.
constexpr float kSlack = 0.05f;
/// In ems. Some fonts set their words too close for small or outlined text.
constexpr float kNarrowestSpace = 0.27f;

bool IsMark(char32_t character) { return (U_GET_GC_MASK(static_cast<UChar32>(character)) & U_GC_M_MASK) != 0; }

} // namespace

TextLayout::TextLayout(StyledText styled, const FontFamily& family, FontLibrary& library)
    : fonts(&library), text(std::move(styled)) {
    Shape(family);
    // No break positions have been looked up yet, so line feeds are all that can end a line here.
    unwrapped = Break(kUnlimited);
}

void TextLayout::Shape(const FontFamily& family) {
    const std::u32string& characters = text.characters;
    std::vector<Font*> fontOf(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        const TextSpan& span = text.spans[text.spanOf[i]];
        // Pictures and control characters, line feeds among them, keep a null font and so split
        // the runs below.
        if (span.sprite || characters[i] < U' ') continue;
        Font* previous = i > 0 ? fontOf[i - 1] : nullptr;
        // A combining mark stays in the font of the character before it where possible, since a
        // change of font would end the run and part the two.
        const bool joinsPrevious = previous && IsMark(characters[i]) && previous->Has(characters[i]);
        const auto& paths = family.Chain(span.bold, fonts->language);
        fontOf[i] = joinsPrevious ? previous : &fonts->FontFor(characters[i], paths);
    }

    for (size_t begin = 0, end = 0; begin < characters.size(); begin = end) {
        const TextSpan& span = text.spans[text.spanOf[begin]];
        Font* font = fontOf[begin];
        end = begin + 1;
        if (!font) {
            // At size 20 a picture takes 26 units, and a line feed takes none.
            glyphs.push_back({nullptr, 0, static_cast<uint32_t>(begin), span.sprite ? span.size * kSpriteAdvance : 0});
            continue;
        }
        while (end < characters.size() && fontOf[end] == font && text.spanOf[end] == text.spanOf[begin]) ++end;
        for (const FontGlyph& glyph : font->Shape(characters, begin, end, fonts->language)) {
            // At size 20 a space is at least 5.4 units wide, even if the font asks for 5.
            const float advance = std::max(glyph.advance, characters[glyph.character] == U' ' ? kNarrowestSpace : 0);
            glyphs.push_back({font, glyph.id, glyph.character, advance * span.size, glyph.offset * span.size});
        }
    }
}

const WrappedText& TextLayout::Wrap(float width) {
    if (unwrapped.extent.x <= width + kSlack) return unwrapped;
    if (wrappedWidth != width) {
        // Looked up once and kept for later widths. Break treats an empty list as leave to split
        // at line feeds only.
        if (breaks.empty()) breaks = fonts->LineBreaks(text.characters);
        wrapped = Break(width);
        wrappedWidth = width;
    }
    return wrapped;
}

WrappedText TextLayout::Break(float width) const {
    WrappedText result;
    std::vector<std::pair<size_t, size_t>> lines;
    size_t begin = 0;
    size_t lastBreak = 0;
    float pen = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (CharacterOf(i) == U'\n') {
            lines.emplace_back(begin, i);
            KeepLastLineCompany(lines, width);
            begin = i + 1;
            pen = 0;
            continue;
        }
        // False for the first glyph of a line, so a line gets at least one character however
        // narrow the width, and false inside a character made of several glyphs, so that is not
        // split.
        const bool startsCharacter = i > begin && glyphs[i].character != glyphs[i - 1].character;
        if (startsCharacter && !breaks.empty() && breaks[glyphs[i].character]) lastBreak = i;
        pen += glyphs[i].advance;
        // A space may hang over the edge, as it is trimmed if the line ends there.
        if (pen <= width + kSlack || !startsCharacter || CharacterOf(i) == U' ') continue;

        // A break at or before the line's start belongs to an earlier line. With no later one, the
        // word is cut at this glyph.
        result.splitsWord |= lastBreak <= begin;
        const size_t next = lastBreak > begin ? lastBreak : i;
        size_t end = next;
        while (end > begin && CharacterOf(end - 1) == U' ') --end;
        lines.emplace_back(begin, end);
        begin = next;
        // Goes back to measure the moved glyphs anew. With glyphs one unit wide and a width of 10,
        // "aaa bbb ccc" overflows at glyph 10; the line becomes 0 to 7 and the next starts at 8.
        i = next - 1;
        pen = 0;
    }
    // A text that ends in a line feed gets an empty last line; an empty text gets no line at all.
    if (!glyphs.empty()) lines.emplace_back(begin, glyphs.size());
    KeepLastLineCompany(lines, width);
    for (const auto& [from, to] : lines) AddLine(result, from, to);
    return result;
}

void TextLayout::KeepLastLineCompany(std::vector<std::pair<size_t, size_t>>& lines, float width) const {
    // Only between two lines of one paragraph that meet without a space, as in scripts written without them.
    const size_t count = lines.size();
    // A trimmed space or a line feed leaves a gap between the two ranges, so equal ends mean a
    // wrap without either.
    if (count < 2 || breaks.empty() || lines[count - 2].second != lines[count - 1].first) return;
    auto& [previousBegin, previousEnd] = lines[count - 2];
    const size_t lastEnd = lines[count - 1].second;
    if (previousEnd == lastEnd || previousEnd < previousBegin + 3) return;

    // A paragraph must not end on a line of one letter, such as a verb's last kana with its full stop.
    int letters = 0;
    for (size_t i = previousEnd; i < lastEnd; ++i) {
        const bool startsCharacter = i == previousEnd || glyphs[i].character != glyphs[i - 1].character;
        // Punctuation does not count: "す。" is one letter.
        if (startsCharacter && u_isalpha(static_cast<UChar32>(CharacterOf(i)))) ++letters;
    }
    if (letters != 1) return;
    for (size_t i = previousEnd - 1; i > previousBegin + 1; --i) {
        if (glyphs[i].character == glyphs[i - 1].character || !breaks[glyphs[i].character]) continue;
        float moved = 0;
        for (size_t j = i; j < lastEnd; ++j) moved += glyphs[j].advance;
        // A break further back would move even more, so the search gives up here.
        if (moved > width + kSlack) return;
        // Stored before the loop below moves the index back over spaces.
        lines[count - 1].first = i;
        while (i > previousBegin && CharacterOf(i - 1) == U' ') --i;
        previousEnd = i;
        return;
    }
}

void TextLayout::AddLine(WrappedText& result, size_t begin, size_t end) const {
    TextLine line{begin, end};
    // A blank line takes its height from its own line feed. After a final line feed there is no
    // glyph at that index, so the last one is used.
    if (begin == end) line.size = SpanOf(glyphs[std::min(begin, glyphs.size() - 1)]).size;
    for (size_t i = begin; i < end; ++i) {
        line.width += glyphs[i].advance;
        line.size = std::max(line.size, SpanOf(glyphs[i]).size);
    }
    result.extent = {std::max(result.extent.x, line.width), result.extent.y + line.size};
    result.lines.push_back(line);
}

float TextLayout::OffsetOf(size_t index) const {
    float offset = 0;
    for (size_t i = 0; i < glyphs.size() && glyphs[i].character <= index; ++i) {
        // A ligature stands for several characters, which share its width.
        const size_t first = glyphs[i].character;
        const size_t next = i + 1 < glyphs.size() ? glyphs[i + 1].character : text.characters.size();
        const float count = static_cast<float>(std::max<size_t>(next - first, 1));
        // For a ligature 12 units wide over characters 2 to 4, the offset of character 4 gains two
        // thirds of it, 8. Glyphs wholly before the index count in full.
        offset += glyphs[i].advance * std::min(static_cast<float>(index - first) / count, 1.0f);
    }
    return offset;
}

} // namespace quellora
