/*
 * Plays a shift by polling: KeepShop asks DoNextJob for one job at a time, and each job looks at
 * the game's live lists of machines, tables and racks before it acts through ShopWork or the
 * player's device. Besides isCareless, two books carry over between turns: basketsToTake, how many
 * may still be taken, and inHand, whose baskets are out. LoadAWasher fills inHand and
 * HandBackABasket empties it, which keeps the loop going until the last is returned. Each job
 * finishes with what it picked up, so that the next can start with empty hands.
 */
#include "support/shopkeeper.h"

#include "engine/scene/scene.h"
#include "game/items/tools/tools_manager.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/obstacles/auto_washer_obstacle_manager.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/staff/laundry_staff_base_class.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "playtest/inspector.h"

namespace quellora {
namespace {

using enum MachineStateEnum;
using Inspector::Find;

constexpr float kGlanceSeconds = 0.5f;
constexpr float kStrokeSeconds = 1.1f;
// Twelve strokes of 1.1 seconds make at least 13.2 seconds of trying before a tool loop gives up.
constexpr int kMostStrokes = 12;
/// Longer than a customer's walk, a wash, or the gap between customers.
constexpr float kLongestLullSeconds = 180;

/// Metres to the side of `Washer Spot`, where the tutorial has left room. The last three are in the small left room.
constexpr std::array kMachinePlaces = {1.0f, -2.0f, 2.0f, 4.7f, 5.7f, 6.7f};
/// From the middle of the first coin room.
constexpr std::array kCoinWasherPlaces = {Vec3(-2.3f, 0, -1.2f), Vec3(2.3f, 0, -1.2f), Vec3(-2.3f, 0, 1.2f),
                                          Vec3(2.3f, 0, 1.2f),   Vec3(-2.3f, 0, 0),    Vec3(2.3f, 0, 0)};
/// Dollars. A coin washer loses what does not fit in its store.
constexpr float kWorthCollecting = 60;

LaundryManager& Shop() { return *LaundryManager::Instance(); }
bool IsHolding() { return PickupPlaceScript::Existing()->GetCurrHeldItem(); }

// A machine with something in its way counts as neither Idle nor Done, so loading and emptying
// pass it over until that is cleared.
bool IsAt(const BasketMachine& machine, MachineStateEnum state) {
    return machine.CurrState() == state && !machine.obstacleManager->IsInTheWay();
}

// The first match in list order, or null. The pointer is borrowed from the game's list, and each
// Ref is dereferenced untested, so the list must hold no empty ones.
template <class T, class Test>
T* First(const std::vector<Ref<T>>& things, Test test) {
    const auto found = std::ranges::find_if(things, [&](const Ref<T>& thing) { return test(*thing); });
    return found == things.end() ? nullptr : found->Get();
}

template <class Machine>
Machine* FirstAt(const std::vector<Ref<Machine>>& machines, MachineStateEnum state) {
    return First(machines, [state](const Machine& machine) { return IsAt(machine, state); });
}

/// Hired, paid and not resting.
bool IsAtWork(std::string_view hand) {
    const StaffManager& staff = *StaffManager::Instance();
    const LaundryStaffBaseClass* member = staff.GetStaff(hand);
    return member && staff.IsStaffUnlocked(hand) && !member->IsInDemo() && !member->IsResting();
}
bool WasherHandWorks() { return IsAtWork("washer"); }
bool FolderWorks() { return IsAtWork("folder"); }

/// A counter customer whose basket has not yet come back to them.
bool IsAnyoneWaiting() {
    return std::ranges::any_of(CustomerSpawnerScript::Instance()->CustomersOf(CustomerKind::Counter),
                               [](const LaundryCustomer* customer) {
                                   // Each state but WalkToDespawn counts, so with a washer hand at
                                   // work KeepShop goes on until the last counter customer is
                                   // walking off.
                                   const auto* counter = dynamic_cast<const CustomerScript*>(customer);
                                   return counter && counter->CurrState() != CustomerState::WalkToDespawn;
                               });
}

/// The player may take up its oldest basket.
bool HasWorkWaiting(const FoldingIroningTable& table) {
    return table.GetEntity()->IsActive() && !table.spawnedBaskets.empty() && !table.isPlayerUsing &&
           !table.beingUsedByFolder && !table.beingUsedByWasher;
}

// A fresh copy of the pointers on each call, so a caller can let the game run while going through
// it. Washers come first, then dryers, then coin washers.
std::vector<LaundryMachine*> Machines() {
    std::vector<LaundryMachine*> machines;
    const auto add = [&](const auto& list) { machines.insert(machines.end(), list.begin(), list.end()); };
    add(Shop().activeWashingMachineList);
    add(Shop().activeDryingMachineList);
    add(Shop().activeAutoWashingMachineList);
    return machines;
}

} // namespace

void Shopkeeper::Unpack() {
    // Counted once at the start, so a crate that lands during the unpacking is left for another
    // call.
    for (auto crates = FindComponents<DeliveryCrate>().size(); crates > 0; --crates) {
        const Entity& machine = work.OpenCrate();
        if (!machine.Get<LaundryMachine>()) throw StepFailed("nobody ordered {}", machine.Name());
        const std::size_t coinWashers = Shop().activeAutoWashingMachineList.size();
        const std::size_t placed = Machines().size();
        if (machine.Get<LaundryFloor::CoinWasher>()) {
            const Vec3 place = kCoinWasherPlaces.at(coinWashers);
            work.PickUp(machine);
            // Stands on the room's middle line, level with its centre: for the place (-2.3, 0,
            // -1.2) the offset is (2.3, 0, 0), on the side away from the wall.
            work.PlaceAt(Find("AutomaticLaundryBottomRoom Area").Position() + place, {-place.x, 0, 0});
        } else {
            // The index leaves out the coin washers and the two machines that must already stand
            // in the shop. With two of those and one coin washer, 3 - 1 - 2 gives 0, which is 1.0
            // m. With fewer than two the unsigned sum wraps round, and at() throws, as it does
            // past the sixth place.
            work.PlaceMachine(machine, "Washer Spot", kMachinePlaces.at(placed - coinWashers - 2));
        }
        // Only machines on the shop's active lists are counted, so an unchanged total means that
        // the game has not taken this one into use.
        if (Machines().size() == placed) throw StepFailed("{} does not work where it stands", machine.Name());
    }
}

void Shopkeeper::WorkShift(int baskets) {
    work.OpenShop();
    KeepShop(baskets);
}

void Shopkeeper::KeepShop(int baskets) {
    basketsToTake = baskets;
    // Baskets already on a dirty table are still taken after the shop has closed, as long as
    // basketsToTake allows.
    const auto expectsBaskets = [&] {
        return basketsToTake > 0 && (Shop().IsLaundryOpen() || Shop().GetAvailableDirtyLaundryForStaff());
    };
    // Baskets that a hand carries through are not the shopkeeper's, and the shop is done when their customers are.
    const auto hasBasketsOut = [&] { return !inHand.empty() || (WasherHandWorks() && IsAnyoneWaiting()); };
    const auto handsAtWork = [] {
        const auto* hand = StaffManager::Instance()->GetStaff<WasherDryerStaff>("washer");
        return hand && WasherHandWorks() ? static_cast<int>(hand->CurrState()) : -1;
    };
    for (float lull = 0; expectsBaskets() || hasBasketsOut();) {
        // A hand's move is the shop's too.
        const int handWas = handsAtWork();
        lull = DoNextJob() || handsAtWork() != handWas ? 0 : lull + kGlanceSeconds;
        // Each idle turn adds half a second and a job sets it back to zero: 360 idle turns in a
        // row reach 180 and pass, and the next one throws.
        if (lull > kLongestLullSeconds) throw StepFailed("the shop has stalled with {} baskets", inHand.size());
        if (lull > 0) player.Wait(kGlanceSeconds);
    }
    // Troubles can outlast the last basket, so they are cleared one by one before the sign is
    // turned.
    while (MendAMachine() || SeeToACoinWasher()) {
    }
    // Still open here means that basketsToTake ran out before the opening hours did.
    if (Shop().IsLaundryOpen()) CloseEarly();
}

// The first job that answers true ends the turn, so the order of the calls is the order of
// priority, weighed afresh each time.
bool Shopkeeper::DoNextJob() {
    work.ReadLessons();
    // Waiting customers come first, as they may stand in the doorway.
    if (HandBackABasket() || MendAMachine() || SeeToACoinWasher() || RollOffFur()) return true;
    // With a washer hand at work the player keeps off the washers and dryers, and takes up only
    // what waits on the tables.
    if (WasherHandWorks()) return FinishALeftBasket();
    return LoadAWasher() || EmptyAWasher() || EmptyADryer();
}

bool Shopkeeper::FinishALeftBasket() {
    if (FolderWorks()) return false;
    const auto waiting = [](const auto& tables) {
        return First(tables, [](const FoldingIroningTable& table) { return HasWorkWaiting(table); });
    };
    // The folding table first, so that it has room for what comes off the ironing table.
    if (const FoldingTableScript* table = waiting(Shop().foldingTableList)) {
        work.FoldWhatWaits(*table->GetEntity());
    } else if (const IroningTableScript* table = waiting(Shop().ironingTableList)) {
        work.IronWhatWaits(*table->GetEntity());
        work.Fold();
    } else {
        return false;
    }
    // Both branches end with the folded basket in hand.
    PutOnTheRack();
    return true;
}

bool Shopkeeper::LoadAWasher() {
    const DirtyLaundryTableScript* table = Shop().GetAvailableDirtyLaundryForStaff();
    if (!table || basketsToTake == 0) return false;
    const ClothesType type = table->laundryBasket->Get<LaundryBasketPickableScript>()->laundryType;
    const auto freeWasher = [&](bool fits) {
        return First(Shop().activeWashingMachineList, [&](const LaundryFloor::Washer& washer) {
            // One test serves both searches: with `fits` false it finds an idle washer that lacks
            // the flags of this laundry type.
            return IsAt(washer, Idle) && HasFlags(washer.machineLaundryType, type) == fits;
        });
    };
    // The wrong washer is tried only while no other basket is out. If each idle washer fits, the
    // basket goes into a right one after all.
    BasketMachine* washer = isCareless && inHand.empty() ? freeWasher(false) : nullptr;
    if (!washer) washer = freeWasher(true);
    if (!washer) return false;
    inHand.insert(work.TakeBasket());
    --basketsToTake;
    work.Load(*washer);
    return true;
}

bool Shopkeeper::EmptyAWasher() {
    BasketMachine* washer = FirstAt(Shop().activeWashingMachineList, Done);
    BasketMachine* dryer = FirstAt(Shop().activeDryingMachineList, Idle);
    // Both are needed before anything is lifted: without an idle dryer the player would stand
    // there with a wet load and nowhere to put it.
    if (!washer || !dryer) return false;
    work.Unload(*washer);
    work.Load(*dryer);
    return true;
}

bool Shopkeeper::EmptyADryer() {
    BasketMachine* dryer = FirstAt(Shop().activeDryingMachineList, Done);
    if (!dryer) return false;
    work.Unload(*dryer);
    // The folder takes over from the ironing table. The number stays in inHand, as the basket
    // still has to be handed back.
    if (FolderWorks()) {
        work.Use(Find("Ironing Table"), "Put on the ironing table");
        return true;
    }
    work.Iron();
    work.Fold();
    PutOnTheRack();
    return true;
}

void Shopkeeper::PutOnTheRack() {
    const auto isFree = [](const LaundryStorageRackScript& place) {
        return place.GetEntity()->IsActive() && place.IsEmpty();
    };
    LaundryStorageRackScript* rack = First(Shop().storageRackList, isFree);
    if (!rack) throw StepFailed("the racks are full");
    // A hand on the way between the machines and the tables walks past the racks.
    work.UseFromTheFrontUntil(*rack->GetEntity(), "Put on the rack", [] { return !IsHolding(); });
}

bool Shopkeeper::HandBackABasket() {
    const auto isAwaited = [](const LaundryStorageRackScript& place) {
        const CustomerScript* customer = CustomerSpawnerScript::Instance()->GetCustByNum(place.GetCurrLaundryNum());
        return customer && customer->CurrState() == CustomerState::IdleDonePos;
    };
    const LaundryStorageRackScript* place = First(Shop().storageRackList, isAwaited);
    if (!place) return false;
    // Read while the basket is still on its place, as the handing back and the books both need it
    // afterwards.
    const int number = place->GetCurrLaundryNum();
    work.UseFromTheFrontUntil(*place->GetEntity(), "Take the basket", IsHolding);
    work.HandBack(number);
    // A basket that the washer hand took in was never in the set, and erasing its number then does
    // nothing.
    inHand.erase(number);
    return true;
}

bool Shopkeeper::SeeToACoinWasher() {
    // One trouble per call, in the order of the branches, with the coins last: a store of exactly
    // 60 is left alone, 61 is collected.
    for (const LaundryFloor::CoinWasher* washer : Shop().activeAutoWashingMachineList) {
        const Entity& machine = *washer->GetEntity();
        if (machine.FindChild("Defuse")->IsActive()) {
            work.UseFromTheFront(machine, "Defuse the bomb");
        } else if (washer->Obstacles().IsCustomerStuck()) {
            // From the aisle: beside the box the nearest place can be the gap by the door post.
            work.UseFromTheFront(*machine.FindChild("Help Customer"), "Help the customer");
            work.HearOut();
        } else if (washer->Obstacles().IsBajuKetinggalan()) {
            work.UseFromTheFront(machine, "Take the forgotten clothes");
            // Empties the hands again, which the next job needs.
            work.BinWhatIsHeld();
        } else if (washer->MoneyStored() > kWorthCollecting && machine.Layer() == LaundryMachine::kUsableLayer) {
            work.UseFromTheFront(machine, "Collect the coins");
        } else {
            continue;
        }
        // The game has run on during the job, so the list may have changed; the loop must not go
        // on over it.
        return true;
    }
    return false;
}

bool Shopkeeper::MendAMachine() {
    for (const LaundryMachine* machine : Machines()) {
        const bool isFlooding = machine->obstacleManager->IsFlooding();
        // Flooding is seen to in any case. A machine that is broken but dry is passed over while
        // isCareless is set, and the first flood clears that flag.
        if (!isFlooding && (!machine->IsRusak() || isCareless)) continue;
        isCareless = false;
        if (machine->IsRusak()) Repair(*machine);
        // Asked again rather than taken from isFlooding, as the game runs on during the repair.
        if (machine->obstacleManager->IsFlooding()) Mop(*machine);
        TakeTool("Hand Button");
        return true;
    }
    return false;
}

void Shopkeeper::Repair(const LaundryMachine& machine) {
    TakeTool("Wrench Button");
    for (int strokes = 0; machine.IsRusak(); ++strokes) {
        // Reached only if the twelfth stroke has not helped, since the loop's condition is tested
        // first.
        if (strokes == kMostStrokes) throw StepFailed("the wrench does not mend {}", machine.Name());
        Stroke(*machine.GetEntity(), "Repair Target");
    }
}

bool Shopkeeper::RollOffFur() {
    // A tier below zero means there is no roller to take, so furry baskets are left as they are.
    if (ToolsManager::Instance()->GetToolCurrTier(ToolTypeEnum::Roller) < 0) return false;
    for (const DirtyLaundryTableScript* table : Shop().dirtyTableList) {
        const Ref<Entity> basket = table->laundryBasket;
        if (!basket || !basket->Get<LaundryBasketPickableScript>()->IsBerbulu()) continue;
        TakeTool("Roller Button");
        // The basket is tested before each stroke because it may be gone by then, which ends the
        // loop without a failure.
        for (int strokes = 0; basket && basket->Get<LaundryBasketPickableScript>()->IsBerbulu(); ++strokes) {
            if (strokes == kMostStrokes) throw StepFailed("the fur stays on basket {}", table->CustNum());
            work.StepUpTo(*basket);
            player.LookAt(basket->Position() + kUp * 0.36f);
            player.Press(MouseButton::Left);
            player.Wait(kStrokeSeconds);
        }
        TakeTool("Hand Button");
        return true;
    }
    return false;
}

void Shopkeeper::Mop(const LaundryMachine& machine) {
    TakeTool("Brush Button");
    for (int strokes = 0; machine.obstacleManager->IsFlooding(); ++strokes) {
        if (strokes == kMostStrokes) throw StepFailed("the floor at {} stays wet", machine.Name());
        Stroke(*machine.GetEntity(), "Mop Target");
    }
}

// One press and a wait long enough for it to tell, so that the caller's loop judges the machine
// after the stroke. It needs the right tool already in hand.
void Shopkeeper::Stroke(const Entity& machine, std::string_view target) {
    work.StepUpTo(machine);
    player.LookAt(*machine.FindDescendant(target));
    player.Press(MouseButton::Left);
    player.Wait(kStrokeSeconds);
}

void Shopkeeper::TakeTool(std::string_view wheelButton) {
    // A lesson left open could take the key press meant for the tool wheel.
    work.ReadLessons();
    player.Press(Key::Q);
    player.Click(wheelButton);
    player.Wait(kStrokeSeconds);
}

void Shopkeeper::CloseEarly() {
    work.TurnSign();
    player.Click("OK");
    // KeepShop promises a closed shop, so it does not return on the click alone.
    player.WaitUntil([] { return !LaundryManager::IsShopOpen(); }, "the shop to close");
}

} // namespace quellora
