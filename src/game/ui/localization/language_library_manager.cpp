/*
 * Loads the string table from JSON and answers lookups by string id and language. Initialize reads
 * the sheets and passes each row to AddRow, which stores one text per language; both GetText
 * overloads then index that list by the enum's value. Failed lookups yield a visible message
 * instead of an empty text.
 */
#include "game/ui/localization/language_library_manager.h"

#include "engine/base/content.h"
#include "engine/base/json.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

constexpr std::string_view kTablePath = "LanguageLibrary/Language JSON Laundry.json";

} // namespace

REGISTER_COMPONENT(LanguageLibraryManager);

std::string LanguageLibraryManager::GetText(const std::string& key, std::optional<Language> language) {
    if (key.empty()) return "KEY NULL!";
    std::string value;
    // The result can be ignored here, since a failed lookup has already put its message in value.
    GetText(key, value, language);
    return value;
}

bool LanguageLibraryManager::GetText(const std::string& key, std::string& value, std::optional<Language> language) {
    // The managers are gone while the game is being taken down.
    if (const LanguageLibraryManager* library = Instance()) {
        if (const auto row = library->LanguageLibrary.find(key); row != library->LanguageLibrary.end()) {
            // The store is consulted only when no language was given. If there is no store either,
            // English is used.
            const OfflineDataManager* store = language ? nullptr : OfflineDataManager::Instance();
            value = row->second.at(
                static_cast<size_t>(store ? store->LanguageUsed() : language.value_or(Language::English)));
            return true;
        }
    }
    value = "KEY <" + key + "> NOT FOUND!";
    return false;
}

void LanguageLibraryManager::CheckId(const std::string& key, const Object& owner) {
    if (!key.empty() && !Instance()->LanguageLibrary.contains(key)) {
        LogError("{}: no text has the id \"{}\"", owner.DebugName(), key);
    }
}

void LanguageLibraryManager::Initialize() {
    // Cleared first, so that a second call reloads the table. If reading or parsing then fails,
    // the table stays empty and every id is reported as not found.
    LanguageLibrary.clear();
    const std::optional<std::string> json = Content().ReadBytes(kTablePath);
    if (!json) {
        LogWarning("Can't find Language Library file. Should be 'Resources/LanguageLibrary/Language.json'");
        return;
    }
    const std::optional<Data> sheets = ParseJson(*json);
    if (!sheets) return LogError("{} is not JSON", kTablePath);
    for (const Data& sheet : *sheets) {
        for (const Data& row : sheet) AddRow(row);
    }
}

void LanguageLibraryManager::AddRow(const Data& row) {
    const std::string& id = row["StringID"].Text();
    if (id.empty()) return;
    // The first row with an id wins; a later duplicate is logged and dropped.
    const auto [entry, isNew] = LanguageLibrary.try_emplace(id);
    if (!isNew) return LogWarning("There's a duplicate in LanguageLibrary with StringID '{}'", id);
    entry->second.reserve(EnumEntries<Language>().size());
    for (const EnumEntry& language : EnumEntries<Language>()) {
        // A column is found by the enumerator's name, and "Default" stands in for one that is
        // absent. Every language gets an entry, in enum order, which keeps the list indexable by
        // Language.
        const Data* own = row.Find(language.name);
        entry->second.push_back((own ? *own : row["Default"]).Text());
    }
}

} // namespace quellora
