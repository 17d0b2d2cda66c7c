/*
 * Turns input and ground contact into velocity changes on the player's rigidbody, at rates worked
 * out per fixed step. RampSpeed and EaseSpeedFactors set the pace, ChooseMoveDirection the wanted
 * direction, and CheckGround the contact, slope and futureDirection. Move spends all of these, so
 * they have to be up to date before it runs. It bends the direction along the ground or through
 * the air, then asks for the difference from the present velocity. Dash runs beside this as a
 * routine and reaches Move through its flags and force.
 */
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/input/input_manager.h"

namespace quellora {
namespace {

constexpr float kStep = Clock::kFixedStep;
/// The speed that holds the player to the ground on the way down, and slides them off what is too steep.
constexpr float kDownPull = kGravity.y * kStep * 30.0f;

// Rates are per second, spent one fixed step at a time: with a step of 0.02 s, a braking of 30
// takes off 0.6 a call. Within 0.1 of the target the speed is left alone, not snapped to it.
float Ramp(float speed, float target, float braking) {
    if (speed > target + 0.1f) return speed - braking * kStep;
    if (speed < target - 0.1f) return speed + 15.0f * kStep;
    return speed;
}

/// Moves a factor by one a second, down to its bound or back up to 1.
float EaseFactor(float factor, bool lowered, float bound) { return MoveTowards(factor, lowered ? bound : 1.0f, kStep); }

} // namespace

void PlayerMovement::RampSpeed() {
    if (sprintActive) speed = Ramp(speed, sprintSpeed, 15.0f);
    if (swimming) speed = Ramp(speed, swimSpeed, 30.0f);
    if (!sprintActive && !swimming) speed = Ramp(speed, walkSpeed, 15.0f);
}

void PlayerMovement::Land() {
    landStartTime = Time().Now();
    playerAirVelocity = {};
    const float drop = fallStartLevel - playerMiddlePos.y;
    if (drop > 2.0f) {
        TriggerCameraAnimation("Land");
        OnLand.Invoke();
    }
    // A multiplier below 1 turns the damage off altogether. A drop of 5 that passes the threshold,
    // with a multiplier of 2.5, gives 12.5 and is reported as 12.
    if (allowFallDamage && drop > fallDamageThreshold && !inWater && fallDamageMultiplier >= 1.0f) {
        OnFallDamage.Invoke(TruncateToInt(drop * fallDamageMultiplier));
    }
    Rigidbody* below = groundHitInfo.collider ? groundHitInfo.collider->Body() : nullptr;
    if (below && !below->IsKinematic()) {
        below->AddForceAtPosition(-kUp * rigidbody->Mass(), groundHitInfo.point, ForceMode::Acceleration);
    }
    CancelFall();
}

bool PlayerMovement::ToggleSlowWalk() {
    InputAction& key = *inputManager->slowAction;
    if (!allowSlowWalking || !key.IsPressed()) return true;
    // Switched off and on, the action waits for the next press.
    key.Disable();
    key.Enable();
    // While crouched, a press can only end slow walking, and the result is false when there was
    // none to end; the other paths return true.
    if (crouched) return std::exchange(slowWalking, false);
    slowWalking = !slowWalking;
    if (slowWalking) sprint = false;
    return true;
}

// A tap switches sprinting on or off, while a longer hold sprints only until release.
// sprintStartState lets one press toggle once, and sprintEndState lets one release be judged once.
// With a sprintDelay of 0.3 at a time scale of 1, a 0.1 s tap keeps the sprint it began and a 1 s
// hold ends it.
void PlayerMovement::UpdateSprint() {
    if (allowSprinting) {
        const InputAction& key = *inputManager->sprintAction;
        const bool hasMoveInput = inputY != 0.0f || (!forwardSprintOnly && inputX != 0.0f);
        if (!hasMoveInput) {
            if (!key.IsPressed()) sprint = false;
        } else if (key.IsPressed() || key.WasPressedThisFrame()) {
            if (!std::exchange(sprintStartState, true)) {
                sprintStart = Time().Now();
                sprintEndState = false;
                sprint = !sprint;
            }
        } else if (!std::exchange(sprintEndState, true)) {
            sprintStartState = false;
            if (Time().Now() - sprintStart > sprintDelay * Time().Scale()) sprint = false;
        }
    }
    const bool isNotForward = forwardSprintOnly && inputY <= 0.0f;
    if (dashActive || isNotForward || (jumping && jumpCancelsSprint) || swimming || Climbing()) sprint = false;
    // A key that is down when the player sets off again starts a new sprint.
    if (!sprint && (isNotForward || !moving)) sprintStartState = false;
    // sprint is the wish and outlasts crouching; sprintActive is what RampSpeed goes by. With
    // forwardSprintOnly, a player without forward input has already lost sprint above, so moving
    // need not be asked.
    sprintActive = sprint && !crouched && (forwardSprintOnly || moving);
}

void PlayerMovement::EaseSpeedFactors() {
    // The crouch factor stays lowered until midPos is back at standingCamHeight, not just until
    // the crouch ends.
    crouchSpeedAmt = EaseFactor(crouchSpeedAmt, crouched || midPos < standingCamHeight, crouchSpeedMult);
    speedAmtY = EaseFactor(speedAmtY, inputY < 0.0f, backwardSpeedPercentage);
    speedAmtX = EaseFactor(speedAmtX, inputY == 0.0f && inputX != 0.0f, strafeSpeedPercentage);
}

void PlayerMovement::TrackFall() {
    if (swimming || Climbing()) return;
    // The level is taken on the first call of a fall and kept, so fallingDistance is negative
    // while a jump is still above it.
    if (!std::exchange(falling, true)) fallStartLevel = playerMiddlePos.y;
    fallingDistance = fallStartLevel - playerMiddlePos.y;
}

void PlayerMovement::ChooseMoveDirection() {
    const float limitStrafeSpeed = std::abs(inputX) > 0.5f && std::abs(inputY) > 0.5f ? diagonalStrafeAmt : 1.0f;
    const Vec3 local = movementDisabled ? Vec3() : Vec3(inputSmoothed.x, 0.0f, inputSmoothed.y) * limitStrafeSpeed;
    moveDirection = (swimming ? player->playerCamera->GetEntity() : entity)->TransformDirection(local);
}

void PlayerMovement::CheckGround(Vec3 direction) {
    slopeAngle = 0.0f;
    grounded = false;
    if (belowWater) return;
    const float radius = capsule->Radius();
    // The sphere's underside starts 0.2 above the feet, so the cast reaches 0.1 below them in the
    // air and 0.55 on foot. The longer reach keeps a walking player grounded over a step down.
    const auto hit = SphereCast(playerBottomPos + kUp * (radius + 0.2f), radius, -entity->Up(),
                                jumping || falling ? 0.3f : 0.75f, groundMask, Triggers::Ignore);
    if (!hit) return;

    grounded = true;
    groundHitInfo = *hit;
    if (Time().Now() > lastOnGroundPositionTime) {
        lastOnGroundPosition = hit->point;
        lastOnGroundPositionTime = Time().Now() + 1.0;
    }
    CheckSlope(direction);
    // A rising player is left alone, since the pull would cut a jump short.
    if (playerBottomPos.y > hit->point.y + 0.01f && velocity.y <= 0.01f && !Climbing()) {
        ChangeVelocity(entity->Up() * kDownPull);
    }
}

void PlayerMovement::CheckSlope(Vec3 direction) {
    const bool isStanding = direction == Vec3();
    futureDirection = isStanding ? Vec3() : Normalized(GetMoveDir(direction));
    // The angle is signed: a direction 30 degrees uphill stands 60 from up and gives 30, and the
    // same slope downhill gives -30.
    slopeAngle = isStanding ? 0.0f : 90.0f - Angle(futureDirection, entity->Up());
}

/// A sphere wider than the capsule meets a step's edge early and at a gentle angle, which makes a ramp of it.
Vec3 PlayerMovement::GetMoveDir(Vec3 direction) const {
    Vec3 normal = groundHitInfo.normal;
    const float radius = 2.0f * capsule->Radius();
    if (const auto hit = SphereCast(playerBottomPos + kUp * (radius + 0.2f), radius, -entity->Up(), radius + 0.7f,
                                    groundMask, Triggers::Ignore)) {
        const Rigidbody* body = hit->collider->Get<Rigidbody>();
        if (body && !body->IsKinematic()) return direction;
        if (hit->point.y - playerBottomPos.y < maxStepHeight) normal = hit->normal;
    }
    if (Angle(normal, kUp) > 89.0f) return direction + normal;
    // The two cross products drop the part of the direction that points along the normal. Heading
    // (0, 0, 1) over the normal (0, 0.8, -0.6) gives (0, 0.6, 0.8), uphill.
    return Normalized(glm::cross(normal, Normalized(glm::cross(direction, normal))));
}

bool PlayerMovement::CanStep(Vec3 direction) const {
    if (swimming) return true;
    if (!grounded) return false;
    const float radius = capsule->Radius();
    // The sphere's underside passes at step height, so what is lower does not block it. Starting
    // 0.1 back keeps a wall that the capsule touches in front of the cast.
    const Vec3 origin = playerBottomPos - 0.1f * direction + kUp * (radius + maxStepHeight);
    const float reach = radius + radius * stepHeightRadius;
    if (SphereCast(origin, radius, direction, reach, groundMask, Triggers::Ignore)) return false;
    const auto floor =
        Raycast(origin + direction * reach, -kUp, 2.0f * (origin.y - playerBottomPos.y), groundMask, Triggers::Ignore);
    // No floor within reach counts as free, so the player can walk off a ledge.
    return !floor || Angle(floor->normal, kUp) < slopeLimit;
}

bool PlayerMovement::CanMoveToSlope() const {
    if (swimming || (futureDirection != Vec3() && futureDirection.y <= 0.0f)) return true;
    const auto hit = Raycast(groundHitInfo.point + kUp * 0.1f, -kUp, 0.2f, groundMask, Triggers::Ignore);
    return !hit || hit->point.y < playerBottomPos.y || Angle(hit->normal, kUp) < slopeLimit;
}

void PlayerMovement::FollowGroundOrFly() {
    if (grounded && !swimming) {
        if (!jumping) yVelocity = 0.0f;
        // The dot product keeps a half-pressed stick at half pace on level ground; sprinting
        // ignores it.
        moveDirection = sprint ? futureDirection : futureDirection * glm::dot(moveDirection, futureDirection);
    } else if (!grounded) {
        if (!swimming) yVelocity = Clamp(yVelocity + kStep * kGravity.y * gravityMultiplier, -gravityMax, gravityMax);
        if (!inWater) {
            playerAirVelocity = moveDirection != Vec3() ? moveDirection * airSpeedMultiplier
                                                        : Lerp(playerAirVelocity, Vec3(), 5.0f * kStep);
            moveDirection = playerAirVelocity;
        }
    }
    if (belowWater) yVelocity = std::abs(yVelocity) > 0.1f ? Lerp(yVelocity, 0.0f, 5.0f * kStep) : 0.0f;
}

void PlayerMovement::Move() {
    // To the solver moving ground stands still, and its grip would hold a passenger back.
    const Vec3 groundVelocity = GroundVelocity();
    const bool glides = glm::length(moveDirection) > 0.1f || groundVelocity != Vec3();
    capsule->SetMaterial(!grounded ? flyPhysMaterial : glides ? groundedPhysMaterial : stayPhysMaterial);
    // Has to come first, since FollowGroundOrFly overwrites moveDirection with the direction along
    // the slope.
    const bool canStep = CanStep(Normalized(moveDirection));
    FollowGroundOrFly();

    float currSpeedMult = 1.0f;
    if (grounded && !canStep) currSpeedMult = CanMoveToSlope() ? slopeSpeed.Evaluate(slopeAngle / slopeLimit) : 0.0f;
    if (allowDash && !dashState && inputManager->dashAction->IsPressed() && grounded && !swimming && !falling &&
        !jumping && moving && !movementDisabled) {
        StartRoutine(Dash());
    }
    float pace = speed * speedAmtX * speedAmtY * crouchSpeedAmt * currSpeedMult * speedMult;
    if (slowWalking && !sprint && !crouched) pace *= slowWalkSpeedMult;

    if (dashActive) {
        const Vec3 heading = GameUtils::IsZero(moveDirection) ? dashDirection : Normalized(moveDirection);
        ChangeVelocity(heading * (pace + dashCurrentForce) + kUp * yVelocity - velocity);
    } else {
        // The horizontal change is capped per axis: with a limit of 4, a wanted 6 from rest takes
        // two steps. The vertical part is not capped, so yVelocity takes effect at once.
        const Vec3 change = moveDirection * pace + kUp * yVelocity - velocity;
        ChangeVelocity({Clamp(change.x, -maxVelocityChange, maxVelocityChange), change.y,
                        Clamp(change.z, -maxVelocityChange, maxVelocityChange)});
    }

    const bool isRunning = sprint && (inputX != 0.0f || inputY != 0.0f) && !movementDisabled;
    if (handAnimator) handAnimator->SetInteger("State", isRunning ? 1 : 0);
    if (swimming) SwimVertically();
    const bool slides = grounded && Angle(groundHitInfo.normal, kUp) > slopeLimit && velocity.y <= 0.0f;
    if (slides) ChangeVelocity(entity->Up() * kDownPull);
    // Added apart from the capped change, so a fast platform still carries its passenger in full.
    ChangeVelocity(groundVelocity);
}

Vec3 PlayerMovement::GroundVelocity() const {
    Rigidbody* ground = grounded && !swimming && !jumping ? groundHitInfo.collider->Body() : nullptr;
    return ground && ground->IsKinematic() ? ground->VelocityAt(groundHitInfo.point) : Vec3();
}

void PlayerMovement::ChangeVelocity(Vec3 velocityChange) {
    if (!GameUtils::IsZero(velocityChange)) rigidbody->AddForce(velocityChange, ForceMode::VelocityChange);
}

Routine PlayerMovement::Dash() {
    sprint = slowWalking = false;
    // dashActive lets Move apply the force, while dashState also spans the cooldown and bars a new
    // dash. With a dashTime of 0.5, a dashActiveTime of 0.3 and a cooldown of 1, the push ends
    // after about 0.3 s and the next can start after about 1.5.
    dashActive = dashState = true;
    dashDirection = Normalized(moveDirection);
    co_await EndOfFrame();
    if (!dashSounds.empty() && player->effectsAudioSource) {
        player->effectsAudioSource->PlayOneShot(GameUtils::Random(dashSounds), dashSoundVolume);
    }
    for (float elapsed = 0.0f; elapsed < dashTime;) {
        dashCurrentForce = dashSpeed * dashSpeedCurve.Evaluate(elapsed / dashTime);
        elapsed += Time().Delta();
        if (elapsed > dashActiveTime) dashActive = false;
        co_await NextFrame();
    }
    dashCurrentForce = 0.0f;
    dashActive = false;
    co_await Seconds(dashCooldown);
    dashState = false;
}

} // namespace quellora
