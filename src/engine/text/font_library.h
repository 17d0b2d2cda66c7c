#pragma once

#include "engine/text/font.h"

#include <map>
#include <unordered_map>

namespace quellora {

class Fields;

/// Font files in the order in which they are asked for a character.
struct FontFamily {
    std::vector<std::string> regular;
    std::vector<std::string> bold;
    /// A language's own order, by its tag: a script without spaces sets its punctuation, digits and Latin letters
    /// with its own font, so that they sit in its lines.
    std::map<std::string, FontFamily> languages;

    void Describe(Fields& fields);
    /// The files to ask for a text of that weight in that language.
    const std::vector<std::string>& Chain(bool isBold, const std::string& language) const;
};

/// Opens each font file once, when a text first needs it.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();

    Font& Open(const std::string& path);

    /// The first of `paths` that has the character; failing that the first, which draws its missing-glyph box.
    Font& FontFor(char32_t character, const std::vector<std::string>& paths);

    /// For each character, whether a line may start with it, by the rules of `language`.
    std::vector<bool> LineBreaks(std::u32string_view text);

    /// A tag such as "ja" or "zh-Hant": it picks the regional forms of characters that languages share.
    std::string language = "en";

private:
    struct LineBreaker;

    std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
    std::unique_ptr<LineBreaker> lineBreaker;
};

} // namespace quellora
