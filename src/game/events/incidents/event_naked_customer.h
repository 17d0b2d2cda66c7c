#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/events/incidents/event_base_class.h"
#include "game/events/incidents/npc_event_base_class.h"

namespace quellora::events {

/// A customer in nothing but a towel sits down at the shop's computer and keeps it until driven off.
class EventNakedCustomer final : public EventBaseClass {
public:
    void Describe(Fields& fields) override;

    void InitializeEvent() override;
    void EventComplete() override;
    void DespawnNPC(Entity* character) override;
    /// Kept as a word that names no incident, so that it is not restored.
    std::string SaveEventPropertyData() override { return "data"; }

    void CustomerOnComputer(bool isOn);

private:
    void OnCreate() override;

    std::vector<Ref<Entity>> spawnPos;
    Ref<Entity> npcComputerPos;
    ObjectsToActivateDeactivate activeWhenCustomerOnPC;
    Ref<Entity> PCInteraction;
};

class NpcEventNakedCustomer final : public NPCEventBaseClass {
public:
    void Describe(Fields& fields) override;

    void Spawn(Entity& target, Entity& spawnPoint, EventNakedCustomer& kind);
    void HitByWrench() override;
    /// From the clip's wiring: the typing on or off.
    void ActionAnimEnter(bool value);

private:
    void ActionEnter() override;

    Ref<EventNakedCustomer> manager;
    Ref<Entity> audioSource;
    bool isOnComputer = false;
};

} // namespace quellora::events
