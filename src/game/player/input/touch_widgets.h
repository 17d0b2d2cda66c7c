#pragma once

#include "engine/ui/pointer_handlers.h"

namespace quellora {

/// Base of the phone layout's widgets, each of which feeds the control handler on its own entity.
class TouchWidget : public Component {
protected:
    void Send(Vec2 value) const;
};

/// Holds an action down for as long as it is touched.
class TouchButton final : public TouchWidget, public PressHandler {
private:
    void OnPointerDown(const PointerEvent&) override { Send({1, 0}); }
    void OnPointerUp(const PointerEvent&) override { Send({0, 0}); }
};

/// A stick whose knob follows the finger from the middle of the element.
class TouchStick final : public TouchWidget, public PressHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

private:
    void OnDisable() override { Tilt({0, 0}); }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnPointerUp(const PointerEvent&) override { Tilt({0, 0}); }
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void Tilt(Vec2 tilt);

    Ref<Entity> knob;
    /// How far the knob travels, in canvas units.
    float range = 60;
};

/// An area in which a drag moves the view as a mouse would.
class TouchLookPad final : public TouchWidget, public DragHandler {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override { Send(std::exchange(moved, Vec2(0))); }
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    /// The mouse pixels that a drag across the screen's height stands for, whatever the screen's density.
    float pixelsPerScreenHeight = 720;
    Vec2 moved;
};

} // namespace quellora
