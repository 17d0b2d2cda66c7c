/*
 * Describes the theme's data and answers lookups in it by name. Text styles and font families fall
 * back to a plain entry with an error in the log, whereas a missing picture or icon is reported to
 * the caller as null or an empty optional. Icon lookups are kept after the first request, so
 * FindIcon changes the theme while the other lookups do not.
 */
#include "engine/ui/theme.h"

#include "engine/base/services.h"
#include "engine/base/strings.h"

namespace quellora {
namespace {

// The table must hold `plain`, since `at` throws when it does not. The result refers into the
// table and is not a copy.
template <class T>
const T& Named(const std::map<std::string, T>& table, const std::string& name, const std::string& plain) {
    if (const auto found = table.find(name); found != table.end()) return found->second;
    LogError("the theme has no font or text style \"{}\"", name);
    return table.at(plain);
}

} // namespace

void TextStyle::Describe(Fields& fields) {
    fields.Value("font", font);
    fields.Value("size", size);
    fields.Value("bold", bold);
    fields.Value("color", color);
    fields.Value("lineHeight", lineHeight);
    fields.Value("outline", outline);
    fields.Value("outlineColor", outlineColor);
}

void SheetSprite::Describe(Fields& fields) {
    fields.Value("name", name);
    fields.Value("sprite", sprite);
    fields.Value("letters", letters);
    fields.Value("color", color);
    fields.Value("cap", cap);
}

REGISTER_ASSET(Theme);

Theme& Theme::Current() { return *LoadAsset<Theme>("ui/theme"); }

void Theme::Describe(Fields& fields) {
    fields.Required("fonts", fonts);
    fields.Required("iconFont", iconFont);
    fields.Required("textStyles", textStyles);
    fields.Value("spriteSheets", spriteSheets);
    fields.Value("defaultSheet", defaultSheet);
    fields.Value("shadowColor", shadowColor);
    fields.Value("focusColor", focusColor);
    fields.Value("hoverLight", hoverLight);
    fields.Value("hoverDark", hoverDark);
    fields.Value("pressShade", pressShade);
    fields.Value("disabledWash", disabledWash);
    fields.Value("pressDepth", pressDepth);
}

// Every theme therefore needs a text style called "body", and for Family below a font called
// "text".
const TextStyle& Theme::Style(const std::string& name) const { return Named(textStyles, name, "body"); }

const FontFamily& Theme::Family(const std::string& name) const { return Named(fonts, name, "text"); }

const SheetSprite* Theme::FindSprite(const InlineSprite& wanted) const {
    const auto sheet = spriteSheets.find(wanted.sheet.empty() ? defaultSheet : wanted.sheet);
    if (sheet == spriteSheets.end()) return nullptr;
    for (int index = 0; const SheetSprite& sprite : sheet->second) {
        // A name decides if there is one, and the first of equal names wins. Without a name the
        // position counts from 0, so index 2 gives the third picture; a negative or too large
        // index finds nothing.
        if (wanted.name.empty() ? index++ == wanted.index : sprite.name == wanted.name) return &sprite;
    }
    return nullptr;
}

Font& Theme::IconFont() const { return Service<FontLibrary>().Open(iconFont); }

std::optional<uint32_t> Theme::FindIcon(const std::string& name) {
    // A new entry starts out empty and stays so when the lookup fails, so an unknown name is
    // shaped only once too.
    const auto [known, isNew] = knownIcons.try_emplace(name);
    if (isNew) {
        // The font joins the letters of an icon's name into that icon.
        const std::u32string letters = DecodeUtf8(name);
        const std::vector<FontGlyph> glyphs = IconFont().Shape(letters, 0, letters.size(), "en");
        // A four-letter name that shapes to one glyph is an icon; if it stays four glyphs, the
        // font has none by that name. A single letter gives one glyph without any joining, which
        // proves nothing, so it is left out.
        if (glyphs.size() == 1 && letters.size() > 1) known->second = glyphs[0].id;
    }
    return known->second;
}

} // namespace quellora
