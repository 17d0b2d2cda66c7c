/*
 * Turns the movement's state into step sounds: each update looks for a landing, or else adds the
 * distance covered to a running total that plays a step when it passes the stride. Clip events and
 * stepping into water can also play one. All of them end in `Play`, which picks a clip for the
 * ground at that moment. Updates do nothing until a player exists and a further second has passed.
 */
#include "game/player/controller/footsteps/player_footsteps.h"

#include "engine/audio/audio_source.h"
#include "game/player/controller/footsteps/surface_manager.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"

namespace quellora {

REGISTER_COMPONENT(PlayerFootsteps);

void PlayerFootsteps::SurfaceDefinition::Describe(Fields& fields) {
    fields.Value("surfaceIndex", surfaceIndex);
    fields.Value("footsteps", footsteps);
}

void PlayerFootsteps::Describe(Fields& fields) {
    fields.Value("waterFootsteps", waterFootsteps);
    fields.Value("definedSurfaces", definedSurfaces);
    fields.Value("allowAnimEvent", allowAnimEvent);
    fields.Value("animationsInBlend", animationsInBlend);
    fields.Value("distanceBetweenStepsWalk", distanceBetweenStepsWalk);
    fields.Value("distanceBetweenStepsSlow", distanceBetweenStepsSlow);
    fields.Value("distanceBetweenStepsSprint", distanceBetweenStepsSprint);
    fields.Value("distanceBetweenStepsDash", distanceBetweenStepsDash);
    fields.Value("defaultSurfaceIndex", defaultSurfaceIndex);
    fields.Required("audioSource", audioSource);
    fields.Value("volume", volume);
    fields.Value("landVolumeMult", landVolumeMult);
    fields.Value("silentVolumeMult", silentVolumeMult);
    fields.Value("sprintVolumeMult", sprintVolumeMult);
    fields.Value("dashVolumeMult", dashVolumeMult);
    fields.Operation("Footstep", &PlayerFootsteps::Footstep);
}

void PlayerFootsteps::OnStart() {
    controller = Get<PlayerMovement>();
    distanceBetweenSteps = distanceBetweenStepsWalk;
    StartRoutine(WaitForPlayer());
}

Routine PlayerFootsteps::WaitForPlayer() {
    while (!Player::Instance()) co_await NextFrame();
    co_await Seconds(1.0f);
    controller->OnWater.Add(this, &PlayerFootsteps::Controller_OnWater);
    inited = true;
}

void PlayerFootsteps::OnUpdate() {
    // `isGrounded` keeps its old value through this return, so a player who was on the ground
    // before swimming or muting, and is again after it, makes no landing sound.
    if (!inited || controller->Swimming() || isMuteAllFootsteps) return;
    const bool previouslyGrounded =
        std::exchange(isGrounded, controller->Grounded() && !controller->Jumping() && !controller->Falling());
    if (!isGrounded) return;
    if (!previouslyGrounded) {
        // The first touch of the ground only sets the flag, so that the player's arrival in the
        // scene is not heard as a landing.
        if (std::exchange(firstGrounded, true)) Play(Random().Range(volume.x, volume.y) * landVolumeMult);
    } else if (controller->Moving() || controller->DashActive()) {
        AdvanceStepCycle(controller->Speed() * Time().Delta());
    }
}

void PlayerFootsteps::AdvanceStepCycle(float distance) {
    // Later lines win: a dash sets the stride even while sprinting, and a sprint even while
    // crouched.
    float stride = controller->Crouched() ? distanceBetweenStepsSlow : distanceBetweenStepsWalk;
    if (controller->Sprint()) stride = distanceBetweenStepsSprint;
    if (controller->DashActive()) stride = distanceBetweenStepsDash;
    // The stride eases to that of the new gait, by a tenth of the gap in a frame of 0.02 s, so a
    // change of gait does not set off a step by a sudden drop in the threshold.
    distanceBetweenSteps = Lerp(distanceBetweenSteps, stride, 5.0f * Time().Delta());

    stepCycleProgress += distance;
    if (stepCycleProgress <= distanceBetweenSteps) return;
    // What goes beyond the stride is dropped. With a stride of 1.8 and 0.4 covered a frame, the
    // total reaches 1.6, then 2.0, plays, and starts again from 0 and not 0.2.
    stepCycleProgress = 0.0f;
    Play(CurrentVolume());
}

void PlayerFootsteps::Footstep(float clipWeight) {
    // A clip is heard only with at least an even share of the blend: with two animations its
    // weight must be 0.5 or more, so a faint one adds no steps of its own.
    if (allowAnimEvent && isGrounded && clipWeight * static_cast<float>(animationsInBlend) >= 1.0f)
        Play(CurrentVolume());
}

void PlayerFootsteps::Controller_OnWater(bool entered) {
    if (!entered || !controller->Grounded() || controller->Falling() || controller->Jumping()) return;
    // The splash counts as a step, so the next one comes a whole stride later.
    stepCycleProgress = 0.0f;
    Play(CurrentVolume());
}

float PlayerFootsteps::CurrentVolume() const {
    // The factors multiply, so sprint and dash together give 1.2 * 1.8 = 2.16 with the default
    // values. A random 0.4 at a sprint gives 0.48.
    return Random().Range(volume.x, volume.y) * (controller->SlowWalking() ? silentVolumeMult : 1.0f) *
           (controller->Sprint() ? sprintVolumeMult : 1.0f) * (controller->DashActive() ? dashVolumeMult : 1.0f);
}

AudioClip* PlayerFootsteps::ChooseClip() const {
    if (controller->InWater()) return GameUtils::Random(waterFootsteps);
    const RaycastHit& ground = controller->GroundHitInfo();
    const SurfaceManager* surfaces = SurfaceManager::Instance();
    const auto isDefined = [this](int index) { return index >= 0 && index < std::ssize(definedSurfaces); };
    // Without a surface manager or a collider underfoot the index is -1, which `isDefined` turns
    // down just as it does one past the end of the list. Either way the default takes over, and it
    // is checked too: with an empty list the result is null.
    int index = surfaces && ground.collider ? surfaces->GetSurfaceIndex(*ground.collider, ground.point) : -1;
    if (!isDefined(index)) index = defaultSurfaceIndex;
    return isDefined(index) ? GameUtils::Random(definedSurfaces[index].footsteps).Get() : nullptr;
}

void PlayerFootsteps::Play(float stepVolume) {
    // No clip means no sound, and is not an error.
    if (const AudioClip* clip = ChooseClip()) audioSource->PlayOneShot(clip, stepVolume);
}

} // namespace quellora
