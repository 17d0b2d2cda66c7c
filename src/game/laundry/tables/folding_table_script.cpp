/*
 * Finishes baskets at the folding table, either through the player's minigame or through a staff
 * member's work. Both routes take the front basket off the queue, turn it into a folded one and
 * end in the same crediting step. The player's result goes into the hand, while the staff result
 * goes to whoever holds the reservation. The staff start and done calls form a pair: the first
 * decides whether a carried basket queues at once or has to wait for the second.
 */
#include "game/laundry/tables/folding_table_script.h"

#include "game/items/item_data.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/minigames/folding/minigame_folding_clothes.h"
#include "game/laundry/minigames/table/table_minigame_manager.h"
#include "game/laundry/tables/table_items.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/staff/folding_iron_staff.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(FoldingTableScript);

void FoldingTableScript::Describe(Fields& fields) {
    FoldingIroningTable::Describe(fields);
    fields.Value("objectsDuringStaffFolding", objectsDuringStaffWork);
}

LaundryFeatureIDEnum FoldingTableScript::Feature() const { return LaundryFeatureIDEnum::FoldingTable; }

// The state is checked first, so a basket in a wrong state gets the not-dried notice even in the
// tutorial. An empty result means the basket is accepted.
std::string_view FoldingTableScript::Refusal(LaundryBasketStateEnum state) const {
    if (state != LaundryBasketStateEnum::Dried && state != LaundryBasketStateEnum::Ironed) return NotDriedNotice();
    return TableItems::IsTutorialBefore("Story0-8") ? "finish-tutorial-first" : "";
}

bool FoldingTableScript::TryStartMinigame() {
    auto* minigame = MinigameManager::FindFree<MinigameFoldingClothes>();
    if (!minigame) return false;
    // The minigame learns its table before it starts. If none was free, the method has already
    // returned false with nothing changed.
    minigame->SetTargetFoldingTable(this);
    minigame->StartMinigame();
    // Still reserved while it re-plans, so that it does not choose this table again; the caller then clears it.
    if (reservedStaffFoldingIron) reservedStaffFoldingIron->CancelWalkFoldingTable();
    return true;
}

void FoldingTableScript::OfferWorkToStaff() {
    StaffManager::AskUnlocked<FoldingIronStaff>(StaffTypeEnum::FolderIron,
                                                [](FoldingIronStaff& staff) { return staff.CheckFoldingTable(); });
}

void FoldingTableScript::FoldingFinished() {
    isPlayerUsing = false;
    // With an empty queue nothing is handed out or credited, but the table is still released from
    // the player.
    const std::optional<Container> basket = Dequeue();
    if (!basket) return;
    const bool isIroned = basket->currBasketState == LaundryBasketStateEnum::Ironed;
    TableItems::PutInHand(basket->currBasketItem, basket->PropertiesAs(isIroned ? LaundryBasketStateEnum::FoldedIroned
                                                                                : LaundryBasketStateEnum::Folded));
    if (!QuestManager::InTutorial()) CustomerSpawnerScript::Instance()->CallCustomerDone(basket->currBasketNum);
    CreditFolding();
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-9")) tutorial->DoneFoldingProgressQ9();
}

void FoldingTableScript::StaffStartFolding(Entity* carried) {
    const bool bringsBasket = TableItems::AsBasket(carried);
    // Decided before Enqueue, which may use up the last free place and would change the answer.
    isCarriedBasketWaiting = bringsBasket && !HasFreePlace();
    if (bringsBasket && HasFreePlace()) Enqueue(*carried);
    SetStaffWorking(true);
}

void FoldingTableScript::StaffDoneFolding(Entity* carried) {
    const LaundryBasketPickableScript* carriedBasket = TableItems::AsBasket(carried);
    // Must be read before Dequeue changes the front number. With basket 4 in front and 7 carried
    // this is true, and 7 stays behind; if the carried basket is itself in front, it is the one
    // being folded and nothing stays.
    const bool leavesBasket = carriedBasket && carriedBasket->custNum != CurrBasketNum();
    const std::optional<Container> basket = Dequeue();
    // Copied before the folded basket replaces it in the staff member's hands.
    if (std::exchange(isCarriedBasketWaiting, false) && leavesBasket) Enqueue(*carried);
    SetStaffWorking(false);
    if (basket) {
        if (reservedStaffFoldingIron) {
            reservedStaffFoldingIron->DoneFolding(
                basket->currBasketItem, basket->currBasketNum, basket->currPileVariantIdx, basket->currBuluHealth,
                basket->currBuluMaxHealth, basket->currBasketState == LaundryBasketStateEnum::Ironed,
                basket->currIsDelivery);
        }
        CustomerSpawnerScript::Instance()->CallCustomerDone(basket->currBasketNum);
    }
    // Released before the table is offered again for the basket left behind.
    reservedStaffFoldingIron = {};
    if (leavesBasket) OfferWorkToStaff();
    if (basket) CreditFolding();
}

// Shared by player and staff, once per folded basket. Statistics and XP are skipped when their
// managers do not exist.
void FoldingTableScript::CreditFolding() {
    if (reservedStaffWasherDryer) reservedStaffWasherDryer->NotifyWaitFoldingDone();
    if (auto* stats = LaundryStatTrackingSystem::Existing()) stats->AddTotalStat(LaundryStatTypeEnum::LaundryFolded, 1);
    if (auto* level = LevelXPManager::Existing()) level->AddXP(float(level->xp_FoldingUsed));
    DailyChallengeManager::Credit(DailyChallengeObjEnum::FoldLaundry);
}

} // namespace quellora
