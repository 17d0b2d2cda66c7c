#pragma once

#include "engine/ui/graphic.h"

namespace quellora {

class TextLayout;
struct TextStyle;

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Text in one of the theme's styles. On a world canvas it is 3D text.
/// It wraps at the rectangle's width, and shrinks when it still does not fit.
class Label : public Graphic {
public:
    Label();
    ~Label() override;

    void Describe(Fields& fields) override;
    void CheckContent() override;

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    /// What a reader sees: the text without its markup.
    std::string PlainText() const;
    /// Switch it off for anything that the player typed.
    void SetRichText(bool value);
    void SetStyle(std::string name);
    float FontSize() const;
    void SetFontSize(float value);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    /// Distance from the start of a one-line text to the character at `index`.
    float OffsetOf(size_t index);
    /// The factor, at most 1, by which the text is shrunk in a rectangle of that size.
    float ScaleToFit(Vec2 rectSize);
    /// Where the words lie when painted in that rectangle: its longest line wide and all its lines high.
    Rect WordsIn(const Rect& rect);

    bool IsEmpty() const override { return text.empty(); }
    bool IsForeground() const override { return true; }
    void Paint(Painter& painter, const Rect& rect) override;

    TextAlign align = TextAlign::Left;
    Insets padding;
    bool wrap = true;
    /// The smallest factor by which it may shrink; 1 lets it spill over instead.
    float minScale = 0.5f;

protected:
    void OnFieldsChanged() override;
    Color DefaultColor() const override;

private:
    const TextStyle& Style() const;
    TextLayout& Shaped();
    float WrapWidth(float room) const;
    void Reshape();

    std::string text;
    std::string style = "body";
    /// These override the style.
    std::optional<float> size;
    std::optional<bool> bold;
    bool richText = true;

    mutable const TextStyle* knownStyle = nullptr;
    std::unique_ptr<TextLayout> shaped;
    std::string shapedLanguage;
    /// Which shaping of any label's text `shaped` holds: a new text, style, size or language makes another.
    uint64_t shaping = 0;
    /// Whether the text shows pictures as well as glyphs.
    bool hasPictures = false;
    /// The last answer of ScaleToFit, and the size that it was for.
    std::optional<Vec2> fittedTo;
    float fittedScale = 1;
};

} // namespace quellora
