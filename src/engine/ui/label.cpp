/*
 * Measures and paints text from a layout that is shaped on demand and then kept. Setters that
 * affect the shaping drop the layout and mark the rectangle changed; the next measurement or paint
 * rebuilds it through Shaped, as does a change of the font library's language. ScaleToFit shrinks
 * by wrapping the same layout in more room, not by shaping it again, and both Paint and WordsIn
 * use its factor so that they agree.
 */
#include "engine/ui/label.h"

#include <algorithm>

#include "engine/text/text_layout.h"
#include "engine/ui/painter.h"
#include "engine/ui/text_painting.h"
#include "engine/ui/theme.h"

namespace quellora {
namespace {

constexpr float kShrinkStep = 0.94f;

/// Counts the texts that labels have shaped, so that each shaping has a number of its own.
uint64_t shapings = 0;

} // namespace

REGISTER_COMPONENT(Label);

// Constructor and destructor are defined here because the header only declares TextLayout, and the
// unique_ptr needs the complete type to delete it.
Label::Label() = default;
Label::~Label() = default;

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Value("text", text);
    fields.Value("style", style);
    fields.Value("size", size);
    fields.Value("bold", bold);
    fields.Value("align", align);
    fields.Value("padding", padding);
    fields.Value("wrap", wrap);
    fields.Value("minScale", minScale);
    fields.Value("richText", richText);
    fields.Operation("SetText", &Label::SetText);
}

void Label::CheckContent() { Theme::Current().Family(Style().font); }

// The style name may have changed, so the cached style pointer has to go along with the layout
// shaped from it.
void Label::OnFieldsChanged() {
    Graphic::OnFieldsChanged();
    knownStyle = nullptr;
    shaped.reset();
}

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Reshape();
}

void Label::Reshape() {
    shaped.reset();
    Rectangle::MarkChanged(entity);
}

std::string Label::PlainText() const { return richText ? StripMarkup(text) : text; }

void Label::SetRichText(bool value) {
    if (std::exchange(richText, value) != value) Reshape();
}

void Label::SetStyle(std::string name) {
    style = std::move(name);
    Label::OnFieldsChanged();
}

float Label::FontSize() const { return size ? *size : Style().size; }

// An unset size differs from every value, so the first call reshapes even when given the style's
// own size.
void Label::SetFontSize(float value) {
    if (std::exchange(size, value) != value) Reshape();
}

const TextStyle& Label::Style() const {
    if (!knownStyle) knownStyle = &Theme::Current().Style(style);
    return *knownStyle;
}

Color Label::DefaultColor() const { return Style().color; }

TextLayout& Label::Shaped() {
    FontLibrary& fonts = Service<FontLibrary>();
    if (shaped && shapedLanguage == fonts.language) return *shaped;

    TextSpan base;
    base.size = FontSize();
    base.bold = bold.value_or(Style().bold);
    StyledText styled = richText ? ParseMarkup(text, base) : WithoutMarkup(text, base);
    // This has to be read before the styled text is moved into the layout.
    hasPictures = std::ranges::any_of(styled.spans, [](const TextSpan& span) { return span.sprite.has_value(); });
    shaped = std::make_unique<TextLayout>(std::move(styled), Theme::Current().Family(Style().font), fonts);
    shapedLanguage = fonts.language;
    shaping = ++shapings;
    // The fit belonged to the old shaping; kept, it would be returned for an unchanged rectangle
    // size.
    fittedTo.reset();
    return *shaped;
}

float Label::WrapWidth(float room) const { return wrap ? room : TextLayout::kUnlimited; }

float Label::PreferredWidth() { return Shaped().Unwrapped().extent.x + padding.Total().x; }

float Label::PreferredHeight(float width) {
    return Shaped().Wrap(WrapWidth(width - padding.Total().x)).extent.y * Style().lineHeight + padding.Total().y;
}

float Label::OffsetOf(size_t index) { return Shaped().OffsetOf(index); }

float Label::ScaleToFit(Vec2 rectSize) {
    TextLayout& layout = Shaped();
    if (fittedTo == rectSize) return fittedScale;

    const auto fits = [&](float scale) {
        // Dividing the room stands in for shrinking the text: a 200 wide area at scale 0.5 is
        // tested as 400 wide against the unscaled layout.
        const Vec2 room = (rectSize - padding.Total()) / scale;
        const WrappedText& wrapped = layout.Wrap(WrapWidth(room.x));
        // The blank above the first line and below the last may stick out.
        const float height = wrapped.extent.y * Style().lineHeight - (Style().lineHeight - 1) * FontSize();
        return !wrapped.splitsWord && wrapped.extent.x <= room.x + 0.5f && height <= room.y + 0.5f;
    };
    fittedTo = rectSize;
    fittedScale = 1;
    // The floor of 0.05 keeps the division by the scale away from zero. With minScale 0.9 the
    // factors are 1, 0.94 and then 0.9, as 0.8836 is raised to the floor. The floor itself is
    // accepted untested, so the text may still spill over.
    const float smallest = std::max(minScale, 0.05f);
    while (fittedScale > smallest && !fits(fittedScale)) fittedScale = std::max(fittedScale * kShrinkStep, smallest);
    return fittedScale;
}

Rect Label::WordsIn(const Rect& rect) {
    if (text.empty()) return {rect.Center(), rect.Center()};
    const float scale = ScaleToFit(rect.Size());
    const Rect area = padding.Shrink(rect);
    const auto place = static_cast<int>(align);
    // TextAlign's order is a grid of three columns, rows from the top: BottomRight is 8, giving
    // column 2 and row 0, so (1, 0); Center is 4, giving (0.5, 0.5).
    const Vec2 alignment = Vec2(place % 3, 2 - place / 3) / 2.0f;
    const WrappedText& wrapped = Shaped().Wrap(WrapWidth(area.Width() / scale));
    const Vec2 extent = Vec2(wrapped.extent.x, wrapped.extent.y * Style().lineHeight) * scale;
    const Vec2 anchor = area.At(alignment);
    // The same fraction of the words and of the area meet at the anchor: at (1, 0) the words
    // extend left and up from the bottom right corner.
    return {anchor - extent * alignment, anchor + extent * (Vec2(1) - alignment)};
}

void Label::Paint(Painter& painter, const Rect& rect) {
    if (text.empty()) return;
    const float scale = ScaleToFit(rect.Size());
    const Rect area = padding.Shrink(rect);
    const auto place = static_cast<int>(align);
    const TextPlacement placement{area, Vec2(place % 3, 2 - place / 3) / 2.0f, scale};
    TextLayout& layout = Shaped();
    const float width = WrapWidth(area.Width() / scale);
    const TextStyle& style = Style();
    const Color color = GetColor();
    // The glyphs follow from the shaped text and from these, so a painter that only records notes these instead of
    // every glyph. Pictures in the text are asked for one by one, since their textures may change under the same text.
    if (!hasPictures &&
        painter.NotedInstead(shaping, width, placement, style.lineHeight, style.outline, style.outlineColor, color))
        return;
    // Wrapping waits until here, so a painter that took the note above skips it.
    PaintText(painter, layout, layout.Wrap(width), placement, style, color);
}

} // namespace quellora
