#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// About the left mouse button, a finger or the gamepad's cursor; other buttons raise nothing.
/// Positions are screen pixels, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    /// Since the last event of this drag.
    Vec2 delta;
    Vec2 pressPosition;
    /// Wheel notches; positive y is away from the player.
    Vec2 scroll;
    /// The front element under the pointer, now and when it was pressed.
    Ref<Entity> hovered;
    Ref<Entity> pressed;
    /// The entity that receives the drag, once one has begun.
    Ref<Entity> dragged;
};

// A component implements any of these. An event goes to the nearest entity, from the element under the pointer
// upwards, that has an enabled handler of its kind. Such an entity stops the pointer even without an image.

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Follows every press, wherever the pointer is by then.
    virtual void OnPointerUp(const PointerEvent&) {}
};

class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    /// After the release, when the press was on the same entity and no drag came between.
    virtual void OnPointerClick(const PointerEvent&) = 0;
};

/// Unlike the others, these reach every ancestor of the element.
class HoverHandler {
public:
    virtual ~HoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Controls that hold no buttons can follow the first pixel of movement.
    virtual bool DragsAtOnce() const { return false; }
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    /// Before the dragged entity's OnEndDrag.
    virtual void OnDrop(const PointerEvent&) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent&) = 0;
};

/// Whether it handles presses, clicks, drags, drops or the wheel.
bool IsPointerHandler(const Component& component);

/// Passes an element's pointer events on to listeners elsewhere.
class PointerRelay final : public Component,
                           public PressHandler,
                           public ClickHandler,
                           public HoverHandler,
                           public DragHandler {
public:
    void Describe(Fields& fields) override;

    Event<const PointerEvent&> onDown;
    Event<const PointerEvent&> onUp;
    Event<const PointerEvent&> onClick;
    Event<const PointerEvent&> onEnter;
    Event<const PointerEvent&> onExit;
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;

private:
    void OnPointerDown(const PointerEvent& event) override { onDown.Invoke(event); }
    void OnPointerUp(const PointerEvent& event) override { onUp.Invoke(event); }
    void OnPointerClick(const PointerEvent& event) override { onClick.Invoke(event); }
    void OnPointerEnter(const PointerEvent& event) override { onEnter.Invoke(event); }
    void OnPointerExit(const PointerEvent& event) override { onExit.Invoke(event); }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Invoke(event); }
    void OnDrag(const PointerEvent& event) override { onDrag.Invoke(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag.Invoke(event); }
};

} // namespace quellora
