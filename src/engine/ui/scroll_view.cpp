/*
 * Scrolls by changing the content's anchored position, and works out its limits afresh from the
 * current rectangles whenever they are needed. Wheel, drag and direct calls end in MoveBy, which
 * drops the axes that are switched off. A positive offset moves the content right or up, so the
 * distance travelled falls by that offset. The late update then turns the drag into velocity or
 * coasts, places the thumb and raises the event, in that order, so listeners see the final
 * position of the frame.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/rectangle.h"

namespace quellora {
namespace {

// Units of content travel for each unit of wheel movement.
constexpr float kUnitsPerNotch = 64;
/// Rates per second at which coasting slows and an overshoot is taken back.
constexpr float kFriction = 4;
constexpr float kSpring = 14;
/// How much of a drag past the end is followed.
constexpr float kOvershootGive = 0.35f;
// As a share of the track, so that long content still leaves a thumb that can be grabbed.
constexpr float kShortestThumb = 0.12f;
constexpr float kRevealMargin = 8;

} // namespace

struct ScrollView::Extents {
    Rect view;
    Rect content;
    /// How far the content can travel.
    Vec2 range;
    /// How far it has travelled from showing its bottom left corner.
    Vec2 travelled;

    /// The move that would bring it back within its limits. Short content rests at the top left.
    Vec2 Correction(Vec2 afterMove = Vec2(0)) const {
        const Vec2 at = travelled - afterMove;
        // Negative only when the content is shorter than the view. Content 60 high in a view of
        // 100 gives -40, and the only allowed travel is then -40: its bottom sits 40 above the
        // view's bottom and the tops meet.
        const float shortfall = std::min(content.Height() - view.Height(), 0.0f);
        return at - glm::clamp(at, Vec2(0, shortfall), range + Vec2(0, shortfall));
    }
};

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(Fields& fields) {
    fields.Required("content", content);
    fields.Value("thumb", thumb);
    fields.Value("horizontal", horizontal);
    fields.Value("vertical", vertical);
    fields.Value("limit", limit);
    fields.Value("onValueChanged", onValueChanged);
    fields.Operation("ScrollToTop", &ScrollView::ScrollToTop);
    fields.Operation("ScrollToBottom", &ScrollView::ScrollToBottom);
}

// Bounds are the content's local rectangle scaled and moved into its parent's space. Rotation is
// not counted.
ScrollView::Extents ScrollView::Measure() const {
    const Rect view = Rectangle::Of(content->GetEntity()->Parent()).LocalRect();
    const Rect local = content->LocalRect();
    const Vec2 scale(content->GetEntity()->LocalScale());
    const Rect bounds = Rect{local.min * scale, local.max * scale}.Moved(Vec2(content->GetEntity()->LocalPosition()));
    return {view, bounds, glm::max(bounds.Size() - view.Size(), Vec2(0)), view.min - bounds.min};
}

// An axis with no room to travel reports its resting end, left or top, instead of dividing by
// zero.
Vec2 ScrollView::NormalizedPosition() const {
    const Extents extents = Measure();
    return {extents.range.x > 0 ? extents.travelled.x / extents.range.x : 0,
            extents.range.y > 0 ? extents.travelled.y / extents.range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    // Callers have often just filled the list.
    content->Relayout();
    const Extents extents = Measure();
    // The offset is the current travel less the wanted one. With a range of 200, a travel of 50
    // and a wanted 1, the content moves by -150, which brings its top into view.
    ScrollBy(extents.travelled - extents.range * value);
}

void ScrollView::Reveal(Rectangle& element) {
    content->Relayout();
    const Rect view = Measure().view;
    const Rect wanted = element.BoundsIn(content->GetEntity()->Parent()).Grown(kRevealMargin);
    // Each term is zero unless the element sticks out on that side. In a view from 0 to 100, an
    // element spanning 90 to 130 with its margin moves by -30.
    ScrollBy(glm::max(view.min - wanted.min, Vec2(0)) + glm::min(view.max - wanted.max, Vec2(0)));
}

void ScrollView::MoveBy(Vec2 offset) {
    content->SetAnchoredPosition(content->AnchoredPosition() + offset * Vec2(horizontal, vertical));
}

void ScrollView::ScrollBy(Vec2 offset) {
    StopMovement();
    // The correction is taken for the position after the move, so even an elastic view does not
    // overshoot here.
    MoveBy(limit == ScrollLimit::Unrestricted ? offset : offset + Measure().Correction(offset));
}

void ScrollView::OnScroll(const PointerEvent& event) {
    // A view that scrolls only sideways also answers to the vertical wheel.
    const Vec2 notches = vertical ? -event.scroll : Vec2(event.scroll.y - event.scroll.x, 0);
    ScrollBy(notches * kUnitsPerNotch);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    isDragging = true;
    dragsThumb = thumb && event.pressed && event.pressed->IsChildOf(thumb->GetEntity()->Parent());
}

void ScrollView::OnDrag(const PointerEvent& event) {
    Rectangle& view = Rectangle::Of(content->GetEntity()->Parent());
    // Both points are converted, rather than the delta alone, so that the canvas's scale is
    // accounted for.
    const std::optional<Vec2> from = view.ScreenToLocal(event.position - event.delta);
    const std::optional<Vec2> to = view.ScreenToLocal(event.position);
    if (!from || !to) return;

    Vec2 offset = *to - *from;
    const Extents extents = Measure();
    if (dragsThumb) {
        // The thumb goes against the content and covers less ground: with a range of 300 and 60 of
        // free track, 10 up moves the content 50 down. The floor of 1 prevents division by zero
        // when the thumb fills its track. ScrollBy clears the velocity, so a thumb drag does not
        // coast on release.
        const Vec2 travel = Rectangle::Of(thumb->GetEntity()->Parent()).Size() - thumb->Size();
        return ScrollBy(-offset * extents.range / glm::max(travel, Vec2(1)));
    }
    if (limit == ScrollLimit::Clamped) offset += extents.Correction(offset);
    if (limit == ScrollLimit::Elastic) {
        // Only the overshoot that this step adds is damped. A drag of 10 from the very end moves
        // the content 3.5, and so does the next 10.
        offset += (extents.Correction(offset) - extents.Correction()) * (1 - kOvershootGive);
    }
    MoveBy(offset);
    draggedThisFrame += offset;
}

void ScrollView::OnLateUpdate() {
    const float seconds = Time().RealDelta();
    // Blended over several frames, so that one uneven frame before release does not decide the
    // coasting speed.
    if (isDragging && seconds > 0) velocity = Lerp(velocity, draggedThisFrame / seconds, 20 * seconds);
    draggedThisFrame = Vec2(0);
    if (!isDragging) Coast(seconds);
    ShowThumb();
    if (std::exchange(lastPosition, content->AnchoredPosition()) != content->AnchoredPosition()) {
        onValueChanged.Invoke(NormalizedPosition());
    }
}

// Without this, a view switched off in mid-drag would come back still dragging and never spring
// back.
void ScrollView::OnDisable() {
    isDragging = false;
    StopMovement();
}

void ScrollView::Coast(float seconds) {
    // Exponential decay gives the same slowing at any frame rate; about 2% of the speed is left
    // after a second.
    velocity *= std::exp(-kFriction * seconds);
    if (glm::length(velocity) < 1) StopMovement();
    MoveBy(velocity * seconds);
    if (limit == ScrollLimit::Unrestricted) return;

    // Axes that are off are masked out, since MoveBy could not correct them and their error would
    // go on braking the velocity.
    const Vec2 correction = Measure().Correction() * Vec2(horizontal, vertical);
    if (glm::length(correction) < 0.01f) return;
    // The spring closes only a share of the gap each time, about a fifth in a 60th of a second, so
    // the last half unit is taken at once.
    const bool snaps = limit == ScrollLimit::Clamped || glm::length(correction) < 0.5f;
    const float share = snaps ? 1 : 1 - std::exp(-kSpring * seconds);
    velocity *= 1 - share;
    MoveBy(correction * share);
}

void ScrollView::ShowThumb() {
    if (!thumb) return;
    const int axis = vertical ? 1 : 0;
    const Extents extents = Measure();
    const bool canScroll = extents.range[axis] > 0.5f;
    thumb->GetEntity()->Parent()->SetActive(canScroll);
    if (!canScroll) return;

    // Content is larger than the view here, so the division holds.
    const float length = std::max(extents.view.Size()[axis] / extents.content.Size()[axis], kShortestThumb);
    Vec2 min(0);
    Vec2 max(1);
    // A view of 100 on content of 400 gives a length of 0.25, and at position 1 the thumb spans
    // 0.75 to 1. Clamping keeps it on its track during an overshoot.
    min[axis] = Clamp01(NormalizedPosition()[axis]) * (1 - length);
    max[axis] = min[axis] + length;
    thumb->SetAnchors(min, max);
}

} // namespace quellora
