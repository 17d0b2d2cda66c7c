/*
 * Walks a pedestrian from waypoint to waypoint, in one of two ways that depend on whether the
 * entity has a NavAgent. With one, a routine keeps sending it the target's position; without one,
 * OnUpdate steps forward and steers, and GroundCheck corrects the height. In both, touching the
 * target's trigger leads to ReachWaypoint, which chooses the next target or pauses at a stop.
 * Pedestrians are pooled: Spawned begins a life and DestroyPedestrian ends it.
 */
#include "game/story/characters/pedestrians/pedestrian.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/scene/entity_tweens.h"
#include "game/core/object_pool_manager.h"
#include "game/story/characters/pedestrians/pedestrian_system_manager.h"
#include "game/story/characters/pedestrians/waypoint.h"

namespace quellora {
namespace {

constexpr int kLastInPriority = 99;
constexpr float kGroundCheckSeconds = 0.5f;
constexpr float kGroundRayStart = 0.5f;
constexpr float kGroundRayLength = 10;

// Values of "MoveState".
constexpr int kStanding = 0;
constexpr int kWalking = 1;
constexpr int kRunning = 2;

} // namespace

REGISTER_COMPONENT(Pedestrian);

void Pedestrian::Describe(Fields& fields) {
    fields.Value("movementType", movementType);
    fields.Value("_randomMovementType", _randomMovementType);
    fields.Value("target", target);
    fields.Value("walkSpeed", walkSpeed);
    fields.Value("runSpeed", runSpeed);
    fields.Value("rotationSpeed", rotationSpeed);
    fields.Value("isMoving", isMoving);
    fields.Value("onPedestrianSpawned", onPedestrianSpawned);
    fields.Value("layerForGroundCheck", layerForGroundCheck);
    fields.Value("feetPos", feetPos);
    fields.Value("_anim", _anim);
    fields.Operation("Spawned", &Pedestrian::Spawned);
    fields.Operation("StopMoving", &Pedestrian::StopMoving);
    fields.Operation("EnableNavAgentAvoidance", &Pedestrian::EnableNavAgentAvoidance);
    fields.Operation("DisableNavAgentAvoidance", &Pedestrian::DisableNavAgentAvoidance);
}

void Pedestrian::OnCreate() {
    _nmAgent = Get<NavAgent>();
    if (!_anim) _anim = Get<Animator>();
    if (_nmAgent) EnableNavAgentAvoidance();
}

void Pedestrian::OnStart() {
    if (_randomMovementType) movementType = Random().Range(0, 2) == 0 ? MovementType::WALK : MovementType::RUN;
    if (!_nmAgent && feetPos) StartRoutine(GroundCheck());
    const bool isRunning = movementType == MovementType::RUN;
    SetMoveState(isRunning ? kRunning : kWalking);
    if (_nmAgent) _nmAgent->speed = isRunning ? runSpeed : walkSpeed;
}

void Pedestrian::OnDestroy() { CancelTweens(entity); }

void Pedestrian::Spawned() {
    // Without this a reused copy would still count as destroyed, and DestroyPedestrian would
    // return at once.
    isDestroyed = false;
    if (_nmAgent) SetDestinationToTarget(target, false);
    onPedestrianSpawned.Invoke();
}

void Pedestrian::SetMoveState(int state) {
    if (_anim) _anim->SetInteger("MoveState", state);
}

void Pedestrian::SetDestinationToTarget(Waypoint* to, bool isRunning) {
    target = to;
    _nmAgent->SetEnabled(true);
    // One routine at a time: each call would otherwise add another loop. The agent is switched on
    // first because StopMoving leaves it off.
    StopRoutine(setDestinationRoutine);
    setDestinationRoutine = StartRoutine(ContinousSetDestination());
    SetMoveState(isRunning ? kRunning : kWalking);
    _nmAgent->speed = isRunning ? runSpeed : walkSpeed;
}

Routine Pedestrian::ContinousSetDestination() {
    while (true) {
        // Sent again on every round, so a waypoint that moves is followed. Without a target the
        // last destination stands.
        if (target) _nmAgent->SetDestination(target->Position());
        co_await Seconds(CONTINOUS_SET_DEST_DELAY);
    }
}

bool Pedestrian::SetNavPath(Waypoint* to, const NavPath& path, bool isRunning) {
    target = to;
    _nmAgent->SetEnabled(true);
    // On failure the target has already changed and the agent is on, but gait and speed are as
    // before.
    if (!_nmAgent->SetPath(path)) return false;
    SetMoveState(isRunning ? kRunning : kWalking);
    _nmAgent->speed = isRunning ? runSpeed : walkSpeed;
    return true;
}

void Pedestrian::StopMoving() {
    // Stopped before the agent goes off, so that the loop does not go on sending it destinations.
    StopRoutine(setDestinationRoutine);
    if (_nmAgent) _nmAgent->SetEnabled(false);
    SetMoveState(kStanding);
}

void Pedestrian::SnapToPosition(const Entity& place, Vec3 posOffset) {
    // The offset turns with `place`, so it keeps its side of it whichever way that faces.
    TweenPosition(this, entity, place.Position() + place.TransformDirection(posOffset), TWEEN_TO_IDLE_POS);
    TweenRotation(this, entity, FromEuler(place.Euler()), TWEEN_TO_IDLE_POS);
}

void Pedestrian::TeleportToPos(const Entity& place) {
    MoveTo(place.Position());
    entity->SetRotation(place.Rotation());
}

void Pedestrian::MoveTo(Vec3 position) {
    // An enabled agent steers the entity, so it has to be told of the jump; after StopMoving the
    // entity can be set directly.
    if (_nmAgent && _nmAgent->IsEnabled()) {
        _nmAgent->Warp(position);
    } else {
        entity->SetPosition(position);
    }
}

void Pedestrian::RotateToFaceDirection(const Entity& positionToFace) {
    const Vec3 towards = positionToFace.Position() - Position();
    // Measured from the z axis towards x: a place straight along x gives 90 degrees, one along z
    // gives 0. Height is left out, so the pedestrian stays upright.
    const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
    TweenRotation(this, entity, FromEuler({0, yaw, 0}), TWEEN_TO_IDLE_POS);
}

void Pedestrian::DestroyPedestrian(PedestrianSystemManager& pedestrianSystem) {
    if (isDestroyed) return;
    isDestroyed = true;
    pedestrianSystem.DespawnPedestrian(*this);
    // Has to precede the return to the pool, or a stop would stay taken by an idle copy.
    LeaveStops(pedestrianSystem);
    ObjectPoolManager::Instance()->BackToPool(entity);
}

void Pedestrian::LeaveStops(PedestrianSystemManager& pedestrianSystem) {
    // A pause, or the glide onto the stop, would otherwise run on in the pool and move the idle copy.
    CancelTweens(this);
    // The pedestrian does not record which stop it holds, so all waypoints are searched.
    for (Waypoint* point : pedestrianSystem.Waypoints()) {
        if (point && point->currStoppedPedestrian.Get() == this) point->RemoveStoppedPed();
    }
}

bool Pedestrian::IsPausing() const { return IsRunning(stopPause); }

void Pedestrian::EnableNavAgentAvoidance() {
    // The draw stays below 99, the value given to those with avoidance off.
    _nmAgent->avoidancePriority = Random().Range(0, kLastInPriority);
    _nmAgent->avoidsOthers = true;
}

void Pedestrian::DisableNavAgentAvoidance() {
    _nmAgent->avoidancePriority = kLastInPriority;
    _nmAgent->avoidsOthers = false;
}

void Pedestrian::OnUpdate() {
    if (_nmAgent || !isMoving) return;
    const float seconds = Time().Delta();
    const float speed = movementType == MovementType::RUN ? runSpeed : walkSpeed;
    // Steps along the present facing and turns afterwards, so a change of target bends the path
    // into a curve.
    entity->SetPosition(Position() + entity->Forward() * speed * seconds);
    if (!target) return;
    const Vec3 towards = Flat(target->Position() - Position());
    // Right above or below the target there is no direction to look in.
    if (glm::length(towards) < 1e-4f) return;
    const Quat facing = LookRotation(towards, entity->Up());
    const Quat yawOnly = FromEuler({0, ToEuler(facing).y, 0});
    // Covers a share of the remaining turn: a rotationSpeed of 5 in a frame of 0.1 s turns half of
    // it. The clamp keeps a long frame from turning past the target.
    entity->SetRotation(glm::slerp(entity->Rotation(), yawOnly, glm::clamp(rotationSpeed * seconds, 0.0f, 1.0f)));
}

Routine Pedestrian::GroundCheck() {
    while (true) {
        co_await Seconds(kGroundCheckSeconds);
        // Starting half a unit up finds ground that has risen slightly above the pivot; the ray
        // then reaches 9.5 below it.
        const Vec3 from = Position() + Vec3(0, kGroundRayStart, 0);
        if (const auto hit = Raycast(from, Vec3(0, -1, 0), kGroundRayLength, layerForGroundCheck, Triggers::Ignore)) {
            Vec3 at = Position();
            // Lifts the pivot by the height of the feet below it: ground at 2 and feet at -0.9
            // give 2.9. A miss leaves the height alone.
            at.y = hit->point.y + std::abs(feetPos->LocalPosition().y);
            entity->SetPosition(at);
        }
    }
}

void Pedestrian::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("Waypoint")) return;
    auto* waypoint = other.GetEntity()->Get<Waypoint>();
    // Triggers of other waypoints on the way are ignored, so the route cannot skip ahead.
    if (!waypoint || waypoint != target.Get()) return;
    ReachWaypoint(*waypoint);
}

void Pedestrian::ReachWaypoint(Waypoint& waypoint) {
    // The stop must already be assigned to this pedestrian; otherwise it walks on to the next
    // waypoint.
    if (waypoint.IsStopPoint() && waypoint.currStoppedPedestrian.Get() == this) return StopAt(waypoint);
    target = waypoint.GetNextWaypoint(*this);
    if (!target) {
        // The end of an open line: stand there.
        isMoving = false;
        if (_nmAgent)
            StopMoving();
        else
            SetMoveState(kStanding);
        return;
    }
    // Without an agent the new target is enough, since OnUpdate reads it each frame.
    if (_nmAgent) SetDestinationToTarget(target, false);
}

void Pedestrian::StopAt(Waypoint& stop) {
    if (_nmAgent) {
        StopMoving();
        SnapToPosition(*stop.GetEntity(), Vec3(0));
    } else {
        isMoving = false;
        SetMoveState(kStanding);
        TweenPosition(this, entity, stop.Position(), TWEEN_TO_IDLE_POS).Eased(Ease::InOutSine);
        TweenRotation(this, entity, stop.GetEntity()->Rotation(), TWEEN_TO_IDLE_POS).Eased(Ease::InOutSine);
    }
    // The stop may be gone when the pause ends, so the callback holds a Ref that it can test. In
    // that case the pedestrian stays where it stands.
    Ref<Waypoint> at = &stop;
    stopPause = After(stop.PedestrianStopDur(), [this, at] {
        if (!at) return;
        at->RemoveStoppedPed();
        target = at->GetNextWaypoint(*this);
        isMoving = true;
        if (_nmAgent) {
            if (target) SetDestinationToTarget(target, false);
        } else {
            SetMoveState(movementType == MovementType::RUN ? kRunning : kWalking);
        }
    });
}

} // namespace quellora
