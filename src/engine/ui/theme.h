#pragma once

#include "engine/base/asset.h"
#include "engine/text/font_library.h"
#include "engine/text/markup.h"
#include "engine/ui/sprite.h"

namespace quellora {

struct TextStyle {
    void Describe(Fields& fields);

    /// One of the theme's font families.
    std::string font = "text";
    float size = 18;
    bool bold = false;
    Color color;
    /// As a multiple of the size.
    float lineHeight = 1.3f;
    /// Of the outline, in ems.
    float outline = 0;
    Color outlineColor = Color::Black();
};

/// A picture for a line of text: a sprite, or letters, on a round cap when that has a colour.
struct SheetSprite {
    void Describe(Fields& fields);

    std::string name;
    Sprite sprite;
    std::string letters;
    /// Unset, an icon takes the colour of the text.
    std::optional<Color> color;
    std::optional<Color> cap;
};

/// The fonts, text styles and state colours of the whole interface.
class Theme final : public Asset {
public:
    static Theme& Current();

    void Describe(Fields& fields) override;

    /// These two log an error for a name that the theme lacks, and answer with the plain style and font.
    const TextStyle& Style(const std::string& name) const;
    const FontFamily& Family(const std::string& name) const;
    /// Null when the sheet has no such picture.
    const SheetSprite* FindSprite(const InlineSprite& wanted) const;

    Font& IconFont() const;
    /// The glyph of the icon font that has that name.
    std::optional<uint32_t> FindIcon(const std::string& name);

    Color shadowColor;
    Color focusColor;
    /// Laid over a widget: the first over dark ones, the second over light ones.
    Color hoverLight;
    Color hoverDark;
    Color pressShade;
    /// Mixed, by its alpha, into all colours of a widget that cannot be used.
    Color disabledWash;
    float pressDepth = 2;

private:
    std::map<std::string, FontFamily> fonts;
    std::string iconFont;
    std::map<std::string, TextStyle> textStyles;
    std::map<std::string, std::vector<SheetSprite>> spriteSheets;
    std::string defaultSheet;
    std::map<std::string, std::optional<uint32_t>> knownIcons;
};

} // namespace quellora
