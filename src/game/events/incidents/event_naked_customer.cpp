/*
 * Sends a customer to the shop's computer, where it stays until a wrench hit drives it off.
 * Sitting down and being hit there both go through CustomerOnComputer, which switches the
 * computer's use and the shown objects in opposite directions and raises or lowers the shop's
 * condition. The hit brings the reward, but the event itself ends only in DespawnNPC, when the
 * customer has run back to its entry point.
 */
#include "game/events/incidents/event_naked_customer.h"

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora::events {

REGISTER_COMPONENT(EventNakedCustomer);
REGISTER_COMPONENT(NpcEventNakedCustomer);

void EventNakedCustomer::Describe(Fields& fields) {
    EventBaseClass::Describe(fields);
    fields.Value("spawnPos", spawnPos);
    fields.Required("npcComputerPos", npcComputerPos);
    fields.Value("activeWhenCustomerOnPC", activeWhenCustomerOnPC);
    fields.Value("PCInteraction", PCInteraction);
}

void EventNakedCustomer::OnCreate() { activeWhenCustomerOnPC.DeactivateAllObjects(); }

void EventNakedCustomer::InitializeEvent() {
    EventBaseClass::InitializeEvent();
    // eventStart and the notices wait for the callback, so nothing is announced until there is a
    // character and an entry point for it.
    SpawnNPC(spawnPos, [this](Entity& character, Entity& entry) {
        eventStart = true;
        character.Get<NpcEventNakedCustomer>()->Spawn(*npcComputerPos, entry, *this);
        ShowForcedNotice("popup-npc-naked-customer-spawn");
        ShowTutorial(OneTimePopUpTypeEnum::ObstacleNakedCustomer);
    });
}

void EventNakedCustomer::CustomerOnComputer(bool isOn) {
    activeWhenCustomerOnPC.ActivateDeactivateObjects(isOn);
    if (PCInteraction) PCInteraction->SetActive(!isOn);
    isOn ? RaiseCondition(PermanentNotifyID::ObstacleCustomerNaked)
         : LowerCondition(PermanentNotifyID::ObstacleCustomerNaked);
}

// Completes as well as clears: the customer leaves nothing behind to be dealt with, so its
// departure is the end of the event.
void EventNakedCustomer::DespawnNPC(Entity* character) {
    EventBaseClass::DespawnNPC(character);
    if (character) character->Destroy();
    EventCleared();
    EventComplete();
}

void EventNakedCustomer::EventComplete() {
    EventBaseClass::EventComplete();
    FinishInManager(eventID);
}

void NpcEventNakedCustomer::Describe(Fields& fields) {
    NPCEventBaseClass::Describe(fields);
    fields.Value("audioSource", audioSource);
    fields.Operation("ActionAnimEnter", &NpcEventNakedCustomer::ActionAnimEnter);
}

void NpcEventNakedCustomer::Spawn(Entity& target, Entity& spawnPoint, EventNakedCustomer& kind) {
    manager = &kind;
    // Active during the walk in; ActionEnter switches it off when the customer sits down.
    if (audioSource) audioSource->SetActive(true);
    NPCEventBaseClass::Spawn(target, spawnPoint, kind);
}

void NpcEventNakedCustomer::ActionEnter() {
    if (audioSource) audioSource->SetActive(false);
    isOnComputer = true;
    if (manager) manager->CustomerOnComputer(true);
    ActionAnimEnter(true);
}

void NpcEventNakedCustomer::ActionAnimEnter(bool value) { anim->PlayCustomerOnComputerAnim(value); }

void NpcEventNakedCustomer::HitByWrench() {
    // A hit counts on the way in and at the computer. One on a customer already running back is
    // ignored, so the reward is not given twice.
    if (State() != NPCState::WalkToTarget && State() != NPCState::Action) return;
    if (!RunOffOnFirstHit()) return;
    GrantXP(&LevelXPManager::xp_ObstacleNakedSolved);
    // The computer is given back only by one who sat at it: one stopped on the way never took it.
    if (std::exchange(isOnComputer, false) && manager) manager->CustomerOnComputer(false);
    // Also called for a customer stopped on the way, whose typing was never switched on.
    ActionAnimEnter(false);
    LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(LaundryStatTypeEnum::WrenchUsed, 1);
    AchievementManager::Credit(AchievementGroup::UseWrench);
}

} // namespace quellora::events
