#include "engine/ui/focus.h"

#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_queries.h"
#include "engine/ui/ui_system.h"

namespace quellora {
namespace {

/// A step aside counts for this many steps ahead, so that the focus keeps to its row or column.
constexpr float kSidewaysCost = 4;

bool CanFocus(const Widget& widget) {
    return widget.focusable && widget.IsActiveAndEnabled() && widget.IsInteractable() &&
           IsReachable(widget.GetEntity());
}

/// Whether the pointer stands over something that it could take the focus to, as its hover.
bool IsOverAControl(Vec2 point) {
    const Entity* element = ElementAt(point);
    const Widget* widget = element ? element->GetInParent<Widget>() : nullptr;
    return widget && CanFocus(*widget);
}

std::vector<Widget*> FocusableWidgets() {
    std::vector<Widget*> widgets;
    for (Canvas* canvas : Service<UiSystem>().Canvases()) {
        if (&canvas->Outermost() != canvas) continue;
        std::ranges::copy_if(canvas->GetEntity()->GetAllInChildren<Widget>(), std::back_inserter(widgets),
                             [](const Widget* widget) { return CanFocus(*widget); });
    }
    return widgets;
}

Rect ScreenRectOf(const Widget& widget) {
    Rectangle& rectangle = Rectangle::Of(&widget);
    const Rect local = rectangle.LocalRect();
    const Vec2 a = rectangle.LocalToScreen(local.min).value_or(Vec2(0));
    const Vec2 b = rectangle.LocalToScreen(local.max).value_or(Vec2(0));
    return {glm::min(a, b), glm::max(a, b)};
}

/// Infinite for a rectangle that does not lie in that direction.
float CostOfMove(const Rect& from, const Rect& to, Vec2 direction) {
    const int along = direction.x != 0 ? 0 : 1;
    const int across = 1 - along;
    const Vec2 offset = to.Center() - from.Center();
    const Vec2 gap = glm::abs(offset) - (from.Size() + to.Size()) / 2.0f;
    const float overlapAllowed = std::min(from.Size()[along], to.Size()[along]) / 2;
    if (glm::dot(offset, direction) <= 0 || gap[along] < -overlapAllowed) return INFINITY;
    return gap[along] + kSidewaysCost * std::max(gap[across], 0.0f) + 0.01f * std::abs(offset[across]);
}

/// The focus runs through a list to its end before it leaves, and enters one at an item that is in view.
enum class Preference { First, Ordinary, Last };

Preference PreferenceFor(const Widget& widget, const ScrollView* currentList) {
    const ScrollView* list = widget.GetInParent<ScrollView>();
    if (!list) return Preference::Ordinary;
    if (list == currentList) return Preference::First;
    return IsScrolledAway(widget.GetEntity()) ? Preference::Last : Preference::Ordinary;
}

} // namespace

void Focus::Set(Widget* widget) {
    current = widget;
    if (widget) ScrollIntoView(widget->GetEntity());
}

void Focus::SetEditing(TextField* field) {
    if (editing && field && editing != field) editing->EndEditing();
    editing = field;
    Service<Input>().SetTextEntry(field != nullptr);
}

void Focus::NotePress(const Entity* element) {
    if (current) beforePointer = std::exchange(current, nullptr);
    if (editing && !(element && element->IsChildOf(editing->GetEntity()))) editing->EndEditing();
}

bool Focus::Update() {
    const MenuInput& menu = Service<MenuInput>();
    const std::vector<Pointer>& pointers = Service<Input>().Pointers();
    const bool isLocked = Service<Screen>().cursorLock == CursorLock::Locked;
    // A pointer that moves onto a control takes over from the keys' focus, which then shows as its hover, except that
    // the mouse leaves a field that takes typing its focus: what is typed next still goes there, as after a click on
    // it. Moved over nothing that it could take, as the mouse still turning the view when a window comes up, it leaves
    // the keys their focus. The gamepad's cursor, which clicks where it points, always takes over. A pointer held down
    // is dragging something: a press lets go of the focus anyway, so a drag that still moves is one begun before the
    // focus came, such as the stroke that ends a table's game and brings up a window, and it leaves that window's focus
    // alone.
    auto* field = dynamic_cast<TextField*>(current.Get());
    const bool isTypable = !isLocked && field && CanFocus(*field);
    const bool pointerTakesOver = std::ranges::any_of(pointers, [isTypable](const Pointer& pointer) {
        if (pointer.id == Pointer::kVirtualMouse) return pointer.delta != Vec2(0);
        return pointer.delta != Vec2(0) && !isTypable && !(pointer.isDown && !pointer.pressed) &&
               IsOverAControl(pointer.position);
    });
    if (pointerTakesOver && current) beforePointer = current;
    if (isLocked || pointerTakesOver) current = nullptr;
    const bool keepsTyping = isTypable && current;
    // A focused field is typed into without a click first, before the keys can reach anything else. A touch screen's
    // keyboard opens only on a tap.
    Service<Input>().SetTextWanted(keepsTyping && Service<Input>().LastDevice() != InputDevice::Touch);
    if (keepsTyping && !editing) field->BeginEditingByTyping();
    if (isLocked || editing) return false;
    // While the gamepad's cursor is not out, its confirm button with nothing to act on shows where the focus begins, as
    // an arrow would: a window opened with no focus, or over one that has gone, does not leave the pad's buttons doing
    // nothing.
    const bool isCursorOut =
        std::ranges::any_of(pointers, [](const Pointer& pointer) { return pointer.id == Pointer::kVirtualMouse; });
    if (menu.Move() != Vec2(0)) {
        Move(menu.Move());
    } else if ((!current || !CanFocus(*current)) && menu.Submit() &&
               Service<Input>().LastDevice() == InputDevice::Gamepad && !isCursorOut) {
        Move(Vec2(0, -1));
        return false;
    }

    const bool cursorPressed = std::ranges::any_of(
        pointers, [](const Pointer& pointer) { return pointer.id == Pointer::kVirtualMouse && pointer.pressed; });
    // A widget under a passing cover, such as a fade, keeps the focus for when the cover has gone.
    if (!current || !(menu.Submit() || cursorPressed) || !CanFocus(*current)) return false;
    Guarded(current.GetHandle(), [this] { current->OnSubmit(); });
    // What the widget does may bring up something else that answers the same key, such as the next line of a talk.
    Service<Input>().Consume(menu.Action("Submit"));
    Service<Input>().Consume(menu.Action("Cursor Click"));
    return cursorPressed;
}

void Focus::Move(Vec2 direction) {
    const std::vector<Widget*> widgets = FocusableWidgets();
    if (current && !CanFocus(*current)) {
        // Nothing at all can take the focus while a cover lies over every widget: the focus waits where it is.
        if (widgets.empty() && current->IsActiveAndEnabled()) return;
        current = nullptr;
    }
    if (current && current->OnMove(direction)) return;

    if (!current) {
        const auto isPoorStart = [](const Widget* widget) {
            return !widget->startsFocus || IsScrolledAway(widget->GetEntity());
        };
        return Set(widgets.empty() ? nullptr : std::ranges::min(widgets, {}, isPoorStart));
    }

    const Rect from = ScreenRectOf(*current);
    const ScrollView* list = current->GetInParent<ScrollView>();
    Widget* nearest = current;
    std::pair lowest(Preference::Last, INFINITY);
    for (Widget* widget : widgets) {
        const std::pair cost(PreferenceFor(*widget, list), CostOfMove(from, ScreenRectOf(*widget), direction));
        if (std::isfinite(cost.second) && cost < lowest) {
            lowest = cost;
            nearest = widget;
        }
    }
    Set(nearest);
}

} // namespace quellora
