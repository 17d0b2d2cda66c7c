/*
 * Forwards trigger contacts to the events that content wires, with one filter for both directions,
 * so that whatever is reported on entering also qualifies on leaving.
 */
#include "game/story/characters/npc_detection_player_area.h"

#include "engine/physics/collider.h"

namespace quellora {

REGISTER_COMPONENT(NPCDetectionPlayerArea);

void NPCDetectionPlayerArea::Describe(Fields& fields) {
    fields.Value("isTriggeredPlayerOnly", isTriggeredPlayerOnly);
    fields.Value("onTriggerEnter", onTriggerEnter);
    fields.Value("onTriggerExit", onTriggerExit);
}

void NPCDetectionPlayerArea::OnTriggerEnter(Collider& other) {
    if (Notices(other)) onTriggerEnter.Invoke(other);
}

void NPCDetectionPlayerArea::OnTriggerExit(Collider& other) {
    if (Notices(other)) onTriggerExit.Invoke(other);
}

bool NPCDetectionPlayerArea::Notices(const Collider& other) const {
    // With the switch off any collider counts; with it on, the collider itself must carry the tag.
    return !isTriggeredPlayerOnly || other.HasTag("Player");
}

} // namespace quellora
