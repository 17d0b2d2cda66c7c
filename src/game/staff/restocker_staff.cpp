/*
 * Carries stock through the shop: cartridges from racks to the shirt printer, boxes to shelves and
 * vending machines, and loose deliveries onto racks when nothing needs them. CheckAll takes one
 * job and starts a walk, the states' updates carry it on, and once the box is in hand Route picks
 * the destination from the components of the held copy. Rack work runs in both directions: this
 * class tells the rack when it starts and finishes, and DoneTakingRack and DonePutItemRack are the
 * way back. The reserved rack, the held copy with its component pointers, and the target row with
 * isStockingRow each have to change together. Finished jobs look for the next one after leaving
 * the working state, as the pollers only act for someone who is free.
 */
#include "game/staff/restocker_staff.h"

#include "engine/scene/templates.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/products/shop_product.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/retail/vending/vending_stock_box.h"
#include "game/save/offline_data_manager.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/dialogue/dialogue_data.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using enum RestockerStateEnum;

constexpr int kTakePose = 0, kStockPose = 1, kPutPose = 4;

GeneralStorageRackManager* Racks() { return GeneralStorageRackManager::Existing(); }

// Leaves out the height, so a box lying above the floor can still be reached: a difference of (3,
// 5, 4) counts as 5.
float GroundDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

/// Forced, so that a player who stays at the PC after buying still hears of it, as of the box's arrival; and in turn,
/// so that the next box taken to the same place is told of too.
void Tell(const char* place, const BuildItem& box, const NPCIconData* who) {
    // A null place is the ordinary case of a destination that needs no notice, such as a walk back
    // to a rack.
    if (!place || !who) return;
    ShowForcedNoticeInTurn(place, {SubstituteText::Localized("{staff}", who->nameStringID),
                                   SubstituteText::Localized("{item}", box.ItemNameID())});
}

/// A box taken from the pick-up area or from a rack is gone from where the player looks for it: says where it is
/// going instead. A box put away on a rack is told of once it is there, at the rack where it lies.
void TellWhereTheBoxGoes(RestockerStateEnum going, bool fromRack, const VendingMachine* machine, const BuildItem& box,
                         const NPCIconData* who) {
    // Without a machine this is false, which matters only for WalkToVending, and Route sets the
    // machine before it enters that state.
    const bool isWater = machine && machine->type == VendingMachineType::Water;
    const char* place = nullptr;
    if (going == WalkToShopShelf)
        place = fromRack ? "popup-restocker-rack-box-to-shelf" : "popup-restocker-box-to-shelf";
    // Only a rack holds ink for the printer: a cartridge is never fetched from the pick-up area.
    if (going == WalkToPrinting && fromRack) place = "popup-restocker-rack-box-to-printer";
    if (going == WalkToVending && isWater)
        place = fromRack ? "popup-restocker-rack-box-to-water-machine" : "popup-restocker-box-to-water-machine";
    if (going == WalkToVending && !isWater)
        place = fromRack ? "popup-restocker-rack-box-to-soda-machine" : "popup-restocker-box-to-soda-machine";
    Tell(place, box, who);
}

} // namespace

REGISTER_COMPONENT(RestockerStaff);

void RestockerStaff::Describe(Fields& fields) {
    StaffRole::Describe(fields);
    fields.Value("restockingPrintingPos", restockingPrintingPos);
    fields.Operation("OnStandUpAnimDone", &RestockerStaff::OnStandUpAnimDone);
    fields.Operation("ToggleRestockEmptyShelfWithRandomItems", &RestockerStaff::ToggleRestockEmptyShelfWithRandomItems);
}

// A new walking state has to be listed here as well as in InitFSM, or it falls to the default and
// is reported as standing.
bool RestockerStaff::isNPCWalking() const {
    switch (CurrState()) {
    case WalkToPickable:
    case WalkToRack:
    case WalkToShopShelf:
    case WalkToPrinting:
    case WalkToVending:
    case WalkBackToRack:
    case WalkToIdle: return true;
    default: return false;
    }
}

void RestockerStaff::InitFSM() {
    // Init can run again on the same object. Building the table a second time would initialize the
    // state machine anew in the middle of a job.
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    std::map<RestockerStateEnum, State> states = CommonStates({});
    // All timed states share the one timer, so each resets it on entry and does not inherit the
    // time left by the state before.
    const auto startTimer = [this] { timer = 0; };
    const auto interactingOff = [this] { InteractingOff(); };
    const auto rackPos = [this] { return storageRackTarget ? storageRackTarget->staffPos.Get() : nullptr; };
    // insert keeps an entry that is already in the map, so a state that CommonStates supplies
    // would win over one of the same key here.
    states.insert({
        {WalkToPickable,
         {.OnEnter =
              [this] {
                  // Nothing to walk to is not handled here; PickableUpdate finds the missing
                  // target on its next run and goes idle.
                  if (!pickableTarget) return;
                  Vec3 point = pickableTarget->Position();
                  // The walk aims at the floor below the box, which fits the ground distance that
                  // PickableUpdate measures.
                  point.y = 0;
                  SetDestinationToTarget(point, {});
              },
          .OnUpdate = [this] { PickableUpdate(); }}},
        {WalkToRack, {.OnEnter = [this, rackPos] { WalkEnter(rackPos(), {}); }, .OnUpdate = [this] { RackArrival(); }}},
        {TakingRack, {.OnEnter = startTimer, .OnUpdate = [this] { TakingUpdate(); }, .OnExit = interactingOff}},
        {WalkToShopShelf,
         {.OnEnter = [this] { WalkEnter(targetShopShelf ? targetShopShelf->staffPos.Get() : nullptr, kCarryingGait); },
          .OnUpdate = [this] { ShelfArrival(); }}},
        {WaitShopShelf, {.OnEnter = startTimer, .OnUpdate = [this] { WaitShelfUpdate(); }}},
        {RestockingShop,
         {.OnEnter = startTimer, .OnUpdate = [this] { RestockShopUpdate(); }, .OnExit = interactingOff}},
        {WalkToPrinting,
         {.OnEnter = [this] { WalkEnter(restockingPrintingPos, kCarryingGait); },
          .OnUpdate = [this] { PrintingArrival(); }}},
        {RestockingPrinting,
         {.OnEnter = startTimer, .OnUpdate = [this] { RestockPrintingUpdate(); }, .OnExit = interactingOff}},
        {WalkToVending,
         {.OnEnter = [this] { WalkEnter(targetVending ? targetVending->StaffPos() : nullptr, kCarryingGait); },
          .OnUpdate = [this] { VendingArrival(); }}},
        {WaitVending, {.OnEnter = startTimer, .OnUpdate = [this] { WaitVendingUpdate(); }}},
        {RestockingVending,
         {.OnEnter = startTimer, .OnUpdate = [this] { RestockVendingUpdate(); }, .OnExit = interactingOff}},
        {WalkBackToRack,
         {.OnEnter = [this, rackPos] { WalkEnter(rackPos(), kCarryingGait); },
          .OnUpdate = [this] { BackToRackArrival(); }}},
        {WaitRack, {}},
        {PuttingBackToRack,
         {.OnEnter = startTimer, .OnUpdate = [this] { PuttingBackUpdate(); }, .OnExit = interactingOff}},
    });
    _fsm.Initialize(std::move(states));
}

// The base call sets the animator's speed and the lines below the matching timers. BuyUpgrade
// comes through here too, so a new level takes effect without a new Init.
void RestockerStaff::RecalculateBasicUpgradeStat() {
    StaffRole::RecalculateBasicUpgradeStat();
    takingRackDur = WorkDuration(TAKING_RACK_DUR);
    restockShelfDur = WorkDuration(RESTOCK_SHELF_DUR);
    restockPrintingDur = WorkDuration(RESTOCK_PRINTING_DUR);
    restockVendingDur = WorkDuration(RESTOCK_VENDING_DUR);
    puttingBackRackDur = WorkDuration(PUTTING_BACK_RACK_DUR);
}

// Stored in the same list as the resting flag; the different suffix lets both be present at once.
std::string RestockerStaff::OptionFlag() const {
    return (npcIcon ? npcIcon->nameStringID : std::string()) + "-restockEmpty";
}

void RestockerStaff::Init() {
    StaffRole::Init();
    if (!IsInDemo()) GameManager::WaitUntilInitialize(this, [this] { CheckAll(); });
    const auto& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
    restockEmptyShelfWithRandomItems = std::ranges::find(flags, OptionFlag()) != flags.end();
}

void RestockerStaff::StartShift() {
    StaffRole::StartShift();
    // Tested after the base step, so that it sees the state which that step leaves behind.
    if (!IsInDemo()) GameManager::WaitUntilInitialize(this, [this] { CheckAll(); });
}

void RestockerStaff::ToggleIsResting() { StaffRole::ToggleIsResting(); }

// Switching on looks for work at once, because the row searches take this option as an argument
// and may now find one. Switching off only affects later searches; a job already begun goes on.
void RestockerStaff::ToggleRestockEmptyShelfWithRandomItems() {
    restockEmptyShelfWithRandomItems = !restockEmptyShelfWithRandomItems;
    auto& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
    if (restockEmptyShelfWithRandomItems) {
        flags.push_back(OptionFlag());
        CheckAll();
    } else {
        std::erase(flags, OptionFlag());
    }
}

// Pollers.

bool RestockerStaff::CheckAll() {
    if (isResting) return false;
    // Without the special upgrade the vending machines are left out altogether. In each chain the
    // first poller that takes a job ends the search, so the order is the priority.
    if (!isUpgraded) return CheckPrinting() || CheckShopShelves() || CheckPickableToStorage();
    // itemToCheck alternates on each upgraded call: once the machines come first, the next time
    // the printer and the shelves do. With a fixed order, a steady need at the front could keep
    // the other from ever being served. Loose boxes stay last both times.
    if (itemToCheck == 0) {
        itemToCheck = 1;
        return CheckVending() || CheckPrinting() || CheckShopShelves() || CheckPickableToStorage();
    }
    itemToCheck = 0;
    return CheckPrinting() || CheckShopShelves() || CheckVending() || CheckPickableToStorage();
}

// The rest and free tests are repeated in the pollers because each can be called without CheckAll.
bool RestockerStaff::CheckPrinting() {
    if (isResting || !IsFree()) return false;
    const ShirtPrintingSystem* printing = ShirtPrintingSystem::Existing();
    const ShirtPrinterMachineScript* printer =
        printing && printing->IsUnlocked() ? printing->currPrinterMachine() : nullptr;
    // Only a printer with no cartridge left is served: at 1 the job is not taken.
    if (!printer || printer->currCartridgeAmt > 0 || !Racks()) return false;
    GeneralStorageRackScript* rack = Racks()->GetStorageRackPrintingCartridge();
    if (!rack) return false;
    Reserve(rack);
    _fsm.ChangeState(WalkToRack);
    return true;
}

bool RestockerStaff::CheckShopShelves() {
    if (isResting || !IsFree()) return false;
    const ShopSystem* shop = ShopSystem::Existing();
    if (!shop || !shop->IsUnlock()) return false;
    const ShelfTarget target = shop->GetShelfToRestock(restockEmptyShelfWithRandomItems);
    if (!target.row) return false;
    // A row without content gives a null product. The rack search is still made with it, but
    // FetchStock then skips the pick-up area, which it only searches for a known product.
    const BuildItem* product = target.row->Content() ? target.row->Content()->product.Get() : nullptr;
    return FetchStock(Racks() ? Racks()->GetStorageRackShopStock(product) : nullptr, product);
}

// Soda comes first, and water is looked at only when no soda job was taken.
bool RestockerStaff::CheckVending() {
    if (isResting || !IsFree()) return false;
    if (VendingMachineManager::IsVendingMachineSodaUnlock() && CheckVending(VendingMachineType::Soda)) return true;
    return VendingMachineManager::IsVendingMachineWaterUnlock() && CheckVending(VendingMachineType::Water);
}

// Does not test for rest or for being free; the overload without a type has done that.
bool RestockerStaff::CheckVending(VendingMachineType type) {
    const VendingMachineManager* machines = VendingMachineManager::Existing();
    const VendingTarget target =
        machines ? machines->GetShelfToRestock(type, restockEmptyShelfWithRandomItems) : VendingTarget{};
    if (!target.row) return false;
    const BuildItem* product = target.row->ProductItem();
    return FetchStock(Racks() ? Racks()->GetStorageRackVendingStock(type, product) : nullptr, product);
}

// A rack is preferred, and the pick-up area is only the second choice. When neither has anything,
// state and targets stay untouched and the caller can try its next poller.
bool RestockerStaff::FetchStock(GeneralStorageRackScript* rack, const BuildItem* product) {
    if (rack) {
        Reserve(rack);
        _fsm.ChangeState(WalkToRack);
        return true;
    }
    DeliverySystem* deliveries = DeliverySystem::Existing();
    PickablesScript* loose = deliveries && product
                                 ? deliveries->GetSpawnedStockItem({Ref<BuildItem>(const_cast<BuildItem*>(product))})
                                 : nullptr;
    if (!loose) return false;
    pickableTarget = loose;
    _fsm.ChangeState(WalkToPickable);
    return true;
}

// Takes any loose box, without a row in mind. Route decides again at the pick-up, so a box fetched
// this way can still go straight to a shelf or machine.
bool RestockerStaff::CheckPickableToStorage() {
    if (isResting || !IsFree()) return false;
    DeliverySystem* deliveries = DeliverySystem::Existing();
    PickablesScript* loose = deliveries ? deliveries->GetAnySpawnedStockItem() : nullptr;
    if (!loose) return false;
    pickableTarget = loose;
    _fsm.ChangeState(WalkToPickable);
    return true;
}

// Racks.

void RestockerStaff::Reserve(GeneralStorageRackScript* rack) {
    // Frees the rack held before, so that a change of target leaves no reservation behind. Passing
    // the current target again just renews its reservation.
    if (storageRackTarget && storageRackTarget.Get() != rack) Release();
    storageRackTarget = rack;
    if (rack) rack->SetReservedStaff(this);
}

// The reservation is cleared only while it is still this staff member's, so that one made by
// somebody else since then survives.
void RestockerStaff::Release() {
    if (storageRackTarget && storageRackTarget->ReservedStaff() == this) storageRackTarget->SetReservedStaff(nullptr);
    storageRackTarget = nullptr;
}

// The state is already TakingRack when the rack is told, so anything the rack triggers during that
// call finds the staff member taking, not walking.
void RestockerStaff::RackArrival() {
    if (!storageRackTarget) return GoIdleAndCheck();
    if (!Arrive(storageRackTarget->staffPos)) return;
    StopMoving(false, true);
    InteractingOn(kTakePose);
    _fsm.ChangeState(TakingRack);
    Reserve(storageRackTarget);
    storageRackTarget->StaffStartTakingItem();
}

void RestockerStaff::TakingUpdate() {
    timer += Time().Delta();
    if (timer < takingRackDur || !storageRackTarget) return;
    // The rack hands its item over through DoneTakingRack.
    storageRackTarget->StaffDoneTakingItem();
    // Still in TakingRack means that the call led to no new destination. Leaving the state here
    // keeps the rack from being called again on every update.
    if (CurrState() == TakingRack) GoIdleAndCheck();
}

// Reached from TakingUpdate through the rack. The notice comes after Route because it depends on
// the state and the machine that Route has just chosen. An item from a rack that goes back to one
// is not announced.
void RestockerStaff::DoneTakingRack(const BuildItem& item, const std::string& prop) {
    tellsWhenOnTheRack = false;
    SpawnHeldItem(item, prop);
    AudioManager::Instance()->PlaySFXAtPoint("Pickup", Position());
    Route(/*fromRack=*/true);
    TellWhereTheBoxGoes(CurrState(), /*fromRack=*/true, targetVending, item, npcIcon);
}

void RestockerStaff::DonePutItemRack() {
    // Has to come before Release and DespawnHeldItem, which clear the rack and the item definition
    // that the text is made from.
    if (tellsWhenOnTheRack && storageRackTarget && heldItemDefinition)
        Tell(storageRackTarget->whereNoticeID.c_str(), *heldItemDefinition, npcIcon);
    tellsWhenOnTheRack = false;
    Release();
    DespawnHeldItem();
    AudioManager::Instance()->PlaySFXAtPoint("Place", Position());
    GoIdleAndCheck();
}

// WaitRack has no update of its own, so a waiting staff member goes on from here. If the rack in
// front was emptied, the box goes onto it at once. For another rack the manager is asked which one
// to use, and that need not be the one that was emptied.
void RestockerStaff::NotifyEmptyRack(GeneralStorageRackScript& empty) {
    if (CurrState() != WaitRack) return;
    if (storageRackTarget.Get() == &empty) {
        InteractingOn(kPutPose);
        _fsm.ChangeState(PuttingBackToRack);
        Reserve(&empty);
        empty.StaffStartTakingItem();
        return;
    }
    GeneralStorageRackScript* other = Racks() ? Racks()->GetEmptyRack(true) : nullptr;
    if (!other) return;
    Reserve(other);
    _fsm.ChangeState(WalkBackToRack);
}

void RestockerStaff::CancelWalkRack() {
    if (CurrState() == WalkBackToRack) {
        GeneralStorageRackScript* other = Racks() ? Racks()->GetEmptyRack(true) : nullptr;
        // With no other rack the walk simply continues, and BackToRackArrival deals with whatever
        // it finds there.
        if (!other || other == storageRackTarget.Get()) return;
        Reserve(other);
        // The state is entered again on purpose: its OnEnter reads the staff position of the new
        // rack.
        _fsm.ChangeState(WalkBackToRack);
    } else if (CurrState() == WalkToRack) {
        // Nothing is in hand on the way to a rack, so the job can be dropped and a new one looked
        // for. With a box in hand, as above, another rack is needed instead.
        storageRackTarget = nullptr;
        GoIdleAndCheck();
    }
}

void RestockerStaff::CancelWalkPickable(const PickablesScript& pick) {
    // Only the box being walked to matters; the loss of another one does not disturb the job.
    if (CurrState() != WalkToPickable || pickableTarget.Get() != &pick) return;
    pickableTarget = nullptr;
    GoIdleAndCheck();
}

// Carrying.

void RestockerStaff::SpawnHeldItem(const BuildItem& itemToSpawn, const std::string& prop) {
    // The copy is what is seen and carried, while heldItemDefinition keeps the item behind it for
    // the notices and for KeepCarriedStock. At most the component that the copy really has is
    // non-null, and Route tells the kinds apart by that.
    SpawnCopy(const_cast<BuildItem*>(&itemToSpawn), prop);
    heldItemDefinition = const_cast<BuildItem*>(&itemToSpawn);
    heldShopStock = heldLaundryBasket ? heldLaundryBasket->Get<ShopRestockBox>() : nullptr;
    heldVendingBox = heldLaundryBasket ? heldLaundryBasket->Get<VendingMachineStockBox>() : nullptr;
}

// The component pointers belong to the destroyed copy, so they are cleared together with it.
void RestockerStaff::DespawnHeldItem() {
    DestroyCopy();
    heldShopStock = nullptr;
    heldVendingBox = nullptr;
    heldItemDefinition = nullptr;
}

void RestockerStaff::PickableUpdate() {
    if (!pickableTarget) return GoIdleAndCheck();
    if (GroundDistance(Position(), pickableTarget->Position()) >= DIST_TO_PICKABLE) return;
    PickablesScript& loose = *pickableTarget;
    // Cleared before the box is picked up, so that a CancelWalkPickable caused by OnItemPickedUp
    // no longer matches and cannot send the staff member idle with the box in hand.
    pickableTarget = nullptr;
    if (!loose.itemToPlace) return GoIdleAndCheck();
    SpawnHeldItem(*loose.itemToPlace, ItemPropertiesOf(loose.GetEntity()));
    AudioManager::Instance()->PlaySFXAtPoint("Pickup", Position());
    Route(/*fromRack=*/false);
    // Only known after Route: a box that goes straight to a rack is announced later, in
    // DonePutItemRack.
    tellsWhenOnTheRack = CurrState() == WalkBackToRack;
    TellWhereTheBoxGoes(CurrState(), /*fromRack=*/false, targetVending, *loose.itemToPlace, npcIcon);
    // The loose object goes last, because its itemToPlace is read up to the notice above.
    loose.OnItemPickedUp();
    loose.GetEntity()->Destroy();
}

void RestockerStaff::Route(bool fromRack) {
    // A cartridge needs no search for a row, since the printer has one fixed position.
    if (heldLaundryBasket && heldLaundryBasket->Get<ShirtPrinterCartridgePickableScript>()) {
        return _fsm.ChangeState(WalkToPrinting);
    }
    if (heldShopStock) {
        const ShopSystem* shop = ShopSystem::Existing();
        const ShelfTarget target =
            shop ? shop->GetShelfToRestock(heldShopStock->content, restockEmptyShelfWithRandomItems) : ShelfTarget{};
        if (target.row) {
            targetShopShelf = target.shelf;
            targetShelfRow = target.row;
            // The box is off the rack and has a row to go to, so the rack is freed for others
            // during the walk.
            Release();
            return _fsm.ChangeState(WalkToShopShelf);
        }
        if (fromRack && storageRackTarget) {
            // No row wants the goods any more, so the box goes back to the rack it came from,
            // which is reserved again. A box from the pick-up area has no such rack and goes to
            // PutAway.
            Reserve(storageRackTarget);
            return _fsm.ChangeState(WalkBackToRack);
        }
        return PutAway();
    }
    if (heldVendingBox) {
        const VendingMachineManager* machines = VendingMachineManager::Existing();
        const VendingTarget target = machines
                                         ? machines->GetShelfToRestock(heldVendingBox->content, heldVendingBox->type,
                                                                       restockEmptyShelfWithRandomItems)
                                         : VendingTarget{};
        if (target.row) {
            targetVending = target.machine;
            targetVendingRow = target.row;
            Release();
            return _fsm.ChangeState(WalkToVending);
        }
    }
    // Vending boxes without a row and items of other kinds arrive here. With nothing in hand the
    // state stays unchanged, which TakingUpdate recognises.
    if (!heldLaundryBasket) return;
    if (fromRack && storageRackTarget) return _fsm.ChangeState(WalkBackToRack);
    PutAway();
}

void RestockerStaff::PutAway() {
    // The rack need not be empty any more on arrival; BackToRackArrival checks that.
    GeneralStorageRackScript* rack = Racks() ? Racks()->GetEmptyRack(true) : nullptr;
    // With no rack at all there is nowhere to go.
    if (!rack) return;
    Reserve(rack);
    _fsm.ChangeState(WalkBackToRack);
}

// The shelves.

void RestockerStaff::ShelfArrival() {
    if (!targetShopShelf || !targetShelfRow) return RetargetShelf();
    if (!Arrive(targetShopShelf->staffPos)) return;
    ShelfRow& row = *targetShelfRow;
    // The row holds a ShopProduct and the box a BuildItem, so the box's content is looked up by
    // its id before the two are compared.
    const ShopProduct* held = heldShopStock && heldShopStock->content
                                  ? ShopSystem::Instance()->productManager->GetProduct(heldShopStock->content->ItemID())
                                  : nullptr;
    // The row may have changed during the walk. It is given up when full, without a free display
    // position, or holding another product. A different product with an amount of 0 does not
    // count: such a row can take the new goods, while one with 2 left cannot.
    if (row.ItemMaxed() || !row.GetDisplayPos() ||
        (row.Content() && row.CurrentItemAmount() > 0 && row.Content() != held)) {
        return RetargetShelf();
    }
    if (!targetShopShelf->IsInUse()) {
        StopMoving(false, true);
        InteractingOn(kStockPose);
        _fsm.ChangeState(RestockingShop);
        row.StaffStartPuttingStock();
        // Records that the row was told of the start, so that StopStockingRow can tell it of the
        // end exactly once.
        isStockingRow = true;
    } else {
        StopMoving(false, false, 1);
        _fsm.ChangeState(WaitShopShelf);
    }
}

// Looks again only every WAIT_ROW_SECONDS. Whether the row is full is not asked here, as
// RestockShopUpdate tests that before it puts anything.
void RestockerStaff::WaitShelfUpdate() {
    timer += Time().Delta();
    if (timer < WAIT_ROW_SECONDS) return;
    timer = 0;
    if (!targetShopShelf || !targetShelfRow) return RetargetShelf();
    if (targetShopShelf->IsInUse()) return;
    InteractingOn(kStockPose);
    _fsm.ChangeState(RestockingShop);
    targetShelfRow->StaffStartPuttingStock();
    isStockingRow = true;
}

// One flag serves shelves and machines, and the targets tell which is meant. It therefore has to
// be called before the targets are cleared, or the row would never hear of the end. A second call
// does nothing.
void RestockerStaff::StopStockingRow() {
    if (isStockingRow && targetShelfRow) targetShelfRow->StaffDonePutStock();
    if (isStockingRow && targetVendingRow) targetVendingRow->StaffDonePutStock();
    // The door shuts at once and the player's trigger opens it again.
    if (isStockingRow && targetVending) targetVending->StaffDonePuttingStock();
    isStockingRow = false;
}

// Puts one item per restockShelfDur, so a box of 4 takes four intervals.
void RestockerStaff::RestockShopUpdate() {
    timer += Time().Delta();
    if (timer < restockShelfDur) return;
    timer = 0;
    const auto finish = [this] {
        // The row must be told while it is still the target. The state changes before CheckAll,
        // whose pollers turn down anyone who is not free.
        StopStockingRow();
        targetShopShelf = nullptr;
        targetShelfRow = nullptr;
        _fsm.ChangeState(WalkToIdle);
        DespawnHeldItem();
        CheckAll();
    };
    // An empty box can get here: when the last item was put while the shelf came into use, the
    // wait comes first and the job ends on this line afterwards.
    if (!heldShopStock || heldShopStock->_IsBoxEmpty() || !targetShelfRow) return finish();
    ShelfRow& row = *targetShelfRow;
    // The row filled up with goods still in the box, so the rest goes to another row, or to a rack
    // if there is none.
    if (row.ItemMaxed() || !row.GetDisplayPos()) {
        StopStockingRow();
        return RetargetShelf();
    }
    row.StaffPutStock(heldShopStock->content, heldShopStock->GetObjectToStore());
    // Asked after the put, so an item already begun still lands on the row before the staff member
    // steps back.
    if (targetShopShelf && targetShopShelf->IsInUse()) {
        StopStockingRow();
        return _fsm.ChangeState(WaitShopShelf);
    }
    if (heldShopStock->_IsBoxEmpty()) finish();
}

// Callers that were stocking have to call StopStockingRow first, since the targets are dropped at
// once. The box stays in hand in either case: on to the next row, or to a rack through PutAway.
void RestockerStaff::RetargetShelf() {
    targetShopShelf = nullptr;
    targetShelfRow = nullptr;
    const ShopSystem* shop = ShopSystem::Existing();
    const ShelfTarget target = shop && heldShopStock
                                   ? shop->GetShelfToRestock(heldShopStock->content, restockEmptyShelfWithRandomItems)
                                   : ShelfTarget{};
    if (!target.row) return PutAway();
    targetShopShelf = target.shelf;
    targetShelfRow = target.row;
    Release();
    _fsm.ChangeState(WalkToShopShelf);
}

// The vending machines.

void RestockerStaff::StartStockingMachine() {
    InteractingOn(kStockPose);
    _fsm.ChangeState(RestockingVending);
    targetVendingRow->StaffStartPuttingStock();
    targetVending->StaffStartPuttingStock();
    isStockingRow = true;
}

void RestockerStaff::VendingArrival() {
    if (!targetVending || !targetVendingRow) return RetargetVending();
    if (!Arrive(targetVending->StaffPos())) return;
    VendingMachineRow& row = *targetVendingRow;
    const BuildItem* held = heldVendingBox ? heldVendingBox->content.Get() : nullptr;
    // As at the shelves, a row that sold out in the meantime may take a different product; one
    // that still has some may not.
    if (row.ItemMaxed() || (row.isProductAvailable() && row.ProductItem() != held)) return RetargetVending();
    if (row.IsStockingEnabled()) {
        StopMoving(false, true);
        StartStockingMachine();
    } else {
        StopMoving(false, false, 1);
        _fsm.ChangeState(WaitVending);
    }
}

// The counterpart of WaitShelfUpdate, except that the row's own switch decides and not the use of
// the whole unit.
void RestockerStaff::WaitVendingUpdate() {
    timer += Time().Delta();
    if (timer < WAIT_ROW_SECONDS) return;
    timer = 0;
    if (!targetVending || !targetVendingRow) return RetargetVending();
    if (targetVendingRow->IsStockingEnabled()) StartStockingMachine();
}

void RestockerStaff::RestockVendingUpdate() {
    timer += Time().Delta();
    if (timer < restockVendingDur) return;
    timer = 0;
    const auto finish = [this] {
        StopStockingRow();
        targetVending = nullptr;
        targetVendingRow = nullptr;
        _fsm.ChangeState(WalkToIdle);
        DespawnHeldItem();
        CheckAll();
    };
    // Also ends a job whose last item was put just as the row was switched off, once the wait is
    // over.
    if (!heldVendingBox || heldVendingBox->_IsBoxEmpty() || !targetVendingRow) return finish();
    VendingMachineRow& row = *targetVendingRow;
    if (row.ItemMaxed()) {
        StopStockingRow();
        return RetargetVending();
    }
    row.StaffPutStock(heldVendingBox->content, heldVendingBox->GetObjectToStore());
    // The row can be switched off between two items. The box stays in hand, and WaitVending
    // resumes the work when the row is available again.
    if (!row.IsStockingEnabled()) {
        StopStockingRow();
        return _fsm.ChangeState(WaitVending);
    }
    if (heldVendingBox->_IsBoxEmpty()) finish();
}

// The box's type limits the search, so a soda box is only offered to soda machines. Without a row
// it goes to a rack.
void RestockerStaff::RetargetVending() {
    targetVending = nullptr;
    targetVendingRow = nullptr;
    const VendingMachineManager* machines = VendingMachineManager::Existing();
    const VendingTarget target = machines && heldVendingBox
                                     ? machines->GetShelfToRestock(heldVendingBox->content, heldVendingBox->type,
                                                                   restockEmptyShelfWithRandomItems)
                                     : VendingTarget{};
    if (!target.row) return PutAway();
    targetVending = target.machine;
    targetVendingRow = target.row;
    Release();
    _fsm.ChangeState(WalkToVending);
}

// The printer.

void RestockerStaff::PrintingArrival() {
    if (!Arrive(restockingPrintingPos)) return;
    StopMoving(false, true);
    InteractingOn(kPutPose);
    _fsm.ChangeState(RestockingPrinting);
}

void RestockerStaff::RestockPrintingUpdate() {
    timer += Time().Delta();
    if (timer < restockPrintingDur) return;
    const ShirtPrintingSystem* printing = ShirtPrintingSystem::Existing();
    if (ShirtPrinterMachineScript* printer = printing ? printing->currPrinterMachine() : nullptr) {
        // The printer gets the held copy itself, so this has to happen before DespawnHeldItem
        // destroys it.
        printer->StaffRefillCartridge(heldLaundryBasket);
    }
    _fsm.ChangeState(WalkToIdle);
    DespawnHeldItem();
    CheckAll();
}

// Putting back.

void RestockerStaff::BackToRackArrival() {
    // The rack can be gone by now, and PutAway then looks for another one.
    if (!storageRackTarget) return PutAway();
    if (!Arrive(storageRackTarget->staffPos)) return;
    // Three outcomes: an empty rack takes the box at once, another one offered by the manager
    // becomes the new goal, and if the manager names this same occupied rack, the staff member
    // waits in front of it.
    if (storageRackTarget->IsEmpty()) {
        StopMoving(false, true);
        InteractingOn(kPutPose);
        _fsm.ChangeState(PuttingBackToRack);
        Reserve(storageRackTarget);
        storageRackTarget->StaffStartTakingItem();
        return;
    }
    GeneralStorageRackScript* other = Racks() ? Racks()->GetEmptyRack(true) : nullptr;
    if (other == storageRackTarget.Get()) {
        StopMoving(false, false, 1);
        return _fsm.ChangeState(WaitRack);
    }
    // With no rack offered the state stays as it is, so the question is asked again on the next
    // update.
    if (!other) return;
    Reserve(other);
    _fsm.ChangeState(WalkBackToRack);
}

void RestockerStaff::PuttingBackUpdate() {
    timer += Time().Delta();
    if (timer < takingRackDur || !storageRackTarget) return;
    timer = 0;
    // No state is changed here: DonePutItemRack leaves PuttingBackToRack, frees the rack and
    // removes the copy. With the timer back at 0, a further attempt would come only after a full
    // interval.
    storageRackTarget->StaffDonePutItem(heldLaundryBasket);
}

// The shift.

void RestockerStaff::EndShift() {
    StaffRole::EndShift();
    // Must come before GoOffMap and the clearing below: it reads the current state, needs the
    // target row to end the stocking, and needs the box that is still in hand.
    KeepCarriedStock();
    GoOffMap();
    Release();
    tellsWhenOnTheRack = false;
    pickableTarget = nullptr;
    targetShopShelf = nullptr;
    targetShelfRow = nullptr;
    targetVending = nullptr;
    targetVendingRow = nullptr;
}

void RestockerStaff::KeepCarriedStock() {
    // A row that the put had switched off is switched on again.
    StopStockingRow();
    // A box that the player took from the floor meanwhile is no longer there to fetch.
    if (CurrState() == WalkToPickable) pickableTarget = nullptr;
    if (!heldLaundryBasket || !heldItemDefinition) return;
    // Only a box with nothing left in it is dropped. One with a single item remaining out of ten
    // still counts as stock and is left behind for later.
    const bool isEmptyBox =
        (heldShopStock && heldShopStock->_IsBoxEmpty()) || (heldVendingBox && heldVendingBox->_IsBoxEmpty());
    if (isEmptyBox) return;
    LeaveHeldItem(*heldItemDefinition);
}

} // namespace quellora
