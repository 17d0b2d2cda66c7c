/*
 * Keeps the lists of placed washers, dryers and coin washers, and picks from them the machine a
 * staff member should go to next. Placing keeps washers and dryers sorted by cycle time, so that a
 * plain search from the front finds the fastest machine that fits. The staff queries try one wish
 * after another, from a machine ready for use down to one that is merely worth waiting at. They
 * skip machines that have a reservation but make none themselves, so two callers get the same
 * answer until one of them reserves it. The counts of staff and machines also decide whether the
 * shop may open and whether a machine may be taken away.
 */
#include "engine/base/random.h"
#include "game/core/collections.h"
#include "game/laundry/floor/laundry_floor.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/obstacles/machine_obstacle_manager.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"

namespace quellora {
namespace {

using enum MachineStateEnum;

/// Staff do not wait for a wash with this many seconds left.
constexpr float kEndlessWait = 999;

template <class Machine>
void SortBy(std::vector<Ref<Machine>>& list, float Machine::*duration) {
    // The sort must be stable to keep the order of placing among equals: durations of 30, 20 and
    // 30 become 20, then the first 30, then the second.
    std::stable_sort(list.begin(), list.end(), [&](auto& a, auto& b) { return (*a).*duration < (*b).*duration; });
}

template <class Machine>
void Remove(std::vector<Ref<Machine>>& list, Machine* machine) {
    // Entries whose machine no longer exists are cleared out along the way. A machine that is not
    // listed changes nothing.
    std::erase_if(list, [&](const Ref<Machine>& listed) { return !listed || listed == machine; });
}

template <class Machine, class Test>
Machine* FirstUnreserved(const std::vector<Ref<Machine>>& list, Test test) {
    for (const Ref<Machine>& machine : list) {
        if (!machine->reservedStaff && test(*machine)) return machine;
    }
    return nullptr;
}

/// The unreserved running machine with the least time left, if that is below the limit.
template <class Machine, class Test>
Machine* SoonestDone(const std::vector<Ref<Machine>>& list, float limit, Test test) {
    Machine* soonest = nullptr;
    for (const Ref<Machine>& machine : list) {
        if (machine->reservedStaff || machine->CurrState() != Washing || !test(*machine)) continue;
        // The limit shrinks to the best time so far. With 40, 25 and 25 seconds left, the second
        // machine is chosen, since a tie does not replace the earlier and faster one.
        if (machine->RemainingTime() >= limit) continue;
        soonest = machine;
        limit = machine->RemainingTime();
    }
    return soonest;
}

bool IsSoundIn(const BasketMachine& machine, MachineStateEnum state) {
    return machine.CurrState() == state && !machine.IsRusak();
}

/// The same machine may be drawn twice.
template <class Machine>
void BreakSome(const std::vector<Ref<Machine>>& list, int amount) {
    // An empty list gives 0 draws, so Pick is not called on it, and a negative amount does
    // nothing. An amount of 5 with 2 machines gives 2 draws, which may both hit the same machine.
    for (int left = std::min(amount, static_cast<int>(list.size())); left > 0; --left) {
        Random().Pick(list)->obstacleManager->InitMalfucntion();
    }
}

} // namespace

void LaundryFloor::PlaceMachine(Washer* washer) {
    AddOnce(activeWashingMachineList, washer);
    SortBy(activeWashingMachineList, &Washer::washingDuration);
}

void LaundryFloor::PlaceMachine(Dryer* dryer) {
    AddOnce(activeDryingMachineList, dryer);
    SortBy(activeDryingMachineList, &Dryer::dryingDuration);
}

void LaundryFloor::PlaceMachine(CoinWasher* washer) { AddOnce(activeAutoWashingMachineList, washer); }
void LaundryFloor::PickupMachine(Washer* washer) { Remove(activeWashingMachineList, washer); }
void LaundryFloor::PickupMachine(Dryer* dryer) { Remove(activeDryingMachineList, dryer); }
void LaundryFloor::PickupMachine(CoinWasher* washer) { Remove(activeAutoWashingMachineList, washer); }

void LaundryFloor::ResetMachines() {
    for (const auto& washer : activeWashingMachineList) washer->ResetState();
    for (const auto& dryer : activeDryingMachineList) dryer->ResetState();
    // A coin washer's ResetState can come back through PlaceMachine while this loop is running.
    // The loop relies on AddOnce leaving the list alone when the machine is already in it.
    for (const auto& washer : activeAutoWashingMachineList) washer->ResetState();
}

void LaundryFloor::RecheckPlacedWashingMachineLimit() {
    for (const auto& washer : activeAutoWashingMachineList) washer->RecheckWithinLimit();
}

int LaundryFloor::GetActiveWashingMachineNum(ClothesType type) const {
    if (type != ClothesType::Suit && type != ClothesType::Sheet && type != ClothesType::Costume) return 0;
    // The type must match exactly, unlike in the staff's search, which tests flags: a washer for
    // suits and sheets together is not counted under either.
    return static_cast<int>(std::count_if(activeWashingMachineList.begin(), activeWashingMachineList.end(),
                                          [&](const auto& washer) { return washer->machineLaundryType == type; }));
}

Entity* LaundryFloor::TutorialGetPlacedWasher() const {
    return activeWashingMachineList.empty() ? nullptr : activeWashingMachineList.front()->GetEntity();
}

Entity* LaundryFloor::TutorialGetPlacedDryer() const {
    return activeDryingMachineList.empty() ? nullptr : activeDryingMachineList.front()->GetEntity();
}

int LaundryFloor::WasherDryerStaffCount() const {
    const StaffManager* staff = StaffManager::Existing();
    // Without a staff manager the count is 0, which lets the shop open with no machines and leaves
    // every machine free to be picked up.
    return staff ? static_cast<int>(staff->GetUnlockedStaffList<WasherDryerStaff>(StaffTypeEnum::WasherDryer).size())
                 : 0;
}

bool LaundryFloor::IsMachineEnoughToOpenLaundry() const {
    const int staff = WasherDryerStaffCount();
    return std::ssize(activeWashingMachineList) >= staff && std::ssize(activeDryingMachineList) >= staff;
}

bool LaundryFloor::CanPickupWasher() const {
    const int staff = WasherDryerStaffCount();
    // Strictly more than the staff, because the count is taken before the machine goes: with 2
    // workers, one of 3 washers may be taken, but none of 2.
    return staff == 0 || std::ssize(activeWashingMachineList) > staff;
}

bool LaundryFloor::CanPickupDryer() const {
    const int staff = WasherDryerStaffCount();
    return staff == 0 || std::ssize(activeDryingMachineList) > staff;
}

// None stands for any type. A washer busy with a money bag is passed over at every step. Null
// means that no unreserved washer is of use, not even to wait at.
LaundryFloor::Washer* LaundryFloor::GetAvailableWashingMachineForStaff(ClothesType type) const {
    const auto& washers = activeWashingMachineList;
    const bool anyType = type == ClothesType::None;
    const auto fits = [&](const Washer& washer) {
        return !washer.IsWashingMoneyBag() && (anyType || HasFlags(washer.machineLaundryType, type));
    };
    const auto isReady = [&](const Washer& washer) { return fits(washer) && IsSoundIn(washer, Idle); };
    const auto isDone = [&](const Washer& washer) { return fits(washer) && IsSoundIn(washer, Done); };
    const auto isDoneDelivery = [&](const Washer& washer) { return isDone(washer) && washer.IsDelivery(); };
    const auto isIdle = [&](const Washer& washer) { return fits(washer) && washer.CurrState() == Idle; };

    Washer* found = FirstUnreserved(washers, isReady);
    // Finished delivery loads are put before other finished loads only when a certain type is
    // asked for.
    if (!found && !anyType) found = FirstUnreserved(washers, isDoneDelivery);
    if (!found) found = FirstUnreserved(washers, isDone);
    if (!found) found = SoonestDone(washers, kEndlessWait, fits);
    // A sound idle washer would have been found by the first step, so whatever turns up here is
    // idle but broken.
    if (!found) found = FirstUnreserved(washers, isIdle);
    // Asking again for any type happens at most once, since that call returns its own result,
    // found or not. A suit with no suitable washer thus goes to whichever one the same steps give.
    return found || anyType ? found : GetAvailableWashingMachineForStaff(ClothesType::None);
}

LaundryFloor::Washer* LaundryFloor::GetDoneWashingMachineForStaff() const {
    return FirstUnreserved(activeWashingMachineList, [](const Washer& washer) {
        // Breakage is not looked at here, so a broken washer with a finished load is also
        // returned.
        return washer.CurrState() == Done && !washer.IsWashingMoneyBag();
    });
}

LaundryFloor::Dryer* LaundryFloor::GetAvailableDryingMachineForStaff() const {
    const auto& dryers = activeDryingMachineList;
    const auto isDone = [](const Dryer& dryer) { return IsSoundIn(dryer, Done); };
    const auto any = [](const Dryer&) { return true; };

    Dryer* found = FirstUnreserved(dryers, [](const Dryer& dryer) { return IsSoundIn(dryer, Idle); });
    if (!found)
        found = FirstUnreserved(dryers, [&](const Dryer& dryer) { return isDone(dryer) && dryer.IsDelivery(); });
    if (!found) found = FirstUnreserved(dryers, isDone);
    if (found) return found;

    Dryer* first = FirstUnreserved(dryers, any);
    // The first unreserved dryer is the fallback, whatever its state, and a running one replaces
    // it only if it ends sooner. With 30 seconds left on the first and 12 on another, the other is
    // chosen. When all are reserved, both are null.
    Dryer* sooner = first ? SoonestDone(dryers, first->RemainingTime(), any) : nullptr;
    return sooner ? sooner : first;
}

LaundryFloor::Dryer* LaundryFloor::GetDoneDryingMachineForStaff() const {
    return FirstUnreserved(activeDryingMachineList, [](const Dryer& dryer) { return dryer.CurrState() == Done; });
}

// The total is split in turn: of 5, say 2 go to washers, then 1 to 3 may go to dryers, and if 2
// are drawn the last 1 is left for coin washers. A share larger than its list is cut, not passed
// on to another kind.
void LaundryFloor::DestroyMachineInLaundry(int minAmount, int maxAmount) {
    const int total = Random().Range(minAmount, maxAmount);
    const int washers = Random().Range(1, total + 1);
    const int dryers = Random().Range(1, total - washers + 1);
    BreakSome(activeWashingMachineList, washers);
    BreakSome(activeDryingMachineList, dryers);
    BreakSome(activeAutoWashingMachineList, total - washers - dryers);
}

} // namespace quellora
