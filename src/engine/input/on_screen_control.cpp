/*
 * Pushes a widget's value to the input service only when it differs from the last one sent.
 */
#include "engine/input/on_screen_control.h"

#include "engine/input/input.h"

namespace quellora {

void OnScreenControl::SendValueToControl(Vec2 value) {
    if (std::exchange(sent, value) != value) Service<Input>().Push(OnScreenEvent{ControlPath(), value});
}

void OnScreenControl::OnDisable() { SendValueToControl(Vec2(0)); }

} // namespace quellora
