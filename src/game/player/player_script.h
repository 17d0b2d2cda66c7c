#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/core/source_list.h"

namespace quellora {

class Animator;
class Camera;
class CameraBrain;
class Image;
class InputManager;
class NavObstacle;
class PickupPlaceScript;
class Player;
class PlayerBuffManager;
class PlayerHandCallingScript;
class PlayerHealthSystem;
class PlayerInteractScript;
class PlayerPunchScript;
struct RaycastHit;

/// The hub of the first-person player: it routes the input to the hands, and is the one place where other systems
/// withhold the cursor, the look, movement, actions and cameras. Each does so under a source id, and releases its own.
///
/// Only gameplay scenes have one, so reach it through `Existing`.
class PlayerScript final : public SingletonSceneSpecific<PlayerScript> {
public:
    /// Multiplies the damage dealt while the fighting bracelet is worn.
    static constexpr float damageBuffMultiplier = 3;

    void Describe(Fields& fields) override;

    void SetCursor(bool isCursorVisible, std::string_view sourceID = "default");
    void DisableGamepadCursor(bool isDisabled, std::string_view sourceID = "default");
    void SetLook(bool isLookEnabled, std::string_view sourceID = "default");
    void SetPlayerCanMove(bool canMove, std::string_view sourceID = "default");
    void SetPlayerActions(bool playerActionsEnabled, std::string_view sourceID = "default");
    void SetMainCameras(bool isActive, std::string_view sourceID = "default");

    bool IsCursorEnabled() const { return !cursorEnabledSourceList.IsEmpty(); }
    /// The ids of what holds the view still; empty while the player may look around.
    const std::vector<std::string>& LookHolders() const { return lookDisabledSourceList.Sources(); }
    bool IsGamepadCursorDisabled() const { return !gamepadCursorDisabledSourceList.IsEmpty(); }
    bool PlayerActionsDisabled() const { return playerActionsDisabled; }
    void SetPlayerActionsDisabled(bool value) { playerActionsDisabled = value; }
    bool OverrideDisableNavObstacle() const { return overrideDisableNavObstacle; }
    void SetOverrideDisableNavObstacle(bool value);
    /// False while the player has hidden the HUD for a clear view.
    bool IsF1ObjActive() const;
    bool IsUsingGelangFigthing() const { return false; }
    bool IsPhoneOpen() const;
    /// Punching, or in the primary use of the held tool.
    bool AreHandsBusy() const;

    /// Percent of the base speeds; the modifiers add up, and one with the same id is replaced.
    void AddMoveSpeedModifierPercentage(float modifier, std::string_view id, bool recalculate = true);
    void RemoveMoveSpeedModifierPercentage(std::string_view id, bool recalculate = true);
    void RecalculateMoveSpeed();
    void RecalculateSkillBuff();

    /// `pos` is the middle of the capsule, or with `fixStandingHeight` a point on the ground. `rot` is Euler angles.
    void TeleportPlayer(Vec3 pos, Vec3 rot, bool setRotation = true, bool fixStandingHeight = true);
    void SetPlayerScale(float scale) { entity->SetLocalScale(Vec3(scale)); }
    /// Level with the eyes, wherever they look. Empty on a miss.
    RaycastHit GetRaycastHitInFrontOfPlayer(float customRaycastDist, bool checkTrigger) const;

    /// Hands the view to the camera that follows virtual cameras, or takes it back.
    void SetDialogueCam(bool isActive);
    void ResetDialougeCamTransform();
    void SetDialogueCamDefaultBlendDur(float dur);
    void ResetDialogueCamDefaultBlendDur() { SetDialogueCamDefaultBlendDur(dialogueCamBrainDefaultBlendTime); }
    /// False as a timeline starts, true when it is over.
    void SetObjectDuringTimeline(bool isActive);
    void SetMainCamFov(float value);
    /// -1 goes back to the player's setting.
    void OverrideCameraViewDistance(float viewDistance);
    Routine ResetCamSmoothSpeed();

    void SetPlayerHandVisible(bool isHandModelVisible);
    void StartHandInteractPickableAnim(std::string_view animTriggerName, std::string_view speedModifierName = {},
                                       float speedModifier = 1);
    void InteractHeldPickable();
    void ReleaseInteractHeldPickable();

    Ref<Camera> playerCamera;
    Ref<PickupPlaceScript> pickupScript;
    Ref<PlayerInteractScript> playerInteractScript;
    Ref<PlayerPunchScript> playerPunchScript;
    Ref<PlayerBuffManager> playerBuffManager;
    Ref<PlayerHealthSystem> playerHealth;
    Ref<PlayerHandCallingScript> playerHandCallScript;
    Ref<Player> playerMovementScript;
    /// Both are replaced when another hand model is loaded.
    Ref<Entity> mainPlayerHand;
    Ref<Animator> mainPlayerHandAnimator;

    /// While switched off it rides along with the player's eyes.
    Ref<Entity> dialogueCamera;
    Ref<Camera> dialogueCameraComponent;
    /// The virtual camera from which the dialogue camera sets out.
    Ref<Entity> dialogueCamRig;
    /// The first is the main camera.
    std::vector<Ref<Camera>> mainCameras;
    Ref<Camera> photoModeCamera;
    Ref<Entity> photoModeCameraParent;

    // Skill effects, in percent.
    float dmgIncreaseSkillBuff = 0;
    float parryDmgReturnSkillBuff = 0;
    float buyPriceMachineReductionSkillBuff = 0;
    float buyPriceDecorReductionSkillBuff = 0;
    float sellPriceIncreaseSkillBuff = 0;
    float playerXpIncrease = 0;
    float miniShopPriceIncrease = 0;

    /// Without modifiers; 0 until the game has loaded.
    float walkSpeed = 0;
    float sprintSpeed = 0;

    /// With whether the HUD is shown now.
    Event<bool> OnF1Toggle;
    Event<> OnCursorEnabledChanged;

private:
    struct PlayerMoveSpeedModifierContainer {
        std::string id;
        float modifierPercentage = 0;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void Initialize();
    void ApplyCursor();

    // player_input_routing.cpp
    void BindActions();
    bool CanAct() const;
    void RouteHandInput();
    void OnClickPhoneBtn();
    void RouteGhostInput();
    void ToggleF1();

    Ref<InputManager> _inputManager;
    Ref<NavObstacle> navMeshObsctacle;
    bool overrideDisableNavObstacle = false;
    Color crouchSprintIconActiveColor;
    Ref<Image> crouchIcon;
    Ref<Image> sprintIcon;
    /// Shown while the interact action would take hold of a ladder.
    std::vector<Ref<Entity>> climbHints;
    Ref<CameraBrain> dialogueCameraBrain;
    float dialogueCamBrainDefaultBlendTime = 0;
    std::vector<Ref<Entity>> objectsToDeactivateDuringTimeline;
    /// The activity of the first is the state of the toggle.
    std::vector<Ref<Entity>> toggleF1Objects;
    LayerMask f1CameraLayerMask = LayerMask::All();
    LayerMask normalCameraLayerMask;

    std::vector<PlayerMoveSpeedModifierContainer> moveSpeedModifierPercentageList;
    SourceList cursorEnabledSourceList;
    SourceList gamepadCursorDisabledSourceList;
    SourceList lookDisabledSourceList;
    SourceList movementDisabledSourceList;
    SourceList playerActionsDisabledSourceList;
    SourceList mainCamDisabledSourceList;
    bool playerActionsDisabled = false;
};

} // namespace quellora
