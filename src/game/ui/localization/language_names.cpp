/*
 * Supplies the language names for selection lists and tells which languages content marks as
 * complete.
 */
#include "game/ui/localization/language_names.h"

#include "engine/base/content.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

std::vector<std::string> LanguageNames() {
    std::vector<std::string> names;
    for (const Language language : EnumValues<Language>()) {
        // Italian is looked up as "language_Italian". No language is passed, so the name comes
        // back in the current one.
        names.push_back(LanguageLibraryManager::GetText(fmt::format("language_{}", EnumName(language))));
    }
    return names;
}

bool IsFullyTranslated(Language language) {
    const Data* config = Content().FindDocument("ui/localization/languages.config");
    // Without the config document, only English counts as complete.
    if (!config) return language == Language::English;
    const Data& complete = (*config)["complete"];
    return std::ranges::any_of(complete, [&](const Data& name) { return name.Text() == EnumName(language); });
}

} // namespace quellora
