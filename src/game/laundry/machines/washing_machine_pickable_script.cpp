/*
 * Runs a basket machine that turns dirty laundry into washed and can also take a money bag. The
 * base class drives the cycle, and the overrides here supply its length, rewards, refusals and
 * result. _mailboxColorCode tells the two kinds of load apart: GiveMoneyBag sets it, the
 * wrong-load test and the finished properties read it, and ClearLoad empties it.
 */
#include "game/laundry/machines/washing_machine_pickable_script.h"

#include "game/items/item_data.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/chapters/side/quest_money_laundering_scene_instance.h"
#include "game/story/money/money_bag.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

constexpr int kWashedMoneyBag = 2;

} // namespace

REGISTER_COMPONENT(WashingMachinePickableScript);

WashingMachinePickableScript::WashingMachinePickableScript()
    : BasketMachine({
          .area = EntityEnum::WashingMachineArea,
          .takes = LaundryBasketStateEnum::Dirty,
          .gives = LaundryBasketStateEnum::Washed,
          .refusal = "popup-washing-machine-cant-put-not-dirty",
          .doorSeconds = 0.25f,
      }) {}

void WashingMachinePickableScript::Describe(Fields& fields) {
    BasketMachine::Describe(fields);
    fields.Value("washingDuration", washingDuration);
    fields.Value("machineLaundryType", machineLaundryType);
}

void WashingMachinePickableScript::GiveOtherItem(Entity& item, BuildItem* definition) {
    const auto* bag = item.Get<MoneyBag>();
    if (!bag) return;
    if (bag->State() != MoneyBagState::Cleaned) return ShowRefusal("popup-washing-machine-cant-put-not-dirty-money");
    GiveMoneyBag(definition, int(bag->ColorCode()));
}

// The color code is stored before StartFromHand, so the load already counts as a money bag when
// the cycle starts.
void WashingMachinePickableScript::GiveMoneyBag(BuildItem* bag, int mailboxColorCode) {
    if (!TakesLoad()) return;
    currBasketItem = bag;
    _mailboxColorCode = mailboxColorCode;
    if (auto* story = QuestMoneyLaunderingSceneInstance::IfBetween(8)) story->PutMoneyBagOnWasherQ9();
    StartFromHand();
}

void WashingMachinePickableScript::SetRegistered(bool registered) {
    if (auto* shop = LaundryManager::Existing()) registered ? shop->PlaceMachine(this) : shop->PickupMachine(this);
}

bool WashingMachinePickableScript::IsSpare(const LaundryFloor& floor) const { return floor.CanPickupWasher(); }

// An exact match of types is needed for the single time: at the default 30 seconds, other laundry
// takes 60.
float WashingMachinePickableScript::CycleSeconds() const {
    return machineLaundryType == currLaundryType ? washingDuration : 2 * washingDuration;
}

void WashingMachinePickableScript::TellTutorialDone() {
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-6")) tutorial->DoneWasherProgressQ6();
}

void WashingMachinePickableScript::CreditUse() {
    if (auto* level = LevelXPManager::Existing()) level->AddXP(level->xp_WashingMachineUsed);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::WashLaundry);
}

// A money bag is never a wrong load, whatever currLaundryType holds.
bool WashingMachinePickableScript::IsWrongLoad() const {
    return !IsWashingMoneyBag() && !HasFlags(machineLaundryType, currLaundryType);
}

std::string WashingMachinePickableScript::FinishedProperties() const {
    if (!IsWashingMoneyBag()) return BasketMachine::FinishedProperties();
    // The marker comes first and the color second: color code 3 gives "2|3". The code may be read
    // here because the check above has ruled out an empty one.
    return fmt::format("{}|{}", kWashedMoneyBag, *_mailboxColorCode);
}

void WashingMachinePickableScript::ClearLoad() {
    BasketMachine::ClearLoad();
    // Left set, it would make the next basket pass for a money bag.
    _mailboxColorCode.reset();
}

} // namespace quellora
