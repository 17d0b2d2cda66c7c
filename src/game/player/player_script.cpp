/*
 * Keeps the player's shared state and applies it to the cursor, input, movement and cameras.
 * Callers switch things on and off under a source id; each switch has its own list, and the
 * combined result is applied at once. OnCreate finds the components, OnStart applies the cursor
 * and look and binds the input, and Initialize waits for GameManager before it reads the base
 * speeds and skill buffs. Teleports, dialogue and timeline cameras and hand animations are handled
 * here too.
 */
#include "game/player/player_script.h"

#include "engine/animation/animator.h"
#include "engine/animation/camera_brain.h"
#include "engine/animation/virtual_camera.h"
#include "engine/audio/audio_listener.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/player_hand_calling_script.h"
#include "game/phone/smartphone_system.h"
#include "game/player/buffs/player_buff_manager.h"
#include "game/player/controller/camera/camera_bob_anims.h"
#include "game/player/controller/camera/camera_control.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/hands/player_punch_script.h"
#include "game/player/health/player_health_system.h"
#include "game/player/input/gamepad_virtual_mouse.h"
#include "game/player/input/input_manager.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/progression/skills/skill_manager.h"
#include "game/ui/settings/settings_script.h"

namespace quellora {
namespace {

// A field of view of 60 becomes 65 while sprinting.
constexpr float kSprintFovGain = 5;
/// The ground is looked for from just above a teleport's target.
constexpr float kGroundProbeLift = 0.25f;
// Measured from the lifted start, so ground is found down to 4.75 below the target.
constexpr float kGroundProbeLength = 5;

} // namespace

REGISTER_COMPONENT(PlayerScript);

void PlayerScript::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    // This and the next two may stay unset, as OnCreate then looks for them itself.
    fields.Value("playerCamera", playerCamera);
    fields.Value("pickupScript", pickupScript);
    fields.Value("playerInteractScript", playerInteractScript);
    fields.Required("playerPunchScript", playerPunchScript);
    fields.Required("playerBuffManager", playerBuffManager);
    fields.Required("playerHealth", playerHealth);
    fields.Required("playerHandCallScript", playerHandCallScript);
    fields.Required("mainPlayerHand", mainPlayerHand);
    fields.Required("mainPlayerHandAnimator", mainPlayerHandAnimator);
    fields.Required("playerMovementScript", playerMovementScript);
    fields.Required("navMeshObsctacle", navMeshObsctacle);
    fields.Value("crouchSprintIconActiveColor", crouchSprintIconActiveColor);
    fields.Value("crouchIcon", crouchIcon);
    fields.Value("sprintIcon", sprintIcon);
    fields.Value("climbHints", climbHints);
    fields.Required("dialogueCamera", dialogueCamera);
    fields.Required("dialogueCameraComponent", dialogueCameraComponent);
    fields.Required("dialogueCamRig", dialogueCamRig);
    fields.Required("mainCameras", mainCameras);
    fields.Value("photoModeCamera", photoModeCamera);
    fields.Value("photoModeCameraParent", photoModeCameraParent);
    fields.Value("objectsToDeactivateDuringTimeline", objectsToDeactivateDuringTimeline);
    fields.Required("toggleF1Objects", toggleF1Objects);
    fields.Value("OnF1Toggle", OnF1Toggle);
    fields.Value("f1CameraLayerMask", f1CameraLayerMask);
    fields.Operation("OnClickPhoneBtn", &PlayerScript::OnClickPhoneBtn);
    fields.Operation("SetDialogueCam", &PlayerScript::SetDialogueCam);
    fields.Operation("SetObjectDuringTimeline", &PlayerScript::SetObjectDuringTimeline);
    fields.Operation("SetPlayerHandVisible", &PlayerScript::SetPlayerHandVisible);
}

void PlayerScript::OnCreate() {
    SingletonSceneSpecific::OnCreate();
    // The base may have destroyed this instance, and then none of the setup below may run.
    if (IsDestroyed()) return;
    if (!playerCamera) playerCamera = Get<Camera>();
    if (!pickupScript) pickupScript = Get<PickupPlaceScript>();
    if (!playerInteractScript) playerInteractScript = Get<PlayerInteractScript>();
    _inputManager = InputManager::Instance();
    dialogueCameraBrain = dialogueCamera->Get<CameraBrain>();
    // Kept because SetDialogueCamDefaultBlendDur overwrites the brain's own value.
    dialogueCamBrainDefaultBlendTime = dialogueCameraBrain->defaultBlendTime;
    // Off until OnUpdate finds the player on the ground.
    navMeshObsctacle->SetEnabled(false);
}

void PlayerScript::OnStart() {
    // Sources may have been entered before the start, so the list decides here and not an assumed
    // default.
    _inputManager->disableMouseLook = !lookDisabledSourceList.IsEmpty();
    ApplyCursor();
    BindActions();
    GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
    // ToggleF1 replaces this mask and later puts it back, so it has to be read before the first
    // toggle.
    normalCameraLayerMask = mainCameras.at(0)->layers;
}

void PlayerScript::Initialize() {
    RecalculateSkillBuff();
    if (auto* skills = SkillManager::Existing())
        skills->OnTotalStatBuffChanged.Add(this, [this] { RecalculateSkillBuff(); });
    if (auto* laundry = LaundryManager::Existing())
        laundry->OnLaundryOpenStatusChanged.Add(pickupScript.Get(), &PickupPlaceScript::LaundryOpenCloseListener);
    // The base speeds must be read before RecalculateMoveSpeed writes to the controller. Read
    // afterwards, they would contain the modifiers, and each recalculation would add them once
    // more.
    walkSpeed = playerMovementScript->controller->walkSpeed;
    sprintSpeed = playerMovementScript->controller->sprintSpeed;
    RecalculateMoveSpeed();
}

void PlayerScript::SetCursor(bool isCursorVisible, std::string_view sourceID) {
    cursorEnabledSourceList.Set(isCursorVisible, sourceID);
    ApplyCursor();
}

// ApplyCursor ends by telling the virtual mouse, which is how the change reaches it. The cursor
// lock, the action map and the event are gone through again as well.
void PlayerScript::DisableGamepadCursor(bool isDisabled, std::string_view sourceID) {
    gamepadCursorDisabledSourceList.Set(isDisabled, sourceID);
    ApplyCursor();
}

// The lock and the action map change together, so a visible cursor comes with the UI map and a
// hidden one with the main map. Listeners are told last and find both already switched.
void PlayerScript::ApplyCursor() {
    const bool isShown = IsCursorEnabled();
    Service<Screen>().SetCursor(isShown ? CursorLock::Confined : CursorLock::Locked, isShown);
    _inputManager->SwitchActionMap(isShown ? InputManager::ActionMapEnum::UI : InputManager::ActionMapEnum::Main);
    OnCursorEnabledChanged.Invoke();
    if (auto* virtualMouse = GamepadVirtualMouse::Existing()) virtualMouse->CursorEnabledChangedListener();
}

// Look returns only when the list is empty. If a dialogue and a fade both disabled it, the end of
// the fade alone leaves it disabled.
void PlayerScript::SetLook(bool isLookEnabled, std::string_view sourceID) {
    lookDisabledSourceList.Set(!isLookEnabled, sourceID);
    _inputManager->disableMouseLook = !lookDisabledSourceList.IsEmpty();
}

void PlayerScript::SetPlayerCanMove(bool canMove, std::string_view sourceID) {
    movementDisabledSourceList.Set(!canMove, sourceID);
    PlayerMovement& controller = *playerMovementScript->controller;
    controller.movementDisabled = !movementDisabledSourceList.IsEmpty();
    // Jumping is a switch of its own on the controller and has to follow walking.
    controller.allowJumping = movementDisabledSourceList.IsEmpty();
}

void PlayerScript::SetPlayerActions(bool playerActionsEnabled, std::string_view sourceID) {
    playerActionsDisabledSourceList.Set(!playerActionsEnabled, sourceID);
    // Cached for CanAct and OnUpdate, so change the list only together with this flag.
    playerActionsDisabled = !playerActionsDisabledSourceList.IsEmpty();
}

// The dialogue and the timeline use separate ids, so the cameras come back only once both have
// released them.
void PlayerScript::SetMainCameras(bool isActive, std::string_view sourceID) {
    mainCamDisabledSourceList.Set(!isActive, sourceID);
    for (const Ref<Camera>& camera : mainCameras) camera->SetEnabled(mainCamDisabledSourceList.IsEmpty());
}

// While the override is set, OnUpdate leaves the obstacle alone. Lifting it switches the obstacle
// on at once, even in the air, until OnUpdate next matches it to the ground.
void PlayerScript::SetOverrideDisableNavObstacle(bool value) {
    overrideDisableNavObstacle = value;
    navMeshObsctacle->SetEnabled(!value);
}

// The first object stands for the whole list, which therefore must not be empty.
bool PlayerScript::IsF1ObjActive() const { return toggleF1Objects.at(0)->IsActiveSelf(); }

bool PlayerScript::IsPhoneOpen() const {
    const SmartphoneSystem* phone = SmartphoneSystem::Existing();
    return phone && phone->IsSmartphoneOpen();
}

// True during a punch or while the held item is in use; switching items, throwing, punching and
// the phone wait for it.
bool PlayerScript::AreHandsBusy() const {
    return playerPunchScript->isPunching || pickupScript->IsHeldInteractInteracting();
}

void PlayerScript::AddMoveSpeedModifierPercentage(float modifier, std::string_view id, bool recalculate) {
    // An id counts once: adding 10 and later 15 under the same id gives 15, not 25. The removal
    // skips its own recalculation, so the speed does not dip in between.
    RemoveMoveSpeedModifierPercentage(id, false);
    moveSpeedModifierPercentageList.push_back({std::string(id), modifier});
    if (recalculate) RecalculateMoveSpeed();
}

void PlayerScript::RemoveMoveSpeedModifierPercentage(std::string_view id, bool recalculate) {
    std::erase_if(moveSpeedModifierPercentageList, [&](const auto& modifier) { return modifier.id == id; });
    if (recalculate) RecalculateMoveSpeed();
}

void PlayerScript::RecalculateMoveSpeed() {
    // A base speed of 0 would be written to the controller as 0 and stop the player, so the
    // controller is left as it is.
    if (walkSpeed == 0 || sprintSpeed == 0) return;
    float percent = 0;
    for (const auto& modifier : moveSpeedModifierPercentageList) percent += modifier.modifierPercentage;
    PlayerMovement& controller = *playerMovementScript->controller;
    // Percentages are summed first and then applied to the base, not to the current speed. With a
    // base of 4, modifiers of 10 and 15 give 4 + 0.25 * 4 = 5, however often this runs.
    controller.walkSpeed = walkSpeed + percent / 100 * walkSpeed;
    controller.sprintSpeed = sprintSpeed + percent / 100 * sprintSpeed;
}

void PlayerScript::RecalculateSkillBuff() {
    using enum SkillStatBuffTypeEnum;
    dmgIncreaseSkillBuff = SkillManager::Percentage(Damage);
    parryDmgReturnSkillBuff = SkillManager::Percentage(ParryReturnDmg);
    // Movement speed goes through the modifier list, unlike the other buffs, which are plain
    // fields. The fixed id makes each new value replace the last.
    AddMoveSpeedModifierPercentage(SkillManager::Percentage(MovementSpeed), "buff-skill");
    buyPriceMachineReductionSkillBuff = SkillManager::Percentage(BuyPriceReductionMachine);
    buyPriceDecorReductionSkillBuff = SkillManager::Percentage(BuyPriceReductionDecoration);
    sellPriceIncreaseSkillBuff = SkillManager::Percentage(SellPrice);
    playerXpIncrease = SkillManager::Percentage(PlayerXpIncrease);
    miniShopPriceIncrease = SkillManager::Percentage(MiniShopPriceIncrease);
}

// Without ground in reach, the player is put exactly at the given position. Of the rotation only x
// and y are used.
void PlayerScript::TeleportPlayer(Vec3 pos, Vec3 rot, bool setRotation, bool fixStandingHeight) {
    Player& body = *playerMovementScript;
    if (fixStandingHeight) {
        const auto ground = Raycast(pos + kUp * kGroundProbeLift, -kUp, kGroundProbeLength, body.controller->groundMask,
                                    Triggers::Ignore);
        // The position is the middle of the body, so half the scaled capsule height is added.
        // Ground at 3 with a capsule of 2 and a scale of 1 gives 4.
        if (ground) pos.y = ground->point.y + body.controller->capsule->Height() / 2 * entity->LocalScale().y;
    }
    body.Teleport(pos);
    if (setRotation) body.smoothLook->SetRotation(rot.x, rot.y);
}

// The ray starts at the camera but runs along the entity's forward direction. A miss returns a
// default RaycastHit, so callers have to examine the hit before using it.
RaycastHit PlayerScript::GetRaycastHitInFrontOfPlayer(float customRaycastDist, bool checkTrigger) const {
    return Raycast(playerCamera->Position(), entity->Forward(), customRaycastDist, pickupScript->raycastLayerMask,
                   checkTrigger ? Triggers::Hit : Triggers::Ignore)
        .value_or(RaycastHit{});
}

void PlayerScript::SetDialogueCam(bool isActive) {
    // So that the hand-over shows no jump, whatever field of view the player has chosen.
    if (auto* rig = dialogueCamRig->Get<VirtualCamera>()) rig->fieldOfView = mainCameras.at(0)->fieldOfView;
    dialogueCamera->SetActive(isActive);
    dialogueCamRig->SetActive(isActive);
    SetMainCameras(!isActive, "dialogue-cam");
    // Leaves the dialogue camera at the player's eye and not where the dialogue ended.
    if (!isActive) dialogueCamera->SetPosition(mainCameras.at(0)->Position());
}

void PlayerScript::ResetDialougeCamTransform() { dialogueCamRig->SetLocalPose({}, {}); }

// Does not touch the stored default, which is what to pass in to undo a change.
void PlayerScript::SetDialogueCamDefaultBlendDur(float dur) { dialogueCameraBrain->defaultBlendTime = dur; }

// False begins the timeline and true ends it.
void PlayerScript::SetObjectDuringTimeline(bool isActive) {
    SetAllActive(objectsToDeactivateDuringTimeline, isActive);
    SetMainCameras(isActive, "timeline");
    for (const Ref<Camera>& camera : mainCameras) {
        // Listeners follow the flag directly and not the source list, so at the end they come back
        // even if a dialogue still keeps the cameras off.
        if (auto* listener = camera->Get<AudioListener>()) listener->SetEnabled(isActive);
    }
}

void PlayerScript::SetMainCamFov(float value) {
    playerMovementScript->cameraBobAnims->defaultFov = value;
    playerMovementScript->cameraBobAnims->sprintFov = value + kSprintFovGain;
}

void PlayerScript::OverrideCameraViewDistance(float viewDistance) {
    // -1 asks for the distance from the settings; without a SettingsScript the current one stays.
    if (viewDistance != -1) {
        playerCamera->farClip = viewDistance;
    } else if (const auto* settings = SettingsScript::Existing()) {
        playerCamera->farClip = settings->FarClip();
    }
}

Routine PlayerScript::ResetCamSmoothSpeed() {
    // Smoothing waits for the end of the frame, so a caller that switched it off can still move
    // the camera in this frame without a glide.
    co_await EndOfFrame();
    playerMovementScript->cameraControl->SetSmoothing(true);
}

void PlayerScript::SetPlayerHandVisible(bool isHandModelVisible) {
    mainPlayerHand->SetActive(isHandModelVisible);
    // The held object hangs under a parent of its own and would stay visible without the hand.
    pickupScript->objectParent->SetActive(isHandModelVisible);
}

// At a speed of 1 an animator without the speed parameter gets the trigger alone, so it need not
// define one.
void PlayerScript::StartHandInteractPickableAnim(std::string_view animTriggerName, std::string_view speedModifierName,
                                                 float speedModifier) {
    mainPlayerHandAnimator->SetTrigger(animTriggerName);
    // Also for a speed of 1, or a plain tool would keep the pace of the upgraded one used before it.
    if (speedModifier != 1 || mainPlayerHandAnimator->HasParameter(speedModifierName))
        mainPlayerHandAnimator->SetFloat(speedModifierName, speedModifier);
}

} // namespace quellora
