#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quellora {

/// A button with an on look and an off look.
class ButtonToggle final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsToggle() const { return isToggle; }
    /// The button's click.
    void OnToggle();
    void ForceToggleOn(bool callOnToggleEvent) { Force(true, callOnToggleEvent); }
    void ForceToggleOff(bool callOnToggleEvent) { Force(false, callOnToggleEvent); }

    Event<> onToggleON;
    Event<> onToggleOFF;

private:
    void Force(bool on, bool callOnToggleEvent);

    Ref<Entity> ToggleON;
    Ref<Entity> ToggleOFF;
    /// A click never switches it off.
    bool alwaysToggle = false;
    bool isToggle = false;
};

/// Keeps at most one toggle of a group on.
class SelectionToggleHandler final : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize();
    /// Does nothing once a toggle has been chosen.
    void UntoggleAll();
    void UntoggleOtherButton(ButtonToggle* current) { Choose(current, false); }
    void UntoggleOtherButtonAndCallEvent(ButtonToggle* current) { Choose(current, true); }

    std::vector<Ref<ButtonToggle>> toggleButtons;

private:
    void Choose(ButtonToggle* current, bool callEvents);

    Ref<ButtonToggle> _currentToggle;
};

} // namespace quellora
