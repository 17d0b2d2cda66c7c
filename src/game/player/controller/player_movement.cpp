/*
 * Drives the player by splitting the work between the frame and the physics step. OnUpdate handles
 * crouching, jumping, the ladder glide and the water. OnFixedUpdate reads the body and the input,
 * settles speed and posture, then picks a direction, checks the ground and moves or climbs; the
 * order matters, since later stages use fields that earlier ones filled. Trigger callbacks feed
 * the water and ladder states that both loops read. While the player cannot be controlled, both
 * loops return at once and leave the state as it was.
 */
#include "game/player/controller/player_movement.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/ladder.h"
#include "game/player/controller/player.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(PlayerMovement);

namespace {

bool IsWater(const Collider& collider) { return collider.GetEntity()->Layer() == LayerNamed("Water"); }

} // namespace

// The points lie on 1 - (3 * t * t - 2 * t * t * t): at 0.1 that is 1 - (0.03 - 0.002) = 0.972,
// and 0.9 mirrors it with 0.028.
Curve PlayerMovement::FallingCurve() {
    return {{{0.0f, 1.0f}, {0.1f, 0.972f}, {0.3f, 0.784f}, {0.7f, 0.216f}, {0.9f, 0.028f}, {1.0f, 0.0f}}};
}

void PlayerMovement::Describe(Fields& fields) {
    fields.Value("debug", debug);
    fields.Required("capsule", capsule);
    fields.Value("groundMask", groundMask);
    fields.Value("inputLerpSpeed", inputLerpSpeed);
    fields.Value("groundedPhysMaterial", groundedPhysMaterial);
    fields.Value("stayPhysMaterial", stayPhysMaterial);
    fields.Value("flyPhysMaterial", flyPhysMaterial);
    fields.Value("gravityMultiplier", gravityMultiplier);
    fields.Value("gravityMax", gravityMax);
    fields.Value("airSpeedMultiplier", airSpeedMultiplier);

    fields.Value("walkSpeed", walkSpeed);
    fields.Value("diagonalStrafeAmt", diagonalStrafeAmt);
    fields.Value("backwardSpeedPercentage", backwardSpeedPercentage);
    fields.Value("strafeSpeedPercentage", strafeSpeedPercentage);
    fields.Value("slopeLimit", slopeLimit);
    fields.Value("slopeSpeed", slopeSpeed);
    fields.Value("maxStepHeight", maxStepHeight);
    fields.Value("stepHeightRadius", stepHeightRadius);
    fields.Value("standingCamHeight", standingCamHeight);
    fields.Value("standingCapsuleHeight", standingCapsuleHeight);
    fields.Value("movementDisabled", movementDisabled);
    fields.Value("allowSlowWalking", allowSlowWalking);
    fields.Value("slowWalkSpeedMult", slowWalkSpeedMult);

    fields.Value("allowCrouch", allowCrouch);
    fields.Value("crouchSpeedMult", crouchSpeedMult);
    fields.Value("crouchCooldown", crouchCooldown);
    fields.Value("crouchingCamHeight", crouchingCamHeight);
    fields.Value("crouchCapsuleHeight", crouchCapsuleHeight);

    fields.Value("allowJumping", allowJumping);
    fields.Value("jumpSpeed", jumpSpeed);
    fields.Value("jumpCancelsSprint", jumpCancelsSprint);
    fields.Value("antiBunnyHopFactor", antiBunnyHopFactor);
    fields.Value("allowFallDamage", allowFallDamage);
    fields.Value("fallDamageThreshold", fallDamageThreshold);
    fields.Value("fallDamageMultiplier", fallDamageMultiplier);

    fields.Value("allowSprinting", allowSprinting);
    fields.Value("sprintSpeed", sprintSpeed);
    fields.Value("sprintMode", sprintMode);
    fields.Value("forwardSprintOnly", forwardSprintOnly);
    fields.Value("allowDash", allowDash);
    fields.Value("dashSpeed", dashSpeed);
    fields.Value("dashSpeedCurve", dashSpeedCurve);
    fields.Value("dashTime", dashTime);
    fields.Value("dashActiveTime", dashActiveTime);
    fields.Value("dashCooldown", dashCooldown);
    fields.Value("dashSounds", dashSounds);
    fields.Value("dashSoundVolume", dashSoundVolume);

    fields.Value("swimSpeed", swimSpeed);
    fields.Value("holdBreathDuration", holdBreathDuration);
    fields.Value("drownDamage", drownDamage);
    fields.Value("swimmingCamHeight", swimmingCamHeight);
    fields.Value("swimmingCapsuleHeight", swimmingCapsuleHeight);
    fields.Value("underwaterAudioSource", underwaterAudioSource);
    fields.Value("swimmingAudioSource", swimmingAudioSource);
    fields.Value("swimOnSurfaceSound", swimOnSurfaceSound);
    fields.Value("swimUnderSurfaceSound", swimUnderSurfaceSound);
    fields.Value("fallInWaterSounds", fallInWaterSounds);
    fields.Value("fallInDeepWaterSound", fallInDeepWaterSound);
    fields.Value("divingInSounds", divingInSounds);
    fields.Value("divingOutSounds", divingOutSounds);

    fields.Value("allowLeaning", allowLeaning);
    fields.Value("leanDistance", leanDistance);
    fields.Value("standLeanAmt", standLeanAmt);
    fields.Value("crouchLeanAmt", crouchLeanAmt);
    fields.Value("rotationLeanAmt", rotationLeanAmt);

    fields.Value("allowClimbing", allowClimbing);
    fields.Value("climbingSpeed", climbingSpeed);
    fields.Value("angleToClimb", angleToClimb);
    fields.Value("grabbingTime", grabbingTime);
    fields.Value("clampClimbingCameraRotate", clampClimbingCameraRotate);
    fields.Value("clampClimbingCameraAngle", clampClimbingCameraAngle);
    fields.Value("rotateClibbingCamera", rotateClibbingCamera);
    fields.Value("climbOnInteract", climbOnInteract);
    fields.Value("climbingAudioSource", climbingAudioSource);
}

void PlayerMovement::OnEnable() {
    player = Get<Player>();
    rigidbody = Get<Rigidbody>();
    rigidbody->SetFreezeRotation(true);
}

void PlayerMovement::OnStart() {
    inputManager = InputManager::Instance();
    levelStartTime = Time().Now();
    capsule->SetHeight(standingCapsuleHeight);
    midPos = standingCamHeight;
    // The delay decides how a press is read. At 0 a press is at once long enough to hold, at 999
    // seconds practically none is, and with Both a press of 0.3 seconds toggles while one of 0.5
    // holds.
    sprintDelay = sprintMode == sprintType::Hold ? 0.0f : sprintMode == sprintType::Toggle ? 999.0f : 0.4f;
    dashActiveTime = std::min(dashActiveTime, dashTime);
    if (const auto* hub = Get<PlayerScript>()) handAnimator = hub->mainPlayerHandAnimator;
}

void PlayerMovement::Stop() {
    dashActive = moving = sprint = false;
    velocity = {};
}

// OnFixedUpdate calls Land only while falling is set, so clearing it here skips the landing of
// this fall.
void PlayerMovement::CancelFall() {
    falling = false;
    fallingDistance = 0.0f;
}

// Half the scaled capsule height below the body position, along the entity's own up axis: a height
// of 2 at a scale of 1.5 puts it 1.5 metres down.
Vec3 PlayerMovement::GetPlayerBottomPosition() const {
    return rigidbody->BodyPosition() - entity->Up() * (capsule->Height() * 0.5f * entity->WorldScale().y);
}

void PlayerMovement::TriggerCameraAnimation(std::string_view name) const {
    if (GameUtils::IsHeadBobOn()) player->cameraAnimator->SetTrigger(name);
}

void PlayerMovement::OnUpdate() {
    if (!Player::CanControl()) return;
    if (allowCrouch) UpdateCrouch();
    if (!crouchRisen && player->playerCamera->Position().y - Position().y > crouchingCamHeight * 0.5f) {
        camDampSpeed = 0.1f;
        crouchRisen = true;
    }
    moving = std::abs(inputY) > 0.01f || std::abs(inputX) > 0.01f || dashActive;
    UpdateJump();
    // A latched press keeps OnTriggerStay away from ladders, and letting go of the key is what
    // ends that here.
    if (!inputManager->interactAction->IsPressed()) climbInteract = false;
    if (climbingState == ClimbingState::Grabbing || climbingState == ClimbingState::Releasing) GlideOnOrOffLadder();
    if (inWater) UpdateWater();
}

void PlayerMovement::OnFixedUpdate() {
    if (!Player::CanControl()) return;
    // Without this, a jump begun in water could still end in UpdateJump's landing, with its
    // animation and event, on touching the bottom.
    if (swimming) jumping = false;
    // Read before FitCapsuleToPosture changes the height, so the bottom matches the capsule as the
    // step found it. The posture and lean code then work from the middle taken here.
    playerBottomPos = GetPlayerBottomPosition();
    playerMiddlePos = rigidbody->BodyPosition();
    velocity = rigidbody->Velocity();
    SampleInput();
    RampSpeed();
    FitCapsuleToPosture();

    if (grounded) {
        if (falling) Land();
        // A refusal ends the whole step: no direction is chosen, the ground is not checked and
        // Move is not called.
        if (!ToggleSlowWalk()) return;
        UpdateSprint();
        EaseSpeedFactors();
    } else {
        TrackFall();
    }
    // In free air the lean stays where it is. On a ladder away from the ground LeanTarget gives 0,
    // so the lean eases back.
    if (grounded || Climbing()) UpdateLean();
    UpdateBreath();

    ChooseMoveDirection();
    CheckGround(Normalized(moveDirection));
    // Grabbing and Releasing match neither branch, because GlideOnOrOffLadder has its turn in
    // OnUpdate then.
    if (climbingState == ClimbingState::None)
        Move();
    else if (climbingState == ClimbingState::Grabbed)
        ClimbLadder();
    hoverClimbable = false;
}

void PlayerMovement::SampleInput() {
    const Vec2 input = inputManager->GetMovementInput();
    inputY = input.y;
    // A sprint makes strafing all or nothing: 0.5 becomes 1, -0.5 becomes -1 and 0.3 becomes 0.
    inputX = !sprint ? input.x : std::abs(input.x) > 0.4f ? std::copysign(1.0f, input.x) : 0.0f;
    const float rate = swimming ? 3.0f : inputLerpSpeed;
    inputSmoothed = Lerp(inputSmoothed, Vec2(inputX, inputY), rate * Time().Delta());
}

void PlayerMovement::OnTriggerEnter(Collider& other) {
    if (IsWater(other)) EnterWater(other);
    if (other.HasTag(Ladder::kTag) && allowClimbing && !climbOnInteract) TryClimbing(other.Get<Ladder>());
}

void PlayerMovement::OnTriggerStay(Collider& other) {
    if (!other.HasTag(Ladder::kTag) || climbInteract || !inputManager) return;
    if (!Climbing()) {
        if (climbOnInteract) TryClimbing(other.Get<Ladder>());
        return;
    }
    const bool letsGo = inputManager->interactAction->IsPressed() || inputManager->jumpAction->IsPressed();
    // The keys release a firm grip only, so a glide onto or off the ladder is not interrupted by
    // them here.
    if (climbingState != ClimbingState::Grabbed || !letsGo) return;
    // Without the latch, a key that is still held could let a later report take hold again.
    climbInteract = true;
    StopClimbing();
}

void PlayerMovement::OnTriggerExit(Collider& other) {
    if (IsWater(other)) LeaveWater(other);
}

} // namespace quellora
