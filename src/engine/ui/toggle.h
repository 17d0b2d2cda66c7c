#pragma once

#include "engine/ui/widget.h"

namespace quellora {

class Rectangle;

class Toggle final : public Widget, public ClickHandler {
public:
    void Describe(Fields& fields) override;

    bool IsOn() const { return isOn; }
    /// Raises the event when that is a change.
    void SetOn(bool value);
    void SetOnWithoutNotify(bool value);

    Event<bool> onValueChanged;

private:
    void OnEnable() override { Show(false); }
    void OnFieldsChanged() override { Show(false); }
    void OnPointerClick(const PointerEvent&) override;
    void Show(bool animated);

    bool isOn = false;
    Ref<Entity> shownWhenOn;
    /// Slides from the left of its parent to the right.
    Ref<Rectangle> knob;
    TweenId slide{};
};

} // namespace quellora
