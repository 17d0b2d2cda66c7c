/*
 * Raises onClick for pointer and code clicks alike, both through Click, which tests the button's
 * state first.
 */
#include "engine/ui/button.h"

namespace quellora {

REGISTER_COMPONENT(Button);

void Button::Describe(Fields& fields) {
    Widget::Describe(fields);
    fields.Value("onClick", onClick);
    fields.Operation("Click", &Button::Click);
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

} // namespace quellora
