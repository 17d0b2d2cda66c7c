/*
 * Checks how a locale settles on its language and country, and what the account forms' validators
 * answer. A locale looks at the explicit choice, the region and the device's language, which the
 * test changes through the shared LocaleSources. The validators return an empty string for good
 * input and otherwise a text from the shared Messages, which a translation table can replace.
 */
#include "sdk/core/velkor_locale.h"
#include "support/engine_test.h"

namespace quellora::velkor {
namespace {

using VelkorLocaleTest = EngineTest;

TEST_F(VelkorLocaleTest, LanguageComesFromTheChoiceTheRegionOrTheDevice) {
    LocaleSources::Current().deviceLanguage = "Hindi";
    // With no region and a device language that is not among the supported ones, English is the
    // fallback.
    EXPECT_EQ(VelkorLocale(std::nullopt).GetLanguage(), "en");
    EXPECT_EQ(VelkorLocale("VN").GetLanguage(), "vi");
    EXPECT_EQ(VelkorLocale("th").GetLanguage(), "th");
    LocaleSources::Current().deviceLanguage = "Indonesian";
    VelkorLocale locale(std::nullopt);
    EXPECT_EQ(locale.GetLanguage(), "id");
    std::vector<std::string> changes;
    const Object owner;
    locale.OnLanguageChanged.Add(&owner, [&changes](std::string language) { changes.push_back(language); });
    locale.SetUserPrefsLanguage("vi");
    locale.SetUserPrefsLanguage("vi");
    locale.SetUserPrefsLanguage("");
    // Three calls give two changes: repeating "vi" is silent, and the empty choice drops the
    // preference, so the device's Indonesian returns as "id".
    EXPECT_EQ(changes, (std::vector<std::string>{"vi", "id"}));
    LocaleSources::Current().deviceLanguage = "English";

    locale.SetCountry("id");
    // The country is kept outside the locale object, in upper case, so a newly made locale finds
    // it. Setting it leaves the currency at USD.
    EXPECT_EQ(VelkorLocale(std::nullopt).GetCountry(), "ID");
    EXPECT_EQ(locale.GetCurrency(), "USD");
}

TEST(VelkorValidationTest, AddressesAndPasswords) {
    using namespace Utility;
    const ValidationMessages& messages = Messages();
    struct Case {
        std::string address;
        std::string expected;
    };
    // The rows cover a domain without a dot, two at signs, an international domain, an xn-- label
    // with nothing after it, and a missing local part. Blanks alone count as empty, not as
    // malformed.
    for (const Case& test : std::vector<Case>{{"kasir@laundry.id", ""},
                                              {"kasir@laundry", messages.errorEmailNotValid},
                                              {"a@b@c.id", messages.errorEmailNotValid},
                                              {"kasir@bücher.de", ""},
                                              {"kasir@xn--.id", messages.errorEmailNotValid},
                                              {"   ", messages.errorEmailEmpty},
                                              {"@laundry.id", messages.errorEmailNotValid}}) {
        EXPECT_EQ(ValidateEmail(test.address), test.expected) << test.address;
    }
    // Six characters is the least accepted length, so five and six test both sides of the limit.
    EXPECT_EQ(ValidatePassword("12345"), messages.errorPasswordShort);
    EXPECT_EQ(ValidatePassword("123456"), "");
    EXPECT_EQ(ValidateReenterPassword("Sabun1", "sabun1"), messages.errorRePasswordNotMatch);
    // An empty second entry gets its own message, not the one for a mismatch.
    EXPECT_EQ(ValidateReenterPassword("Sabun1", ""), messages.errorRePasswordEmpty);

    const Translations table = {{"ErrorEmailEmpty", "Kosong"}};
    // The table holds one entry. A message without an entry becomes its own key, as the password
    // text shows.
    ApplyErrorTranslation(&table);
    EXPECT_EQ(Messages().errorEmailEmpty, "Kosong");
    EXPECT_EQ(Messages().errorPasswordShort, "ErrorPasswordShort");
    // The messages are shared by the whole process, so the defaults are put back for the tests
    // that follow.
    Messages() = ValidationMessages{};
}

} // namespace
} // namespace quellora::velkor
