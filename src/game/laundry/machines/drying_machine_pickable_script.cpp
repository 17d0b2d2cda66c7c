/*
 * Supplies the dryer's side of the basket machine: which baskets it takes and gives, how it joins
 * the shop's list, and where its use is credited. The base class drives the cycle and calls these
 * hooks, and the managers they look up through Existing() may be absent.
 */
#include "game/laundry/machines/drying_machine_pickable_script.h"

#include "game/laundry/day/laundry_manager.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"

namespace quellora {

REGISTER_COMPONENT(DryingMachinePickableScript);

// Taking Washed rather than Dirty baskets makes IsWasher() false, which sends the base class to
// the dryer calls of the staff.
DryingMachinePickableScript::DryingMachinePickableScript()
    : BasketMachine({
          .area = EntityEnum::DryingMachineArea,
          .takes = LaundryBasketStateEnum::Washed,
          .gives = LaundryBasketStateEnum::Dried,
          .refusal = "popup-drying-machine-cant-put-not-washed",
          .doorSeconds = 0.5f,
      }) {}

void DryingMachinePickableScript::Describe(Fields& fields) {
    BasketMachine::Describe(fields);
    fields.Value("dryingDuration", dryingDuration);
}

void DryingMachinePickableScript::SetRegistered(bool registered) {
    if (auto* shop = LaundryManager::Existing()) registered ? shop->PlaceMachine(this) : shop->PickupMachine(this);
}

bool DryingMachinePickableScript::IsSpare(const LaundryFloor& floor) const { return floor.CanPickupDryer(); }

void DryingMachinePickableScript::TellTutorialDone() {
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-7")) tutorial->DoneDryerProgressQ7();
}

// Without a level manager the XP is skipped, but the daily challenge is still credited.
void DryingMachinePickableScript::CreditUse() {
    if (auto* level = LevelXPManager::Existing()) level->AddXP(level->xp_DryingMachineUsed);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::DryLaundry);
}

// Reached from the player's claim, from a staff pick-up and from a staff swap.
void DryingMachinePickableScript::CreditTakeOut() { AchievementManager::Credit(AchievementGroup::UseDryer); }

} // namespace quellora
