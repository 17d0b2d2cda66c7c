/*
 * Moves an incident's character from its entry point to a target, through an action there and back
 * again, as a small state machine. Subclasses supply the action and the answer to a hit; the base
 * does the walking and hands the character to its event for removal.
 */
#include "game/events/incidents/npc_event_base_class.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/entity.h"
#include "engine/timing/tween.h"

namespace quellora::events {

void NPCEventBaseClass::Describe(Fields& fields) {
    WalkingCharacter::Describe(fields);
    fields.Operation("HitByWrench", [this] { HitByWrench(); });
}

void NPCEventBaseClass::Spawn(Entity& target, Entity& spawnPoint, EventBaseClass& kind) {
    eventKind = &kind;
    std::map<NPCState, quellora::State> states{
        {NPCState::Idle, {}},
        {NPCState::WalkToTarget, {.OnUpdate = [this] { WalkUpdate(); }}},
        {NPCState::Action, {.OnEnter = [this] { ActionEnter(); }}},
        {NPCState::WalkToSpawn, {.OnUpdate = [this] { WalkUpdate(); }}},
    };
    if (HasActionUpdate()) states[NPCState::Action].OnUpdate = [this] { ActionUpdate(); };
    _fsm.Initialize(std::move(states));
    _fsm.ChangeState(NPCState::Idle);
    nmAgent->avoidancePriority = Random().Range(0, 100);
    nmAgent->speed = walkSpeed;
    _spawnPoint = &spawnPoint;
    _targetPoint = &target;
    isHit = false;
    WalkToTarget();
}

// _targetPoint is replaced for the way back too, so WalkUpdate follows and snaps to whichever
// point the current walk leads to.
void NPCEventBaseClass::SetDestinationToTarget(Entity& point, Gait gait) {
    _targetPoint = &point;
    WalkingCharacter::SetDestinationToTarget(point.Position(), gait);
}

void NPCEventBaseClass::StopMoving() { WalkingCharacter::StopMoving(); }

void NPCEventBaseClass::WalkToTarget() {
    SetDestinationToTarget(*_targetPoint);
    _fsm.ChangeState(NPCState::WalkToTarget);
}

void NPCEventBaseClass::WalkToSpawn() {
    SetDestinationToTarget(*_spawnPoint, {.isRunning = true});
    _fsm.ChangeState(NPCState::WalkToSpawn);
}

void NPCEventBaseClass::OnUpdate() {
    // Until Spawn has filled the state machine there is nothing to update.
    if (_fsm.StateInitialized) _fsm.Update();
}

void NPCEventBaseClass::WalkUpdate() {
    // A point that moves is followed: the route is planned towards where it stands now.
    if (_targetPoint) target = _targetPoint->Position();
    if (!CheckArrival(Measure::OnGround)) return;
    StopMoving();
    SnapToPosition(*_targetPoint);
    // Has to come last, as on the way back it leads to Despawn, which can destroy this character.
    OnReachDestination();
}

void NPCEventBaseClass::OnReachDestination() {
    if (_fsm.currentstate == NPCState::WalkToSpawn) return Despawn();
    if (_fsm.currentstate == NPCState::WalkToTarget) _fsm.ChangeState(NPCState::Action);
}

void NPCEventBaseClass::Despawn() {
    CancelTweens(this);
    if (eventKind) {
        eventKind->DespawnNPC(entity);
    } else {
        entity->Destroy();
    }
}

bool NPCEventBaseClass::Punched(bool /*is1HitPunch*/) {
    HitByWrench();
    return true;
}

// Sends the character off on each call but returns true only for the first after a Spawn, so
// callers that reward on true do so once.
bool NPCEventBaseClass::RunOffOnFirstHit() {
    WalkToSpawn();
    if (isHit) return false;
    isHit = true;
    CancelTweens(this);
    return true;
}

} // namespace quellora::events
