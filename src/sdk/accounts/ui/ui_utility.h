#pragma once

#include "sdk/core/velkor_locale.h"
#include "sdk/core/velkor_logger.h"

#include <string>

namespace quellora {
class Entity;
} // namespace quellora

namespace quellora::velkor {

/// The SDK screens' shared helpers.
namespace UIUtility {

/// Translates a whole view from its elements' names, then the validation messages from the same table.
///
/// A label's key is "<uxmlName>.<name>.Label.text", a button's "<uxmlName>.<name>.Button.text", and a field's
/// "<uxmlName>.<name>.TextField.label" or "...DropdownField.label". Labels and buttons keep their text when the table
/// has no entry; a field then shows the key.
void ApplyTranslations(Entity* root, const std::string& uxmlName, const Translations* translations);
void ApplyTranslationsToElement(Entity* element, const std::string& uxmlName, const Translations* translations);

} // namespace UIUtility

} // namespace quellora::velkor
