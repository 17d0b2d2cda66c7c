#include "game/events/incidents/event_base_class.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/scene/entity.h"

namespace quellora::events {

REGISTER_COMPONENT(EventBaseClass);

std::string_view GetEventID(std::string_view data) { return data.substr(0, data.find('|')); }

void EventBaseClass::Describe(Fields& fields) {
    fields.Value("eventID", eventID);
    fields.Value("NPCPrefab", NPCPrefab);
    fields.Value("clearOnInteract", clearOnInteract);
}

void EventBaseClass::InitializeEvent() {
    eventStart = false;
    eventComplete = false;
}

void EventBaseClass::EventCleared() {
    loadedEventData.clear();
    eventStart = false;
}

void EventBaseClass::EventComplete() {
    loadedEventData.clear();
    eventStart = false;
    eventComplete = true;
}

bool EventBaseClass::IsThisActiveEvent(const std::string& savedString) const {
    return !savedString.empty() && GetEventID(savedString) == eventID;
}

Entity* EventBaseClass::GetNPCPrefab() const {
    if (NPCPrefab.empty()) return nullptr;
    return NPCPrefab[Random().Index(NPCPrefab)];
}

} // namespace quellora::events
