/*
 * Keeps the state that incidents share: two progress flags and the saved data string, whose part
 * before the first '|' names the event. It also spawns a random character at a random entry point,
 * and passes finished events and experience on to managers, doing nothing when those are absent.
 */
#include "game/events/incidents/event_base_class.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "game/events/incidents/event_manager.h"
#include "game/progression/level/level_xp_manager.h"

namespace quellora::events {

REGISTER_COMPONENT(EventBaseClass);

// "abc|2|x" gives "abc", and text without a '|' comes back whole. The view points into the
// caller's string and must not outlive it.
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

// Unlike EventComplete, leaves eventComplete as it was.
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

// `ready` must hold a function; it runs once the character exists, and not at all when there is no
// prefab, entry point or character.
void EventBaseClass::SpawnNPC(const std::vector<Ref<Entity>>& spawnPos,
                              std::function<void(Entity& character, Entity& entry)> ready) {
    Entity* original = GetNPCPrefab();
    if (!original || spawnPos.empty()) return;
    Ref<Entity> entry = spawnPos[Random().Index(spawnPos)];
    InstantiateAsync(this, original, entry->Position(), entry->Rotation(),
                     [this, entry, ready = std::move(ready)](Entity* character) {
                         if (!character) return;
                         character->SetParent(entity);
                         ready(*character, *entry);
                     });
}

void FinishInManager(const std::string& eventID) {
    if (auto* manager = EventManager::Existing()) manager->FinishEvent(eventID);
}

// The caller names the reward by its field, and the amount is read from the manager at the time of
// the call.
void GrantXP(int LevelXPManager::*amount) {
    if (auto* level = LevelXPManager::Existing()) level->AddXP(static_cast<float>(level->*amount));
}

} // namespace quellora::events
