/*
 * Keeps one basket on a shelf place and passes it between the player, folders, cashiers and
 * washers. What lies there is a display copy, and its presence alone decides whether the place
 * counts as empty. Filling the place offers the basket to cashiers, and emptying it tells waiting
 * folders. Staff work in steps: the start step hides both player interactions, and the done step
 * brings back the one that fits the contents.
 */
#include "game/laundry/tables/laundry_storage_rack_script.h"

#include "game/core/audio/audio_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/tables/table_items.h"
#include "game/staff/cashier_staff.h"
#include "game/staff/folding_iron_staff.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(LaundryStorageRackScript);

namespace {

bool OfferToCashiers() {
    return StaffManager::AskUnlocked<CashierStaff>(StaffTypeEnum::Cashier,
                                                   [](CashierStaff& staff) { return staff.CheckStorageRack(); });
}

/// Gives the staff member the stored basket's definition and state, number, pile, fur and fur maximum.
template <class Take>
void HandOver(const Entity& copy, Take take) {
    // Neither component is checked here, so callers first make sure with AsBasket that the copy
    // has both.
    const LaundryBasketPickableScript& basket = *copy.Get<LaundryBasketPickableScript>();
    take(copy.Get<PickablesScript>()->itemToPlace.Get(), basket.state, basket.custNum, basket.currPileIdx,
         basket.BuluHealth(), basket.BuluMaxHealth());
}

/// Every folder who waits with a basket may take the place.
void TellFoldersOfEmptyRack(LaundryStorageRackScript* rack) {
    const StaffManager* staff = StaffManager::Existing();
    if (!staff) return;
    for (FoldingIronStaff* folder : staff->GetUnlockedStaffList<FoldingIronStaff>(StaffTypeEnum::FolderIron)) {
        folder->CheckEmptyRack(rack);
    }
}

} // namespace

void LaundryStorageRackScript::Describe(Fields& fields) {
    fields.Required("laundryPos", laundryPos);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Required("takeLaundryInteraction", takeLaundryInteraction);
    fields.Required("staffPos", staffPos);
    fields.Required("staffCashierPos", staffCashierPos);
    // Only the player's two actions are registered as operations; the staff steps are ordinary
    // calls.
    fields.Operation("PutLaundry", &LaundryStorageRackScript::PutLaundry);
    fields.Operation("TakeLaundry", &LaundryStorageRackScript::TakeLaundry);
}

int LaundryStorageRackScript::GetCurrLaundryNum() const {
    return laundryBasketScript ? laundryBasketScript->custNum : -1;
}

void LaundryStorageRackScript::PutLaundry(Entity* item) {
    if (TableItems::IsTutorialBefore("Story0-9")) return ShowNotice("finish-tutorial-first");
    if (!TableItems::AsBasket(item) || !IsEmpty()) return;
    // The copy is made from the held item, so this must come before that item is destroyed.
    Store(*item);
    TableItems::DestroyHeldItem();
    // The player got here first, so a folder on the way is sent off. The reservation is already
    // empty during that call, but the place is not offered again because it is now full.
    if (const Ref<FoldingIronStaff> folder = std::exchange(reservedStaff, {})) folder->CancelWalkRack();
    OfferToCashiers();
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-10")) tutorial->PlaceShelfProgressQ10();
    AudioManager::Instance()->PlaySFX("Place");
}

void LaundryStorageRackScript::TakeLaundry() {
    // An empty rack is left silently; the notice about full hands appears only when there is
    // something to take.
    if (IsEmpty() || !TableItems::RequireEmptyHand() || !TableItems::AsBasket(laundryBasket)) return;
    TableItems::PutCopyInHand(*laundryBasket);
    // Destroys the stored copy, so the hand must have received its own copy by now. Folders are
    // told afterwards, when the place really is empty.
    Empty();
    TellFoldersOfEmptyRack(this);
    if (const Ref<CashierStaff> cashier = std::exchange(reservedStaffCashier, {})) cashier->CancelWalkRack();
    if (const Ref<WasherDryerStaff> washer = std::exchange(reservedStaffWasher, {})) washer->CancelWalkRack();
    AudioManager::Instance()->PlaySFX("Pickup");
}

void LaundryStorageRackScript::StaffDonePutInLaundry(Entity* item) {
    // The start step hid both interactions, so even a failed delivery has to restore the right
    // one.
    if (!TableItems::AsBasket(item) || !IsEmpty()) return RefreshInteractions();
    Store(*item);
    if (const Ref<FoldingIronStaff> folder = std::exchange(reservedStaff, {})) folder->DonePutOnRack();
    OfferToCashiers();
}

// Hides the basket while it is being lifted but keeps it stored. IsEmpty stays false until
// StaffDoneTakingLaundry, so nobody can fill the place in between.
void LaundryStorageRackScript::StaffVisualTakeLaundry() {
    if (!TableItems::AsBasket(laundryBasket)) return;
    laundryBasket->SetActive(false);
    if (reservedStaffCashier) {
        HandOver(*laundryBasket, [&](auto... basket) { reservedStaffCashier->VisualTakeRack(basket...); });
    } else if (reservedStaffWasher) {
        HandOver(*laundryBasket, [&](auto... basket) { reservedStaffWasher->VisualTakeRack(basket...); });
    }
}

void LaundryStorageRackScript::StaffDoneTakingLaundry() {
    if (!TableItems::AsBasket(laundryBasket)) return RefreshInteractions();
    // If both reservations are set, the cashier gets the basket and the washer is passed over, as
    // in the visual step.
    if (reservedStaffCashier) {
        HandOver(*laundryBasket, [&](auto... basket) { reservedStaffCashier->DoneTakingRack(basket...); });
    } else if (reservedStaffWasher) {
        HandOver(*laundryBasket, [&](auto... basket) { reservedStaffWasher->DoneTakingRack(basket...); });
    }
    // The handover reads from the copy, so the copy may only go now.
    Empty();
    TellFoldersOfEmptyRack(this);
    reservedStaffCashier = {};
    reservedStaffWasher = {};
}

// Drops the basket and all reservations without notifying any staff, unlike TakeLaundry.
void LaundryStorageRackScript::ResetState() {
    Empty();
    reservedStaff = {};
    reservedStaffCashier = {};
    reservedStaffWasher = {};
}

void LaundryStorageRackScript::Store(const Entity& item) {
    laundryBasket = TableItems::MakeDisplayCopy(item, laundryPos);
    // Both references are set and cleared together, because GetCurrLaundryNum relies on the script
    // and IsEmpty on the entity.
    laundryBasketScript = TableItems::AsBasket(laundryBasket);
    RefreshInteractions();
}

// May be called on an empty rack, as ResetState does; then it merely refreshes the interactions.
void LaundryStorageRackScript::Empty() {
    if (laundryBasket) laundryBasket->Destroy();
    laundryBasket = nullptr;
    laundryBasketScript = nullptr;
    RefreshInteractions();
}

// Exactly one of the two is active afterwards: take when a basket is stored, give when none is.
void LaundryStorageRackScript::RefreshInteractions() {
    takeLaundryInteraction->SetActive(!IsEmpty());
    giveItemInteraction->SetActive(IsEmpty());
}

void LaundryStorageRackScript::HideInteractions() {
    takeLaundryInteraction->SetActive(false);
    giveItemInteraction->SetActive(false);
}

} // namespace quellora
