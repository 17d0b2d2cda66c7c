/*
 * Registers the handler and describes its required control path and its SendValue operation to the
 * field system.
 */
#include "game/player/input/on_screen_control_handler.h"

namespace quellora {

REGISTER_COMPONENT(OnScreenControlHandler);

void OnScreenControlHandler::Describe(Fields& fields) {
    fields.Required("m_ControlPath", m_ControlPath);
    fields.Operation("SendValue", &OnScreenControlHandler::SendValue);
}

} // namespace quellora
