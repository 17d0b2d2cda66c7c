/*
 * Switches two lists of entities in opposite directions, once on enabling and then on each device
 * change that the input manager reports.
 */
#include "game/player/input/gamepad_control_gameobject_activator.h"

#include "game/player/input/input_manager.h"

namespace quellora {

REGISTER_COMPONENT(GamepadControlGameobjectActivator);

void GamepadControlGameobjectActivator::Describe(Fields& fields) {
    fields.Value("activeOnMouseKeyboard", activeOnMouseKeyboard);
    fields.Value("activeOnGamepad", activeOnGamepad);
    fields.Operation("SetState", &GamepadControlGameobjectActivator::SetState);
}

// Empty entries are skipped. An entity in both lists ends in the gamepad list's state, which is
// applied last.
void GamepadControlGameobjectActivator::SetState(bool isGamepad) {
    for (Entity* object : activeOnMouseKeyboard) {
        if (object) object->SetActive(!isGamepad);
    }
    for (Entity* object : activeOnGamepad) {
        if (object) object->SetActive(isGamepad);
    }
}

void GamepadControlGameobjectActivator::OnEnable() {
    // Device changes are not heard while disabled, so the current state is applied before
    // listening again.
    SetState(InputManager::IsGamepad());
    if (InputManager* input = InputManager::Instance()) {
        input->OnControlDeviceChanged.Add(this, &GamepadControlGameobjectActivator::SetState);
    }
}

void GamepadControlGameobjectActivator::OnDisable() {
    if (InputManager* input = InputManager::Instance()) input->OnControlDeviceChanged.Remove(this);
}

} // namespace quellora
