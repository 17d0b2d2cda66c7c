#pragma once

#include "engine/base/event.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quellora {
class Preferences;
}

namespace quellora::velkor {

/// The texts that the SDK itself shows; each name is its translation key.
enum class LocaleTextKey {
    OfflineModeMessage,
    ErrorEmailEmpty,
    ErrorEmailNotValid,
    ErrorPasswordEmpty,
    ErrorPasswordShort,
    ErrorRePasswordEmpty,
    ErrorRePasswordNotMatch,
    AuthEmailLinkingSuccessful,
};

std::string_view LocaleTextKeyName(LocaleTextKey key);

class ILocaleProvider {
public:
    virtual ~ILocaleProvider() = default;
    virtual std::string GetLanguage() const = 0;
    virtual std::string GetCountry() const = 0;
    virtual std::string GetCurrency() const = 0;
    virtual std::string GetTranslation(LocaleTextKey key) const = 0;
};

using Translations = std::map<std::string, std::string>;

/// Where the SDK finds its translation tables and what the device says its language is. Settings of the run.
struct LocaleSources {
    std::filesystem::path translationFolder;
    /// The device's language as the engine names it, such as "English" or "Indonesian".
    std::string deviceLanguage = "English";

    static LocaleSources& Current();
};

/// The SDK's language (the player's choice, else the publishing region, else the device), country and currency.
/// Country, currency and the choice live in the preferences store, so every locale of the run sees the same values.
class VelkorLocale final : public ILocaleProvider {
public:
    static constexpr const char* PreferencesKeyUserLanguage = "VelkorLocaleUserPrefsLanguage";
    static constexpr const char* PreferencesKeyLocaleCountry = "VelkorLocaleCountry";
    static constexpr const char* PreferencesKeyLocaleCurrency = "VelkorLocaleCurrency";

    explicit VelkorLocale(std::optional<std::string> region);

    std::string GetLanguage() const override;
    void SetUserPrefsLanguage(const std::string& language);
    void SetCountry(const std::string& country);
    std::string GetCountry() const override;
    void SetCurrency(const std::string& currency);
    std::string GetCurrency() const override;
    std::string GetTranslation(const std::string& key) const;
    std::string GetTranslation(LocaleTextKey key) const override;
    const Translations& GetTranslations() const;

    Event<std::string> OnLanguageChanged;

private:
    std::string _region;
    std::optional<Translations> _translations;
    Translations _defaultTranslations;
};

/// The SDK's shared text helpers.
namespace Utility {
std::string GetCoPublisherLogo(const std::optional<std::string>& companyName);
std::string GetTranslationByLanguage(const std::string& language);
std::optional<Translations> LoadTranslations(const std::string& language);
std::string GetTranslation(const std::string& key, const Translations* translations);

/// The six validation messages; a translation pass replaces them.
struct ValidationMessages {
    std::string errorEmailEmpty = "Email address should not be empty";
    std::string errorEmailNotValid = "Email address is not valid";
    std::string errorPasswordEmpty = "Password should not be empty";
    std::string errorPasswordShort = "Password is too short. Minimum 6 character";
    std::string errorRePasswordEmpty = "Re-Enter password should not be empty";
    std::string errorRePasswordNotMatch = "Password is not matched with repeated password";
};
ValidationMessages& Messages();
/// Sets each message to its key's entry in the table, or to the key's name when the table lacks it.
void ApplyErrorTranslation(const Translations* translations);
/// The empty text when valid, else the message.
std::string ValidateEmail(const std::string& text);
std::string ValidatePassword(const std::string& text);
std::string ValidateReenterPassword(const std::string& password, const std::string& repeated);
} // namespace Utility

/// The language code of a device language, "en" for one that the table lacks.
std::string LanguageCode(const std::string& deviceLanguage);

/// Upper case in ASCII only, whatever the process's locale.
std::string AsciiUpper(std::string text);
std::string AsciiLower(std::string text);

} // namespace quellora::velkor
