#pragma once

#include "engine/ui/widget.h"

namespace quellora {

class Rectangle;

/// A value in a range, dragged from left to right.
class Slider final : public Widget, public DragHandler {
public:
    void Describe(Fields& fields) override;

    float Value() const { return value; }
    /// Clamps, and raises the event when that is a change. So does changing the range.
    void SetValue(float wanted);
    void SetValueWithoutNotify(float wanted);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float max) { SetRange(minValue, max); }
    void SetRange(float min, float max);

    bool wholeNumbers = false;
    Event<float> onValueChanged;

private:
    void OnEnable() override { SetValueWithoutNotify(value); }
    void OnFieldsChanged() override { SetValueWithoutNotify(value); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    bool OnMove(Vec2 direction) override;

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    /// Each spans, or travels along, its own parent.
    Ref<Rectangle> fill;
    Ref<Rectangle> handle;
};

} // namespace quellora
