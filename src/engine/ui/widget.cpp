/*
 * Answers whether a widget can be operated, passes focus questions to the Focus service and turns
 * a submit into a click.
 */
#include "engine/ui/widget.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/focus.h"

namespace quellora {

void Widget::Describe(Fields& fields) {
    fields.Value("interactable", interactable);
    fields.Value("focusable", focusable);
    fields.Value("startsFocus", startsFocus);
    fields.Value("showsState", showsState);
    fields.Operation("SetInteractable", &Widget::SetInteractable);
    fields.Operation("TakeFocus", &Widget::TakeFocus);
}

// The walk starts at the widget's own entity, and a disabled group blocks nothing.
bool Widget::IsInteractable() const {
    if (!interactable) return false;
    for (const Entity* above = entity; above; above = above->Parent()) {
        const auto* group = above->Get<AlphaGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return true;
}

bool Widget::HasFocus() const { return Service<Focus>().Current() == this; }

void Widget::TakeFocus() { Service<Focus>().Set(this); }

// Builds a click with this entity as both hovered and pressed, for its active click handlers.
void Widget::OnSubmit() {
    PointerEvent event;
    event.hovered = event.pressed = entity;
    for (const auto& component : entity->GetAll<Component>()) {
        auto* handler = dynamic_cast<ClickHandler*>(component);
        if (handler && component->IsActiveAndEnabled()) handler->OnPointerClick(event);
    }
}

// Otherwise a pointer resting here at switch-off could leave it hovered or pressed afterwards.
void Widget::OnDisable() { hoveringPointers = pressingPointers = 0; }

} // namespace quellora
