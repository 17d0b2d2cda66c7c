/*
 * Paints text that has already been laid out and wrapped. One walk over lines and glyphs works out
 * the pen positions, and PaintText runs it first for the outlines, if the style has any, and then
 * for the faces and inline pictures. A picture made of letters is laid out as a small text of its
 * own and goes through PaintText again.
 */
#include "engine/ui/text_painting.h"

#include "engine/base/services.h"
#include "engine/text/text_layout.h"
#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace quellora {
namespace {

/// In ems. Lines are centred on their capitals, which looks the same whatever font a line falls back to.
constexpr float kHalfCapHeight = 0.355f;
constexpr float kSpriteSide = 1.2f;

/// Calls `visit` with each glyph, its span and its pen position.
template <class Visit>
void ForEachGlyph(const TextLayout& layout, const WrappedText& wrapped, const TextPlacement& placement,
                  float lineHeight, Visit visit) {
    const float scale = placement.scale;
    const Vec2 anchor = placement.area.At(placement.alignment);
    // Y grows upwards, so this is the top edge of the whole block. A block 26 high starts 13 above
    // the anchor when centred, and at the anchor itself when alignment.y is 1.
    float top = anchor.y + wrapped.extent.y * lineHeight * scale * (1 - placement.alignment.y);
    for (const TextLine& line : wrapped.lines) {
        const float size = line.size * scale;
        // Each line is aligned by its own width. The baseline lies half a line height plus half a
        // capital below the line's top: for size 20 and line height 1.3, that is 13 + 7.1 = 20.1.
        Vec2 pen(anchor.x - line.width * scale * placement.alignment.x, top - size * (lineHeight / 2 + kHalfCapHeight));
        for (size_t i = line.begin; i < line.end; ++i) {
            const TextGlyph& glyph = layout.Glyphs()[i];
            // The glyph's offset shifts only the place where it is drawn; the pen moves on by the
            // advance alone.
            visit(glyph, layout.SpanOf(glyph), pen + glyph.offset * scale);
            pen.x += glyph.advance * scale;
        }
        top -= size * lineHeight;
    }
}

void PaintLetters(Painter& painter, const std::string& letters, const Rect& cap, Color color) {
    TextSpan span;
    // Several letters are set smaller to fit the cap: on a cap 30 high, one letter has size 19.8
    // and two have 14.4.
    span.size = cap.Height() * (letters.size() > 1 ? 0.48f : 0.66f);
    span.bold = true;
    const TextStyle style;
    const TextLayout layout(WithoutMarkup(letters, span), Theme::Current().Family(style.font), Service<FontLibrary>());
    PaintText(painter, layout, layout.Unwrapped(), {cap, Vec2(0.5f)}, style, color);
}

void PaintInline(Painter& painter, const InlineSprite& wanted, const Rect& rect, Color textColor) {
    if (wanted.isIcon) return painter.FitSprite(Sprite(wanted.name), rect, textColor);
    const SheetSprite* found = Theme::Current().FindSprite(wanted);
    if (!found) return;

    // A textured sprite is tinted white and so keeps its own colours, while one without a texture
    // takes the text's. An explicit colour wins over both, and the alpha always comes from the
    // text, so pictures fade with it.
    const Color natural = found->sprite.GetTexture() ? Color::White() : textColor;
    const Color color = found->color.value_or(natural).WithAlpha(textColor.a);
    if (found->cap) painter.Fill({rect, Vec4(rect.Height())}, found->cap->WithAlpha(textColor.a));
    // On a cap the sprite is drawn smaller, which leaves a rim of the cap visible around it.
    painter.FitSprite(found->sprite, found->cap ? rect.Grown(-0.1f * rect.Height()) : rect, color);
    if (!found->letters.empty()) PaintLetters(painter, found->letters, rect, color);
}

} // namespace

void PaintText(Painter& painter, const TextLayout& layout, const WrappedText& wrapped, const TextPlacement& placement,
               const TextStyle& style, Color color) {
    const auto paintOutline = [&](const TextGlyph& glyph, const TextSpan& span, Vec2 pen) {
        const float size = span.size * placement.scale;
        // The text's alpha counts twice, so the outline fades faster than the face: at 0.5 it
        // keeps a quarter of its own alpha.
        const Color outlineColor = style.outlineColor.WithAlpha(style.outlineColor.a * color.a * color.a);
        if (glyph.font) painter.Glyph(*glyph.font, glyph.id, pen, size, outlineColor, style.outline * size);
    };
    const auto paintFace = [&](const TextGlyph& glyph, const TextSpan& span, Vec2 pen) {
        const float size = span.size * placement.scale;
        const Color shown = span.color ? span.color->WithAlpha(span.color->a * color.a) : color;
        if (glyph.font) painter.Glyph(*glyph.font, glyph.id, pen, size, shown);
        if (!span.sprite) return;
        // Half the sprite's advance to the right and half a capital above the baseline, so the
        // picture is centred on the same height as the capitals.
        const Vec2 center = pen + size * Vec2(TextLayout::kSpriteAdvance / 2, kHalfCapHeight);
        PaintInline(painter, *span.sprite, Rect::Around(center, Vec2(size * kSpriteSide)), shown);
    };
    // A separate pass before all faces, because an outline drawn glyph by glyph would cover the
    // edge of the face before it.
    if (style.outline > 0) ForEachGlyph(layout, wrapped, placement, style.lineHeight, paintOutline);
    ForEachGlyph(layout, wrapped, placement, style.lineHeight, paintFace);
}

} // namespace quellora
