#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/events/incidents/event_base_class.h"
#include "game/events/incidents/npc_event_base_class.h"

namespace quellora {
class DoorScript;
class ParticleSystem;
} // namespace quellora

namespace quellora::events {

/// A customer locks itself in the toilet for a smoke, and the smoke seeps out under the door.
class EventNgerokok final : public EventBaseClass {
public:
    void Describe(Fields& fields) override;

    void InitializeEvent() override;
    void EventComplete() override;
    void DespawnNPC(Entity* character) override;
    std::string SaveEventPropertyData() override { return "data"; }

    void NpcStartSmoking();
    void NpcDoneSmoking();

    float npcSmokingDur = 12;

private:
    void OnCreate() override;
    void SetSmoke(bool isOn);

    std::vector<Ref<Entity>> spawnPos;
    Ref<Entity> npcToiletPos;
    Ref<DoorScript> toiletDoor;
    Ref<Entity> smokeParticle;
    ObjectsToActivateDeactivate activeWhenSmoking;
    std::vector<Ref<ParticleSystem>> particleSystemList;
};

/// The smoker. It can be sent away only before it reaches the toilet.
class NpcEventNgerokok final : public NPCEventBaseClass {
public:
    void Describe(Fields& fields) override;

    void Spawn(Entity& target, Entity& spawnPoint, EventNgerokok& kind);
    void HitByWrench() override;

private:
    void ActionEnter() override;
    void ActionUpdate() override;
    bool HasActionUpdate() const override { return true; }

    Ref<EventNgerokok> manager;
    Ref<Entity> audioSource;
    float timer = 0;
    float smokingDur = 0;
};

} // namespace quellora::events
