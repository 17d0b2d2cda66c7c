/*
 * Animates the first-person camera and the sway of whatever hangs from a PlayerCameraBob. Each
 * frame CameraBobAnims eases the field of view, picks a clip from the movement state and, with
 * head bob on, eases the bob strengths and the animator's speed. CameraRootAnimations reads that
 * speed to switch the animator on or off. PlayerCameraBob works apart from both, from a sine wave
 * and the player's velocity.
 */
#include "game/player/controller/camera/camera_bob_anims.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/input/input_manager.h"

namespace quellora {

REGISTER_COMPONENT(CameraRootAnimations);
REGISTER_COMPONENT(CameraBobAnims);
REGISTER_COMPONENT(PlayerCameraBob);

namespace {

constexpr float kFovSmoothSeconds = 0.18f;

} // namespace

void CameraRootAnimations::Describe(Fields& fields) {
    fields.Value("camPosAnim", camPosAnim);
    fields.Value("camAngleAnim", camAngleAnim);
    fields.Value("weapPosAnim", weapPosAnim);
    fields.Value("weapAngleAnim", weapAngleAnim);
    fields.Value("revertSpeed", revertSpeed);
}

Animator& CameraRootAnimations::GetAnimator() const { return *Ref<Animator>(Get<Animator>()); }

void CameraRootAnimations::OnUpdate() {
    Animator& animator = GetAnimator();
    // EaseBob writes this speed. At zero the animator is switched off, so the fade below doesn't
    // compete with a clip writing the same offsets.
    animator.SetEnabled(!GameUtils::IsZero(animator.speed));
    if (animator.IsEnabled()) return;
    for (Vec3* offset : {&camPosAnim, &camAngleAnim, &weapPosAnim, &weapAngleAnim}) {
        *offset = Lerp(*offset, Vec3(), revertSpeed * Time().Delta());
    }
}

void CameraBobAnims::Describe(Fields& fields) {
    fields.Value("defaultFov", defaultFov);
    fields.Value("sprintFov", sprintFov);
    fields.Value("walkPositionBob", walkPositionBob);
    fields.Value("walkAngleBob", walkAngleBob);
    fields.Value("walkBobSpeed", walkBobSpeed);
    fields.Value("sprintPositionBob", sprintPositionBob);
    fields.Value("sprintAngleBob", sprintAngleBob);
    fields.Value("sprintBobSpeed", sprintBobSpeed);
    fields.Value("crouchPositionBob", crouchPositionBob);
    fields.Value("crouchAngleBob", crouchAngleBob);
    fields.Value("crouchBobSpeed", crouchBobSpeed);
    fields.Value("swimBobSpeedFactor", swimBobSpeedFactor);
    fields.Value("sprintStrafeRoll", sprintStrafeRoll);
    fields.Value("walkStrafeRoll", walkStrafeRoll);
    fields.Value("lookRoll", lookRoll);
    fields.Value("swimLookRoll", swimLookRoll);
    fields.Value("rollReturnSpeed", rollReturnSpeed);
    fields.Value("rollReturnSpeedSwim", rollReturnSpeedSwim);
    fields.Value("side", side);
}

void CameraBobAnims::OnCreate() {
    player = Get<Player>();
    // Starts from the authored value, as the first OnUpdate eases towards nextFov before choosing
    // a new one.
    nextFov = defaultFov;
}

void CameraBobAnims::Play(std::string_view trigger) {
    if (!GameUtils::IsHeadBobOn()) return;
    Animator& animator = player->cameraRootAnimations->GetAnimator();
    // Resets the other triggers, so that a choice from an earlier frame isn't left pending beside
    // the new one. Names that the animator lacks are skipped.
    for (const std::string_view name : {"Idle", "Walk", "Sprint", "Climbing"}) {
        if (!animator.HasParameter(name)) continue;
        if (name == trigger)
            animator.SetTrigger(name);
        else
            animator.ResetTrigger(name);
    }
}

void CameraBobAnims::OnUpdate() {
    float& fov = player->playerCamera->fieldOfView;
    // Runs before the choice below, so a new target takes effect in the next frame.
    fov = SmoothDamp(fov, nextFov, dampFOV, FovSmoothSpeed, Time().Delta());
    ChooseAnimationAndFov(*player->controller);
    FovSmoothSpeed = kFovSmoothSeconds;
    player->smoothLook->sensitivityAmt = player->smoothLook->CurrentSensitivity();
    if (GameUtils::IsHeadBobOn()) EaseBob(*player->controller);
}

void CameraBobAnims::ChooseAnimationAndFov(const PlayerMovement& controller) {
    // Set first, so that each path that doesn't rush, the early return included, goes back to the
    // default view.
    nextFov = defaultFov;
    if (!controller.Moving() || controller.movementDisabled) return PlayIdleAnim();

    const bool isRushing = (controller.Sprint() || controller.DashActive()) && !controller.Crouched() &&
                           controller.FallingDistance() < 0.75f && !controller.Jumping();
    // With forwardSprintOnly, a rush straight sideways keeps the default view, though it can still
    // play the sprint clip.
    if (isRushing && !(controller.forwardSprintOnly && controller.inputY == 0.0f)) nextFov = sprintFov;

    // Climbing is tested before the ground check, or a climber off the ground would get the idle
    // clip.
    if (!isRushing && controller.Climbing())
        PlayClimbingAnim();
    else if (!controller.Grounded())
        PlayIdleAnim();
    else if (isRushing)
        PlaySprintAnim();
    else
        PlayWalkAnim();
}

bool CameraBobAnims::WantsSprintBob(const PlayerMovement& controller) const {
    const bool forwardOnly = controller.forwardSprintOnly;
    if (!controller.Sprint() && !controller.DashActive()) return false;
    // With forwardSprintOnly, a mostly sideways run bobs as a walk: inputY 0.5 with inputX 1 is
    // refused, inputY 0.8 is not.
    if (forwardOnly && std::abs(controller.inputY) < 0.75f && controller.inputX != 0.0f) return false;
    if (controller.inputY == 0.0f && (forwardOnly || !controller.Moving())) return false;
    // The camera must be back at standing height, so rising from a crouch doesn't sprint-bob
    // early; holding fire also rules it out.
    return !controller.Crouched() && controller.midPos >= controller.standingCamHeight &&
           !InputManager::Instance()->fireAction->IsPressed();
}

void CameraBobAnims::EaseBob(const PlayerMovement& controller) {
    // The floor of 0.01 matters because the roll is divided by this value below.
    const float swimBobSpeedAmt = controller.Swimming() ? std::max(swimBobSpeedFactor, 0.01f) : 1.0f;
    // Takes the stronger axis, so inputs of 0.3 and -0.8 give 0.8, and a diagonal never exceeds 1.
    const float deflection = std::min(std::max(std::abs(controller.inputX), std::abs(controller.inputY)), 1.0f);
    const float moveInputSpeed = controller.SprintActive() || controller.DashActive() ? 1.0f : deflection;
    // At 3.5 a second, going from rest to full input takes about 0.29 s.
    moveInputAmt = MoveTowards(moveInputAmt, moveInputSpeed, 3.5f * Time().Delta());

    const float step = 16.0f * Time().Delta();
    float& animatorSpeed = player->cameraRootAnimations->GetAnimator().speed;
    const bool sprints = WantsSprintBob(controller);
    if (sprints || controller.Crouched()) {
        camPositionBobAmt = MoveTowards(camPositionBobAmt, sprints ? sprintPositionBob : crouchPositionBob, step);
        camAngleBobAmt = MoveTowards(camAngleBobAmt, sprints ? sprintAngleBob : crouchAngleBob, step);
        // Here the input scales the current speed before the step; the walking case below scales
        // the target instead.
        animatorSpeed = MoveTowards(animatorSpeed * moveInputAmt, sprints ? sprintBobSpeed : crouchBobSpeed, step);
        return;
    }
    camPositionBobAmt = MoveTowards(camPositionBobAmt, walkPositionBob, step);
    // Swimming slows the clip but widens its roll: a factor of 0.6 multiplies the speed by 0.6 and
    // the z strength by about 1.67.
    const Vec3 angleBob = walkAngleBob / Vec3(1.0f, 1.0f, swimBobSpeedAmt);
    for (int axis = 0; axis < 3; ++axis) camAngleBobAmt[axis] = MoveTowards(camAngleBobAmt[axis], angleBob[axis], step);
    animatorSpeed = MoveTowards(animatorSpeed, walkBobSpeed * swimBobSpeedAmt * moveInputAmt, step);
}

void PlayerCameraBob::Describe(Fields& fields) {
    fields.Value("bobFrequency", bobFrequency);
    fields.Value("bobSharpness", bobSharpness);
    fields.Value("bobAmount", bobAmount);
    fields.Required("playerController", playerController);
}

void PlayerCameraBob::OnUpdate() {
    // The floor keeps a sprint speed of zero from dividing by zero.
    const float pace = glm::length(playerController->Velocity()) / std::max(playerController->sprintSpeed, 0.01f);
    // In the air the target is zero, so the sway dies away instead of stopping dead.
    bobFactor = Lerp(bobFactor, playerController->Grounded() ? Clamp01(pace) : 0.0f, bobSharpness * Time().Delta());
    const double phase = Time().Now() * bobFrequency;
    // The height swings twice for each sideways swing and stays between 0 and 1. At full pace with
    // a bobAmount of 0.03, x moves within 0.03 either way and y from 0 to 0.03 above the starting
    // position.
    const Vec3 swing(std::sin(phase), 0.5 * std::sin(2.0 * phase) + 0.5, 0.0);
    entity->SetLocalPosition(offset + swing * (bobFactor * bobAmount));
}

} // namespace quellora
