#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace quellora {

/// Dragging across this element turns a previewed model.
class UIRotateOnDrag final : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;

    Ref<Entity> target;
    /// Degrees a pixel.
    float speed = 1;

private:
    void OnDrag(const PointerEvent& event) override;
};

} // namespace quellora
