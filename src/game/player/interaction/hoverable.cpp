/*
 * Raises one event when a look arrives and another once it has been gone for the delay.
 */
#include "game/player/interaction/hoverable.h"

namespace quellora {

REGISTER_COMPONENT(GenericHoverableScript);

void GenericHoverableScript::Describe(Fields& fields) {
    fields.Value("OnHovered", OnHovered);
    fields.Value("unhoveredExecuteDelay", unhoveredExecuteDelay);
    fields.Value("OnUnhovered", OnUnhovered);
}

void GenericHoverableScript::Hovered() {
    // Stops a pending end. As isHovered is still true then, a look back after 0.2 of 0.5 seconds
    // raises nothing.
    CancelTweens(this);
    if (!std::exchange(isHovered, true)) OnHovered.Invoke();
}

void GenericHoverableScript::Unhovered() {
    const auto end = [this] {
        OnUnhovered.Invoke();
        isHovered = false;
    };
    CancelTweens(this);
    if (unhoveredExecuteDelay <= 0) return end();
    After(unhoveredExecuteDelay, end);
}

} // namespace quellora
