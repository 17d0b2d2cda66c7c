#pragma once

#include "game/core/singleton.h"
#include "game/ui/localization/language.h"

#include <unordered_map>

namespace quellora {

/// The string table: one text for each string id and language.
class LanguageLibraryManager final : public Singleton<LanguageLibraryManager> {
public:
    /// In the current language unless another is given. An unknown id gives a text that says so.
    static std::string GetText(const std::string& key, std::optional<Language> language = std::nullopt);
    /// The same, and whether the id is known.
    static bool GetText(const std::string& key, std::string& value, std::optional<Language> language = std::nullopt);
    /// For CheckContent overrides: logs an error of `owner` for an id that is neither empty nor known.
    static void CheckId(const std::string& key, const Object& owner);

    void Initialize();

private:
    void InitializeAwake() override { Initialize(); }
    void AddRow(const Data& row);

    /// Each list is indexed by Language.
    std::unordered_map<std::string, std::vector<std::string>> LanguageLibrary;
};

} // namespace quellora
