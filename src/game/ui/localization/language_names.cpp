#include "game/ui/localization/language_names.h"

#include "game/ui/localization/language_library_manager.h"

namespace quellora {

std::vector<std::string> LanguageNames() {
    std::vector<std::string> names;
    for (const Language language : EnumValues<Language>()) {
        names.push_back(LanguageLibraryManager::GetText(fmt::format("language_{}", EnumName(language))));
    }
    return names;
}

} // namespace quellora
