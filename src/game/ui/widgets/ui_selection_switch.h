#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace quellora {

/// An on/off switch made of two buttons, of which one shows. Each passes the state that it switches to.
class UISelectionSwitch final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Always raises the event.
    void Setup(bool on, bool pressedByUser);
    void OnClickBtn(bool on) { Setup(on, true); }

    /// With the new state, and whether the player pressed it.
    Event<bool, bool> OnValueChanged;

private:
    Ref<Entity> onButton;
    Ref<Entity> offButton;

    friend class UISelectionSwitchCaption;
};

/// The words beside a switch: a click on them works the switch as a click on the switch itself would, with its
/// sound. They take no focus of their own, so the keys and the pad still stop only at the switch.
class UISelectionSwitchCaption final : public Component, public ClickHandler {
public:
    void Describe(Fields& fields) override;

private:
    void OnPointerClick(const PointerEvent& event) override;

    Ref<UISelectionSwitch> target;
};

} // namespace quellora
