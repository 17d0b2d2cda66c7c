/*
 * Switches groups of objects on and off to match the current language, which it follows while
 * enabled.
 */
#include "game/ui/localization/language_object_activator.h"

namespace quellora {

void LanguageObjectActivator::LanguageObject::Describe(Fields& fields) {
    fields.Value("language", language);
    fields.Value("objectsToActivate", objectsToActivate);
}

REGISTER_COMPONENT(LanguageObjectActivator);

void LanguageObjectActivator::Describe(Fields& fields) { fields.Value("languageObjectList", languageObjectList); }

void LanguageObjectActivator::OnEnable() {
    follower.Start(*this, [this](Language lang) { LanguageChangedListener(lang); });
}

void LanguageObjectActivator::LanguageChangedListener(Language lang) {
    const bool isListed = std::ranges::count(languageObjectList, lang, &LanguageObject::language) > 0;
    // Without an English entry, an unlisted language hides every listed object.
    const Language shown = isListed ? lang : Language::English;
    for (const LanguageObject& entry : languageObjectList) {
        for (Entity* object : entry.objectsToActivate) {
            // An object belongs under one language only: listed under two, it takes its state from
            // the later entry.
            if (object) object->SetActive(entry.language == shown);
        }
    }
}

} // namespace quellora
