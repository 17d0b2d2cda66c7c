/*
 * Keeps the queue of baskets that a folding or ironing table works through, for the player and the
 * staff alike. Baskets arrive from the player's hand or from washer staff; each is stored as a
 * display copy with the values needed to hand it on. Enqueue and Dequeue keep the copies'
 * positions and the two interactions in line with the queue. Derived tables decide what is
 * refused, how the minigame starts and how staff are offered work. Changes to the use flags must
 * be followed by RefreshInteractions, as the interactions are not polled.
 */
#include "game/laundry/tables/folding_ironing_table.h"

#include "engine/render/model.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/table_items.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/ui/notices/notices.h"

namespace quellora {

FoldingIroningLaundryBasketContainer FoldingIroningLaundryBasketContainer::CopyOf(const Entity& basket,
                                                                                  Entity* parent) {
    Entity* copy = TableItems::MakeDisplayCopy(basket, parent);
    LaundryBasketPickableScript* script = TableItems::AsBasket(copy);
    // Apart from the item definition, the values come from the copy's script, so they describe the
    // basket that actually stands on the table.
    return {.spawnedLaundryBasket = copy,
            .currBasketItem = basket.Get<PickablesScript>()->itemToPlace,
            .currBasketScript = script,
            .currBasketNum = script->custNum,
            .currPileVariantIdx = script->currPileIdx,
            .currBuluHealth = script->BuluHealth(),
            .currBuluMaxHealth = script->BuluMaxHealth(),
            .currBasketState = script->state,
            .currIsDelivery = script->isDeliveryBasket};
}

void FoldingIroningLaundryBasketContainer::RefreshFur() {
    // If the copy is already gone, the last known value stays.
    if (currBasketScript) currBuluHealth = currBasketScript->BuluHealth();
}

// The caller's state replaces the one the basket arrived in, which stays in currBasketState;
// everything else is passed on as stored.
std::string FoldingIroningLaundryBasketContainer::PropertiesAs(LaundryBasketStateEnum state) const {
    return BasketProperties{state, currBasketNum, currPileVariantIdx, currBuluHealth, currBuluMaxHealth, currIsDelivery}
        .ToString();
}

void FoldingIroningTable::Describe(Fields& fields) {
    MinigameTable::Describe(fields);
    fields.Required("laundryPos", laundryPos);
    fields.Required("washerDryerStaffPos", washerDryerStaffPos);
    fields.Required("foldingIronStaffPos", foldingIronStaffPos);
    fields.Value("upgradeModels", upgradeModels);
    fields.Required("defaultSkinInScene", defaultSkinInScene);
    fields.Required("skinPos", skinPos);
    fields.Operation("GiveLaundryBasket", &FoldingIroningTable::GiveLaundryBasket);
    fields.Operation("InteractMinigame", &FoldingIroningTable::InteractMinigame);
}

void FoldingIroningTable::OnCreate() {
    currSkinObject = defaultSkinInScene;
    // With an empty queue this also hides the minigame interaction from the start.
    SetStaffWorking(false);
}

void FoldingIroningTable::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] { Init(); });
}

void FoldingIroningTable::Init() {
    // A basket that the table would turn away, one not yet dried or already folded or one that the tutorial has not
    // come to, is not offered the table at all.
    if (auto* give = giveItemInteraction->Get<OnTriggerGiveItem>()) {
        give->isWelcome = [this] {
            const PickupPlaceScript* hand = PickupPlaceScript::Existing();
            const LaundryBasketPickableScript* basket = TableItems::AsBasket(hand ? hand->GetCurrHeldItem() : nullptr);
            // An empty hand or another kind of item passes here, since only a basket's state can
            // be refused; GiveLaundryBasket checks again when the basket is given.
            return !basket || Refusal(basket->state).empty();
        };
    }
    LaundryUpgradeManager* upgrades = LaundryUpgradeManager::Existing();
    if (!upgrades) return;
    // Called once by hand, to show a tier that was bought before this table started.
    UpgradedListener(Feature());
    upgrades->OnFeatureUpgraded.Add(this, &FoldingIroningTable::UpgradedListener);
}

void FoldingIroningTable::UpgradedListener(LaundryFeatureIDEnum featureID) {
    if (featureID != Feature()) return;
    const int tier = LaundryUpgradeManager::CurrTier(featureID);
    // With three models, tiers 1 and 2 are built, while 0 or 3 leaves the present model standing.
    if (tier <= 0 || tier >= std::ssize(upgradeModels)) return;
    if (currSkinObject) currSkinObject->Destroy();
    currSkinObject = BuildModel(upgradeModels[tier], skinPos);
}

LaundryBasketPickableScript* FoldingIroningTable::CurrBasketScript() const {
    return spawnedBaskets.empty() ? nullptr : spawnedBaskets.front().currBasketScript.Get();
}

void FoldingIroningTable::GiveLaundryBasket(Entity* item) {
    const LaundryBasketPickableScript* basket = TableItems::AsBasket(item);
    if (!basket || !HasFreePlace()) return;
    if (const std::string notice(Refusal(basket->state)); !notice.empty()) return ShowNotice(notice);
    // The copy has to be made before the next line destroys the held original.
    Enqueue(*item);
    TableItems::DestroyHeldItem();
    AudioManager::Instance()->PlaySFX("Place");
    OfferWorkToStaff();
}

void FoldingIroningTable::InteractMinigame() {
    // TryStartMinigame stands last because it really starts the game, which must not happen when
    // another condition fails.
    if (isPlayerUsing || spawnedBaskets.empty() || !TableItems::RequireEmptyHand() || !TryStartMinigame()) return;
    isPlayerUsing = true;
    RefreshInteractions();
    // The player takes over the work, so the staff member's claim lapses; CancelMinigame offers it
    // to the staff again.
    reservedStaffFoldingIron = {};
}

void FoldingIroningTable::CancelMinigame() {
    isPlayerUsing = false;
    RefreshInteractions();
    OfferWorkToStaff();
}

void FoldingIroningTable::StaffStartPuttingLaundry() {
    // Closes both interactions, so the player can neither fill the place meant for this basket nor
    // start the minigame meanwhile.
    beingUsedByWasher = true;
    RefreshInteractions();
}

void FoldingIroningTable::StaffDonePuttingLaundry(Entity* item) {
    // Cleared ahead of the checks below, so a basket that cannot be placed does not keep the table
    // closed.
    beingUsedByWasher = false;
    RefreshInteractions();
    const LaundryBasketPickableScript* basket = TableItems::AsBasket(item);
    if (!basket || !HasFreePlace()) return;
    if (basket->state != LaundryBasketStateEnum::Dried) return ShowNotice(std::string(NotDriedNotice()));
    Enqueue(*item);
    // Emptied before the staff member is told, so a new reservation made during that call is not
    // wiped afterwards.
    const Ref<WasherDryerStaff> staff = std::exchange(reservedStaffWasherDryer, {});
    // The staff member has a separate ending for each kind of table, so the concrete type picks
    // the call.
    if (staff && dynamic_cast<FoldingTableScript*>(this)) staff->DonePutInFolding();
    if (staff && dynamic_cast<IroningTableScript*>(this)) staff->DonePutInIroning();
    OfferWorkToStaff();
}

void FoldingIroningTable::RefreshInteractions() {
    minigameInteraction->SetActive(!isPlayerUsing && !beingUsedByFolder && !beingUsedByWasher &&
                                   !spawnedBaskets.empty());
    // The place that a staff member is filling is not the player's to take.
    giveItemInteraction->SetActive(HasFreePlace() && !beingUsedByWasher && !(isPlayerUsing && IsClosedWhilePlayed()));
}

void FoldingIroningTable::RefreshBasketPos() {
    // Filled from the back: with three places and two baskets, the oldest goes to index 2, the
    // next to index 1, and index 0 stays empty. There must never be more baskets than places,
    // which is why callers check HasFreePlace before Enqueue.
    auto place = laundryPos.rbegin();
    for (const Container& container : spawnedBaskets) {
        container.spawnedLaundryBasket->SetParent(*place++, false);
        container.spawnedLaundryBasket->SetLocalPose(Vec3(0), Quat());
    }
}

void FoldingIroningTable::ResetState() {
    // Dequeue returns nothing once the queue is empty, which ends the loop after every copy has
    // been destroyed.
    while (Dequeue()) {
    }
    reservedStaffWasherDryer = {};
    reservedStaffFoldingIron = {};
    beingUsedByWasher = false;
    SetStaffWorking(false);
}

void FoldingIroningTable::Enqueue(const Entity& basket) {
    // The first place is only a temporary parent, as RefreshBasketPos moves the copy to its real
    // one straight away.
    spawnedBaskets.push_back(Container::CopyOf(basket, laundryPos.front()));
    RefreshBasketPos();
    RefreshInteractions();
}

std::optional<FoldingIroningLaundryBasketContainer> FoldingIroningTable::Dequeue() {
    std::optional<Container> oldest;
    if (!spawnedBaskets.empty()) {
        oldest = spawnedBaskets.front();
        // The fur is read while the copy still exists. Afterwards the returned container's entity
        // and script are gone, and only its plain values and item definition are of use.
        oldest->RefreshFur();
        oldest->spawnedLaundryBasket->Destroy();
        spawnedBaskets.erase(spawnedBaskets.begin());
        // Each remaining basket moves one place towards the end, so the new oldest takes the
        // working place.
        RefreshBasketPos();
    }
    // Runs even when nothing was taken, so the interactions also follow flags that a caller has
    // just changed.
    RefreshInteractions();
    return oldest;
}

void FoldingIroningTable::SetStaffWorking(bool isWorking) {
    // Set before the refresh, which hides the minigame from the player while the staff member
    // works; baskets can still be given if there is room.
    beingUsedByFolder = isWorking;
    RefreshInteractions();
    for (Entity* object : objectsDuringStaffWork) object->SetActive(isWorking);
}

} // namespace quellora
