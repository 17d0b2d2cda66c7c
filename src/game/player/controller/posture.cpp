/*
 * Decides whether the player stands, crouches, jumps or leans, and shapes the capsule to match.
 * UpdateCrouch and UpdateJump belong to the frame and set flags from key presses, with the crouch
 * settled first. FitCapsuleToPosture and UpdateLean belong to the physics step and move the
 * capsule height and the lean towards what the flags and lean keys ask for.
 */
#include "engine/physics/rigidbody.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/input/input_manager.h"

namespace quellora {
namespace {

/// The rates of crouching and rising are tuned for a capsule of this height, and scale with it.
constexpr float kReferenceHeight = 2.24f;

} // namespace

// Tests the standing shape, with the head measured from the capsule's present bottom and not from
// its present height. With a radius of 0.5 and a standing height of 2, the top sphere is centred
// 1.55 above the bottom and reaches 1.955, just short of the full height.
bool PlayerMovement::HasHeadRoom() const {
    const float radius = CrouchCapsuleCheckRadius();
    const Vec3 body = Position();
    const Vec3 head(body.x, capsule->WorldBounds().min.y + standingCapsuleHeight - radius, body.z);
    return OverlapCapsule(body + entity->Up() * 0.75f, head, radius * 0.9f, groundMask, Triggers::Ignore).empty();
}

void PlayerMovement::SetCrouched(bool value) {
    crouched = value;
    lastCrouchTime = Time().Now();
    OnCrouch.Invoke(value);
}

void PlayerMovement::UpdateCrouch() {
    // A gamepad's crouch and jump buttons also work the screens. The press that closes one counts as handled.
    if (movementDisabled) {
        crouchState = true;
        return;
    }
    if (crouched && !crouchState && inputManager->jumpAction->WasPerformedThisFrame()) SetCrouched(false);

    if (!inputManager->crouchAction->WasPerformedThisFrame() || swimming || Climbing()) {
        crouchState = false;
        // Any of these states makes the player rise without a key press; under a low ceiling the
        // attempt is repeated on later frames.
        if ((sprint || Climbing() || swimming || dashActive) && HasHeadRoom()) {
            camDampSpeed = 0.2f;
            crouched = false;
        }
        return;
    }
    // A press inside the cooldown is dropped, not remembered.
    if (crouchState || Time().Now() <= lastCrouchTime + crouchCooldown) return;
    crouchState = true;
    if (!crouched && crouchRisen) {
        camDampSpeed = 0.1f;
        sprint = false;
        SetCrouched(true);
    } else if (HasHeadRoom()) {
        camDampSpeed = 0.2f;
        SetCrouched(false);
    }
}

void PlayerMovement::UpdateJump() {
    const InputAction& key = *inputManager->jumpAction;
    if (!allowJumping) jumpBtn = false;
    const bool wantsToJump = key.WasPerformedThisFrame() && !belowWater && canWaterJump;
    if (grounded && jumping) {
        // The ground can still count as touched just after take-off, and without the wait of 0.1
        // seconds the jump would end as a landing at once.
        if (Time().Now() <= jumpTimer + 0.1) return;
        TriggerCameraAnimation("Land");
        OnLand.Invoke();
        jumpBtn = jumping = false;
    } else if (grounded && allowJumping) {
        const bool hasRecovered = Time().Now() > landStartTime + antiBunnyHopFactor;
        if (wantsToJump && jumpBtn && hasRecovered && (slopeAngle < slopeLimit || inWater)) Jump();
        if (!key.IsPressed() && hasRecovered) jumpBtn = true;
    } else if (!grounded && allowJumping && swimming && wantsToJump) {
        Jump();
    }
}

void PlayerMovement::Jump() {
    if (std::exchange(crouched, false)) lastCrouchTime = Time().Now();
    jumpTimer = Time().Now();
    TriggerCameraAnimation("Jump");
    yVelocity = jumpSpeed;
    // This is the launch speed for a rise of jumpSpeed metres: with 4 and a gravity of 9.81, the
    // root of 78.48 is about 8.86.
    ChangeVelocity(kUp * std::sqrt(2.0f * jumpSpeed * -kGravity.y));
    jumping = true;
    OnJump.Invoke();
}

void PlayerMovement::FitCapsuleToPosture() {
    // With a standing height of 2 the factor is 0.893, so crouching shrinks the capsule by 3.57
    // metres a second and takes 0.21 seconds from 2 to 1.25.
    const float stride = standingCapsuleHeight / kReferenceHeight * Time().Delta();
    const float height = capsule->Height();
    if (swimming) {
        midPos = swimmingCamHeight;
        // A capsule taller than the swimming height is cut to it in one step; only a shorter one
        // grows gradually.
        capsule->SetHeight(std::min(height + 4.0f * stride, swimmingCapsuleHeight));
    } else if (crouched) {
        midPos = crouchingCamHeight;
        capsule->SetHeight(std::max(height - 4.0f * stride, crouchCapsuleHeight));
    } else {
        midPos = standingCamHeight;
        capsule->SetHeight(std::min(height + 3.6f * stride, standingCapsuleHeight));
    }
    camPos = playerMiddlePos + entity->Up() * midPos;
}

void PlayerMovement::UpdateLean() {
    if (!allowLeaning) leanAmt = 0.0f;
    if (!allowLeaning || leanDistance <= 0.0f) return;
    leanAmt = LeanTarget();
    leanPos = SmoothDamp(leanPos, leanAmt, leanVel, 0.1f, Time().Delta());
}

float PlayerMovement::LeanTarget() const {
    const bool left = inputManager->leanLeftAction->IsPressed();
    const bool right = inputManager->leanRightAction->IsPressed();
    const bool canLean =
        Time().Now() > levelStartTime + 0.5 && !player->dead && !sprint && std::abs(inputY) < 0.2f && grounded;
    if (left == right || !canLean) return 0.0f;

    const float radius = CrouchCapsuleCheckRadius();
    const Vec3 low = playerMiddlePos + kUp * (crouched ? 0.0f : radius);
    const Vec3 high = playerMiddlePos + kUp * (capsule->Height() * 0.5f - radius);
    const float side = left ? -1.0f : 1.0f;
    const float reach = leanDistance * (crouched ? crouchLeanAmt : standLeanAmt);
    const bool isBlocked = CapsuleCast(low, high, radius * (left ? 0.8f : 0.5f), entity->Right() * side, reach,
                                       groundMask, Triggers::Ignore)
                               .has_value();
    // An obstacle anywhere within reach cancels the lean outright, without shortening it.
    return isBlocked ? 0.0f : side * reach;
}

} // namespace quellora
