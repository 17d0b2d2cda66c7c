/*
 * Decides which components count as pointer handlers by casting them at run time, and lists the
 * relay's events as named fields.
 */
#include "engine/ui/pointer_handlers.h"

namespace quellora {
namespace {

template <class... Handlers>
bool IsAnyOf(const Component& component) {
    return (dynamic_cast<const Handlers*>(&component) || ...);
}

} // namespace

bool IsPointerHandler(const Component& component) {
    // HoverHandler is left out, so a component that only watches hovering does not count.
    return IsAnyOf<PressHandler, ClickHandler, DragHandler, DropHandler, ScrollHandler>(component);
}

REGISTER_COMPONENT(PointerRelay);

void PointerRelay::Describe(Fields& fields) {
    fields.Value("onDown", onDown);
    fields.Value("onUp", onUp);
    fields.Value("onClick", onClick);
    fields.Value("onEnter", onEnter);
    fields.Value("onExit", onExit);
    fields.Value("onBeginDrag", onBeginDrag);
    fields.Value("onDrag", onDrag);
    fields.Value("onEndDrag", onEndDrag);
}

} // namespace quellora
