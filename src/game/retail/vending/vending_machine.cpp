/*
 * Runs the vending machines: a machine holds rows, a row holds one product at a time, and each
 * item stands on a spot of its row. Stock from the player goes through the row's interact event to
 * AddItem, which reserves a spot, and is counted when the item lands; staff stock and loaded stock
 * skip that flight. A waiting line of customers switches player stocking on and off. A sale
 * removes the row's last item and adds to a balance that the machine saves after each change,
 * until the player collects it. UnlockVendingMachine sets up the queue, balance and spots, and the
 * tier's slot count has to reach the rows before their saved stock is loaded.
 */
#include "game/retail/vending/vending_machine.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/enum_names.h"
#include "engine/base/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/retail/minishop/stock_item_movement.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/products/ui_edit_product_price.h"
#include "game/retail/vending/vending_machine_customer.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/retail/vending/vending_stock_box.h"
#include "game/retail/vending/vending_tutorial.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(VendingMachineItemSpot);
REGISTER_COMPONENT(VendingMachineRow);
REGISTER_COMPONENT(VendingMachine);
REGISTER_COMPONENT(VendingMachineRowInteract);
REGISTER_COMPONENT(VendingMachineChangePriceInteract);
REGISTER_COMPONENT(VendingMachineCollectCointInteract);

namespace {

constexpr int kDefaultLayer = 0;

std::string MoneyText(float amount) {
    return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount, true, false);
}

// Null while there is no machine manager, so callers test the result before looking up a product.
VendingMachineProductManager* Products() {
    auto* manager = VendingMachineManager::Existing();
    return manager ? manager->productManager.Get() : nullptr;
}

// The pose is local, so it is set after the parent: the object ends up at the spot's own origin,
// whatever its place was before.
void Settle(Entity& obj, Entity& spot) {
    obj.SetParent(&spot, false);
    obj.SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
    obj.SetLayerRecursively(kDefaultLayer);
}

} // namespace

// The key is built from the type alone, so machines of one type share one saved balance. Loading
// and saving both use it; a change to the format or to an enum name would cut players off from the
// balance already saved.
std::string VendingMoneyKey(VendingMachineType type) { return fmt::format("{}-coin-amount", EnumName(type)); }

void VendingMachineItemSpot::Describe(Fields& fields) {
    fields.Value("tagDisplay", tagDisplay);
    fields.Value("priceTag", priceTag);
    fields.Value("itemName", itemName);
}

// A missing price or name becomes an empty text, which is how SetContent clears the tags of a row
// that has no product.
void VendingMachineItemSpot::SetPriceTag(std::optional<std::string> price, std::optional<std::string> nameID) {
    priceText = price.value_or("");
    nameText = nameID.value_or("");
    if (priceTag) priceTag->SetLiteral(priceText);
    if (itemName) itemName->SetStringID(nameText);
    RefreshTag();
}

// Changes the price alone and keeps the name, for a product that stays on the row while its price
// moves.
void VendingMachineItemSpot::UpdatePrice(std::string price) {
    priceText = std::move(price);
    if (priceTag) priceTag->SetLiteral(priceText);
    RefreshTag();
}

void VendingMachineItemSpot::RefreshTag() {
    if (tagDisplay) tagDisplay->SetActive(IsDisplayActive());
}

void VendingMachineRow::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("itemPosition", itemPosition);
    fields.Value("itemAnimator", itemAnimator);
}

void VendingMachineRow::OnCreate() { coll = Get<Collider>(); }

const BuildItem* VendingMachineRow::ProductItem() const { return product ? product->product.Get() : nullptr; }

// Points the row at a product, or at none when given null. The listener on the old product is
// removed before the pointer is replaced; otherwise the old product's price changes would still be
// written on this row's tags.
void VendingMachineRow::SetContent(VendingMachineProduct* value) {
    if (product != value) {
        if (product) product->onPriceChange.Remove(priceListener);
        product = value;
        // One binding per row, so that a price change redraws the tags once.
        if (product) priceListener = product->onPriceChange.Add(this, &VendingMachineRow::OnItemPriceChange);
    }
    // The tags are written even when the product is the same as before, so calling this again also
    // brings the shown prices up to date.
    for (const Ref<VendingMachineItemSpot>& spot : itemPosition) {
        if (!spot) continue;
        if (product && product->product) {
            spot->SetPriceTag(MoneyText(product->CurrentPrice()), product->product->ItemNameID());
        } else {
            spot->SetPriceTag(std::nullopt, std::nullopt);
        }
    }
}

// An ID that the product manager does not know gives null, and so clears the row's product and
// tags. TakeProductOf relies on this to tell whether the item can be sold here.
void VendingMachineRow::SetRowProduct(std::string_view itemID) {
    VendingMachineProductManager* products = Products();
    VendingMachineProduct* found = products ? products->GetProduct(itemID) : nullptr;
    SetContent(found);
    if (found && !found->hasDisplayOnStore) found->hasDisplayOnStore = true;
}

void VendingMachineRow::OnItemPriceChange(float price) {
    for (const Ref<VendingMachineItemSpot>& spot : itemPosition) {
        if (spot) spot->UpdatePrice(MoneyText(price));
    }
}

// Gives the first free spot in list order, or null when each one is used. It does not look at
// AvailableSlot: with 6 spots, 4 available and 4 used, it still returns the fifth, so a caller
// that must respect the tier compares the count itself.
VendingMachineItemSpot* VendingMachineRow::GetDisplayPos() const {
    for (const Ref<VendingMachineItemSpot>& spot : itemPosition) {
        if (spot && !spot->IsUsed) return spot;
    }
    return nullptr;
}

// Decides whether the row can hold this item, and switches the row's product if needed. A row
// keeps its product after selling out, so a different item is refused while the count is above 0
// but replaces the product once the count is 0. The same item passes without any change.
bool VendingMachineRow::TakeProductOf(const BuildItem& item) {
    const BuildItem* held = ProductItem();
    if (held && held->ItemID() != item.ItemID()) {
        if (CurrentItemCount > 0) return false;
        SetRowProduct(item.ItemID());
    } else if (!held) {
        SetRowProduct(item.ItemID());
    }
    // What is no vending product has no place in a machine.
    return ProductItem() != nullptr;
}

// The player's way of stocking. The checks run from the machine type to the stocking switch to
// free room, and the first that fails shows its notice. TakeProductOf comes last because it may
// change the row's product, which must not happen for an item that an earlier check refuses.
void VendingMachineRow::AddItem(const BuildItem* item, Entity* itemObj, VendingMachineType itemType) {
    if (!item || !itemObj) return;
    if (itemType != type) return ShowNotice("ui-popup-vending-machine-wrong-product");
    if (!_isStockingEnable) return ShowNotice("ui-pop-up-cant-stock-vending-machine");
    if (CurrentItemCount >= AvailableSlot || !GetDisplayPos()) return ShowNotice("ui-popup-vending-machine-row-full");
    if (!TakeProductOf(*item)) return;
    // Stays true until FinishStocking runs, so it covers the whole flight of the item.
    isStocking = true;
    PutItemOnDisplay(itemObj);
}

void VendingMachineRow::PutItemOnDisplay(Entity* obj) {
    VendingMachineItemSpot* spot = GetDisplayPos();
    if (!spot) {
        isStocking = false;
        return;
    }
    // The spot is taken before the item starts to move, so that GetDisplayPos gives another spot
    // to the next item. Until the landing, the spot is used but CurrentItemCount does not yet
    // include it.
    spot->IsUsed = true;
    spot->item = obj;
    obj->SetParent(spot->GetEntity(), true);
    const Ref<Entity> flying = obj;
    // Runs once the item has arrived, at the end of the animation or at once when there is no
    // animator. The item's layer is reset only if the reference still holds it.
    const auto land = [this, flying] {
        if (flying) flying->SetLayerRecursively(kDefaultLayer);
        FinishStocking();
    };
    if (itemAnimator) {
        itemAnimator->AnimateItem(obj->Position(), spot->Position(), MOVEHEIGHT, obj, ITEMTWEENDUR, land);
    } else {
        Settle(*obj, *spot->GetEntity());
        land();
    }
}

// The count rises here and not at take-off, so an item in flight cannot be sold yet.
void VendingMachineRow::FinishStocking() {
    isStocking = false;
    ++CurrentItemCount;
    AudioManager::Instance()->PlaySFXAtPoint("Place", Position());
    if (!ItemMaxed()) return;
    // In the tutorial's step 4, filling the row completes the step. A stock box still in the
    // player's hand is released first, then the lesson moves on.
    if (auto* lesson = QuestTutorialVendingSceneInstance::AtStep(4)) {
        if (auto* hand = PickupPlaceScript::Existing(); hand && hand->GetCurrHeldItem()) {
            if (auto* box = hand->GetCurrHeldItem()->Get<VendingMachineStockBox>()) box->ReleaseInteract();
        }
        lesson->StockUpQ4();
    }
}

// Places a loaded item without sound, animation or counting; LoadRowContent has already set the
// count.
void VendingMachineRow::SpawnItemOnDisplay(Entity* obj) {
    VendingMachineItemSpot* spot = GetDisplayPos();
    if (!spot) return;
    spot->IsUsed = true;
    spot->item = obj;
    Settle(*obj, *spot->GetEntity());
}

// Restores a row from its saved item and amount. An item that is not a known vending product
// leaves the row untouched. AvailableSlot must already be set, since it limits the count: a saved
// 9 with 4 available and 6 spots becomes 4, and a negative amount becomes 0.
void VendingMachineRow::LoadRowContent(const BuildItem* item, int amount) {
    if (!item) return;
    VendingMachineProductManager* products = Products();
    VendingMachineProduct* found = products ? products->GetProduct(item->ItemID()) : nullptr;
    if (!found) return;
    SetContent(found);
    found->hasDisplayOnStore = true;
    // A saved count beyond the places that the tier shows would sell items that are not there.
    CurrentItemCount = std::clamp(amount, 0, std::min(AvailableSlot, static_cast<int>(itemPosition.size())));
    Entity* model = item->TemplateObject();
    for (int i = 0; i < CurrentItemCount && model; ++i) SpawnItemOnDisplay(Instantiate(model));
}

// Spots are filled from the front and emptied from the back, so the last item stands at index
// CurrentItemCount - 1: with 3 items, index 2. The count must therefore still include the item
// when this runs.
void VendingMachineRow::RemoveItemOnDisplay() {
    const int index = CurrentItemCount - 1;
    if (index < 0 || index >= static_cast<int>(itemPosition.size()) || !itemPosition[index]) return;
    VendingMachineItemSpot& spot = *itemPosition[index];
    if (spot.item) {
        spot.item->SetParent(nullptr, true);
        spot.item->Destroy();
    }
    spot.item = nullptr;
    spot.IsUsed = false;
}

// Expects a row with at least one item, as it does not check; BuyProduct gets such a row from
// GetVendingMachineRow. The display is cleared before the count drops, because the count gives the
// index, and the restocker is asked last so that it sees the lower count.
void VendingMachineRow::TakeItem() {
    RemoveItemOnDisplay();
    --CurrentItemCount;
    StaffManager::AskUnlocked<RestockerStaff>(StaffTypeEnum::Restocker,
                                              [](RestockerStaff& restocker) { return restocker.CheckAll(); });
}

// Turns off the row's collider while staff work on it. StaffDonePutStock has to follow, or the
// collider stays off.
void VendingMachineRow::StaffStartPuttingStock() {
    if (coll) coll->SetEnabled(false);
}

void VendingMachineRow::StaffDonePutStock() {
    if (coll) coll->SetEnabled(true);
}

// The staff's way of stocking: the item is placed and counted at once, with no flight. Unlike
// AddItem it does not check the machine type, the stocking switch or AvailableSlot, so the caller
// has to make sure that the item belongs here and that there is room.
void VendingMachineRow::StaffPutStock(const BuildItem* item, Entity* obj) {
    if (!item || !obj || !TakeProductOf(*item)) return;
    isStocking = true;
    VendingMachineItemSpot* spot = GetDisplayPos();
    if (!spot) {
        isStocking = false;
        return;
    }
    spot->IsUsed = true;
    spot->item = obj;
    // The item leaves its old parent before its scale is set, so the scale of 1 is not relative to
    // whatever carried it.
    obj->SetParent(nullptr, true);
    obj->SetLocalScale(Vec3(1));
    Settle(*obj, *spot->GetEntity());
    ++CurrentItemCount;
    AudioManager::Instance()->PlaySFXAtPoint("Place", Position());
    isStocking = false;
}

// Shows the spots that the tier gives and spreads them evenly over the shelf. It only turns spots
// on; hiding them is left to HideAllSpots, which InitMachine runs first. Rows with fewer than 2
// spots, or with none available, keep their positions.
void VendingMachineRow::RefreshRow() {
    const int count = static_cast<int>(itemPosition.size());
    const int shown = std::min(AvailableSlot, count);
    for (int i = 0; i < shown; ++i) {
        if (itemPosition[i]) itemPosition[i]->GetEntity()->SetActive(true);
    }
    if (count < 2 || shown < 1 || !itemPosition.front() || !itemPosition.back()) return;
    // The shelf's ends are measured once, from the first and last spots as they were laid out.
    // Later calls find spots that were already moved, and measuring those would shift the shelf
    // with each tier.
    if (!shelf) {
        shelf = Vec2(itemPosition.front()->GetEntity()->LocalPosition().x,
                     itemPosition.back()->GetEntity()->LocalPosition().x);
    }
    // Each place keeps the width that it had among all of them; together they take the shelf's whole width.
    const float pitch = (shelf->y - shelf->x) / static_cast<float>(count - 1);
    const float width = pitch * static_cast<float>(count);
    const float start = shelf->x - pitch / 2;
    // Each shown spot goes to the middle of an equal share of the width. With 5 spots from x = 0
    // to 4, pitch is 1, width 5 and start -0.5; showing 3 puts them at about 0.33, 2 and 3.67,
    // while showing all 5 gives back 0, 1, 2, 3 and 4.
    for (int i = 0; i < shown; ++i) {
        if (!itemPosition[i]) continue;
        Entity& spot = *itemPosition[i]->GetEntity();
        const Vec3 at = spot.LocalPosition();
        spot.SetLocalPosition({start + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(shown), at.y, at.z});
    }
}

void VendingMachineRow::HideAllSpots() {
    for (const Ref<VendingMachineItemSpot>& spot : itemPosition) {
        if (spot) spot->GetEntity()->SetActive(false);
    }
}

void VendingMachine::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("machineVisual", machineVisual);
    fields.Value("machineDoorAnimation", machineDoorAnimation);
    fields.Value("machineRows", machineRows);
    fields.Value("customerIdlePos", customerIdlePos);
    fields.Value("queueGapDistance", queueGapDistance);
    fields.Value("moneyStoredUI", moneyStoredUI);
    fields.Value("moneyStoredInfo", moneyStoredInfo);
    fields.Value("machineSFX", machineSFX);
    fields.Value("doorPlayerTrigger", doorPlayerTrigger);
    fields.Value("staffPos", staffPos);
    fields.Operation("OpenVendingMachineDoor", &VendingMachine::OpenVendingMachineDoor);
    fields.Operation("CloseVendingMachineDoor", &VendingMachine::CloseVendingMachineDoor);
}

// Opens only for a player who holds a stock box; empty hands or another item leave the door as it
// is.
void VendingMachine::OpenVendingMachineDoor() {
    if (isOpen) return;
    auto* hand = PickupPlaceScript::Existing();
    Entity* held = hand ? hand->GetCurrHeldItem() : nullptr;
    if (!held) return;
    Cancel(pendingClose);
    if (!held->Get<VendingMachineStockBox>()) return;
    if (machineDoorAnimation) machineDoorAnimation->SetBool("IsOpen", true);
    isOpen = true;
}

// The door stays open, and isOpen true, until the delay has passed. Cancelling first means that
// repeated calls restart the delay and leave just one close waiting.
void VendingMachine::CloseVendingMachineDoor() {
    Cancel(pendingClose);
    pendingClose = After(DOOR_CLOSE_DELAY, [this] { InstantCloseVendingDoor(); });
}

// Opens the door for staff, with no look at what the player holds. A waiting close is cancelled so
// that it does not shut the door during their work.
void VendingMachine::ForceOpenVendingMachineDoor() {
    if (isOpen) return;
    Cancel(pendingClose);
    if (machineDoorAnimation) machineDoorAnimation->SetBool("IsOpen", true);
}

void VendingMachine::InstantCloseVendingDoor() {
    if (machineDoorAnimation) machineDoorAnimation->SetBool("IsOpen", false);
    isOpen = false;
}

// The player's door trigger is off while staff stock the machine, so the player's coming and going
// does not move the door. StaffDonePuttingStock turns it on again.
void VendingMachine::StaffStartPuttingStock() {
    ForceOpenVendingMachineDoor();
    if (doorPlayerTrigger) doorPlayerTrigger->SetActive(false);
}

void VendingMachine::StaffDonePuttingStock() {
    InstantCloseVendingDoor();
    if (doorPlayerTrigger) doorPlayerTrigger->SetActive(true);
}

// The order matters: InitMachine hides every spot, and RefreshMachineSlots then shows those that
// maxSlot allows. The other way round, the row would end up with nothing shown.
void VendingMachine::UnlockVendingMachine(int maxSlot) {
    if (machineVisual) machineVisual->SetActive(true);
    InitMachine();
    maxRowSlot = maxSlot;
    RefreshMachineSlots();
}

void VendingMachine::InitMachine() {
    ResetMachineQueue();
    if (moneyStoredUI) moneyStoredUI->SetActive(false);
    for (const Ref<VendingMachineRow>& row : machineRows) {
        if (row) row->HideAllSpots();
    }
    const float stored = OfflineDataManager::Instance()->LoadGenericFloatWithId(VendingMoneyKey(type));
    // A loaded value of -1 counts as no money, so the balance starts at 0 and not below it.
    currentMoneyAmount = stored == -1 ? 0 : stored;
    // The display would show the money of before until the next sale.
    ShowStoredMoney();
}

// For a machine already in use: the rows get their new slot count, while the queue and the stored
// money are left alone, unlike in UnlockVendingMachine.
void VendingMachine::UpdateMachineSlot(int maxSlot) {
    maxRowSlot = maxSlot;
    RefreshMachineSlots();
}

void VendingMachine::RefreshMachineSlots() {
    for (const Ref<VendingMachineRow>& row : machineRows) {
        if (!row) continue;
        row->SetAvailabelSlot(maxRowSlot);
        row->RefreshRow();
    }
}

void VendingMachine::EnableMachineStocking(bool enable) {
    for (const Ref<VendingMachineRow>& row : machineRows) {
        if (row) row->EnableStocking(enable);
    }
}

void VendingMachine::OnCreate() {
    line = WaitingLine<VendingMachineCustomer>(
        customerIdlePos.Get(), queueGapDistance,
        {.onFrontChanged = [this](VendingMachineCustomer* front) { EnableMachineStocking(front == nullptr); },
         .onMoveStart = [](VendingMachineCustomer& customer) { customer.OnSnapToPosStart(); },
         .onMoveFinish =
             [](VendingMachineCustomer& customer, bool isFront) {
                 if (isFront) {
                     customer.OnSnapToMachineFinish();
                 } else {
                     customer.OnSnapToPosFinish();
                 }
             },
         .onReaim = [](VendingMachineCustomer& customer, Vec3) { customer.UpdateCustomerQueuePosition(); }});
}

VendingMachineCustomer* VendingMachine::CustomerUsingMachine() const { return line.Front(); }

void VendingMachine::ReserveQueue(VendingMachineCustomer& customer) { line.ReserveQueue(customer); }

void VendingMachine::AddQueue(VendingMachineCustomer& customer) { line.AddQueue(customer); }

void VendingMachine::CancelReserve(VendingMachineCustomer& customer) { line.Cancel(customer); }

void VendingMachine::RemoveCustomerFromQueue() { line.RemoveCustomerFromQueue(); }

void VendingMachine::UpdateCustomerQueuePosition() { line.UpdateCustomerQueuePosition(); }

Vec3 VendingMachine::GetQueuePos() const { return line.GetQueuePos(); }

void VendingMachine::ResetMachineQueue() { line.Reset(); }

// Skips sold-out rows, so if two rows hold the same product and the first is empty, the second one
// serves. Null means that the product cannot be bought here now.
VendingMachineRow* VendingMachine::GetVendingMachineRow(const VendingMachineProduct* wanted) const {
    if (!wanted || !wanted->product) return nullptr;
    for (const Ref<VendingMachineRow>& row : machineRows) {
        const BuildItem* item = row ? row->ProductItem() : nullptr;
        if (item && item->ItemID() == wanted->product->ItemID() && row->CurrentItemCount != 0) return row;
    }
    return nullptr;
}

bool VendingMachine::isProductCountSufficient(const VendingMachineProduct* wanted) const {
    const VendingMachineRow* row = GetVendingMachineRow(wanted);
    return row && row->CurrentItemCount > 0;
}

// Makes one sale, or does nothing when no row has the product in stock.
void VendingMachine::BuyProduct(const VendingMachineProduct* wanted) {
    VendingMachineRow* row = GetVendingMachineRow(wanted);
    if (!row) return;
    row->TakeItem();
    const float sale = 2 * wanted->CurrentPrice();
    currentMoneyAmount += sale;
    ShowStoredMoney();

    using Stat = LaundryStatTypeEnum;
    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(Stat::VendingMoneyGained, sale);
    stats->AddTotalAndDailyStat(Stat::VendingCustServed, 1);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustVendingServed);
    // The row keeps its product after its last item is taken, so the type can still be read here.
    // Whatever is not soda is credited as water.
    const bool isSoda = row->content() && row->content()->type == VendingMachineType::Soda;
    AchievementManager::Credit(isSoda ? AchievementGroup::ServeSodaVending : AchievementGroup::ServeWaterVending);
    DailyChallengeManager::Credit(isSoda ? DailyChallengeObjEnum::SodaVendingSold
                                         : DailyChallengeObjEnum::WaterVendingSold);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);

    if (machineSFX) machineSFX->Play();
    // Saved with each sale, so that money not yet collected is still there after a reload.
    StoreMoney();
}

// The balance is set to 0 before it is saved; saving the old amount would let the same money be
// collected again after a reload.
void VendingMachine::CollectMoney() {
    GameManager::Instance()->AddCurrency(MoneyType::Lp, currentMoneyAmount, false);
    currentMoneyAmount = 0;
    ShowStoredMoney();
    AudioManager::Instance()->PlaySFX("Sell");
    StoreMoney();
}

void VendingMachine::ShowStoredMoney() {
    if (moneyStoredInfo) moneyStoredInfo->SetLiteral(MoneyText(currentMoneyAmount));
}

void VendingMachine::StoreMoney() {
    OfflineDataManager::Instance()->SaveGenericFloatWithId(VendingMoneyKey(type), currentMoneyAmount);
}

// Goes by the product set on a row and not by its count, so a sold-out product still counts as
// being in the machine.
bool VendingMachine::isProductExistInMachine(const BuildItem* item) const {
    if (!item) return false;
    return std::ranges::any_of(machineRows, [item](const Ref<VendingMachineRow>& row) {
        return row && row->ProductItem() && row->ProductItem()->ItemID() == item->ItemID();
    });
}

// Keeps the order of the rows and repeats a product that is on several of them. A row without a
// product adds a null, which callers have to expect.
std::vector<const BuildItem*> VendingMachine::GetMachineContent() const {
    std::vector<const BuildItem*> items;
    for (const Ref<VendingMachineRow>& row : machineRows) {
        if (row) items.push_back(row->ProductItem());
    }
    return items;
}

void VendingMachineRowInteract::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("machineRow", machineRow);
    fields.Value("onInteract", onInteract);
}

void VendingMachineRowInteract::OnCreate() {
    TargetInteractablePickableBaseClass::OnCreate();
    // The row is stocked by a listener on the event, so Interacted only has to raise it, and other
    // listeners can join without changing this class.
    onInteract.Add(this, [this](const BuildItem* item, Entity* obj, VendingMachineType itemType) {
        if (machineRow) machineRow->AddItem(item, obj, itemType);
    });
}

void VendingMachineRowInteract::Interacted(const BuildItem* item, Entity* itemObj, VendingMachineType itemType) {
    onInteract.Invoke(item, itemObj, itemType);
}

void VendingMachineChangePriceInteract::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("machine", machine);
}

void VendingMachineChangePriceInteract::OnExecute() {
    if (!machine || !VendingMachineManager::Existing()) return;
    if (auto* screen = GameUIScreensManager::Find<UIEditVendingMachineProductPrice>()) screen->OpenScreen(machine);
}

void VendingMachineCollectCointInteract::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("machine", machine);
}

void VendingMachineCollectCointInteract::OnExecute() {
    if (!machine) return;
    // An empty machine gives a notice and stops here, so neither the sounds nor the tutorial step
    // can be triggered without money.
    if (machine->CurrentMoneyAmount() == 0) return ShowNotice("ui-pop-up-vending-machine-no-money");
    machine->CollectMoney();
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());
    // Only after the money has been paid out does the tutorial's step 6 count as done.
    if (auto* lesson = QuestTutorialVendingSceneInstance::AtStep(6)) lesson->InteractClaimMoneyQ6();
}

} // namespace quellora
