#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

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
};

} // namespace quellora
