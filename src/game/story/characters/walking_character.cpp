/*
 * Sends a character to a point, either by planning again and again or along a ready path, and
 * keeps agent, animation and speed in step. Both ways set the target, which CheckArrival measures
 * against, and switch the agent on; StopMoving ends the planning and switches it off. OnCreate
 * must have run first, since the other methods use the agent and animator it finds.
 */
#include "game/story/characters/walking_character.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/entity_tweens.h"
#include "engine/timing/clock.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {
namespace {

constexpr int kLastInPriority = 99;

} // namespace

REGISTER_COMPONENT(WalkingRoute);

void WalkingRoute::Describe(Fields& fields) {
    fields.Required("corners", corners);
    fields.Value("isRunning", isRunning);
}

NavPath WalkingRoute::Path() const {
    NavPath path;
    for (const Ref<Entity>& corner : corners) {
        // One missing corner voids the whole path, so nobody cuts across the gap.
        if (!corner) return {};
        path.corners.push_back(corner->Position());
    }
    if (!path.corners.empty()) path.status = NavPathStatus::Complete;
    return path;
}

void WalkingCharacter::Describe(Fields& fields) {
    fields.Value("walkSpeed", walkSpeed);
    fields.Value("runSpeed", runSpeed);
}

void WalkingCharacter::OnCreate() {
    nmAgent = Get<NavAgent>();
    anim = Get<NPCAnimatorControllerScript>();
}

NavAgent* WalkingCharacter::NMAgent() const { return nmAgent; }

void WalkingCharacter::SetDestinationToTarget(Vec3 point, Gait gait) {
    target = point;
    secondsSinceArrivalCheck = 0;
    nmAgent->SetEnabled(true);
    // Ends the earlier routine, so that only one at a time steers the agent.
    StopRerouting();
    setDestinationRoutine = StartRoutine(ContinousSetDestinationNMAgent());
    PlayGait(gait);
}

Routine WalkingCharacter::ContinousSetDestinationNMAgent() {
    while (true) {
        // When the agent refuses the planned path, it gets the bare target a frame's end later and
        // finds its own way.
        if (!nmAgent->SetPath(CalculatePath(Position(), target))) {
            co_await EndOfFrame();
            nmAgent->SetDestination(target);
        }
        co_await Seconds(rules.rerouteSeconds);
    }
}

bool WalkingCharacter::SetNavPath(Vec3 point, const NavPath& path, Gait gait) {
    target = point;
    secondsSinceArrivalCheck = 0;
    nmAgent->SetEnabled(true);
    // A refusal leaves the gait and any running rerouting as they were, but the target is already
    // the new point.
    if (!nmAgent->SetPath(path)) return false;
    StopRerouting();
    PlayGait(gait);
    return true;
}

bool WalkingCharacter::SetNavPath(const WalkingRoute& route) {
    const NavPath path = route.Path();
    // The walker's own position stands in for an invalid route, which may have no last corner to
    // read.
    return SetNavPath(path ? path.corners.back() : Position(), path, {.isRunning = route.IsRunning()});
}

void WalkingCharacter::PlayGait(Gait gait) {
    // An idle that is still being blended in would freeze the legs again.
    anim->CancelAllLT();
    if (gait.isRunning) {
        anim->PlayRunning(gait.isRandomAnim, gait.notRandomAnimType);
    } else {
        anim->PlayWalking(gait.isRandomAnim, gait.notRandomAnimType);
    }
    nmAgent->speed = gait.isRunning ? runSpeed : walkSpeed;
}

// False can also mean that no look was due. With the target 2 units straight above and an arrival
// distance of 1, InSpace says no and OnGround says yes.
bool WalkingCharacter::CheckArrival(Measure measure) {
    secondsSinceArrivalCheck += Time().Delta();
    if (secondsSinceArrivalCheck < rules.arrivalCheckSeconds) return false;
    secondsSinceArrivalCheck = 0;
    Vec3 gap = target - Position();
    if (measure == Measure::OnGround) gap.y = 0;
    return glm::length(gap) < rules.arrivalDistance;
}

void WalkingCharacter::StopMoving(bool isSitting, bool isRandomIdleAnim, int notRandomAnimType) {
    // Before the agent goes off, or the routine would go on giving it paths.
    StopRerouting();
    nmAgent->SetEnabled(false);
    if (isSitting) {
        anim->PlayIdleSitting(isRandomIdleAnim, static_cast<float>(notRandomAnimType));
    } else {
        anim->PlayIdleStanding(isRandomIdleAnim, notRandomAnimType);
    }
}

void WalkingCharacter::SnapToPosition(const Entity& place, Vec3 offset, float seconds) {
    // The offset turns with the place: for one turned 90 degrees, (0, 0, 1) shifts along world x.
    TweenPosition(this, entity, place.Position() + place.TransformDirection(offset), seconds);
    TweenRotation(this, entity, place.Rotation(), seconds);
}

void WalkingCharacter::TeleportToPos(const Entity& place) {
    if (nmAgent->IsEnabled()) {
        // An agent that is on has to be moved itself, or it would pull the entity back to where it
        // was.
        nmAgent->Warp(place.Position());
    } else {
        entity->SetPosition(place.Position());
    }
    entity->SetRotation(place.Rotation());
}

void WalkingCharacter::RotateToFaceDirection(const Entity& other) {
    const Vec3 towards = other.Position() - Position();
    // Yaw 0 looks along z, so a target straight along x gives atan2(1, 0), 90 degrees. Height is
    // left out, which keeps the character upright.
    const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
    TweenRotation(this, entity, FromEuler({0, yaw, 0}), kSnapSeconds);
}

void WalkingCharacter::DisableNavAgentAvoidance() {
    nmAgent->avoidancePriority = kLastInPriority;
    nmAgent->avoidsOthers = false;
}

void WalkingCharacter::EnableNavAgentAvoidance() {
    // Draws 0 to 98, never the 99 that DisableNavAgentAvoidance sets.
    nmAgent->avoidancePriority = Random().Range(0, kLastInPriority);
    nmAgent->avoidsOthers = true;
}

} // namespace quellora
