/*
 * Checks how texts are looked up, put together and kept in step with the chosen language, and how
 * amounts of money are written. The fixture writes a small language table into the data folder,
 * mounts it as content, waits for the save data and spawns one label. Tests then change the
 * language through OfflineDataManager, or call the label directly, and compare the text it shows.
 * The money test needs none of this and runs without the engine fixture.
 */
#include "engine/base/content.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/templates.h"
#include "game/player/input/input_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/localization/text_format.h"
#include "playtest/player_driver.h"
#include "support/engine_test.h"

#include <fstream>

namespace quellora {
namespace {

// The rows are shaped for the edge cases. "hello" appears in both lists so that the first can win,
// one row has no id, and "pair" has two adjacent placeholders. Languages are left out on purpose,
// as Thai is for "hello".
constexpr const char* kTable = R"([
  [{"StringID": "hello", "English": "Hello", "Indonesia": "Halo", "Japanese": "やあ"},
   {"English": "No id"},
   {"StringID": "pair", "English": "{a}{b}", "Indonesia": "{a}{b}"},
   {"StringID": "press", "English": "Press +++INPUT|Interact+++ now"},
   {"StringID": "twice", "English": "+++INPUT|Interact+++ +++INPUT|Jump+++"},
   {"StringID": "unknown", "English": "+++INPUT|Fly+++"},
   {"StringID": "fire", "English": "+++INPUT|Fire+++"},
   {"StringID": "map", "English": "+++INPUT|Map Screen+++"},
   {"StringID": "jump", "English": "+++INPUT|Jump+++"}],
  [{"StringID": "hello", "English": "Second"}]
])";

class Localization : public EngineTest {
protected:
    Localization() {
        const std::filesystem::path folder = Service<DataFolder>().Path() / "assets";
        std::filesystem::create_directories(folder / "LanguageLibrary");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the folder is mounted.
        std::ofstream(folder / "LanguageLibrary/Language JSON Laundry.json") << kTable;
        Content().Mount(folder);
        store = OfflineDataManager::Instance();
        // ASSERT_TRUE returns from the function on failure, which a constructor does not allow, so
        // a failed wait is only recorded here.
        EXPECT_TRUE(RunUntil([this] { return store->hasFinishedLoadSaveFile; }));
        label = Spawn("LanguageText: {_stringID: hello}")->Get<LanguageText>();
    }

    OfflineDataManager* store;
    LanguageText* label;
};

TEST_F(Localization, TheFirstRowWinsAndNoLanguageFallsBack) {
    EXPECT_EQ(LanguageLibraryManager::GetText("hello"), "Hello");
    // A known id without a text in that language gives an empty string, neither the English text
    // nor the message for a missing key.
    EXPECT_EQ(LanguageLibraryManager::GetText("hello", Language::Thai), "");
    EXPECT_EQ(LanguageLibraryManager::GetText(""), "KEY NULL!");
    EXPECT_EQ(LanguageLibraryManager::GetText("nope"), "KEY <nope> NOT FOUND!");
    std::string value;
    // An empty id is answered differently by the two forms: the one that returns the text says
    // "KEY NULL!", while this one returns false and writes the ordinary message with nothing
    // between the brackets.
    EXPECT_FALSE(LanguageLibraryManager::GetText("", value));
    EXPECT_EQ(value, "KEY <> NOT FOUND!");
}

TEST_F(Localization, LabelsFollowTheLanguageWhileEnabled) {
    auto* late = Spawn("LanguageText: {text: Mine}")->Get<LanguageText>();
    // Giving the label an id ties it to the table in place of its literal text; SetLiteral below
    // cuts that tie, so the change to Japanese passes it by.
    late->SetStringID("hello");
    store->SetLanguageUsed(Language::Indonesia);
    EXPECT_EQ(label->Text(), "Halo");
    EXPECT_EQ(late->Text(), "Halo");

    label->SetActive(false);
    late->SetLiteral("Mine");
    store->SetLanguageUsed(Language::Japanese);
    // A disabled label keeps its old text and catches up when it is enabled again.
    EXPECT_EQ(label->Text(), "Halo");
    EXPECT_EQ(late->Text(), "Mine");
    label->SetActive(true);
    EXPECT_EQ(label->Text(), "やあ");
}

TEST_F(Localization, PlaceholdersApplyInOrderAndNotToAMissingText) {
    // Replacements run one after another on the result so far: "{a}{b}" becomes "{b}{b}", and the
    // second pair then turns both into "xx".
    EXPECT_EQ(label->SetStringIDText("pair", {{"{a}", "{b}"}, {"{b}", "x"}}, "(", ")").Text(), "(xx)");
    // With false the new prefix is stored but not shown yet. The postfix call rebuilds the text,
    // and both marks replace the earlier parentheses instead of adding to them.
    EXPECT_EQ(label->AddPrefixString("[", false).Text(), "(xx)");
    EXPECT_EQ(label->AddPostfixString("]").Text(), "[xx]");
    // A new call drops the earlier replacements and marks; a placeholder with no replacement stays
    // as written.
    EXPECT_EQ(label->SetStringIDText("pair", {{"{a}", "1"}}).Text(), "1{b}");
    // The message itself contains "nope", yet neither the replacement nor the parentheses touch
    // it.
    EXPECT_EQ(label->SetStringIDText("nope", SubstituteText("nope", "1"), "(", ")").Text(), "KEY <nope> NOT FOUND!");
}

TEST_F(Localization, APlaceholderMadeOfTextsIsMadeAgainInEachLanguageAndInACopy) {
    const SubstituteText::Compose languageName = [](Language language) { return std::string(EnumName(language)); };
    // Both parts are kept as recipes and not as finished strings, one looking up "hello" and one
    // calling the function with the language. A change of language therefore rebuilds them, and
    // the copy does so by itself.
    label->SetStringIDText("pair", {SubstituteText::Localized("{a}", "hello"), {"{b}", languageName}});
    EXPECT_EQ(label->Text(), "HelloEnglish");
    const LanguageText* copy = Instantiate(label);
    store->SetLanguageUsed(Language::Indonesia);
    EXPECT_EQ(label->Text(), "HaloIndonesia");
    EXPECT_EQ(copy->Text(), "HaloIndonesia");
}

TEST_F(Localization, TheFirstInputTokenShowsTheBindingOfTheDeviceInUse) {
    // Without an input manager there are no bindings to look up, so the token is left whole.
    EXPECT_EQ(label->SetStringIDText("press").Text(), "Press +++INPUT|Interact+++ now");
    Spawn("use: player/input/input_manager");
    EXPECT_EQ(label->SetStringIDText("press").Text(), "Press E now");
    // Only the first token is resolved. The second loses its plus signs but keeps its inner text,
    // whereas a token with an unknown action stays untouched.
    EXPECT_EQ(label->SetStringIDText("twice").Text(), "E INPUT|Jump");
    EXPECT_EQ(label->SetStringIDText("unknown").Text(), "+++INPUT|Fly+++");
    EXPECT_EQ(label->SetStringIDText("fire").Text(), R"(<sprite="Mouse" name="Left">)");
    // A press on the gamepad makes it the device in use, so the same kind of token now gives
    // gamepad sprites. "Map Screen" is bound to two inputs there, and their sprites are joined
    // without a space.
    PlayerDriver().Press(PadButton::South);
    EXPECT_EQ(label->SetStringIDText("map").Text(),
              R"(<sprite="Gamepad Icons" name="Right Stick"><sprite="Gamepad Icons" name="Dpad Up">)");
    EXPECT_EQ(label->SetStringIDText("jump").Text(), R"(<sprite="Gamepad Icons" name="A">)");
}

TEST_F(Localization, AnActivatorFallsBackToEnglish) {
    const Entity* sign = Spawn(R"(
LanguageObjectActivator:
  languageObjectList:
    - {language: English, objectsToActivate: [Open]}
    - {language: Indonesia, objectsToActivate: [Buka]}
children: [{name: Open}, {name: Buka}]
)");
    // German has no entry in the list, so the English objects are shown and the Indonesian one is
    // switched off again.
    for (const Language language : {Language::Indonesia, Language::German}) {
        store->SetLanguageUsed(language);
        EXPECT_EQ(sign->FindChild("Buka")->IsActive(), language == Language::Indonesia);
        EXPECT_EQ(sign->FindChild("Open")->IsActive(), language == Language::German);
    }
}

TEST(MoneyText, GroupsRoundsAndShortens) {
    using namespace TextFormat;
    // The half goes up to 1,235; rounding halves to the even digit would give 1,234.
    EXPECT_EQ(CurrencyDigit(1234.5f, true), "1,235");
    EXPECT_EQ(CurrencyDigit(-7, false), "-7.00");
    EXPECT_EQ(CurrencyMoney(1234.5f, MoneyType::Lp), "$1,234.50");
    EXPECT_EQ(CurrencyMoney(1234.5f, MoneyType::Crystal), R"(<sprite="Golden Ticket" index=0> 1,234.50)");
    EXPECT_EQ(CurrencyMoney(1234.5f, MoneyType::Coin), "1,234.50");

    // Shortening starts at 1000 and drops trailing zeros. 1125 is 1.125K and shows as 1.12, so the
    // half is not rounded up here. The unit is picked before rounding: 999999 is 999.999K and
    // becomes 1000K, not 1M. Negative amounts are not shortened.
    const std::pair<float, std::string_view> shortened[] = {{999, "$999"},       {1000, "$1K"},      {1125, "$1.12K"},
                                                            {1234567, "$1.23M"}, {999999, "$1000K"}, {-5000, "$-5000"}};
    for (const auto& [amount, text] : shortened) EXPECT_EQ(CurrencyMoney(amount, MoneyType::Lp, true), text);
}

} // namespace
} // namespace quellora
