/*
 * Shows one of two buttons for the current state, and lets a caption pass its clicks to whichever
 * button shows. Setup serves presses and changes from code alike, and pressedByUser tells
 * listeners which it was. It does not compare with the present state.
 */
#include "game/ui/widgets/ui_selection_switch.h"

#include "engine/ui/widget.h"

namespace quellora {

REGISTER_COMPONENT(UISelectionSwitch);
REGISTER_COMPONENT(UISelectionSwitchCaption);

void UISelectionSwitch::Describe(Fields& fields) {
    fields.Required("onButton", onButton);
    fields.Required("offButton", offButton);
    fields.Value("OnValueChanged", OnValueChanged);
    fields.Operation("OnClickBtn", &UISelectionSwitch::OnClickBtn);
}

void UISelectionSwitch::Setup(bool on, bool pressedByUser) {
    Entity* shown = on ? onButton : offButton;
    Entity* hidden = on ? offButton : onButton;
    const Widget* leaving = hidden->Get<Widget>();
    // Read before the button is switched off, so the answer does not depend on what that does to
    // focus.
    const bool hadFocus = leaving && leaving->HasFocus();
    hidden->SetActive(false);
    shown->SetActive(true);
    // To the player the two are one control.
    if (auto* arriving = shown->Get<Widget>(); arriving && hadFocus) arriving->TakeFocus();
    OnValueChanged.Invoke(on, pressedByUser);
}

void UISelectionSwitchCaption::Describe(Fields& fields) { fields.Required("target", target); }

void UISelectionSwitchCaption::OnPointerClick(const PointerEvent& event) {
    Entity* shown = target->onButton->IsActive() ? target->onButton : target->offButton;
    // The click goes to the first enabled handler among the button's components and stops there,
    // so one click works the switch once.
    for (const auto& component : shown->Components()) {
        if (auto* handler = dynamic_cast<ClickHandler*>(component.get()); handler && component->IsEnabled()) {
            handler->OnPointerClick(event);
            return;
        }
    }
}

} // namespace quellora
