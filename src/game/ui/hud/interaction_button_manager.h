#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class AlphaGroup;
class AnimationOpenClose;
class ButtonWithSound;
class InteractionButtonScript;
class TriggerEventBaseClass;

/// Shows one button for each interaction that the player looks at.
///
/// A finger presses any of them. The interact key presses the chosen one, and the wheel or the shoulder buttons choose.
class InteractionButtonManager final : public SceneInstance<InteractionButtonManager> {
public:
    struct InteractionButton {
        Ref<ButtonWithSound> interactionButton;
        Ref<TriggerEventBaseClass> triggerEvent;
        Ref<InteractionButtonScript> optionButton;
        Ref<AnimationOpenClose> animationOpenClose;
    };

    /// Whether several buttons show, so that the wheel and the shoulder buttons are taken. Never creates the manager.
    static bool HasChoice() { return HasInstance() && Existing()->CurrOptionsAmount() > 1; }

    void Describe(Fields& fields) override;

    /// Shows nothing when every button of the pool is in use.
    void SetInterationButton(TriggerEventBaseClass* triggerEventButton);
    /// With `removeInteractionTrigger` the trigger also leaves the player's look list.
    void RemoveInterationButton(TriggerEventBaseClass* triggerEventButton, bool removeInteractionTrigger = false,
                                bool useCloseAnim = false);
    void ResetInteractionButton();
    /// Presses the chosen button.
    void Interact();
    /// Moves the choice that many buttons down, wrapping.
    void ChooseNext(int step);
    /// The buttons shown.
    int CurrOptionsAmount() const { return static_cast<int>(showInteractButtons.size()); }
    /// The button that the interact key presses; null while none shows.
    const InteractionButton* SelectInteractionButton() const {
        return showInteractButtons.empty() ? nullptr : &showInteractButtons[currSelectedOption];
    }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Press(Ref<TriggerEventBaseClass> trigger);
    void CheckSelectionButton();

    std::vector<Ref<ButtonWithSound>> buttonWithSounds;
    /// Tells a keyboard or gamepad player how to choose.
    Ref<Entity> choiceHint;
    /// What offers a key or a finger an action: hidden while a window or the phone leaves nothing of it to press.
    std::vector<Ref<AlphaGroup>> keyPrompts;
    /// From the top down.
    std::vector<InteractionButton> showInteractButtons;
    int currSelectedOption = 0;
    bool wasListening = false;
};

} // namespace quellora
