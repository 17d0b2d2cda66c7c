/*
 * Decides which input reaches the hands, the phone, the placement ghost and the interface toggle.
 * Pickup and use arrive as events bound in BindActions, and OnUpdate polls the rest. CanAct is the
 * gate for starting something, while releases pass it by. After the routing, OnUpdate brings the
 * navigation obstacle, climb hints and movement icons up to date.
 */
#include "engine/navigation/nav_obstacle.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/core/game_input_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/items/placement/object_placer.h"
#include "game/phone/smartphone_system.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/hands/player_punch_script.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/ui/hud/interaction_button_manager.h"
#include "game/ui/notices/popup_text_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

void PlayerScript::BindActions() {
    _inputManager->rotatePositiveAction->started.Add(this, &PlayerScript::InteractHeldPickable);
    _inputManager->rotatePositiveAction->canceled.Add(this, &PlayerScript::ReleaseInteractHeldPickable);
    _inputManager->pickupAction->started.Add(this, [this] {
        if (CanAct()) pickupScript->TryPickupOrPlace();
    });
    // Not gated by CanAct, so a button pressed before a screen opened still counts as let go.
    _inputManager->pickupAction->canceled.Add(this, [this] { pickupScript->LetGoPickupBtn(); });
}

bool PlayerScript::CanAct() const {
    const GameInputManager* context = GameInputManager::Existing();
    // A window over the world, such as a lesson, holds the hands as it holds the prompts.
    const UIUtilityManager* windows = UIUtilityManager::Existing();
    // A missing GameInputManager or UIUtilityManager blocks nothing.
    return !playerActionsDisabled && !(context && context->IsWorldOutOfReach()) && !(windows && windows->IsBlocking());
}

void PlayerScript::InteractHeldPickable() {
    if (CanAct() && !IsPhoneOpen()) pickupScript->TryInteractPickable();
}

void PlayerScript::ReleaseInteractHeldPickable() {
    // Also under a screen, or a can whose button was let go there would pour on afterwards.
    pickupScript->TryReleaseInteractPickable();
}

void PlayerScript::OnUpdate() {
    // At a time scale of 0 no input is routed, but the obstacle and icons below are still
    // refreshed.
    if (Time().Scale() != 0) {
        const GameInputManager* context = GameInputManager::Existing();
        const bool inDialogue = context && context->IsInDialogueCutscene();
        if (!inDialogue && !(context && (context->IsInTimelineCutscene() || context->IsInUIPanel()))) {
            // Hidden or held, the hands and their icons keep what they show until they are back.
            if (!CanAct()) return;
            // Runs before the phone key is read, so in the frame that opens the phone the hands
            // still get their input.
            RouteHandInput();
            if (_inputManager->tabletAction->WasPressedThisFrame()) OnClickPhoneBtn();
            RouteGhostInput();
            if (_inputManager->f1Action->WasPressedThisFrame()) ToggleF1();
        } else if (inDialogue && playerActionsDisabled) {
            // A dialogue that also disables actions leaves the obstacle, hints and icons as they
            // were; other cutscenes and panels go on to refresh them.
            return;
        }
    }

    const PlayerMovement& controller = *playerMovementScript->controller;
    // People step round the player who stands on the ground, rather than walk into them with their heads in the view.
    if (!overrideDisableNavObstacle) navMeshObsctacle->SetEnabled(controller.Grounded());
    SetAllActive(climbHints, controller.HoverClimbable() && !controller.Climbing());
    if (crouchIcon) crouchIcon->SetColor(controller.Crouched() ? crouchSprintIconActiveColor : Color{});
    if (sprintIcon) sprintIcon->SetColor(controller.Sprint() ? crouchSprintIconActiveColor : Color{});
}

void PlayerScript::RouteHandInput() {
    if (AreHandsBusy() || IsPhoneOpen()) return;
    const InputManager& input = *_inputManager;
    PickupPlaceScript& hand = *pickupScript;

    // At most one of throwing, cycling and direct selection happens in a frame, in that order.
    // While there is a choice of interaction buttons, the change input does not cycle items.
    const float change = input.GetItemChangeInput();
    if (input.dropInputAction->WasPerformedThisFrame()) {
        hand.ThrowHeldObj();
    } else if (change != 0 && !InteractionButtonManager::HasChoice()) {
        change < 0 ? hand.NextItem() : hand.PrevItem();
    } else if (input.GetSelectItemInput() != -1) {
        // Slots are numbered from 1 in the input and from 0 in the hand, so 3 selects index 2; -1
        // means that none was chosen.
        hand.TrySwitchItem(input.GetSelectItemInput() - 1);
    }
    if (input.rotateNegativeAction->WasPressedThisFrame()) hand.TrySecondaryInteractPicable();

    // Read after the branches above, so it reflects a throw or switch made in this same frame.
    const bool isHandFree = !hand.IsHoldingObject() && hand.CanPickupThrowSwitch() && !hand.IsHoldingPickupBtn();
    if (input.fireAction->WasPressedThisFrame() && isHandFree && !IsCursorEnabled()) playerPunchScript->StartPunch();
}

void PlayerScript::OnClickPhoneBtn() {
    // Asked again although OnUpdate has done so, because content can call this operation directly.
    if (!CanAct()) return;
    if (AreHandsBusy() || !pickupScript->CanPickupThrowSwitch() || pickupScript->IsHoldingPickupBtn()) return;
    if (auto* phone = SmartphoneSystem::Existing()) phone->OpenCloseSmartphone();
}

void PlayerScript::RouteGhostInput() {
    ObjectPlacer& placer = *pickupScript->objPlacerScript;
    if (!placer.canPlace || IsPhoneOpen()) return;
    // The snap turns once per press, while the two rotations below repeat in each frame that their
    // button is held.
    if (_inputManager->rotatePickupAction->WasPerformedThisFrame()) placer.SnapRotate();
    if (_inputManager->rotatePositiveAction->IsPressed()) placer.TryAddRotation(true);
    if (_inputManager->rotateNegativeAction->IsPressed()) placer.TryAddRotation(false);
}

void PlayerScript::ToggleF1() {
    const bool isShown = !IsF1ObjActive();
    SetAllActive(toggleF1Objects, isShown);
    if (auto* notices = PopupTextManager::Existing()) {
        notices->HideAllActivePopup(!isShown);
        notices->StopNotify = !notices->StopNotify;
    }
    OnF1Toggle.Invoke(isShown);
    // The normal mask is the one that OnStart recorded from this camera.
    mainCameras.at(0)->layers = isShown ? normalCameraLayerMask : f1CameraLayerMask;
}

} // namespace quellora
