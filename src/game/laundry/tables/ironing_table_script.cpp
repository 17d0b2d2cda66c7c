/*
 * Irons dried baskets, either through the player's minigame or through a staff member's work. Both
 * routes remove the front basket from the queue, pass it on as ironed and share one crediting
 * step. No customer is called from here, because the folding table does that when it finishes a
 * basket.
 */
#include "game/laundry/tables/ironing_table_script.h"

#include "game/items/item_data.h"
#include "game/laundry/baskets/basket_properties.h"
#include "game/laundry/minigames/ironing/ironing_minigame.h"
#include "game/laundry/minigames/table/table_minigame_manager.h"
#include "game/laundry/tables/table_items.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/staff/folding_iron_staff.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"

namespace quellora {

REGISTER_COMPONENT(IroningTableScript);

void IroningTableScript::Describe(Fields& fields) {
    FoldingIroningTable::Describe(fields);
    // The staff objects live in a field shared with the folding table, which registers the same
    // field under a different key.
    fields.Value("objectsDuringStaffIroning", objectsDuringStaffWork);
}

LaundryFeatureIDEnum IroningTableScript::Feature() const { return LaundryFeatureIDEnum::IroningTable; }

std::string_view IroningTableScript::Refusal(LaundryBasketStateEnum state) const {
    // Only Dried passes. An already ironed basket is turned away with the same notice as a wet
    // one, whereas the folding table takes both Dried and Ironed.
    return state == LaundryBasketStateEnum::Dried ? "" : NotDriedNotice();
}

bool IroningTableScript::TryStartMinigame() {
    auto* minigame = MinigameManager::FindFree<IroningMinigame>();
    if (!minigame) return false;
    // The target has to be set before the start, so that the minigame knows which table it plays
    // for.
    minigame->SetTargetIroningTable(this);
    minigame->StartMinigame();
    // Still reserved while it re-plans, so that it does not choose this table again; the caller then clears it.
    if (reservedStaffFoldingIron) reservedStaffFoldingIron->CancelWalkIroningTable();
    return true;
}

void IroningTableScript::OfferWorkToStaff() {
    StaffManager::AskUnlocked<FoldingIronStaff>(StaffTypeEnum::FolderIron,
                                                [](FoldingIronStaff& staff) { return staff.CheckIroningTable(); });
}

void IroningTableScript::IroningFinished() {
    // Cleared before the queue is examined, so the table does not stay marked as used when no
    // basket is left.
    isPlayerUsing = false;
    const std::optional<Container> basket = Dequeue();
    if (!basket) return;
    // A Dried basket comes back as Ironed, a state that the folding table accepts and later turns
    // into FoldedIroned.
    TableItems::PutInHand(basket->currBasketItem, basket->PropertiesAs(LaundryBasketStateEnum::Ironed));
    CreditIroning();
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-8")) tutorial->DoneIroningProgressQ8();
}

void IroningTableScript::StaffDoneIroning() {
    const std::optional<Container> basket = Dequeue();
    SetStaffWorking(false);
    if (basket && reservedStaffFoldingIron) {
        reservedStaffFoldingIron->DoneIron(basket->currBasketItem, basket->currBasketNum, basket->currPileVariantIdx,
                                           basket->currBuluHealth, basket->currBuluMaxHealth, basket->currIsDelivery);
    }
    // The reservation is needed for DoneIron above, so it is dropped only after the result has
    // been handed over.
    reservedStaffFoldingIron = {};
    if (basket) CreditIroning();
}

// Reached only when a basket really left the queue. Besides what folding credits, ironing also
// counts towards an achievement.
void IroningTableScript::CreditIroning() {
    if (reservedStaffWasherDryer) reservedStaffWasherDryer->NotifyWaitIroningDone();
    if (auto* stats = LaundryStatTrackingSystem::Existing()) stats->AddTotalStat(LaundryStatTypeEnum::LaundryIroned, 1);
    if (auto* level = LevelXPManager::Existing()) level->AddXP(float(level->xp_IroningUsed));
    DailyChallengeManager::Credit(DailyChallengeObjEnum::IronLaundry);
    AchievementManager::Credit(AchievementGroup::UseIroning);
}

} // namespace quellora
