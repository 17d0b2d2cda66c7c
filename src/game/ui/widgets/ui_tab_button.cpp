/*
 * Gives a tab its selected or unselected look and then raises the matching event, so listeners
 * find the new look in place. It keeps no record of its state, so a repeated call raises the event
 * again.
 */
#include "game/ui/widgets/ui_tab_button.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

REGISTER_COMPONENT(UITabButton);

void UITabButton::Describe(Fields& fields) {
    fields.Value("icon", icon);
    fields.Value("text", text);
    fields.Value("activateOnSelected", activateOnSelected);
    fields.Value("tabSelectedColor", tabSelectedColor);
    fields.Value("tabUnselectedColor", tabUnselectedColor);
    fields.Value("textSelectedColor", textSelectedColor);
    fields.Value("textUnselectedColor", textUnselectedColor);
    fields.Value("onTabSelected", onTabSelected);
    fields.Value("onTabUnselected", onTabUnselected);
    // These point to virtual methods, so a wire reaches the override of a derived tab.
    fields.Operation("TabSelected", &UITabButton::TabSelected);
    fields.Operation("TabUnSelected", &UITabButton::TabUnSelected);
}

void UITabButton::Show(bool selected) {
    // Icon and text are both optional, so a tab may have either one alone.
    if (icon) icon->SetColor(selected ? tabSelectedColor : tabUnselectedColor);
    if (text) text->SetColor(selected ? textSelectedColor : textUnselectedColor);
    activateOnSelected.ActivateDeactivateObjects(selected);
    (selected ? onTabSelected : onTabUnselected).Invoke();
}

} // namespace quellora
