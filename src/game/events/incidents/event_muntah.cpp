/*
 * Runs the incident in two stages, the customer's visit to the toilet and then the stains it
 * leaves. The customer's state machine drives the first: on arrival it has the door shut, and when
 * its time is up it has the door opened and the stains shown, then runs back to its entry point.
 * The event finishes once no listed stain is active, or at once when a wrench hit turns the
 * customer back on its way in.
 */
#include "game/events/incidents/event_muntah.h"

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/doors/door_script.h"
#include "game/items/tools/tool_targets.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora::events {

REGISTER_COMPONENT(EventMuntah);
REGISTER_COMPONENT(NPCEventMuntah);

namespace {

/// The shop's stains, whose listeners hear of the vomit too.
EventChanceSpawnStains* ShopStains() {
    // Null when no laundry manager exists, so both callers test the result before they raise an
    // event on it.
    const auto* shop = LaundryManager::Existing();
    return shop ? shop->spawnStainManager.Get() : nullptr;
}

} // namespace

void EventMuntah::Describe(Fields& fields) {
    EventBaseClass::Describe(fields);
    fields.Value("spawnPos", spawnPos);
    fields.Required("npcToiletPos", npcToiletPos);
    fields.Required("toiletDoor", toiletDoor);
    fields.Value("activeDuringMuntah", activeDuringMuntah);
    fields.Value("muntahStainList", muntahStainList);
    fields.Value("npcMuntahDur", npcMuntahDur);
    fields.Value("onStainRemoved", onStainRemoved);
}

void EventMuntah::OnCreate() { activeDuringMuntah.DeactivateAllObjects(); }

void EventMuntah::InitializeEvent() {
    EventBaseClass::InitializeEvent();
    // A flag restored as true means that the visit is already over: the stains are shown again and
    // no customer is spawned. Saved data must therefore be loaded before this call.
    if (isMuntahStainActive) return ActivateMuntahStain();
    SpawnNPC(spawnPos, [this](Entity& character, Entity& entry) {
        eventStart = true;
        character.Get<NPCEventMuntah>()->Spawn(*npcToiletPos, entry, *this);
        ShowForcedNotice("popup-npc-muntah-spawn");
    });
}

void EventMuntah::NpcArrivedInToilet() {
    activeDuringMuntah.ActivateDeactivateObjects(true);
    toiletDoor->CloseAndDisableDoor();
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleMuntah);
}

void EventMuntah::NpcDoneMuntah() {
    activeDuringMuntah.ActivateDeactivateObjects(false);
    toiletDoor->EnableDoor();
    isMuntahStainActive = true;
    ActivateMuntahStain();
}

void EventMuntah::ActivateMuntahStain() {
    for (StainTargetInteractBroom* stain : muntahStainList) {
        stain->GetEntity()->SetActive(true);
        // Listeners of an earlier activation are dropped first, otherwise one swept stain would
        // call MuntahCleared twice. Listeners added to OnCleaned by other code go with them.
        stain->OnCleaned.RemoveAll();
        stain->OnCleaned.Add(this, [this] { MuntahCleared(); });
        stain->OnCleaned.Add(this, [this, stain = Ref<StainTargetInteractBroom>(stain)] {
            onStainRemoved.Invoke(stain ? stain->GetEntity() : nullptr);
        });
    }
    if (auto* stains = ShopStains()) stains->onEventExecuted.Invoke();
    RaiseCondition(PermanentNotifyID::ObstacleVomit);
}

bool EventMuntah::IsStainActive() const {
    return std::ranges::any_of(muntahStainList, [](const Ref<StainTargetInteractBroom>& stain) {
        return stain && stain->GetEntity()->IsActive();
    });
}

// Counts on the swept stain being inactive by the time OnCleaned fires. With three stains, the
// first two calls find one still active and return; the third finds none and resolves the event.
void EventMuntah::MuntahCleared() {
    if (IsStainActive()) return;
    EventComplete();
    isMuntahStainActive = false;
    GrantXP(&LevelXPManager::xp_MuntahSolved);
    if (auto* stains = ShopStains()) stains->onObjectDeactivated.Invoke();
    LowerCondition(PermanentNotifyID::ObstacleVomit);
}

std::vector<StainTargetInteractBroom*> EventMuntah::GetActiveMuntahStainList() const {
    std::vector<StainTargetInteractBroom*> lying;
    if (!isMuntahStainActive) return lying;
    for (StainTargetInteractBroom* stain : muntahStainList) {
        if (stain && stain->GetEntity()->IsActive()) lying.push_back(stain);
    }
    return lying;
}

// Clears the event without completing it, since the stains may still be waiting for the broom;
// completion comes from MuntahCleared or HitByWrench.
void EventMuntah::DespawnNPC(Entity* character) {
    EventBaseClass::DespawnNPC(character);
    if (character) character->Destroy();
    EventCleared();
}

void EventMuntah::EventComplete() {
    EventBaseClass::EventComplete();
    FinishInManager(eventID);
}

std::string EventMuntah::SaveEventPropertyData() { return eventID + "|" + (isMuntahStainActive ? "TRUE" : "FALSE"); }

void EventMuntah::LoadEventPropertyData(const std::string& data) {
    EventBaseClass::LoadEventPropertyData(data);
    if (loadedEventData.empty()) return;
    const std::size_t bar = loadedEventData.find('|');
    // For "id|TRUE|x" the part after the first bar is "TRUE|x", and the cut at the next bar leaves
    // "TRUE". Without a bar the view is empty and the flag becomes false.
    const std::string_view rest =
        bar == std::string::npos ? std::string_view() : std::string_view(loadedEventData).substr(bar + 1);
    isMuntahStainActive = rest.substr(0, rest.find('|')) == "TRUE";
}

void NPCEventMuntah::Spawn(Entity& target, Entity& spawnPoint, EventMuntah& kind) {
    manager = &kind;
    NPCEventBaseClass::Spawn(target, spawnPoint, kind);
}

void NPCEventMuntah::ActionEnter() {
    timer = 0;
    muntahDur = manager ? manager->npcMuntahDur : 0;
    if (manager) manager->NpcArrivedInToilet();
    ShowForcedNotice("popup-event-muntah", {}, PopUpType::Warning);
}

void NPCEventMuntah::ActionUpdate() {
    timer += Time().Delta();
    // With 8 seconds and 0.5 a frame, the sixteenth update brings timer to 8, the test 8 > 8 fails
    // and the stay ends. Without a manager the duration is 0 and the first update ends it.
    if (muntahDur > timer) return;
    if (manager) manager->NpcDoneMuntah();
    WalkToSpawn();
    hasMuntah = true;
}

void NPCEventMuntah::HitByWrench() {
    if (State() != NPCState::WalkToTarget) return;
    if (!RunOffOnFirstHit() || hasMuntah) return;
    // Completed here because no stain will follow to do it; DespawnNPC later only clears the
    // event.
    if (manager) manager->EventComplete();
    GrantXP(&LevelXPManager::xp_MuntahSolved);
    auto* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::WrenchUsed, 1);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::Vomitting, 1);
    AchievementManager::Credit(AchievementGroup::UseWrench);
    AchievementManager::Credit(AchievementGroup::PukingCustomer);
}

} // namespace quellora::events
