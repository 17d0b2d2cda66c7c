#pragma once

#include "game/ui/localization/language.h"
#include <string>
#include <vector>

namespace quellora {

/// What the language lists show, in the order of Language.
std::vector<std::string> LanguageNames();

/// Whether content declares the language complete. The others fall back to English for the texts that they
/// lack, and the player is told so.
bool IsFullyTranslated(Language language);

} // namespace quellora
