/*
 * Shows a drop-down's options as a list over the interface and keeps the chosen index and its
 * caption in step. Opening builds a popup from templates, fills it with one item per option, and
 * only then sizes, places and scrolls it. An item's click, the popup's own button, a cancel press,
 * new options and disabling all end in the same closing step, which hands focus back before the
 * popup goes. Open lists are also kept in one shared stack for the cancel press.
 */
#include "engine/ui/dropdown.h"

#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"

namespace quellora {
namespace {

constexpr float kListGap = 6;
constexpr float kScreenMargin = 16;
constexpr float kRoomEnough = 200;

/// Below the drop-down, or above it when only there is room.
void PlaceList(ScrollView& view, const Rect& owner, const Rect& screen) {
    Rectangle& list = Rectangle::Of(&view);
    const float below = owner.min.y - screen.min.y - kScreenMargin;
    const float above = screen.max.y - owner.max.y - kScreenMargin;
    const float wanted = std::min(view.GetContent()->PreferredHeight(owner.Width()), list.GivenSize().y);
    // With 300 wanted, 220 below and 500 above, 200 fits below, so it opens down and is cut to
    // 220, to be scrolled. With only 150 below it opens up at the full 300.
    const bool opensDown = std::min(wanted, kRoomEnough) <= below || below >= above;
    list.SetSize({owner.Width(), std::min(wanted, opensDown ? below : above)});
    list.SetPivot({0.5f, opensDown ? 1 : 0});
    const float edge = opensDown ? owner.min.y - kListGap : owner.max.y + kListGap;
    list.SetAnchoredPosition(Vec2(owner.Center().x, edge) - screen.Center());
    list.Relayout();
}

/// The lists that are open, the last opened last.
std::vector<Ref<Dropdown>>& OpenLists() {
    static std::vector<Ref<Dropdown>> open;
    return open;
}

} // namespace

REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(Fields& fields) {
    Widget::Describe(fields);
    fields.Value("options", options);
    fields.Value("value", value);
    fields.Required("caption", caption);
    fields.Required("popupTemplate", popupTemplate);
    fields.Required("itemTemplate", itemTemplate);
    fields.Value("onValueChanged", onValueChanged);
    fields.Operation("SetValue", &Dropdown::SetValue);
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
    Close();
    options = std::move(texts);
    // Brings the old index into the new range and refreshes the caption, without telling listeners
    // even if the index moves.
    SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and the last chosen, asking for 9 gives 2 again
    // and stays silent.
    if (value != before) onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // The lower bound comes last, so an empty list gives 0 rather than -1.
    value = std::max(std::min(index, static_cast<int>(options.size()) - 1), 0);
    caption->SetText(options.empty() ? "" : options[value]);
}

void Dropdown::Open() {
    Canvas* canvas = GetInParent<Canvas>();
    if (popup || options.empty() || !canvas) return;
    // Hung from the outermost canvas, so that masks around the drop-down do not clip the list.
    popup = Instantiate(popupTemplate.Get(), canvas->Outermost().GetEntity());
    OpenLists().emplace_back(this);
    popup->Get<Button>()->onClick.Add(this, &Dropdown::Close);

    auto* view = popup->GetInChildren<ScrollView>();
    Entity* chosen = nullptr;
    for (int index = 0; index < static_cast<int>(options.size()); ++index) {
        Entity* item = AddItem(index, view->GetContent()->GetEntity());
        if (index == value) chosen = item;
    }
    const Rect screen = Rectangle::Of(popup).LocalRect();
    // Both rectangles are in the popup's space, as the placing compares their edges.
    PlaceList(*view, Rectangle::Of(entity).BoundsIn(popup), screen);
    view->Reveal(Rectangle::Of(chosen));
    if (HasFocus()) chosen->Get<Button>()->TakeFocus();
}

Entity* Dropdown::AddItem(int index, Entity* list) {
    Entity* item = Instantiate(itemTemplate.Get(), list);
    item->GetInChildren<Label>()->SetText(options[index]);
    if (Entity* mark = item->FindChild("Chosen")) mark->SetActive(index == value);
    // Picking the present option again still invokes `onChosen`, though not `onValueChanged`.
    item->Get<Button>()->onClick.Add(this, [this, index] {
        Close();
        SetValue(index);
        onChosen.Invoke(index);
    });
    return item;
}

void Dropdown::Close() {
    if (!popup) return;
    const Widget* focused = Service<Focus>().Current();
    // Must come before the popup is destroyed, while the focused item can still be found under it.
    if (focused && focused->GetEntity()->IsChildOf(popup)) TakeFocus();
    // The list is a step of its own: once a pointer has picked from it or put it away, the keys are back on what the
    // pointer took them from on its way to the list, such as the window's answer.
    Focus& focus = Service<Focus>();
    if (!focus.Current() && focusBeforeOpening && focusBeforeOpening->IsActiveAndEnabled()) {
        focus.Set(focusBeforeOpening.Get());
    }
    focusBeforeOpening = nullptr;
    popup->SetActive(false);
    popup->Destroy();
    popup = nullptr;
    std::erase_if(OpenLists(), [this](const Ref<Dropdown>& held) { return !held || held.Get() == this; });
}

void Dropdown::CloseOpenListOnCancel() {
    std::vector<Ref<Dropdown>>& open = OpenLists();
    std::erase_if(open, [](const Ref<Dropdown>& held) { return !held || !held->IsOpen(); });
    MenuInput& menu = Service<MenuInput>();
    if (open.empty() || !menu.Cancel()) return;
    // A copy, since closing erases this entry from the very vector that a reference would point
    // into.
    Ref<Dropdown> last = open.back();
    last->Close();
    Service<Input>().Consume(menu.Action("Cancel"));
}

void Dropdown::OnDisable() {
    Widget::OnDisable();
    Close();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    Open();
    if (popup) focusBeforeOpening = Service<Focus>().HeldBeforePointer();
}

} // namespace quellora
