#pragma once

#include "engine/ui/pointer_handlers.h"

namespace quellora {

/// The area in which dragging down turns a wrench from its start angle to its end angle. It works while it is shown.
class WrenchRotateOnDrag final : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    /// Puts the wrench and the bolt at rest.
    void ResetState();

    Ref<Entity> target;
    Ref<Entity> bolt;
    /// Degrees for each pixel.
    float speed = 1;
    /// The end angle and the start angle.
    Vec2 rotateValue{60, 120};

    Event<> OnReachTarget;
    /// With the part of a turn that was reached.
    Event<float> OnDragRelease;

private:
    void OnUpdate() override { counterTime += Time().Delta(); }
    void SetAngle(float degrees);
    Tween TurnBack();

    /// The bolt's angle at rest.
    float boltRotateValue = 0;
    /// Seconds between two repair sounds.
    float timer = 0.2f;
    float counterTime = 0;
    float angle = 0;
    /// Drags are ignored while it is set.
    bool onReachTarget = false;
};

} // namespace quellora
