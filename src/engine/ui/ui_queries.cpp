/*
 * Answers questions about what lies on the canvases: which element a screen point hits, whether an
 * element is shown or reachable, and which texts can be seen. Hit tests go through canvases and
 * children from front to back, while texts are collected from back to front. Elements inside
 * scroll views are judged by the view that holds them, so that content scrolled out of sight still
 * counts as shown and reachable.
 */
#include "engine/ui/ui_queries.h"

#include "engine/platform/screen.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"

namespace quellora {
namespace {

constexpr int kMaskCornerSteps = 6;

bool HandlesPointer(Rectangle& element) {
    return std::ranges::any_of(element.GetParts().pointerHandlers,
                               [](const Component* handler) { return handler && handler->IsEnabled(); });
}

// An element that handles the pointer stops it even if none of its graphics does.
bool StopsPointer(Rectangle& element) {
    const auto blocks = [](const Graphic* graphic) {
        return graphic && graphic->IsEnabled() && graphic->blocksPointer;
    };
    return std::ranges::any_of(element.GetParts().graphics, blocks) || HandlesPointer(element);
}

/// Passes over `passed` and all that it holds.
Rectangle* FrontElement(Rectangle& element, GroupState groups, Vec2 screenPoint, const Entity* passed) {
    if (element.GetEntity() == passed) return nullptr;
    groups = groups.With(element.GetParts().group);
    // A group that is hidden or lets the pointer through takes its whole branch out of the search.
    if (!groups.IsShown() || !groups.blocksPointer) return nullptr;
    if (const std::optional<RoundedRect> mask = MaskShape(element)) {
        const std::optional<Vec2> local = element.ScreenToLocal(screenPoint);
        // Square corners need no extra points; rounded ones are approximated by a polygon, which
        // is then tested against the point.
        const int steps = mask->radii == Vec4(0) ? 0 : kMaskCornerSteps;
        // A mask cuts off its children as well, so a point outside it ends the search of this
        // branch.
        if (!local || !Contains(mask->Outline(steps), *local)) return nullptr;
    }
    // Later children are drawn over earlier ones, so the last is asked first. The element itself
    // comes after all of them, being behind its children.
    for (int i = element.GetEntity()->ChildCount() - 1; i >= 0; --i) {
        Rectangle* child = DrawnChild(element, i);
        if (Rectangle* found = child ? FrontElement(*child, groups, screenPoint, passed) : nullptr) return found;
    }
    return StopsPointer(element) && element.ContainsScreenPoint(screenPoint) ? &element : nullptr;
}

bool LeadsToHandler(Rectangle* element) {
    while (element && !HandlesPointer(*element)) element = element->ParentRectangle();
    return element != nullptr;
}

/// The scroll view whose content holds the element.
ScrollView* ScrollViewOver(const Entity* element) {
    for (const Entity* above = element->Parent(); above; above = above->Parent()) {
        auto* view = above->Get<ScrollView>();
        // Being below the view is not enough: an element beside the content, such as a scroll bar,
        // does not scroll with it, and the search goes on further up.
        if (view && element->IsChildOf(view->GetContent()->GetEntity())) return view;
    }
    return nullptr;
}

bool IsOnScreen(Entity* element) {
    // What is in a scroll view can be scrolled to, so only the view has to be on the screen. For
    // nested views this climbs to the outermost one.
    if (ScrollView* view = ScrollViewOver(element)) return IsOnScreen(view->GetEntity());
    const std::optional<Vec2> point = ScreenPointOf(element);
    return point && Rect{Vec2(0), Vec2(Service<Screen>().Size())}.Contains(*point);
}

void CollectTexts(Rectangle& element, std::vector<VisibleText>& texts) {
    for (Label* label : element.GetEntity()->GetAll<Label>()) {
        if (!label->IsEnabled() || label->GetColor().a <= 0 || !IsShown(element.GetEntity())) continue;
        if (std::string text = label->PlainText(); !text.empty()) texts.push_back({label, std::move(text)});
    }
    for (int i = 0; i < element.GetEntity()->ChildCount(); ++i) {
        if (Rectangle* child = DrawnChild(element, i)) CollectTexts(*child, texts);
    }
}

} // namespace

Entity* ElementAt(Vec2 screenPoint) { return ElementBehind(screenPoint, nullptr); }

Entity* ElementBehind(Vec2 screenPoint, const Entity* passed) {
    const std::vector<Canvas*> canvases = Service<UiSystem>().Canvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const GroupState groups = GroupState::Above((*canvas)->GetEntity());
        Rectangle* found = FrontElement(Rectangle::Of(*canvas), groups, screenPoint, passed);
        // On a world canvas, a front element with no handler on itself or above it does not count,
        // and the canvases behind are searched next.
        if (found && (!(*canvas)->IsInWorld() || LeadsToHandler(found))) return found->GetEntity();
    }
    return nullptr;
}

std::optional<Vec2> ScreenPointOf(Entity* element) {
    if (!element->GetInParent<Canvas>()) return std::nullopt;
    Rectangle& rectangle = Rectangle::Of(element);
    return rectangle.LocalToScreen(rectangle.LocalRect().Center());
}

bool IsShown(Entity* element) {
    const Canvas* canvas = element->GetInParent<Canvas>();
    // The element's own group is added separately from those above it. A scale of 0 on either axis
    // leaves nothing to see, which the product catches.
    return element->IsActive() && canvas && canvas->IsEnabled() &&
           GroupState::Above(element).With(element->Get<AlphaGroup>()).IsShown() &&
           element->WorldScale().x * element->WorldScale().y != 0 && IsOnScreen(element);
}

bool IsScrolledAway(Entity* element) {
    const ScrollView* view = ScrollViewOver(element);
    if (!view) return false;
    const std::optional<Vec2> point = ScreenPointOf(element);
    // The content's parent is the window through which it is seen. An element without a screen
    // point counts as scrolled away.
    return !point || !Rectangle::Of(view->GetContent()->GetEntity()->Parent()).ContainsScreenPoint(*point);
}

bool IsReachable(Entity* element) {
    if (!IsShown(element)) return false;
    // Something else may lie at the element's present position, so its scroll view is tested in
    // its place.
    if (IsScrolledAway(element)) return IsReachable(ScrollViewOver(element)->GetEntity());
    // There is a point here: an element in a scroll view without one was handled above as scrolled
    // away, and any other without one is not shown.
    const Entity* front = ElementAt(ScreenPointOf(element).value());
    // A hit on something inside the element or on something that holds it does not cover it, and
    // no hit at all means that nothing is in the way.
    return !front || front->IsChildOf(element) || element->IsChildOf(front);
}

void ScrollIntoView(Entity* element) {
    // Goes from the innermost view outwards, and each view reveals the element itself, not the
    // view inside it.
    for (ScrollView* view = ScrollViewOver(element); view; view = ScrollViewOver(view->GetEntity())) {
        view->Reveal(Rectangle::Of(element));
    }
}

std::vector<VisibleText> VisibleTexts() {
    std::vector<VisibleText> texts;
    for (Canvas* canvas : Service<UiSystem>().Canvases()) CollectTexts(Rectangle::Of(canvas), texts);
    return texts;
}

Rect WordsIn(Label& label, const Entity* space) {
    Rectangle& element = Rectangle::Of(&label);
    const Rect local = element.LocalRect();
    const Rect words = label.WordsIn(local);
    const Rect bounds = element.BoundsIn(space);
    const Vec2 size = glm::max(local.Size(), Vec2(1e-6f));
    // Carries the words over as fractions of the label's rectangle. Words from 50 to 150 in a
    // label 200 wide are at 0.25 and 0.75, which in bounds from 0 to 100 gives 25 to 75. The tiny
    // minimum size prevents a division by zero for an empty label.
    return {bounds.At((words.min - local.min) / size), bounds.At((words.max - local.min) / size)};
}

} // namespace quellora
