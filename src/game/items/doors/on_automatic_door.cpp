/*
 * Filters what touches the volume and passes it on to the door's events as an entity.
 */
#include "game/items/doors/on_automatic_door.h"

#include "engine/physics/collider.h"

namespace quellora {

REGISTER_COMPONENT(OnAutomaticDoor);

void OnAutomaticDoor::Describe(Fields& fields) {
    fields.Value("triggerType", triggerType);
    fields.Value("TriggerEnterEvent", TriggerEnterEvent);
    fields.Value("TriggerStayEvent", TriggerStayEvent);
    fields.Value("TriggerExitEvent", TriggerExitEvent);
}

// Whatever lacks the "Player" tag counts as an NPC, so `NpcOnly` reports other untagged objects as
// well.
void OnAutomaticDoor::Report(const Event<Entity*>& event, const Collider& other) const {
    const DoorTriggerType own = other.HasTag("Player") ? DoorTriggerType::PlayerOnly : DoorTriggerType::NpcOnly;
    if (triggerType == DoorTriggerType::All || triggerType == own) event.Invoke(other.GetEntity());
}

} // namespace quellora
