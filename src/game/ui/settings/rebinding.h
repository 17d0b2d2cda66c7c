#pragma once

#include "engine/input/control.h"
#include "engine/scene/component.h"

namespace quellora {

class InputAction;
class InputActionAsset;
class InputActions;
class Label;
class LanguageText;
class RebindSaveLoad;

/// The button of one binding on the controls screen. A click waits for the key that is to replace it.
class RebindActionUI final : public Component {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Empty when the action has no plain binding on this device.
    std::string Path() const;
    void SetPath(std::string_view path);
    void UpdateBindingDisplay();

    InputDevice device = InputDevice::Keyboard;
    Ref<LanguageText> actionTextUI;

private:
    void OnEnable() override { UpdateBindingDisplay(); }
    InputAction* Action() const;
    std::optional<size_t> BindingIndex() const;

    Ref<RebindSaveLoad> owner;
    std::string actionName;
    /// Tells the keys of one action apart: "Up", "Left".
    std::string bindingName;
    Ref<Label> bindingText;
};

/// Changes the player's bindings and keeps them in the preferences.
class RebindSaveLoad final : public Component {
public:
    void Describe(Fields& fields) override;

    InputActions& Actions() const;
    void OnLoadBindings();
    void OnSaveBindings();
    void StartInteractiveRebind(RebindActionUI& bind);
    void ResetAllBinds();

private:
    void OnCreate() override { OnLoadBindings(); }
    void OnDisable() override;
    Routine WaitForControl(Ref<RebindActionUI> bind);
    /// A control that another action has goes to this one in exchange for its own, so that none is left without.
    void Rebind(RebindActionUI& bind, Control control);
    void BindingsChanged();

    Ref<InputActionAsset> actions;
    /// Paths that keep their meaning. Pressing one cancels.
    std::vector<std::string> reservedControls;
    Ref<Entity> rebindOverlay;
    Ref<LanguageText> popupTextUI;
};

} // namespace quellora
