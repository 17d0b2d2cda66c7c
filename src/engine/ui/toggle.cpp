/*
 * Switches a value on a click or by code, and shows it through an optional entity and an optional
 * knob. Both setters end in Show, which slides the knob when the entity is active and otherwise
 * places it at once.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/rectangle.h"

namespace quellora {
namespace {

constexpr float kSlideSeconds = 0.12f;

} // namespace

REGISTER_COMPONENT(Toggle);

void Toggle::Describe(Fields& fields) {
    Widget::Describe(fields);
    fields.Value("isOn", isOn);
    fields.Value("shownWhenOn", shownWhenOn);
    fields.Value("knob", knob);
    fields.Value("onValueChanged", onValueChanged);
    fields.Operation("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool value) {
    if (value == isOn) return;
    SetOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::SetOnWithoutNotify(bool value) {
    isOn = value;
    Show(entity->IsActive());
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetOn(!isOn);
}

void Toggle::Show(bool animated) {
    if (shownWhenOn) shownWhenOn->SetActive(isOn);
    if (!knob) return;
    const auto place = [this](float side) {
        // Anchors and pivot move together, so the knob stays within its parent: at 0 the left
        // edges meet, at 1 the right edges.
        knob->SetAnchors({side, 0.5f}, {side, 0.5f});
        knob->SetPivot({side, 0.5f});
    };
    const float side = isOn ? 1 : 0;
    // A slide still running would go on moving the knob against the new one.
    Cancel(slide);
    if (!animated) return place(side);
    // Starts from the present pivot, so a toggle switched back halfway turns round without a jump.
    slide = TweenValue(this, knob->Pivot().x, side, kSlideSeconds, place).Eased(Ease::OutCubic).RealTime();
}

} // namespace quellora
