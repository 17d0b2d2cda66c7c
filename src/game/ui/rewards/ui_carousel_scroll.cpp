/*
 * Makes a finite row of children scroll without end. UIScrollContent spaces the children evenly
 * once; after that UICarouselScroll moves the whole content and, when an end child passes its
 * bound, puts it behind the child at the other end. Dragging, the wheel and automatic scrolling
 * each record their direction in _isPositiveDrag, which tells OnViewScroll which end to check.
 */
#include "game/ui/rewards/ui_carousel_scroll.h"

#include "engine/ui/rectangle.h"
#include "engine/ui/scroll_view.h"

namespace quellora {

REGISTER_COMPONENT(UIScrollContent);
REGISTER_COMPONENT(UICarouselScroll);

void UIScrollContent::Describe(Fields& fields) {
    fields.Value("itemSpacing", itemSpacing);
    fields.Value("horizontalMargin", horizontalMargin);
    fields.Value("verticalMargin", verticalMargin);
    fields.Value("direction", direction);
}

// Positions are measured from the middle. With a length of 500, children of 100 and a spacing of
// 10, the first lies at (100 - 500) / 2 = -200 and the next at -90. The first child's size stands
// for all.
void UIScrollContent::Initialize() {
    if (entity->ChildCount() == 0) return;
    const int axis = Axis();
    const float length = Rectangle::Of(this).Size()[axis] - 2 * Vec2(horizontalMargin, verticalMargin)[axis];
    childLength = Rectangle::Of(entity->Child(0)).Size()[axis];
    for (int i = 0; i < entity->ChildCount(); ++i) {
        Rectangle& child = Rectangle::Of(entity->Child(i));
        Vec2 position = child.AnchoredPosition();
        position[axis] = (childLength - length) / 2 + Pitch() * static_cast<float>(i);
        child.SetAnchoredPosition(position);
    }
}

void UICarouselScroll::Describe(Fields& fields) {
    fields.Required("scrollContent", scrollContent);
    fields.Required("leftBound", leftBound);
    fields.Required("rightBound", rightBound);
    fields.Value("autoScrollSpeed", autoScrollSpeed);
}

void UICarouselScroll::OnStart() {
    ScrollView& view = *Get<ScrollView>();
    view.horizontal = scrollContent->Axis() == 0;
    view.vertical = !view.horizontal;
    // The content drifts ever further in one direction, so the view must not pull it back.
    view.limit = ScrollLimit::Unrestricted;
    view.onValueChanged.Add(this, [this] { OnViewScroll(); });
}

void UICarouselScroll::OnUpdate() {
    if (!autoScroll || isDragging) return;
    // Automatic scrolling moves towards negative x, so the left end is the one to check, whatever
    // the last drag did.
    _isPositiveDrag = false;
    AdjustContent({-autoScrollSpeed * Time().Delta(), 0});
}

void UICarouselScroll::AdjustContent(Vec2 offset) {
    Rectangle& content = Rectangle::Of(scrollContent.Get());
    content.SetAnchoredPosition(content.AnchoredPosition() + offset);
}

void UICarouselScroll::ResetCarousel() { Rectangle::Of(scrollContent.Get()).SetAnchoredPosition(Vec2(0)); }

void UICarouselScroll::OnBeginDrag(const PointerEvent& event) {
    isDragging = true;
    _lastDragPosition = event.position;
}

void UICarouselScroll::OnDrag(const PointerEvent& event) {
    const int axis = scrollContent->Axis();
    _isPositiveDrag = event.position[axis] > _lastDragPosition[axis];
    _lastDragPosition = event.position;
}

void UICarouselScroll::OnScroll(const PointerEvent& event) {
    // The wheel's sign counts the opposite way for a horizontal strip.
    _isPositiveDrag = scrollContent->Axis() == 0 ? event.scroll.y < 0 : event.scroll.y > 0;
}

// Relies on sibling order matching the order on screen. Moving left with A B C D, once A is beyond
// leftBound it is placed one pitch after D and the order becomes B C D A. Each call wraps at most
// one child.
void UICarouselScroll::OnViewScroll() {
    const Entity& content = *scrollContent->GetEntity();
    if (content.ChildCount() == 0) return;
    Entity* leaving = content.Child(0);
    Entity* anchor = content.Child(content.ChildCount() - 1);
    if (_isPositiveDrag) std::swap(leaving, anchor);
    const Entity& bound = _isPositiveDrag ? *rightBound : *leftBound;
    if (glm::distance(leaving->Position(), Position()) <= glm::distance(bound.Position(), Position())) return;

    Vec2 position = Rectangle::Of(anchor).AnchoredPosition();
    position[scrollContent->Axis()] += _isPositiveDrag ? -scrollContent->Pitch() : scrollContent->Pitch();
    Rectangle::Of(leaving).SetAnchoredPosition(position);
    // Keeps the sibling order in step with the positions, so the next call finds the right end
    // children.
    leaving->SetSiblingIndex(anchor->SiblingIndex());
}

} // namespace quellora
