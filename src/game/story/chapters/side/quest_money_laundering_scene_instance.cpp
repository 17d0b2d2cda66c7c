/*
 * Plays the money-laundering chapter, whose steps are quests numbered by StepID. Gameplay gets the
 * chapter from IfBetween only while the right step is open, and content reaches the same methods
 * through the operations bound in Describe. Most steps just hand in their quest, while the rest
 * put a bag in the player's inventory, have one spawned, or show a popup.
 */
#include "game/story/chapters/side/quest_money_laundering_scene_instance.h"

#include "game/items/inventory/inventory_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/money/money_bag.h"
#include "game/story/money/money_laundry_system.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestMoneyLaunderingSceneInstance);

std::string QuestMoneyLaunderingSceneInstance::StepID(int step) { return fmt::format("money-laundering-{}", step); }

bool QuestMoneyLaunderingSceneInstance::IsStepClaimed(int step) { return QuestManager::IsClaimed(StepID(step)); }

QuestMoneyLaunderingSceneInstance* QuestMoneyLaunderingSceneInstance::IfBetween(int claimedStep) {
    // For IfBetween(8) quest 8 must be claimed and quest 9 not: before the first claim and after
    // the second the caller gets null, so a late or repeated report has no effect.
    if (!IsStepClaimed(claimedStep) || IsStepClaimed(claimedStep + 1)) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestMoneyLaunderingSceneInstance>();
}

void QuestMoneyLaunderingSceneInstance::Describe(Fields& fields) {
    using Self = QuestMoneyLaunderingSceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Required("moneyBag", moneyBag);
    // Its timelines end in "Finish", where the other chapters' end in "Finished".
    DescribeTimelineStep<4, "Finish">(fields, timelineQ4, OnQ4CutsceneFinished);
    DescribeTimelineStep<5, "Finish">(fields, timelineQ5, OnQ5CutsceneFinished);
    fields.Operation("GiveMoneyBagToPlayer", &Self::GiveMoneyBagToPlayer);
    fields.Operation("OnMoneyBagPut", &Self::OnMoneyBagPut);
    fields.Operation("SpawnMoneyBag", &Self::SpawnMoneyBag);
    fields.Operation("InteractMoneyBagQ7", &Self::InteractMoneyBagQ7);
    fields.Operation("CleanMoneyOnDeskQ8", &Self::CleanMoneyOnDeskQ8);
    fields.Operation("PutMoneyBagOnWasherQ9", &Self::PutMoneyBagOnWasherQ9);
    fields.Operation("DeliverMoneyBagQ10", &Self::DeliverMoneyBagQ10);
    fields.Operation("WaitForSixDayQ11", &Self::WaitForSixDayQ11);
    fields.Operation("ShowPopupOnDoneQ12", &Self::ShowPopupOnDoneQ12);
}

void QuestMoneyLaunderingSceneInstance::GiveMoneyBagToPlayer() {
    InventoryManager& inventory = *InventoryManager::Instance();
    constexpr InventoryTypeEnum kQuestBag = InventoryTypeEnum::QuestBag;
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    // The slot of the hand's selection, unless that would put the bag over something the player keeps there.
    std::optional<int> slot = hand ? std::optional(hand->CurrSelectedItemIdx()) : std::nullopt;
    const ItemDataRuntime* there = slot ? inventory.GetItemRuntime(*slot, kQuestBag) : nullptr;
    // Any other empty slot will do if there are no hands, if the selected slot has no data, or if
    // it is taken. Nothing the player holds is overwritten.
    if (!there || !there->IsEmpty()) slot = inventory.CheckAnyInventorySlotEmpty(kQuestBag);
    // A full quest bag ends the attempt and no bag is given.
    if (!slot) return;
    inventory.AddItemToSlot(moneyBag.Get(), *slot,
                            MoneyBag::PropertiesOf(MoneyBagState::Dirty, MailboxColorCode::Yellow), kQuestBag);
}

void QuestMoneyLaunderingSceneInstance::SpawnMoneyBag() {
    const MoneyLaundrySystem* system = MoneyLaundrySystem::Existing();
    // Uses the spawner's own change of day, so the bag appears by the same path as on later days.
    // Without a system or a spawner nothing happens.
    if (MoneyBagSawpner* spawner = system ? system->Spawner() : nullptr) spawner->OnDayChange();
}

void QuestMoneyLaunderingSceneInstance::PutMoneyBagOnWasherQ9() {
    StartAndAutoCompleteQuest(StepID(9));
    ShowTutorial(OneTimePopUpTypeEnum::TutorialMoneyBag);
}

void QuestMoneyLaunderingSceneInstance::ShowPopupOnDoneQ12() { ShowTutorial(OneTimePopUpTypeEnum::TutorialMoneyStack); }

} // namespace quellora
