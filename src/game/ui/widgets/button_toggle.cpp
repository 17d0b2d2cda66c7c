/*
 * Switches buttons between two looks and turns the rest of a group off when one is chosen. Clicks
 * and forced changes both end in Force, which stores the state before it raises an event. The
 * group handler does not listen to its toggles: a caller or wire passes it the chosen one, which
 * it leaves as it is.
 */
#include "game/ui/widgets/button_toggle.h"

namespace quellora {

REGISTER_COMPONENT(ButtonToggle);
REGISTER_COMPONENT(SelectionToggleHandler);

void ButtonToggle::Describe(Fields& fields) {
    fields.Value("ToggleON", ToggleON);
    fields.Value("ToggleOFF", ToggleOFF);
    fields.Value("onToggleON", onToggleON);
    fields.Value("onToggleOFF", onToggleOFF);
    fields.Value("alwaysToggle", alwaysToggle);
    fields.Operation("OnToggle", &ButtonToggle::OnToggle);
    fields.Operation("ForceToggleOn", &ButtonToggle::ForceToggleOn);
    fields.Operation("ForceToggleOff", &ButtonToggle::ForceToggleOff);
}

void ButtonToggle::OnToggle() {
    // With alwaysToggle set, a click on a toggle that is on raises no event either.
    if (!isToggle || !alwaysToggle) Force(!isToggle, true);
}

void ButtonToggle::Force(bool on, bool callOnToggleEvent) {
    isToggle = on;
    if (ToggleOFF) ToggleOFF->SetActive(!on);
    if (ToggleON) ToggleON->SetActive(on);
    if (callOnToggleEvent) (on ? onToggleON : onToggleOFF).Invoke();
}

void SelectionToggleHandler::Describe(Fields& fields) {
    fields.Value("toggleButtons", toggleButtons);
    fields.Operation("Initialize", &SelectionToggleHandler::Initialize);
    fields.Operation("UntoggleAll", &SelectionToggleHandler::UntoggleAll);
    fields.Operation("UntoggleOtherButton", &SelectionToggleHandler::UntoggleOtherButton);
    fields.Operation("UntoggleOtherButtonAndCallEvent", &SelectionToggleHandler::UntoggleOtherButtonAndCallEvent);
}

void SelectionToggleHandler::Initialize() {
    // Cleared first, because UntoggleAll returns at once while a choice is stored.
    _currentToggle = nullptr;
    UntoggleAll();
}

void SelectionToggleHandler::UntoggleAll() {
    if (!_currentToggle) Choose(nullptr, true);
}

void SelectionToggleHandler::Choose(ButtonToggle* current, bool callEvents) {
    _currentToggle = current;
    for (ButtonToggle* toggle : toggleButtons) {
        // Toggles that are already off are forced off again, so with callEvents set they raise
        // onToggleOFF too.
        if (toggle && toggle != current) toggle->ForceToggleOff(callEvents);
    }
}

} // namespace quellora
