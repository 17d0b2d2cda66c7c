#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace quellora {

/// Lines its children up once, from the left or from the bottom, and leaves them free to be moved afterwards.
/// They are all of one size and anchored at its middle.
class UIScrollContent final : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    void Describe(Fields& fields) override;
    void Initialize();

    /// 0 for x, 1 for y.
    int Axis() const { return static_cast<int>(direction); }
    /// From one child to the next.
    float Pitch() const { return childLength + itemSpacing; }

private:
    float itemSpacing = 0;
    float horizontalMargin = 0;
    float verticalMargin = 0;
    Direction direction = Direction::Horizontal;
    float childLength = 0;
};

/// Makes the scroll view on its entity endless: a child that leaves at one end comes back at the other.
class UICarouselScroll final : public Component, public DragHandler, public ScrollHandler {
public:
    void Describe(Fields& fields) override;

    void AdjustContent(Vec2 offset);
    void ResetCarousel();

    Ref<UIScrollContent> scrollContent;
    bool autoScroll = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { isDragging = false; }
    void OnScroll(const PointerEvent& event) override;
    void OnViewScroll();

    /// A child wraps once it is further from the middle than these.
    Ref<Entity> leftBound;
    Ref<Entity> rightBound;
    /// Canvas units a second.
    float autoScrollSpeed = 150;
    bool isDragging = false;
    Vec2 _lastDragPosition;
    /// The last movement went right or up.
    bool _isPositiveDrag = false;
};

} // namespace quellora
