#pragma once

#include "game/ui/localization/language.h"
#include <string>
#include <vector>

namespace quellora {

/// What the language lists show, in the order of Language.
std::vector<std::string> LanguageNames();

/// The others fall back to English for most texts, and the player is told so.
constexpr bool IsFullyTranslated(Language language) { return language <= Language::Indonesia; }

} // namespace quellora
