/*
 * Checks the way from marked-up text to glyphs: ParseMarkup splits it into styled spans,
 * TextLayout picks fonts and shapes it, Wrap breaks it into lines for a width, and GlyphAtlas
 * gives glyphs room on textures. The language tests on line breaking try many widths and translate
 * glyph positions back into characters, since their rules are about words and punctuation. The
 * font library's language is shared state, so a test sets it before shaping.
 */
#include "engine/base/strings.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/ui/theme.h"
#include "support/engine_test.h"

#include <unicode/uchar.h>

namespace quellora {
namespace {

class Text : public EngineTest {
protected:
    // Numbers below build on size 20: <size=+4> gives 24, and three lines are 60 high.
    static TextSpan Base() {
        TextSpan span;
        span.size = 20;
        return span;
    }
    static TextLayout Shape(std::string_view text, const std::string& family = "text") {
        return {ParseMarkup(text, Base()), Theme::Current().Family(family), Service<FontLibrary>()};
    }
};

// A tag counts as markup if both its name and its value are understood: <size=80%> vanishes while
// <size=big> stays in the text. Closing tags with nothing to close vanish too.
TEST_F(Text, OnlyKnownTagsAreMarkup) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a<b>b</b><color=teal>c</color><#FF0000>d</color><size=80%>e</size>", "abcde"},
        {"one<br>two", "one\ntwo"},
        {R"(<sprite="Golden Ticket" index=0>5<icon=star>)", "5"},
        {"KEY <menu-play> NOT FOUND!", "KEY <menu-play> NOT FOUND!"},
        {"1 < 2 <b>and</b> 3 > 2 <", "1 < 2 and 3 > 2 <"},
        {"<color=nope>x<size=big><>", "<color=nope>x<size=big><>"},
        {"</b></color></size>x", "x"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(StripMarkup(text), plain);
}

TEST_F(Text, TagsNestAndSpritesFindTheirSheets) {
    const StyledText text = ParseMarkup(
        R"(<#FF0000>a<color=#00FF00><size=+4>b</size></color><b>c</b></color>d<sprite="Gamepad Icons" name="Dpad Up">)"
        R"(<sprite index=1><sprite="Gamepad Icons" name="">)",
        Base());
    // spanOf maps a character to its span. A sprite takes up one character, so after a to d at 0
    // to 3 the sprites are at 4, 5 and 6.
    const auto span = [&](size_t index) { return text.spans.at(text.spanOf.at(index)); };
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(span(1).color, (Color{0, 1, 0}));
    EXPECT_EQ(span(1).size, 24);
    // Closing the inner colour returns to the outer red, not to no colour.
    EXPECT_EQ(span(2).color, (Color{1, 0, 0}));
    EXPECT_TRUE(span(2).bold);
    EXPECT_FALSE(span(3).color || span(3).bold);
    EXPECT_EQ(Theme::Current().FindSprite(*span(4).sprite)->name, "Dpad Up");
    EXPECT_EQ(Theme::Current().FindSprite(*span(5).sprite)->name, "Right");
    EXPECT_EQ(Theme::Current().FindSprite(*span(6).sprite), nullptr);
}

TEST_F(Text, EveryLanguageHasItsGlyphs) {
    const std::string letters =
        "àñßøåçğışőűłżčřů Tiếng Việt đã giặt Русский їєґ български 日本語かなカナ 한국어 简体 繁體 ภาษาไทยที่";
    for (const std::string family : {"text", "heading"}) {
        const TextLayout layout = Shape(letters + "<b>" + letters + "</b>", family);
        // Glyph 0 is a font's mark for a missing character, so none may occur. The letters come a
        // second time in bold, which covers that style as well.
        EXPECT_EQ(std::ranges::count(layout.Glyphs(), 0u, &TextGlyph::id), 0) << family;
    }
}

TEST_F(Text, WrapsBetweenWordsAlsoInScriptsWithoutSpaces) {
    for (const char* text : {"wash dry iron and fold", "ผ้าของคุณซักเสร็จเรียบร้อยแล้ว", "您的衣服已经洗好了，请来取"}) {
        TextLayout layout = Shape(text);
        const float width = layout.Unwrapped().extent.x * 0.65f;
        const WrappedText& wrapped = layout.Wrap(width);
        EXPECT_EQ(wrapped.lines.size(), 2u) << text;
        EXPECT_FALSE(wrapped.splitsWord) << text;
        EXPECT_LE(wrapped.extent.x, width + 0.1f) << text;
    }
    // Three lines of 20: the empty one in the middle keeps its full height.
    EXPECT_EQ(Shape("a\n\nb").Unwrapped().extent.y, 60);

    TextLayout word = Shape("abc");
    // Where nothing fits, a line still takes one glyph, and splitsWord tells that the word was
    // cut.
    EXPECT_EQ(word.Wrap(-5).lines.size(), 3u);
    EXPECT_TRUE(word.Wrap(-5).splitsWord);
}

/// For widths from a fifth to nine tenths of the text's, the characters at which its lines start.
std::vector<std::vector<size_t>> LineStarts(TextLayout& layout) {
    std::vector<std::vector<size_t>> wraps;
    for (int tenths = 2; tenths < 10; ++tenths) {
        std::vector<size_t>& starts = wraps.emplace_back();
        for (const TextLine& line : layout.Wrap(layout.Unwrapped().extent.x * tenths / 10).lines) {
            // A line holds glyph indices, and glyphs need not match characters one to one, so the
            // start is looked up through the glyph.
            starts.push_back(layout.Glyphs()[line.begin].character);
        }
        // Holds at a fifth of the width too, so a caller's text must be long enough for its
        // longest unbreakable piece to fit there.
        EXPECT_FALSE(layout.Wrap(layout.Unwrapped().extent.x * tenths / 10).splitsWord) << tenths;
    }
    return wraps;
}

TEST_F(Text, ThaiBreaksOnlyBetweenWords) {
    Service<FontLibrary>().language = "th";
    // "Your clothes are washed and ready, come and take them", word by word.
    const std::u32string words[] = {U"ผ้า", U"ของ", U"คุณ", U"ซัก", U"เสร็จ", U"เรียบร้อย", U"แล้ว",
                                    U" ",  U"มา",  U"รับ", U"ได้", U"เลย",  U"นะ",      U"คะ"};
    std::u32string characters;
    std::set<size_t> wordStarts{0};
    // The length after adding a word is where the next one starts: the first two words, of three
    // characters each, give 0, 3, 6. The blank counts as a word, so a line may start on either
    // side of it.
    for (const std::u32string& word : words) wordStarts.insert((characters += word).size());
    TextLayout layout = Shape(EncodeUtf8(characters));
    for (const std::vector<size_t>& starts : LineStarts(layout)) {
        // Makes sure that the text was broken at all, as a single line starting at 0 would pass
        // the check below.
        EXPECT_GT(starts.size(), 1u);
        // Never inside a word, so never on a vowel sign or a tone mark.
        for (const size_t start : starts) EXPECT_TRUE(wordStarts.contains(start)) << start;
    }
}

TEST_F(Text, KoreanBreaksOnlyAtItsSpaces) {
    Service<FontLibrary>().language = "ko";
    // "Please bring the washing here, thanks, we open early": a word must not lose its ending to the next line.
    const std::u32string characters = U"세탁물을 여기로 가져다줘요. 정말 고마워요! 우리 가게는 아침 일찍 문을 열어요.";
    TextLayout layout = Shape(EncodeUtf8(characters));
    for (const std::vector<size_t>& starts : LineStarts(layout)) {
        for (const size_t start : starts) {
            // The blank stays with the line before, so a new line starts right after it. The guard
            // keeps start - 1 from wrapping around at 0.
            if (start > 0) EXPECT_EQ(characters[start - 1], U' ') << start;
        }
    }
}

TEST_F(Text, JapaneseKeepsItsPunctuationOffTheStartOfALine) {
    Service<FontLibrary>().language = "ja";
    const std::u32string characters = U"「洗濯物」は、もう乾きました。お店まで取りに来てください！";
    TextLayout layout = Shape(EncodeUtf8(characters));
    std::set<size_t> seen;
    for (const std::vector<size_t>& starts : LineStarts(layout)) {
        for (const size_t start : starts) {
            // Gathers the distinct starts over all widths; without the count at the end, a layout
            // that hardly ever breaks would pass.
            seen.insert(start);
            EXPECT_EQ(std::u32string_view(U"」、。！").find(characters[start]), std::u32string_view::npos) << start;
            if (start > 0) EXPECT_NE(characters[start - 1], U'「') << start;
        }
    }
    EXPECT_GT(seen.size(), 8u) << "it breaks between most characters";
}

TEST_F(Text, AParagraphWithoutSpacesNeverEndsOnALineOfOneLetter) {
    Service<FontLibrary>().language = "ja";
    // "Talk to Pak Wiryo outside the laundry.", then "Follow the sparkles", as the first lesson shows them.
    for (const char* text : {"ランドリーの外でPak Wiryoと話そう。", "キラキラを追いかけよう\n周りを見回そう"}) {
        TextLayout layout = Shape(text);
        const std::u32string characters = DecodeUtf8(text);
        // Seventy widths in steps of one percent, since a lone last letter may turn up at just a
        // few of them.
        for (int hundredths = 30; hundredths < 100; ++hundredths) {
            const float width = layout.Unwrapped().extent.x * hundredths / 100;
            const WrappedText& wrapped = layout.Wrap(width);
            EXPECT_LE(wrapped.extent.x, width + 0.1f) << text << " " << hundredths;
            for (size_t line = 1; line < wrapped.lines.size(); ++line) {
                const size_t begin = layout.Glyphs()[wrapped.lines[line].begin].character;
                // end is one past the line's last glyph, so at the end of the text there is no
                // glyph to ask and the text's length takes its place.
                const size_t end = wrapped.lines[line].end < layout.Glyphs().size()
                                       ? layout.Glyphs()[wrapped.lines[line].end].character
                                       : characters.size();
                // Punctuation is no letter: a line of one kana and a full stop counts 1 and fails.
                const auto letters = std::ranges::count_if(characters.substr(begin, end - begin), [](char32_t c) {
                    return u_isalpha(static_cast<UChar32>(c));
                });
                // Lines inside a paragraph may be short; the rule holds for the one before a line
                // break or the end of the text.
                const bool endsParagraph = end == characters.size() || characters[end] == U'\n';
                if (endsParagraph) EXPECT_GT(letters, 1) << text << " " << hundredths;
            }
        }
    }
    // Between words written with spaces, a short last word stays where it is.
    TextLayout english = Shape("dry it in a minute or so a");
    EXPECT_EQ(english.Wrap(english.Unwrapped().extent.x * 0.9f).lines.size(), 2u);
}

TEST_F(Text, ScriptsWithoutSpacesSetTheirPunctuationInTheirOwnFont) {
    // Shapes anew on every call, so it follows the language set just before.
    const auto fontOf = [&](std::string_view text, size_t glyph) { return Shape(text).Glyphs().at(glyph).font; };
    Font* latin = fontOf("a…", 1);
    Service<FontLibrary>().language = "ja";
    EXPECT_NE(fontOf("a…", 1), latin);
    // In Japanese the ellipsis comes from the font that draws あ, even after a Latin letter. Thai,
    // though written without spaces, keeps the Latin one.
    EXPECT_EQ(fontOf("a…", 1), fontOf("あ", 0));
    Service<FontLibrary>().language = "th";
    EXPECT_EQ(fontOf("a…", 1), latin);
}

TEST_F(Text, AFullAtlasLeavesEarlierGlyphsOnTheirOwnTexture) {
    Font& font = Theme::Current().IconFont();
    const uint32_t glyph = Theme::Current().FindIcon("star").value();
    GlyphAtlas atlas;
    const TexturePtr first = atlas.GetTexture();
    // A new size is a new entry for the same icon, so the loop fills the texture until the atlas
    // has to move on to another, which the last check confirms.
    for (float size = 120; size <= GlyphAtlas::kLargestPixelSize; ++size) {
        const Rect uv = atlas.Find({&font, glyph, size}).uv;
        ASSERT_TRUE((Rect{{0, 0}, {1, 1}}.Contains(uv.max)));
        // Scales both axes by the first texture's width, which relies on the textures being square
        // and equal in size. The star is solid in its middle, so full alpha there shows that it
        // was drawn where uv says.
        const glm::ivec2 middle(uv.Center() * float(first->Width()));
        EXPECT_EQ(atlas.GetTexture()->GetPixel(middle.x, middle.y).a, 1);
    }
    EXPECT_NE(atlas.GetTexture(), first);
}

} // namespace
} // namespace quellora
