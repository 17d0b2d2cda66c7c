#pragma once

#include "engine/input/input_actions.h"
#include "engine/scene/component.h"

namespace quellora {

/// The game's named actions. Every scene that takes input has one; gameplay reads these and never a device.
///
/// The handles are set from the create hook on and are never null: an action that the asset lacks is never pressed.
class InputManager final : public Component {
public:
    enum class ActionMapEnum { Main, UI };

    /// The one created last; null when its scene is gone.
    static InputManager* Instance();
    /// Whether the device used last is a gamepad.
    static bool IsGamepad();
    /// The text for a key in a prompt; empty for one that has no special text.
    static std::string_view KeyName(Control key);

    void Describe(Fields& fields) override;

    /// Both maps are on for the whole run, whichever is asked for.
    void SwitchActionMap(ActionMapEnum map);
    void RefreshUiInputModule();
    void SetActiveAllControls(bool on);

    Vec2 GetMouseLookInput() const { return mouseLookAction->ReadVector(); }
    Vec2 GetControllerLookInput() const { return controllerLookAction->ReadVector(); }
    Vec2 GetMovementInput() const { return movementAction->ReadVector(); }
    Vec2 GetLookInput(bool useInvert, bool bypassDisableMouseLook) const;
    bool LookIsGamepad() const { return controllerLookAction->IsPressed(); }
    /// Negative for the next hotbar slot, positive for the one before.
    float GetItemChangeInput() const;
    /// The hotbar key pressed in this frame, from 1 to 6; otherwise -1.
    int GetSelectItemInput() const;
    Vec2 GetInvestigateRotationInput(bool useInvert) const;
    float GetInvestigateZoomInput() const { return investigateZoomAction->ReadAxis(); }

    InputActions* inputActions = nullptr;
    bool invertVerticalLook = false;
    /// With true when the player has turned to a gamepad, with false when they have left it.
    Event<bool> OnControlDeviceChanged;
    bool disableMouseLook = false;

    InputAction* mouseLookAction = &missingAction;
    InputAction* controllerLookAction = &missingAction;
    InputAction* movementAction = &missingAction;
    InputAction* sprintAction = &missingAction;
    InputAction* dashAction = &missingAction;
    InputAction* jumpAction = &missingAction;
    InputAction* crouchAction = &missingAction;
    InputAction* interactAction = &missingAction;
    InputAction* reloadAction = &missingAction;
    InputAction* menuInputAction = &missingAction;
    InputAction* leanLeftAction = &missingAction;
    InputAction* leanRightAction = &missingAction;
    InputAction* slowAction = &missingAction;
    InputAction* dropInputAction = &missingAction;
    InputAction* fireAction = &missingAction;
    InputAction* fireAlternativeAction = &missingAction;
    InputAction* zoomAction = &missingAction;
    InputAction* holsterAction = &missingAction;
    InputAction* itemChangeAction = &missingAction;
    InputAction* itemChangeRightAction = &missingAction;
    InputAction* itemChangeLeftAction = &missingAction;
    InputAction* item1SelectAction = &missingAction;
    InputAction* item2SelectAction = &missingAction;
    InputAction* item3SelectAction = &missingAction;
    InputAction* item4SelectAction = &missingAction;
    InputAction* item5SelectAction = &missingAction;
    InputAction* item6SelectAction = &missingAction;
    InputAction* item7SelectAction = &missingAction;
    InputAction* item8SelectAction = &missingAction;
    InputAction* item9SelectAction = &missingAction;
    InputAction* submitAction = &missingAction;
    InputAction* cancelAction = &missingAction;
    InputAction* investigateRotationAction = &missingAction;
    InputAction* investigateZoomAction = &missingAction;
    InputAction* pickupAction = &missingAction;
    InputAction* rotatePickupAction = &missingAction;
    InputAction* rotatePositiveAction = &missingAction;
    InputAction* rotateNegativeAction = &missingAction;
    InputAction* achievementAction = &missingAction;
    InputAction* tutorialCollectionAction = &missingAction;
    InputAction* questJournalAction = &missingAction;
    InputAction* inventoryAction = &missingAction;
    InputAction* mapScreenAction = &missingAction;
    InputAction* f1Action = &missingAction;
    InputAction* toolWheelAction = &missingAction;
    InputAction* tabletAction = &missingAction;
    InputAction* virtualMouseClickAction = &missingAction;
    InputAction* closeMenuAction = &missingAction;
    InputAction* backAction = &missingAction;
    InputAction* nextTabAction = &missingAction;
    InputAction* prevTabAction = &missingAction;
    InputAction* additionalUiConfirmAction = &missingAction;
    InputAction* navigateLeftAction = &missingAction;
    InputAction* navigateRightAction = &missingAction;
    InputAction* nextDialogueAction = &missingAction;
    InputAction* dialogue1SelectAction = &missingAction;
    InputAction* dialogue2SelectAction = &missingAction;
    InputAction* dialogue3SelectAction = &missingAction;
    InputAction* dialogue4SelectAction = &missingAction;
    InputAction* foldingUpAction = &missingAction;
    InputAction* foldingLeftAction = &missingAction;
    InputAction* foldingDownAction = &missingAction;
    InputAction* foldingRightAction = &missingAction;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    Vec2 Inverted(Vec2 look, bool useInvert) const;

    Ref<InputActionAsset> generalInputActions;
    Ref<InputActionAsset> mobileUiInputActions;
    InputAction missingAction{{}};
    bool wasGamepad = false;
};

} // namespace quellora
