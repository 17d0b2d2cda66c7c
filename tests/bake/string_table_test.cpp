/*
 * Tests the two readers of the game's text files: BuildStringTable merges them into one table with
 * a column per language, and CheckTranslations reports missing texts and mismatched markup. A file
 * such as `a.text.yaml` holds English and Indonesian side by side, while `a.de.text.yaml` adds one
 * more language to the same ids. The fixture kShop is shared by several tests, which depend on the
 * order of its files and on its line numbers.
 */
#include "bake/texts/string_table.h"

#include "bake/yaml/yaml_reader.h"

#include <gmock/gmock.h>

namespace quellora::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The text file keeps the short path, while the YAML reader gets the one with "content/", which
// then shows in messages that give a line.
TextFile File(const std::string& path, const std::string& yaml) { return {path, ReadYaml(yaml, "content/" + path)}; }

std::vector<std::string> Ids(const std::vector<Untranslated>& texts) {
    std::vector<std::string> ids;
    for (const Untranslated& text : texts) ids.push_back(text.file + " " + text.id);
    return ids;
}

// Covers the forms a text can take: a pair, a single text for all languages (`warung`), an id left
// empty in German (`hi`), and a file with no German partner at all (the yard).
const std::vector<TextFile> kShop{
    File("shop/till.text.yaml", "open: [Open, Buka]\npaid: ['Paid {value}', 'Dibayar {value}']\nwarung: Warung\n"
                                "hi: ['<b>Hi</b>, +++INPUT|Interact+++', '<b>Halo</b>, +++INPUT|Interact+++']"),
    File("shop/till.de.text.yaml", "open: Geöffnet\npaid: '{value} bezahlt'\nhi:"),
    File("yard/yard.text.yaml", "rake: [Rake, Garu]"),
};

TEST(BakedTexts, EachLanguageFileFillsItsColumnAndTheRestFallBackToEnglish) {
    const Data table = BuildStringTable(kShop);
    // Three files make two entries, since the German one is merged into the shop's.
    const Data& till = table.At(0);
    EXPECT_EQ(till.At(0)["Default"].Text(), "Open");
    EXPECT_EQ(till.At(0)["Indonesia"].Text(), "Buka");
    EXPECT_EQ(till.At(0)["German"].Text(), "Geöffnet");
    // A language without a text has no entry at all, rather than an empty one.
    EXPECT_FALSE(till.At(0).Has("French"));
    EXPECT_FALSE(till.At(3).Has("German")) << "an id without a text yet is still to translate";
    EXPECT_EQ(table.At(1).At(0)["Default"].Text(), "Rake");
}

TEST(BakedTexts, MistakesNameTheirLine) {
    // In order: an id another file already has, three texts where a comma split one, an unknown
    // language, no English text, a colon that YAML reads as a map, and no text at all. The last is
    // a mistake only in an English file; a language's own file may leave an id empty.
    for (const std::string row : {"open: Again", "hi: [Hello, you, Halo]", "hi: {Klingon: nuqneH}",
                                  "hi: {German: Hallo}", "hi: [Note: this, Ini]", "hi:"}) {
        const std::vector files{File("a.text.yaml", "open: Open"), File("b.text.yaml", "ok: OK\n" + row)};
        EXPECT_THAT([&] { BuildStringTable(files); }, ThrowsMessage<std::runtime_error>(HasSubstr("b.text.yaml:2: ")))
            << row;
    }
    // A language's file holds only ids that its English file has, and plain texts.
    for (const std::string row : {"close: Zu", "shut: [Auf, Zu]"}) {
        const std::vector files{File("a.text.yaml", "{open: [Open, Buka], shut: [Shut, Tutup]}"),
                                File("b.text.yaml", "close: [Close, Tutup]"),
                                File("a.de.text.yaml", "open: Auf\n" + row)};
        EXPECT_THAT([&] { BuildStringTable(files); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("a.de.text.yaml:2: ")))
            << row;
    }
    // A language file without its English partner, an unknown language code, and Indonesian, which
    // has its place beside the English and gets no file of its own.
    for (const auto& [path, message] : std::vector<std::pair<std::string, std::string>>{
             {"b.de.text.yaml", "no b.text.yaml"}, {"a.xx.text.yaml", "'xx'"}, {"a.id.text.yaml", "stay in a.text"}}) {
        const std::vector files{File("a.text.yaml", "open: [Open, Buka]"), File(path, "open: Auf")};
        EXPECT_THAT([&] { BuildStringTable(files); }, ThrowsMessage<std::runtime_error>(HasSubstr(message))) << path;
    }
}

TEST(TranslationCheck, ListsWhatEachLanguageLacksExceptTextsThatAreTheSameEverywhere) {
    // The second argument names the languages declared complete; gaps in the others are listed as
    // missing but are no mistakes.
    const TranslationReport report = CheckTranslations(kShop, {"English", "Indonesia"});
    EXPECT_THAT(report.mistakes, ElementsAre());
    EXPECT_THAT(Ids(report.missing[*FindLanguage("German")]),
                ElementsAre("shop/till.text.yaml hi", "yard/yard.text.yaml rake"));
    // Thai has no file, so it lacks open, paid, hi and rake. The fifth id, warung, is the same
    // everywhere and is not counted.
    EXPECT_EQ(report.missing[*FindLanguage("Thai")].size(), 4);
    EXPECT_EQ(report.missing[*FindLanguage("Indonesia")].size(), 0);
    // An entry carries the English and the Indonesian text, so a report can show both beside the
    // gap.
    const Untranslated& first = report.missing[*FindLanguage("German")][0];
    EXPECT_EQ(first.english, "<b>Hi</b>, +++INPUT|Interact+++");
    EXPECT_EQ(first.indonesian, "<b>Halo</b>, +++INPUT|Interact+++");
}

TEST(TranslationCheck, ADeclaredCompleteLanguageMustHaveEveryText) {
    const TranslationReport report = CheckTranslations(kShop, {"English", "Indonesia", "German", "Elvish"});
    // The place named depends on what exists: `hi` has a line in the German file, so that line is
    // given, while `rake` has no German file and is reported at its English line.
    EXPECT_THAT(report.mistakes, ElementsAre(HasSubstr("'Elvish' is not a language"),
                                             HasSubstr("shop/till.de.text.yaml:3: 'hi' has no German text"),
                                             HasSubstr("yard/yard.text.yaml:1: 'rake' has no German text")));
}

TEST(TranslationCheck, FailsOnAPlaceholderTokenOrTagMissingOrExtra) {
    const std::string english = "'{WARNA_NPC}Bima{WARNA_ORIGINAL} pays {value} for <b>[KEYWORD]</b>, "
                                "+++INPUT|Interact+++'";
    struct Case {
        std::string indonesian;
        bool isRight;
    };
    // The first case passes because the order of tokens is free. Their number is not: {value}
    // twice against once in English fails, just as a missing, renamed or translated token does.
    for (const auto& [indonesian, isRight] : std::vector<Case>{
             {"'<b>[KEYWORD]</b>: {value}, +++INPUT|Interact+++ {WARNA_NPC}Bima{WARNA_ORIGINAL}'", true},
             {"'{WARNA_NPC}Bima{WARNA_ORIGINAL} bayar {value} untuk <b>[KEYWORD]</b>'", false},
             {"'{WARNA_NPC}Bima bayar {value} untuk <b>[KEYWORD]</b>, +++INPUT|Interact+++'", false},
             {"'{WARNA_NPC}Bima{WARNA_ORIGINAL} bayar {nilai} untuk <b>[KEYWORD]</b>, +++INPUT|Interact+++'", false},
             {"'{WARNA_NPC}Bima{WARNA_ORIGINAL} {value} {value} <b>[KEYWORD]</b>, +++INPUT|Interact+++'", false},
             {"'{WARNA_NPC}Bima{WARNA_ORIGINAL} bayar {value} untuk <b>[KATA]</b>, +++INPUT|Interact+++'", false},
             {"'{WARNA_NPC}Bima{WARNA_ORIGINAL} bayar {value} untuk [KEYWORD], +++INPUT|Interact+++'", false},
             {"'{WARNA_NPC}Bima{WARNA_ORIGINAL} bayar {value} < 5 <b>[KEYWORD]</b> +++INPUT|Use+++'", false},
         }) {
        // The same in a language's own file.
        for (const bool ownFile : {false, true}) {
            // For the French round the Indonesian column repeats the English, so a mismatch can
            // come only from the French file.
            std::vector files{File("a.text.yaml", "hi: [" + english + ", " + (ownFile ? english : indonesian) + "]")};
            if (ownFile) files.push_back(File("a.fr.text.yaml", "hi: " + indonesian));
            // A text yields one mistake however many of its tokens differ.
            EXPECT_EQ(CheckTranslations(files, {}).mistakes.size(), isRight ? 0 : 1) << indonesian << " " << ownFile;
        }
    }
    // Fixes the whole message. The tokens are listed in sorted order, not as they stand in the
    // text, so <b> comes before {a}.
    EXPECT_THAT(CheckTranslations({File("a.text.yaml", "x: ['{a} <b>', '{b}']")}, {}).mistakes,
                ElementsAre("content/a.text.yaml:1: the Indonesia text of 'x' has [{b}], the English [<b> {a}]"));
}

// Thai writes no space between its own words, but sets a Latin name or word apart with one, also where a colour
// tag stands between them.
TEST(TranslationCheck, AThaiTextSetsALatinWordApart) {
    // A placeholder such as {NAMA_ITEM} or an amount such as $30 is no Latin word and asks for no
    // spaces. The failing cases lack the space before the name, after it, and around a word inside
    // a tag.
    for (const auto& [thai, isRight] : std::vector<std::pair<std::string, bool>>{
             {"คุยกับ {WARNA_NPC}Mas Bima{WARNA_ORIGINAL} ที่สวน", true},
             {"เอา{WARNA_ITEM}{NAMA_ITEM}{WARNA_ORIGINAL}ไปให้ยาย", true},
             {"จ่าย $30 ให้ยาย", true},
             {"คุยกับ{WARNA_NPC}Mas Bima{WARNA_ORIGINAL} ที่สวน", false},
             {"คุยกับ {WARNA_NPC}Mas Bima{WARNA_ORIGINAL}ที่สวน", false},
             {"ไปที่<b>warung</b>", false},
         }) {
        // Only the Thai text is read for it.
        const std::vector files{File("a.text.yaml", "hi: ['" + thai + "', '" + thai + "']"),
                                File("a.th.text.yaml", "hi: '" + thai + "'")};
        const std::vector<std::string> mistakes = CheckTranslations(files, {}).mistakes;
        EXPECT_EQ(mistakes.empty(), isRight) << thai << (mistakes.empty() ? "" : ": " + mistakes[0]);
    }
}

} // namespace
} // namespace quellora::bake
