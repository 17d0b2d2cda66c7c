#pragma once

#include "game/core/simple_fsm.h"
#include "game/events/incidents/event_base_class.h"
#include "game/player/hands/player_punch_script.h"
#include "game/story/characters/walking_character.h"

namespace quellora::events {

enum class NPCState { Idle, WalkToTarget, Action, WalkToSpawn };

/// Somebody whom an incident sends into the shop: walks in, does its deed, runs back out the way it came and is gone.
/// A punch or the wrench drives it off, as far as its kind allows.
class NPCEventBaseClass : public WalkingCharacter, public IPunchableObject {
public:
    static constexpr float kDistanceToTarget = 0.75f;
    static constexpr float kSetDestinationDelay = 1;

    NPCEventBaseClass()
        : WalkingCharacter({.rerouteSeconds = kSetDestinationDelay,
                            .arrivalCheckSeconds = 0,
                            .arrivalDistance = kDistanceToTarget}) {}

    void Describe(Fields& fields) override;

    virtual bool isNPCBackToSpawn() const { return false; }
    /// Always counts, so that the punch shows its hit; whether it drives the character off is the kind's business.
    bool Punched(bool is1HitPunch) override;
    /// The hit reaction, also reached from the wrench target that the character carries.
    virtual void HitByWrench() = 0;

    NPCState State() const { return _fsm.currentstate; }

protected:
    /// Sets the character off from `spawnPoint` towards `target`; `kind` takes it back at the end.
    void Spawn(Entity& target, Entity& spawnPoint, EventBaseClass& kind);
    virtual void WalkToTarget();
    virtual void WalkToSpawn();
    virtual void ActionEnter() {}
    virtual void ActionUpdate() {}
    virtual bool HasActionUpdate() const { return false; }
    /// Hands the character back to its kind, which removes it.
    virtual void Despawn();

    /// The common start of a hit: runs off, and answers whether this was the first hit.
    bool RunOffOnFirstHit();

    void StopMoving();
    void SetDestinationToTarget(Entity& point, Gait gait = {});

    simpleFSM<NPCState> _fsm;
    bool isHit = false;

private:
    void OnUpdate() override;
    void WalkUpdate();
    void OnReachDestination();

    Ref<Entity> _targetPoint;
    Ref<Entity> _spawnPoint;
    Ref<EventBaseClass> eventKind;
};

} // namespace quellora::events
