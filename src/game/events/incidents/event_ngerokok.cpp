/*
 * Sends a customer into the toilet for a timed smoke and out again. The door is shut and the smoke
 * started on arrival; when the time is up both are undone and the customer runs back to its entry
 * point, where DespawnNPC completes the event. A wrench hit on the way in skips the toilet but
 * leads to the same end, and only that hit earns experience and statistics.
 */
#include "game/events/incidents/event_ngerokok.h"

#include "engine/base/fields.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/items/doors/door_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora::events {

REGISTER_COMPONENT(EventNgerokok);
REGISTER_COMPONENT(NpcEventNgerokok);

void EventNgerokok::Describe(Fields& fields) {
    EventBaseClass::Describe(fields);
    fields.Value("spawnPos", spawnPos);
    fields.Required("npcToiletPos", npcToiletPos);
    fields.Required("toiletDoor", toiletDoor);
    fields.Value("smokeParticle", smokeParticle);
    fields.Value("activeWhenSmoking", activeWhenSmoking);
    fields.Value("npcSmokingDur", npcSmokingDur);
}

void EventNgerokok::OnCreate() {
    if (smokeParticle) {
        smokeParticle->SetActive(false);
        // Gathered once here, so that SetSmoke can go through the list without searching the
        // hierarchy. Without a smokeParticle the list stays empty and SetSmoke does nothing.
        for (ParticleSystem* system : smokeParticle->GetAllInChildren<ParticleSystem>(true)) {
            particleSystemList.emplace_back(system);
        }
    }
    activeWhenSmoking.DeactivateAllObjects();
}

void EventNgerokok::InitializeEvent() {
    EventBaseClass::InitializeEvent();
    SpawnNPC(spawnPos, [this](Entity& character, Entity& entry) {
        eventStart = true;
        character.Get<NpcEventNgerokok>()->Spawn(*npcToiletPos, entry, *this);
        ShowForcedNotice("popup-npc-rokok-spawn");
    });
}

void EventNgerokok::NpcStartSmoking() {
    toiletDoor->CloseAndDisableDoor();
    activeWhenSmoking.ActivateDeactivateObjects(true);
    SetSmoke(true);
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleSmoking);
}

// Must follow each NpcStartSmoking, as nothing else in this event opens the door again.
void EventNgerokok::NpcDoneSmoking() {
    toiletDoor->EnableDoor();
    activeWhenSmoking.ActivateDeactivateObjects(false);
    SetSmoke(false);
}

// Switching the emission off leaves the object shown, so that the smoke dies away.
void EventNgerokok::SetSmoke(bool isOn) {
    if (isOn && smokeParticle) smokeParticle->SetActive(true);
    for (ParticleSystem* system : particleSystemList) {
        if (!system) continue;
        system->emission = isOn;
        if (isOn) system->Play();
    }
}

void EventNgerokok::DespawnNPC(Entity* character) {
    EventBaseClass::DespawnNPC(character);
    if (character) character->Destroy();
    EventCleared();
    EventComplete();
}

void EventNgerokok::EventComplete() {
    EventBaseClass::EventComplete();
    FinishInManager(eventID);
}

void NpcEventNgerokok::Describe(Fields& fields) {
    NPCEventBaseClass::Describe(fields);
    fields.Value("audioSource", audioSource);
}

void NpcEventNgerokok::Spawn(Entity& target, Entity& spawnPoint, EventNgerokok& kind) {
    manager = &kind;
    if (audioSource) audioSource->SetActive(true);
    NPCEventBaseClass::Spawn(target, spawnPoint, kind);
}

void NpcEventNgerokok::ActionEnter() {
    if (audioSource) audioSource->SetActive(false);
    timer = 0;
    // Read on arrival, so a later change of npcSmokingDur does not touch a smoke in progress.
    smokingDur = manager ? manager->npcSmokingDur : 0;
    if (manager) manager->NpcStartSmoking();
    ShowForcedNotice("popup-event-smoking", {}, PopUpType::Warning);
}

void NpcEventNgerokok::ActionUpdate() {
    timer += Time().Delta();
    // With 12 seconds and 0.25 a frame, the 48th update brings timer to 12, and as 12 > 12 is
    // false the smoke ends there. WalkToSpawn then leaves the Action state, so the ending runs
    // once a visit.
    if (smokingDur > timer) return;
    if (manager) manager->NpcDoneSmoking();
    WalkToSpawn();
}

void NpcEventNgerokok::HitByWrench() {
    // Once the customer is inside, hits are ignored: running off from there would skip
    // NpcDoneSmoking and leave the door shut and the smoke on.
    if (State() != NPCState::WalkToTarget) return;
    if (!RunOffOnFirstHit()) return;
    GrantXP(&LevelXPManager::xp_SmokingSolved);
    auto* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::WrenchUsed, 1);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::Smoking, 1);
    AchievementManager::Credit(AchievementGroup::UseWrench);
    AchievementManager::Credit(AchievementGroup::SmokingCustomer);
}

} // namespace quellora::events
