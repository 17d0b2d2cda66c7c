#pragma once

#include "engine/base/event.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/events/incidents/event_base_class.h"
#include "game/events/incidents/npc_event_base_class.h"

namespace quellora {
class DoorScript;
class StainTargetInteractBroom;
} // namespace quellora

namespace quellora::events {

class NPCEventMuntah;

/// A customer feels sick, runs for the toilet, is sick there behind the locked door and leaves the floor in a state.
/// It is over when the last vomit stain has been swept; until then the shop counts as filthy.
class EventMuntah final : public EventBaseClass {
public:
    void Describe(Fields& fields) override;

    void InitializeEvent() override;
    void EventComplete() override;
    void DespawnNPC(Entity* character) override;
    std::string SaveEventPropertyData() override;
    void LoadEventPropertyData(const std::string& data) override;

    void NpcArrivedInToilet();
    void NpcDoneMuntah();
    void ActivateMuntahStain();
    bool IsStainActive() const;
    /// One stain swept; the last one resolves the incident.
    void MuntahCleared();
    /// The stains still lying, for the cleaner; empty while there is no vomit.
    std::vector<StainTargetInteractBroom*> GetActiveMuntahStainList() const;
    bool IsMuntahStainActive() const { return isMuntahStainActive; }

    float npcMuntahDur = 8;
    /// With each vomit stain as it is swept.
    quellora::Event<Entity*> onStainRemoved;

private:
    void OnCreate() override;

    std::vector<Ref<Entity>> spawnPos;
    Ref<Entity> npcToiletPos;
    Ref<DoorScript> toiletDoor;
    ObjectsToActivateDeactivate activeDuringMuntah;
    std::vector<Ref<StainTargetInteractBroom>> muntahStainList;
    bool isMuntahStainActive = false;
};

/// The sick customer. It can be sent away only before it reaches the toilet.
class NPCEventMuntah final : public NPCEventBaseClass {
public:
    void Spawn(Entity& target, Entity& spawnPoint, EventMuntah& kind);
    void HitByWrench() override;

private:
    void ActionEnter() override;
    void ActionUpdate() override;
    bool HasActionUpdate() const override { return true; }

    Ref<EventMuntah> manager;
    bool hasMuntah = false;
    float timer = 0;
    float muntahDur = 0;
};

} // namespace quellora::events
