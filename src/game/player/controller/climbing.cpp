/*
 * Takes the player onto a ladder, along it and off again, as a small state machine: `Climb` sets
 * up a glide and enters Grabbing, `GlideOnOrOffLadder` ends it in Grabbed, `ClimbLadder` moves the
 * body until it nears an end and enters Releasing, and the same glide then ends in `Unclimb`. Both
 * glides share the timer and the start and target positions, so whoever starts one has to set all
 * three. What `Climb` changes in gravity and in the look, `Unclimb` has to put back.
 */
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/ladder.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/input/input_manager.h"

namespace quellora {

void PlayerMovement::TryClimbing(Ladder* ladder) {
    // The ladder counts only while the player faces its centre, to within `angleToClimb`.
    if (!ladder || Angle(Flat(ladder->centerPoint->Position() - Position()), entity->Forward()) >= angleToClimb) return;
    hoverClimbable = climbOnInteract;
    if (!climbOnInteract || inputManager->interactAction->IsPressed()) Climb(ladder);
}

void PlayerMovement::Climb(Ladder* ladder) {
    if (Climbing()) return;
    ladderTime = 0.0f;
    activeLadder = ladder;
    climbingState = ClimbingState::Grabbing;
    // Or the press that takes hold would, held a moment longer, let go again.
    climbInteract = true;

    const Entity* end = ladder->GetClosestPointByPosition(playerBottomPos);
    // Points from the nearer end towards the middle of the ladder: down from the top, up from the
    // bottom.
    const Vec3 inwards = ladder->GetEntity()->Up() * (end == ladder->topPoint ? -1.0f : 1.0f);
    SmoothLook& look = *player->smoothLook;
    ladderStartPosition = Position();
    // The body starts 0.4 in from the end because `ClimbLadder` lets go within 0.2 of one; a
    // smaller offset than that would release the player at once. Half the capsule's height turns a
    // point for the feet into one for the body's middle.
    ladderTargetPosition =
        inwards * 0.4f + ladder->ClosestPointOnPath(playerBottomPos) + entity->Up() * (capsule->Height() * 0.5f);
    ladderStartRotation = look.GetEntity()->Rotation();
    ladderTargetRotation = end->Rotation();

    rigidbody->SetUseGravity(false);
    if (clampClimbingCameraRotate) look.maxXAngle = clampClimbingCameraAngle;
    // An enabled look would write its own rotation over the one that the glide gives the view.
    if (rotateClibbingCamera) look.SetEnabled(false);
    jumping = sprintActive = false;
    // Nothing of a fall may be left over to carry on with after letting go.
    yVelocity = 0.0f;
    CancelFall();
    SetSwimming(false);
    if (player->cameraAnimator->HasParameter("Climb")) player->cameraAnimator->SetTrigger("Climb");
    if (climbingAudioSource && ladder->climbSound) {
        // The fade from the last ladder ends by stopping this source, which would cut off the new
        // sound.
        StopRoutine(ladderSoundFade);
        climbingAudioSource->volume = 1.0f;
        climbingAudioSource->PlayOneShot(ladder->climbSound, Random().Range(0.5f, 1.0f));
    }
    Stop();
}

void PlayerMovement::GlideOnOrOffLadder() {
    const bool isGrabbing = climbingState == ClimbingState::Grabbing;
    ladderTime += Time().Delta();
    // A grabbing time of zero or less finishes the glide in its first frame, without a division by
    // zero.
    const float progress = grabbingTime > 0.0f ? ladderTime / grabbingTime : 1.0f;
    entity->SetPosition(Lerp(ladderStartPosition, ladderTargetPosition, progress));
    // The glide places the body itself, so any velocity left would carry it off the line.
    rigidbody->SetVelocity({});
    if (isGrabbing && rotateClibbingCamera) {
        player->smoothLook->GetEntity()->SetRotation(Lerp(ladderStartRotation, ladderTargetRotation, progress));
    }
    if (progress < 1.0f) return;
    ladderTime = 0.0f;
    if (isGrabbing)
        FinishGrabbing();
    else
        Unclimb();
}

void PlayerMovement::FinishGrabbing() {
    if (rotateClibbingCamera) {
        // The look's own angles did not follow the glide, so the player is given the ladder's
        // rotation before the look is enabled and writes the view again.
        player->Rotate(ladderTargetRotation);
        player->smoothLook->SetEnabled(true);
    }
    climbingState = ClimbingState::Grabbed;
    if (!climbingAudioSource || !activeLadder->climbingSound) return;
    climbingAudioSource->clip = activeLadder->climbingSound;
    climbingAudioSource->loop = true;
    // The loop is started here and held silent, since `ClimbLadder` only pauses it, resumes it and
    // moves its volume.
    climbingAudioSource->Play();
    climbingAudioSource->Pause();
    climbingAudioSource->volume = 0.0f;
}

void PlayerMovement::ClimbLadder() {
    const Entity* end = activeLadder->GetClosestPointByPosition(playerBottomPos);
    // Both points are taken on the path, so an end that stands off to the side of it does not add
    // to the distance. The direction of travel plays no part: after grabbing 0.4 in, going back
    // 0.2 lets go.
    const float toEnd = glm::distance(activeLadder->ClosestPointOnPath(playerBottomPos),
                                      activeLadder->ClosestPointOnPath(end->Position()));
    if (toEnd <= 0.2f) {
        ladderTime = 0.0f;
        climbingState = ClimbingState::Releasing;
        ladderStartPosition = Position();
        ladderTargetPosition = end->Position() + entity->Up() * (capsule->Height() * 0.5f);
        return;
    }
    // Set anew on each call, so that without input the velocity is zero and the body hangs still,
    // gravity being off.
    rigidbody->SetVelocity(activeLadder->GetEntity()->Up() * (inputY * climbingSpeed * Time().Delta()));

    if (!climbingAudioSource || !activeLadder->climbingSound) return;
    const float climbingTargetVolume = GameUtils::IsZero(inputY) ? 0.0f : 1.0f;
    // In a frame of 0.02 s the volume covers a fifth of what is left: from 0 it goes to 0.2, then
    // to 0.36.
    climbingAudioSource->volume = Lerp(climbingAudioSource->volume, climbingTargetVolume, Time().Delta() * 10.0f);
    if (GameUtils::IsZero(climbingAudioSource->volume))
        climbingAudioSource->Pause();
    else
        climbingAudioSource->UnPause();
}

void PlayerMovement::StopClimbing() {
    // During a glide the request is ignored, and the glide runs to its end.
    if (climbingState == ClimbingState::Grabbed) Unclimb();
}

void PlayerMovement::Unclimb() {
    climbingState = ClimbingState::None;
    rigidbody->SetUseGravity(true);
    SmoothLook& look = *player->smoothLook;
    if (clampClimbingCameraRotate) look.maxXAngle = look.MaxXAngleDef();
    if (rotateClibbingCamera) look.SetEnabled(true);
    if (!climbingAudioSource || !activeLadder || !activeLadder->climbingSound) return;
    // The routine is kept so that `Climb` can stop it if the player takes hold again before the
    // sound has faded.
    ladderSoundFade =
        GameUtils::SmoothVolume(this, climbingAudioSource, 0.0f, 0.5f, [this] { climbingAudioSource->Stop(); });
}

} // namespace quellora
