/*
 * Walks a view's element tree and sets each text from a key built out of the view's name, the
 * element's name and its kind, then fills the error messages from the same table. Labels and
 * fields end the descent, while buttons and other elements pass it on to their children.
 */
#include "sdk/accounts/ui/ui_utility.h"

#include "engine/scene/entity.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/visual_element.h"

namespace quellora::velkor::UIUtility {
namespace {

std::string Key(const std::string& uxmlName, const Entity* element, const std::string& kind, const char* member) {
    return uxmlName + "." + element->Name() + "." + kind + "." + member;
}

void TranslateText(Entity* element, const std::string& uxmlName, const std::string& kind,
                   const Translations* translations) {
    Label* label = element->Get<Label>();
    if (!label) return;
    const std::string key = Key(uxmlName, element, kind, "text");
    std::string text = Utility::GetTranslation(key, translations);
    if (text != key) label->SetText(std::move(text));
}

void SetFieldTitle(Entity* field, const std::string& text) {
    // The first label named "title" inside the field carries the same text as the field's own label.
    if (Entity* title = Query(field, "title", "Label"); title && title != field) title->Get<Label>()->SetText(text);
}

} // namespace

void ApplyTranslations(Entity* root, const std::string& uxmlName, const Translations* translations) {
    ApplyTranslationsToElement(root, uxmlName, translations);
    Utility::ApplyErrorTranslation(translations);
}

void ApplyTranslationsToElement(Entity* element, const std::string& uxmlName, const Translations* translations) {
    if (!element) return;
    const std::string kind = KindName(element);
    if (kind == "Label") {
        TranslateText(element, uxmlName, kind, translations);
        return;
    }
    if (kind == "Button") {
        // There is no return here, so a label inside the button is visited too and translated
        // under its own name.
        TranslateText(element, uxmlName, kind, translations);
    } else if (kind == "TextField" || kind == "DropdownField") {
        const std::string text = Utility::GetTranslation(Key(uxmlName, element, kind, "label"), translations);
        if (auto* field = element->Get<TextFieldElement>()) field->SetLabelText(text);
        if (auto* field = element->Get<DropdownFieldElement>()) field->SetLabelText(text);
        SetFieldTitle(element, text);
        // Stopping here keeps the walk out of the field's parts, so the title just set is not
        // looked up again under its own name.
        return;
    }
    for (Entity* child : element->Children()) ApplyTranslationsToElement(child, uxmlName, translations);
}

} // namespace quellora::velkor::UIUtility
