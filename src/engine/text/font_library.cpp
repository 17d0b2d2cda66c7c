/*
 * Chooses the font file for each character and finds where lines may break. A family gives a list
 * of files for a weight and language, and the library walks that list, opening files as it goes,
 * until one has the character. Line breaks come from ICU's rules for the current language, with a
 * correction for Korean.
 */
#include "engine/text/font_library.h"

#include "engine/base/fields.h"
#include "engine/base/log.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace quellora {

void FontFamily::Describe(Fields& fields) {
    fields.Required("regular", regular);
    fields.Value("bold", bold);
    fields.Value("languages", languages);
}

const std::vector<std::string>& FontFamily::Chain(bool isBold, const std::string& language) const {
    // A language with its own entry uses its own files throughout: if it has no bold ones, its
    // regular ones are taken, not the outer family's bold. Tags must match in full, so an entry
    // for "zh" does not serve "zh-Hant".
    if (const auto own = languages.find(language); own != languages.end()) return own->second.Chain(isBold, "");
    return isBold && !bold.empty() ? bold : regular;
}

namespace {

bool IsHangul(char32_t character) {
    return (character >= 0x1100 && character <= 0x11FF) || (character >= 0x3130 && character <= 0x318F) ||
           (character >= 0xA960 && character <= 0xA97F) || (character >= 0xAC00 && character <= 0xD7FF);
}

/// Korean is written with spaces between words, and a word stays whole on its line.
void KeepKoreanWordsWhole(std::u32string_view text, std::vector<bool>& breaks) {
    for (size_t i = 1; i < text.size(); ++i) {
        // Next to Hangul a break survives only after white space. In "한국 사람" the break before 사
        // stays and the one before 국 goes.
        if (breaks[i] && (IsHangul(text[i - 1]) || IsHangul(text[i])) && !u_isUWhiteSpace(UChar32(text[i - 1]))) {
            breaks[i] = false;
        }
    }
}

} // namespace

struct FontLibrary::LineBreaker {
    explicit LineBreaker(std::string tag) : language(std::move(tag)) {
        UErrorCode status = U_ZERO_ERROR;
        iterator = ubrk_open(UBRK_LINE, language.c_str(), nullptr, 0, &status);
    }
    ~LineBreaker() { ubrk_close(iterator); }

    std::string language;
    UBreakIterator* iterator = nullptr;
};

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

Font& FontLibrary::Open(const std::string& path) {
    // Fonts are held by pointer, so the references given out stay good while the map grows. An
    // unreadable font is kept as well, and so is reported once.
    std::unique_ptr<Font>& font = fonts[path];
    if (!font) {
        font = std::make_unique<Font>(path);
        if (!font->IsUsable()) LogError("the font {} cannot be read", path);
    }
    return *font;
}

Font& FontLibrary::FontFor(char32_t character, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (Font& font = Open(path); font.Has(character)) return font;
    }
    // Throws when the list is empty.
    return Open(paths.at(0));
}

std::vector<bool> FontLibrary::LineBreaks(std::u32string_view text) {
    // ICU's iterator is tied to one language, so a change of tag needs a new one.
    if (!lineBreaker || lineBreaker->language != language) lineBreaker = std::make_unique<LineBreaker>(language);
    std::vector<bool> breaks(text.size());
    UBreakIterator* iterator = lineBreaker->iterator;
    // Without an iterator no character is marked, and words are then split where the width runs
    // out.
    if (!iterator) return breaks;

    std::u16string units;
    // ICU counts UTF-16 units, and a character beyond the basic plane takes two. For "a😀b" this
    // holds 0, 1, 1, 2, so a boundary at unit 3 marks character 2.
    std::vector<size_t> characterOfUnit;
    for (size_t i = 0; i < text.size(); ++i) {
        if (U_IS_BMP(text[i])) {
            units.push_back(static_cast<char16_t>(text[i]));
        } else {
            units += {U16_LEAD(text[i]), U16_TRAIL(text[i])};
        }
        characterOfUnit.resize(units.size(), i);
    }

    UErrorCode status = U_ZERO_ERROR;
    const auto length = static_cast<int32_t>(units.size());
    ubrk_setText(iterator, units.data(), length, &status);
    // The boundary at the very end is left out, as no character follows it. The first character is
    // never marked either.
    for (int32_t at = ubrk_next(iterator); at != UBRK_DONE && at < length; at = ubrk_next(iterator)) {
        breaks[characterOfUnit[static_cast<size_t>(at)]] = true;
    }
    if (language == "ko" || language.starts_with("ko-")) KeepKoreanWordsWhole(text, breaks);
    return breaks;
}

} // namespace quellora
