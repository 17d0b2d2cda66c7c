/*
 * Turns the target about its vertical axis by the horizontal part of a drag; at speed 1, 10 pixels
 * of positive x give -10 degrees.
 */
#include "game/ui/widgets/ui_rotate_on_drag.h"

namespace quellora {

REGISTER_COMPONENT(UIRotateOnDrag);

void UIRotateOnDrag::Describe(Fields& fields) {
    fields.Value("target", target);
    fields.Value("speed", speed);
}

void UIRotateOnDrag::OnDrag(const PointerEvent& event) {
    if (target) target->Rotate({0, -speed * event.delta.x, 0});
}

} // namespace quellora
