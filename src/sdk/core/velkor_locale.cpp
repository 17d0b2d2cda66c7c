#include "sdk/core/velkor_locale.h"

#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/preferences.h"
#include "sdk/core/velkor_logger.h"

#include <unicode/uidna.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quellora::velkor {
namespace {

const VelkorLogger& Log() {
    static const VelkorLogger log("VelkorLocale");
    return log;
}

const std::map<std::string, std::string, std::less<>>& LanguageTable() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"Afrikaans", "af"},
        {"Arabic", "ar"},
        {"Basque", "eu"},
        {"Belarusian", "be"},
        {"Bulgarian", "bg"},
        {"Catalan", "ca"},
        {"Chinese", "zh"},
        {"Czech", "cs"},
        {"Danish", "da"},
        {"Dutch", "nl"},
        {"English", "en"},
        {"Estonian", "et"},
        {"Faroese", "fo"},
        {"Finnish", "fi"},
        {"French", "fr"},
        {"German", "de"},
        {"Greek", "el"},
        {"Hebrew", "he"},
        {"Hungarian", "hu"},
        {"Icelandic", "is"},
        {"Indonesian", "id"},
        {"Italian", "it"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Latvian", "lv"},
        {"Lithuanian", "lt"},
        {"Norwegian", "no"},
        {"Polish", "pl"},
        {"Portuguese", "pt"},
        {"Romanian", "ro"},
        {"Russian", "ru"},
        {"SerboCroatian", "sh"},
        {"Slovak", "sk"},
        {"Slovenian", "sl"},
        {"Spanish", "es"},
        {"Swedish", "sv"},
        {"Thai", "th"},
        {"Turkish", "tr"},
        {"Ukrainian", "uk"},
        {"Vietnamese", "vi"},
        {"ChineseSimplified", "zh-CN"},
        {"ChineseTraditional", "zh-TW"},
        {"Unknown", "en"},
    };
    return table;
}

Preferences& Store() { return Service<Preferences>(); }

} // namespace

std::string_view LocaleTextKeyName(LocaleTextKey key) {
    switch (key) {
    case LocaleTextKey::OfflineModeMessage: return "OfflineModeMessage";
    case LocaleTextKey::ErrorEmailEmpty: return "ErrorEmailEmpty";
    case LocaleTextKey::ErrorEmailNotValid: return "ErrorEmailNotValid";
    case LocaleTextKey::ErrorPasswordEmpty: return "ErrorPasswordEmpty";
    case LocaleTextKey::ErrorPasswordShort: return "ErrorPasswordShort";
    case LocaleTextKey::ErrorRePasswordEmpty: return "ErrorRePasswordEmpty";
    case LocaleTextKey::ErrorRePasswordNotMatch: return "ErrorRePasswordNotMatch";
    case LocaleTextKey::AuthEmailLinkingSuccessful: return "AuthEmailLinkingSuccessful";
    }
    return "";
}

LocaleSources& LocaleSources::Current() {
    static LocaleSources sources;
    return sources;
}

std::string AsciiUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string LanguageCode(const std::string& deviceLanguage) {
    const auto found = LanguageTable().find(deviceLanguage);
    return found == LanguageTable().end() ? "en" : found->second;
}

VelkorLocale::VelkorLocale(std::optional<std::string> region) {
    if (region && !region->empty()) _region = *region;
    _translations = Utility::LoadTranslations(GetLanguage());
    _defaultTranslations = Utility::LoadTranslations("en").value_or(Translations{});
}

std::string VelkorLocale::GetLanguage() const {
    const std::string chosen = Store().GetString(PreferencesKeyUserLanguage);
    if (!chosen.empty()) {
        Log().Debug("Using language from user preferences: " + chosen, "GetLanguage");
        return chosen;
    }
    Log().Debug("No language stored in user preferences", "GetLanguage");
    const std::string region = AsciiLower(_region);
    if (region == "th" || region == "vn") {
        Log().Debug("using language by region: " + _region, "GetLanguage");
        return region == "th" ? "th" : "vi";
    }
    Log().Debug("Using language by system language", "GetLanguage");
    return LanguageCode(LocaleSources::Current().deviceLanguage);
}

void VelkorLocale::SetUserPrefsLanguage(const std::string& language) {
    const std::string before = GetLanguage();
    if (language.empty()) {
        Store().DeleteKey(PreferencesKeyUserLanguage);
    } else {
        Store().SetString(PreferencesKeyUserLanguage, language);
    }
    const std::string after = GetLanguage();
    if (after == before) return;
    _translations = Utility::LoadTranslations(after);
    OnLanguageChanged.Invoke(after);
}

void VelkorLocale::SetCountry(const std::string& country) {
    Store().SetString(PreferencesKeyLocaleCountry, AsciiUpper(country));
}

std::string VelkorLocale::GetCountry() const { return Store().GetString(PreferencesKeyLocaleCountry); }

void VelkorLocale::SetCurrency(const std::string& currency) {
    Store().SetString(PreferencesKeyLocaleCurrency, AsciiUpper(currency));
}

std::string VelkorLocale::GetCurrency() const { return Store().GetString(PreferencesKeyLocaleCurrency, "USD"); }

std::string VelkorLocale::GetTranslation(const std::string& key) const {
    if (_translations) {
        if (const auto found = _translations->find(key); found != _translations->end()) return found->second;
    }
    Log().Warning("Translation for key '" + key + "' not found", "GetTranslation");
    return Utility::GetTranslation(key, &_defaultTranslations);
}

std::string VelkorLocale::GetTranslation(LocaleTextKey key) const {
    return GetTranslation(std::string(LocaleTextKeyName(key)));
}

const Translations& VelkorLocale::GetTranslations() const {
    return _translations ? *_translations : _defaultTranslations;
}

namespace Utility {

std::string GetCoPublisherLogo(const std::optional<std::string>& companyName) {
    return companyName == "Kestrin JSC" ? "KestrinWhiteLogo" : "VelkorLogoWithText";
}

std::string GetTranslationByLanguage(const std::string& language) {
    if (language == "id") return "velkor-translation.id";
    if (language == "vi") return "velkor-translation.vi";
    return "velkor-translation.en";
}

std::optional<Translations> LoadTranslations(const std::string& language) {
    const std::filesystem::path file =
        LocaleSources::Current().translationFolder / (GetTranslationByLanguage(language) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<Data> table = ParseJson(text.str());
    if (!table || !table->IsMap()) return std::nullopt;
    Translations translations;
    for (const Data& entry : *table) {
        if (entry.IsString()) translations[entry.Key()] = entry.Text();
    }
    return translations;
}

ValidationMessages& Messages() {
    static ValidationMessages messages;
    return messages;
}

void ApplyErrorTranslation(const Translations* translations) {
    ValidationMessages& messages = Messages();
    messages.errorEmailEmpty = GetTranslation("ErrorEmailEmpty", translations);
    messages.errorEmailNotValid = GetTranslation("ErrorEmailNotValid", translations);
    messages.errorPasswordEmpty = GetTranslation("ErrorPasswordEmpty", translations);
    messages.errorPasswordShort = GetTranslation("ErrorPasswordShort", translations);
    messages.errorRePasswordEmpty = GetTranslation("ErrorRePasswordEmpty", translations);
    messages.errorRePasswordNotMatch = GetTranslation("ErrorRePasswordNotMatch", translations);
}

std::string ValidateEmail(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return Messages().errorEmailEmpty;
    const std::size_t at = text.find('@');
    std::string address = text;
    if (at != std::string::npos) {
        // The domain in its ASCII form, so that a domain in another script is judged as the one it names.
        const std::string domain = text.substr(at + 1);
        UErrorCode status = U_ZERO_ERROR;
        UIDNA* idna = uidna_openUTS46(UIDNA_DEFAULT, &status);
        if (U_FAILURE(status)) return Messages().errorEmailNotValid;
        std::string ascii(domain.size() * 4 + 64, '\0');
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        const int32_t length = uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<int32_t>(domain.size()),
                                                      ascii.data(), static_cast<int32_t>(ascii.size()), &info, &status);
        uidna_close(idna);
        // An empty domain converts to nothing, which the pattern below refuses.
        if (U_FAILURE(status) || (info.errors & ~UIDNA_ERROR_EMPTY_LABEL) != 0) return Messages().errorEmailNotValid;
        ascii.resize(static_cast<std::size_t>(length));
        address = text.substr(0, at + 1) + ascii;
    }
    // One "@" between non-empty parts of no white space, and a dot between non-empty parts after it.
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    const std::size_t sign = address.find('@');
    if (sign == std::string::npos || sign == 0 || address.find('@', sign + 1) != std::string::npos) {
        return Messages().errorEmailNotValid;
    }
    if (std::any_of(address.begin(), address.end(), isSpace)) return Messages().errorEmailNotValid;
    const std::string domain = address.substr(sign + 1);
    const std::size_t dot = domain.size() < 3 ? std::string::npos : domain.find('.', 1);
    if (dot == std::string::npos || dot + 1 >= domain.size()) return Messages().errorEmailNotValid;
    return "";
}

std::string ValidatePassword(const std::string& text) {
    if (text.empty()) return Messages().errorPasswordEmpty;
    // Counted in characters, white space included.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return characters < 6 ? Messages().errorPasswordShort : "";
}

std::string ValidateReenterPassword(const std::string& password, const std::string& repeated) {
    if (repeated.empty()) return Messages().errorRePasswordEmpty;
    return repeated == password ? "" : Messages().errorRePasswordNotMatch;
}

std::string GetTranslation(const std::string& key, const Translations* translations) {
    if (!translations) return key;
    const auto found = translations->find(key);
    return found == translations->end() ? key : found->second;
}

} // namespace Utility
} // namespace quellora::velkor
