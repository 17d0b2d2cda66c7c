#pragma once

#include "engine/ui/pointer_handlers.h"

namespace quellora {

class Rectangle;

/// What happens at the ends of the content.
enum class ScrollLimit { Elastic, Clamped, Unrestricted };

/// Moves its content, by drag and wheel, behind the content's parent, which should have a Mask.
class ScrollView final : public Component, public PressHandler, public DragHandler, public ScrollHandler {
public:
    void Describe(Fields& fields) override;

    Rectangle* GetContent() const { return content; }
    /// (0, 0) shows the content's bottom left corner and (1, 1) its top right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    void ScrollToTop() { SetNormalizedPosition({0, 1}); }
    void ScrollToBottom() { SetNormalizedPosition({0, 0}); }
    /// Scrolls as little as it takes to show that element of the content.
    void Reveal(Rectangle& element);
    void StopMovement() { velocity = Vec2(0); }

    bool horizontal = false;
    bool vertical = true;
    ScrollLimit limit = ScrollLimit::Elastic;
    /// Once in each frame in which the content has moved, whoever moved it. Carries the normalized position.
    Event<Vec2> onValueChanged;

private:
    /// In the space of the content's parent.
    struct Extents;

    void OnLateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { isDragging = false; }
    void OnScroll(const PointerEvent& event) override;

    Extents Measure() const;
    void MoveBy(Vec2 offset);
    /// Without leaving the limits.
    void ScrollBy(Vec2 offset);
    void Coast(float seconds);
    void ShowThumb();

    Ref<Rectangle> content;
    /// Travels along its parent, which is hidden while there is nothing to scroll.
    Ref<Rectangle> thumb;

    bool isDragging = false;
    bool dragsThumb = false;
    Vec2 velocity;
    Vec2 draggedThisFrame;
    Vec2 lastPosition;
};

} // namespace quellora
