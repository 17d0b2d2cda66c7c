/*
 * Looks up the id that a clip sends among the entries set in content and invokes the callback of
 * the match.
 */
#include "game/story/characters/npc_animation_event.h"

#include "game/core/collections.h"

namespace quellora {

REGISTER_COMPONENT(NPCAnimationEvent);

void AnimEventData::Describe(Fields& fields) {
    fields.Required("animEventID", animEventID);
    fields.Value("callback", callback);
}

void NPCAnimationEvent::Describe(Fields& fields) {
    fields.Value("animEventDatas", animEventDatas);
    fields.Operation("ExecuteEvent", &NPCAnimationEvent::ExecuteEvent);
}

void NPCAnimationEvent::ExecuteEvent(std::string_view eventId) {
    if (const AnimEventData* data = GetAnimEventData(eventId)) data->callback.Invoke();
}

// The result points into animEventDatas, so do not keep it across a change to that list.
AnimEventData* NPCAnimationEvent::GetAnimEventData(std::string_view eventId) {
    return FindBy(animEventDatas, &AnimEventData::animEventID, eventId);
}

} // namespace quellora
