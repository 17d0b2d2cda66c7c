#include "engine/ui/pointer_router.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/ui_queries.h"

namespace quellora {
namespace {

/// In canvas units: a finger that wobbles less than this still clicks.
constexpr float kDragThreshold = 10;
/// A drag that a button passes on to what lies behind it has to go further, so that a tap on the button never turns
/// into one: about 3 mm on a phone, whose short side of some 70 mm spans the canvas's 720 units.
constexpr float kPassedOnDragThreshold = 32;

template <class Handler>
std::vector<Component*> HandlersOn(const Entity* entity) {
    if (!entity) return {};
    std::vector<Component*> handlers = entity->GetAll<Component>();
    std::erase_if(handlers, [](Component* component) {
        return !component->IsActiveAndEnabled() || !dynamic_cast<Handler*>(component);
    });
    return handlers;
}

template <class Handler>
Entity* NearestWith(Entity* element) {
    while (element && HandlersOn<Handler>(element).empty()) element = element->Parent();
    return element;
}

template <class Handler>
void Send(const Entity* target, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event) {
    for (Component* component : HandlersOn<Handler>(target)) {
        Guarded(component->GetHandle(), [&] { (dynamic_cast<Handler*>(component)->*hook)(event); });
    }
}

bool DragsAtOnce(const Entity* target) {
    return std::ranges::any_of(HandlersOn<DragHandler>(target),
                               [](Component* handler) { return dynamic_cast<DragHandler*>(handler)->DragsAtOnce(); });
}

} // namespace

void PointerRouter::Update(bool ignorePresses) {
    // A copy, since a handler may lock the cursor.
    const std::vector<Pointer> pointers = Service<Input>().Pointers();
    for (auto track = tracks.begin(); track != tracks.end();) {
        if (std::ranges::find(pointers, track->first, &Pointer::id) != pointers.end()) {
            ++track;
            continue;
        }
        Release(track->second, false);
        Hover(track->second, nullptr);
        track = tracks.erase(track);
    }
    for (const Pointer& pointer : pointers) Follow(tracks[pointer.id], pointer, ignorePresses);
}

void PointerRouter::Follow(Track& track, const Pointer& pointer, bool ignorePresses) {
    track.event.pointerId = pointer.id;
    track.event.position = pointer.position;
    track.event.delta = Vec2(0);
    track.event.scroll = pointer.scroll;
    Hover(track, ElementAt(pointer.position));

    if (pointer.pressed && !ignorePresses) {
        Release(track, false);
        Press(track);
    } else if (track.isDown) {
        Drag(track);
    }
    if (!pointer.isDown) Release(track, pointer.released);
    if (pointer.scroll != Vec2(0)) {
        Send(NearestWith<ScrollHandler>(track.event.hovered), &ScrollHandler::OnScroll, track.event);
    }
}

void PointerRouter::Hover(Track& track, Entity* element) {
    track.event.hovered = element;
    std::vector<Ref<Entity>> now;
    for (Entity* above = element; above; above = above->Parent()) now.emplace_back(above);
    const std::vector<Ref<Entity>> before = std::exchange(track.hovered, now);

    const auto has = [](const std::vector<Ref<Entity>>& list, const Entity* entity) {
        return std::ranges::find(list, entity, &Ref<Entity>::Get) != list.end();
    };
    for (const Entity* left : before) {
        if (!has(now, left)) Send(left, &HoverHandler::OnPointerExit, track.event);
    }
    for (const Entity* entered : now) {
        if (!has(before, entered)) Send(entered, &HoverHandler::OnPointerEnter, track.event);
    }
}

void PointerRouter::Press(Track& track) {
    PointerEvent& event = track.event;
    track.isDown = true;
    track.lastDragPosition = event.pressPosition = event.position;
    event.pressed = event.hovered;
    track.pressTarget = NearestWith<PressHandler>(event.hovered);
    track.clickTarget = NearestWith<ClickHandler>(event.hovered);
    track.dragTarget = NearestWith<DragHandler>(event.hovered);
    // A button that acts on its release takes no drags: one that begins on it belongs to what lies behind, as with a
    // thumb that rests on a button over the look pad. A button held for as long as it is touched keeps its finger.
    track.passesDragOn = !track.dragTarget && track.clickTarget;
    if (track.passesDragOn) {
        track.dragTarget = NearestWith<DragHandler>(ElementBehind(event.position, track.clickTarget.Get()));
    }
    Service<Focus>().NotePress(event.hovered);
    Send(track.pressTarget, &PressHandler::OnPointerDown, event);
}

void PointerRouter::Drag(Track& track) {
    PointerEvent& event = track.event;
    if (!track.dragTarget || event.position == track.lastDragPosition) return;
    event.delta = event.position - track.lastDragPosition;
    if (!event.dragged) {
        const float threshold = track.passesDragOn              ? kPassedOnDragThreshold
                                : DragsAtOnce(track.dragTarget) ? 0
                                                                : kDragThreshold;
        if (glm::length(event.delta) < threshold * Canvas::ScreenScale()) return;
        event.dragged = track.dragTarget;
        track.clickTarget = nullptr;
        // A button in a list lets go when the list starts to move.
        if (track.pressTarget.Get() != track.dragTarget.Get()) {
            Send(std::exchange(track.pressTarget, nullptr), &PressHandler::OnPointerUp, event);
        }
        Send(event.dragged, &DragHandler::OnBeginDrag, event);
    }
    track.lastDragPosition = event.position;
    Send(event.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::Release(Track& track, bool completes) {
    if (!std::exchange(track.isDown, false)) return;
    PointerEvent& event = track.event;
    Send(track.pressTarget, &PressHandler::OnPointerUp, event);
    if (completes && NearestWith<ClickHandler>(event.hovered) == track.clickTarget) {
        Send(track.clickTarget, &ClickHandler::OnPointerClick, event);
    }
    if (completes && event.dragged) Send(NearestWith<DropHandler>(event.hovered), &DropHandler::OnDrop, event);
    Send(event.dragged, &DragHandler::OnEndDrag, event);
    event.dragged = event.pressed = nullptr;
}

} // namespace quellora
