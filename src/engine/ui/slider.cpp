/*
 * Turns presses, drags and directional moves into a value within the range, and shows it by moving
 * the anchors of the fill and handle. Every change goes through SetValueWithoutNotify, which
 * rounds, clamps and redraws; SetValue adds the event.
 */
#include "engine/ui/slider.h"

#include "engine/ui/rectangle.h"

namespace quellora {
namespace {

/// Key presses from one end to the other.
constexpr float kKeySteps = 20;

} // namespace

REGISTER_COMPONENT(Slider);

void Slider::Describe(Fields& fields) {
    Widget::Describe(fields);
    fields.Value("value", value);
    fields.Value("minValue", minValue);
    fields.Value("maxValue", maxValue);
    fields.Value("wholeNumbers", wholeNumbers);
    fields.Value("fill", fill);
    fields.Value("handle", handle);
    fields.Value("onValueChanged", onValueChanged);
    fields.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueWithoutNotify(wanted);
    // Compared after rounding and clamping, so pushing against an end raises nothing.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float wanted) {
    // NaN would slip through the clamp, so it becomes the minimum. Clamping comes last, so the
    // range wins over rounding.
    value = std::isnan(wanted) ? minValue : Clamp(wholeNumbers ? RoundToEven(wanted) : wanted, minValue, maxValue);
    const float share = NormalizedValue();
    if (fill) fill->SetAnchors({0, 0}, {share, 1});
    if (handle) handle->SetAnchors({share, 0.5f}, {share, 0.5f});
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Moves the fill and handle even if the value stays, since its share of the range may differ.
    SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Widget::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    Rectangle& track = Rectangle::Of(handle ? handle->GetEntity()->Parent() : entity);
    const Rect rect = track.LocalRect();
    if (const std::optional<Vec2> point = track.ScreenToLocal(event.position)) {
        // On a track from -50 to 50 with a range of 0 to 10, x 25 gives 7.5.
        SetValue(Lerp(minValue, maxValue, InverseLerp(rect.min.x, rect.max.x, point->x)));
    }
}

bool Slider::OnMove(Vec2 direction) {
    if (direction.x == 0) return false;
    const float step = (maxValue - minValue) / kKeySteps;
    // With whole numbers from 0 to 5 a step of 0.25 would round to 0 and never move, hence the
    // least step of 1.
    SetValue(value + glm::sign(direction.x) * (wholeNumbers ? std::max(std::round(step), 1.0f) : step));
    return true;
}

} // namespace quellora
