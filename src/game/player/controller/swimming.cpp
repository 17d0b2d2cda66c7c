/*
 * Tracks the water the player is in and what it does to sound, breath, gravity and vertical speed.
 * Trigger contacts keep the list of volumes and pick the current one; UpdateWater then compares
 * its surface with the capsule's centre to decide swimming, and with the camera to decide diving.
 * The breath timer and SwimVertically work from the resulting flags. The setters are called
 * repeatedly with the same value, so the sound code acts only on a change.
 */
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "game/core/collections.h"
#include "game/player/controller/footsteps/controller_audio.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/input/input_manager.h"

namespace quellora {
namespace {

void PlayOneOf(const PlayerMovement::Clips& clips, Vec3 position) {
    if (!clips.empty()) ControllerAudio::CreateSFX(GameUtils::Random(clips), position, 1.0f, 1.0f, 50.0f, 1.0f);
}

} // namespace

void PlayerMovement::EnterWater(Collider& volume) {
    AddOnce(allWaterColliders, &volume);
    // Must come before inWater is set and CancelFall clears the distance, or the splash would
    // never sound.
    if (falling && fallingDistance > 1.0f && !inWater) PlayOneOf(fallInWaterSounds, Position());
    enterWaterTime = Time().Now();
    currentWaterCollider = &volume;
    inWater = true;
    OnWater.Invoke(true);
    CancelFall();
}

void PlayerMovement::LeaveWater(Collider& volume) {
    std::erase_if(allWaterColliders, [&](const Collider* listed) { return !listed || listed == &volume; });
    if (currentWaterCollider != &volume) return;
    if (!allWaterColliders.empty()) {
        currentWaterCollider = allWaterColliders.front();
        return;
    }
    inWater = false;
    OnWater.Invoke(false);
    SetSwimming(false);
    SetBelowWater(false);
    canWaterJump = true;
    holdingBreath = false;
    if (underwaterAudioSource) underwaterAudioSource->Pause();
}

void PlayerMovement::SetSwimming(bool value) {
    swimming = value;
    if (!value) return FadeSwimSound(false);
    rigidbody->SetUseGravity(false);
    sprintActive = sprint = false;
}

void PlayerMovement::SetBelowWater(bool value) {
    belowWater = value;
    if (!swimmingAudioSource) return;
    const Ref<AudioClip> clip = value ? swimUnderSurfaceSound : swimOnSurfaceSound;
    // A source already on the right clip is left alone, since restarting it every frame would keep
    // the sound at its beginning.
    if (std::exchange(swimmingAudioSource->clip, clip) != clip && swimmingAudioSource->IsPlaying()) {
        swimmingAudioSource->Play();
    }
}

void PlayerMovement::FadeSwimSound(bool audible) {
    if (!swimmingAudioSource || std::exchange(isSwimSoundAudible, audible) == audible) return;
    // An old fade left running would fight the new one over the volume, and its ending could pause
    // a sound that has just come back.
    StopRoutine(swimSoundFade);
    if (audible && !swimmingAudioSource->IsPlaying()) swimmingAudioSource->Play();
    swimSoundFade = GameUtils::SmoothVolume(this, swimmingAudioSource, audible ? 1.0f : 0.0f, 0.25f, [this, audible] {
        if (!audible) swimmingAudioSource->Pause();
    });
}

std::optional<Bounds> PlayerMovement::WaterBounds() const {
    if (!inWater || !currentWaterCollider) return std::nullopt;
    return currentWaterCollider->WorldBounds();
}

void PlayerMovement::UpdateWater() {
    if (!currentWaterCollider) return;
    const float waterTop = currentWaterCollider->WorldBounds().max.y;
    const bool isHeadUnder = camPos.y <= waterTop;
    // With the surface at 10, a capsule centred at 9.9 swims and one centred at 10.1 wades.
    SetSwimming(capsule->WorldBounds().Center().y <= waterTop);
    if (swimming) SetBelowWater(isHeadUnder);
    if (isHeadUnder)
        Dive();
    else
        Surface();
    // SetSwimming only turns gravity off; it returns here once the player stands on the ground
    // with the centre above the surface.
    if (!swimming && !Climbing() && grounded) rigidbody->SetUseGravity(true);
}

void PlayerMovement::Dive() {
    // Only the first frame of a dive goes further, which fixes the start of the breath and keeps
    // the sounds from repeating.
    if (std::exchange(holdingBreath, true)) return;
    diveStartTime = Time().Now();
    if (Time().Now() < enterWaterTime + 0.3 && fallInDeepWaterSound && player->effectsAudioSource) {
        player->effectsAudioSource->PlayOneShot(fallInDeepWaterSound);
    }
    if (underwaterAudioSource && !underwaterAudioSource->IsPlaying()) underwaterAudioSource->Play();
    if (enterWaterTime > 1.0) PlayOneOf(divingInSounds, camPos);
}

void PlayerMovement::Surface() {
    if (std::exchange(holdingBreath, false) && Time().Now() > diveStartTime + 0.2) PlayOneOf(divingOutSounds, camPos);
    if (underwaterAudioSource) underwaterAudioSource->Pause();
}

void PlayerMovement::UpdateBreath() {
    const double secondsUnder = holdingBreath ? Time().Now() - diveStartTime : 0.0;
    // With 15 seconds of breath, drowning is set after 10, while 5 are still left.
    drowning = secondsUnder > holdBreathDuration / 1.5f;
    if (secondsUnder <= holdBreathDuration || Time().Now() <= drownStartTime) return;
    if (debug) LogInfo("ApplyDamage: {}", drownDamage);
    drownStartTime = Time().Now() + 1.75;
}

void PlayerMovement::SwimVertically() {
    // For 0.2 seconds after entry the keys are not read. The speed left from before is applied
    // only if the last landing is under 0.3 seconds old and the cast finds nothing below.
    if (Time().Now() < enterWaterTime + 0.2) {
        if (Time().Now() >= landStartTime + 0.3) return;
        const Vec3 playerTopPos = playerMiddlePos + entity->Up() * (capsule->Height() * 0.45f);
        const float crouchCapsuleCastHeight = standingCapsuleHeight * 0.45f;
        if (CapsuleCast(playerMiddlePos, playerTopPos, CrouchCapsuleCheckRadius() * 0.9f, -entity->Up(),
                        crouchCapsuleCastHeight, groundMask, Triggers::Ignore)) {
            return;
        }
    } else {
        // From rest, 3 metres a second takes 0.75 seconds to reach.
        const auto towards = [this](float target) {
            return MoveTowards(swimmingVerticalSpeed, target, 4.0f * Time().Delta());
        };
        if (inputManager->jumpAction->IsPressed()) {
            swimmingVerticalSpeed = belowWater ? towards(3.0f) : 0.0f;
            // The press that brings the swimmer up must not also leap out of the water; the key
            // has to be released at the surface first.
            if (belowWater && holdingBreath) canWaterJump = false;
        } else {
            const bool dives = inputManager->crouchAction->IsPressed();
            swimmingVerticalSpeed = dives ? towards(-3.0f) : belowWater ? towards(-0.1f) : 0.0f;
            if (!belowWater) canWaterJump = true;
        }
        FadeSwimSound(moving);
    }
    ChangeVelocity(kUp * swimmingVerticalSpeed);
}

} // namespace quellora
