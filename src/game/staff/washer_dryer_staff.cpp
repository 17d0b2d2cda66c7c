/*
 * Runs a laundry worker who carries baskets from the dirty table through washer and dryer to an
 * ironing or folding table and, once upgraded, serves the delivery driver too. A Check method
 * finds work, reserves the target for this member and starts a walk. On arrival a timed state
 * begins, which asks the target to finish. The target answers through a Done method, which drops
 * it and either routes the basket onward or looks for new work. Cancel, Claimed and PickedUp
 * methods end a job early. The targets, the timer and the held basket are shared between the
 * states.
 */
#include "game/staff/washer_dryer_staff.h"

#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {

REGISTER_COMPONENT(WasherDryerStaff);

namespace {

using enum WasherDryerStaff::StaffWasherDryerStateEnum;

/// Of the pick-up's duration, when the basket leaves the table's surface.
constexpr float kVisibleTakeShare = 0.6f;
/// A dried basket that found no table looks again this often.
constexpr float kRetrySeconds = 2;

// Can be null, so callers test it before they ask for a machine, table or rack.
LaundryManager* Floor() { return LaundryManager::Existing(); }

// The braces fill BasketProperties by position, and four neighbouring values are plain ints, so a
// swapped pair would still compile.
BasketProperties Load(LaundryBasketStateEnum state, int basketNum, int pileVariantIdx, int buluHealth,
                      int buluMaxHealth, bool isDelivery) {
    return {state, basketNum, pileVariantIdx, buluHealth, buluMaxHealth, isDelivery};
}

} // namespace

// Built in the constructor so that PlaceForShift can already change state when Init runs.
WasherDryerStaff::WasherDryerStaff() { InitFSM(); }

void WasherDryerStaff::Describe(Fields& fields) {
    BasketCarryingStaff::Describe(fields);
    // The string is the name the operation is registered under, so it must stay in step with
    // whatever calls it by name.
    fields.Operation("OnStandUpAnimDone", &WasherDryerStaff::OnStandUpAnimDone);
}

// Slipped accepts a fall only in the states listed here. Their OnEnter calls WalkEnter, so going
// back to one after the fall starts its walk afresh.
bool WasherDryerStaff::isNPCWalking() const {
    switch (CurrState()) {
    case WalkToDirtyLaundry:
    case WalkToWasher:
    case WalkToDryer:
    case WalkToIroning:
    case WalkToFolding:
    case WalkToIdle: return true;
    default: return false;
    }
}

// Walk states set their route on entry and poll for arrival. Timed states zero the timer on entry
// and end the interacting pose on exit, whichever way they are left. The wait states for machines
// and tables have no handlers: the NotifyWait methods have to move the member on.
void WasherDryerStaff::InitFSM() {
    // A second call leaves the states already built, and the current one, as they are.
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    const auto interactingOff = [this] { InteractingOff(); };
    const auto timerZero = [this] { timer = 0; };
    _fsm.Initialize({
        {Idle, {.OnUpdate = [this] { IdleUpdate(); }}},
        {WalkToDirtyLaundry,
         {.OnEnter = [this] { WalkEnter(laundryTableTarget ? laundryTableTarget->staffPos.Get() : nullptr); },
          .OnUpdate =
              [this] {
                  if (!laundryTableTarget || !Arrive(laundryTableTarget->staffPos)) return;
                  StopMoving(false, true);
                  anim->SetInteracting(true, false, 0);
                  // The state changes before the table is told, so the timer and the flag are
                  // already reset if the table calls back at once.
                  _fsm.ChangeState(TakingDirtyLaundry);
                  laundryTableTarget->StaffTakingLaundry();
              }}},
        {TakingDirtyLaundry,
         {.OnEnter =
              [this] {
                  timer = 0;
                  // Cleared on entry so that the table gets one visual call per pick-up.
                  hasTakenDirtyLaundry = false;
              },
          .OnUpdate = [this] { TakeUpdate(true); },
          .OnExit = interactingOff}},
        {WalkToWasher,
         {.OnEnter = [this] { WalkEnter(washerTarget ? washerTarget->staffPos.Get() : nullptr); },
          .OnUpdate =
              [this] {
                  if (washerTarget) MachineArrival(*washerTarget, true);
              }}},
        {WaitWasher, {}},
        {PutInWasher,
         {.OnEnter = timerZero,
          .OnUpdate =
              [this] {
                  // The put-in does not end this state by itself. DonePutInWasher does, once the
                  // washer has accepted the basket.
                  MachineUpdate(putIntoMachineDur, [this] { washerTarget->StaffDonePutInLaundry(heldLaundryBasket); });
              },
          .OnExit = interactingOff}},
        {TakingWasher,
         {.OnEnter = timerZero,
          .OnUpdate = [this] { MachineUpdate(takeFromMachineDur, [this] { washerTarget->StaffDoneTakeLaundry(); }); },
          .OnExit = interactingOff}},
        {WalkToDryer,
         {.OnEnter = [this] { WalkEnter(dryerTarget ? dryerTarget->staffPos.Get() : nullptr); },
          .OnUpdate =
              [this] {
                  if (dryerTarget) MachineArrival(*dryerTarget, false);
              }}},
        {WaitDryer, {}},
        {PutInDryer,
         {.OnEnter = timerZero,
          .OnUpdate =
              [this] {
                  MachineUpdate(putIntoMachineDur, [this] { dryerTarget->StaffDonePutInLaundry(heldLaundryBasket); });
              },
          .OnExit = interactingOff}},
        {TakingDryer,
         {.OnEnter = timerZero,
          .OnUpdate = [this] { MachineUpdate(takeFromMachineDur, [this] { dryerTarget->StaffDoneTakeLaundry(); }); },
          .OnExit = interactingOff}},
        {WalkToIroning,
         {.OnEnter =
              [this] { WalkEnter(ironingTableTarget ? ironingTableTarget->washerDryerStaffPos.Get() : nullptr); },
          .OnUpdate =
              [this] {
                  if (ironingTableTarget) TableArrival(*ironingTableTarget, 4, PutInIroning, WaitIroning);
              }}},
        {WaitIroning, {}},
        {PutInIroning,
         {.OnEnter = timerZero,
          .OnUpdate = [this] { PutOnTableUpdate(ironingTableTarget); },
          .OnExit = interactingOff}},
        {WalkToFolding,
         {.OnEnter =
              [this] { WalkEnter(foldingTableTarget ? foldingTableTarget->washerDryerStaffPos.Get() : nullptr); },
          .OnUpdate =
              [this] {
                  if (foldingTableTarget) TableArrival(*foldingTableTarget, 2, PutInFolding, WaitFolding);
              }}},
        {WaitFolding, {}},
        {PutInFolding,
         {.OnEnter = timerZero,
          .OnUpdate = [this] { PutOnTableUpdate(foldingTableTarget); },
          .OnExit = interactingOff}},
        {WalkToTakeDeliveryMotor,
         {.OnEnter = [this] { WalkEnter(deliveryMotorTarget ? deliveryMotorTarget->WasherStaffPos() : nullptr); },
          .OnUpdate = [this] { DriverArrival(TakingDeliveryBasket, 1); }}},
        {TakingDeliveryBasket,
         {.OnEnter = timerZero,
          .OnUpdate =
              [this] {
                  timer += Time().Delta();
                  // Asked on each frame after the duration until DoneTakeDeliveryBasket or
                  // CancelTakingDelivery changes the state.
                  if (timer >= pickupDirtyDur && deliveryMotorTarget) deliveryMotorTarget->StaffDoneTakingLaundry();
              },
          .OnExit = interactingOff}},
        {WalkToRack,
         {.OnEnter =
              [this] { BasketCarryingStaff::WalkEnter(rackTarget ? rackTarget->staffCashierPos.Get() : nullptr, {}); },
          .OnUpdate =
              [this] {
                  if (!rackTarget || !Arrive(rackTarget->staffCashierPos)) return;
                  StopMoving(false, true);
                  anim->SetInteracting(true, false, 0);
                  _fsm.ChangeState(TakingLaundryRack);
                  rackTarget->StaffStartTakingLaundry();
              }}},
        {TakingLaundryRack,
         {.OnEnter =
              [this] {
                  timer = 0;
                  hasTakenDirtyLaundry = false;
              },
          .OnUpdate =
              [this] {
                  timer += Time().Delta();
                  if (!rackTarget) return;
                  if (!hasTakenDirtyLaundry && timer >= kVisibleTakeShare * pickupDirtyDur) {
                      hasTakenDirtyLaundry = true;
                      rackTarget->StaffVisualTakeLaundry();
                  }
                  // Tested again because a long frame can pass both times at once, and the visual
                  // call just above may have led to the target being cleared.
                  if (timer >= pickupDirtyDur && rackTarget) rackTarget->StaffDoneTakingLaundry();
              },
          .OnExit = interactingOff}},
        {WalkToGiveDeliveryMotor,
         {.OnEnter = [this] { WalkEnter(deliveryMotorTarget ? deliveryMotorTarget->WasherStaffPos() : nullptr); },
          .OnUpdate =
              [this] {
                  // Tested on every frame of the walk, before arrival: once the driver has stopped
                  // waiting, the handover is given up and the basket put down.
                  if (!IsDriverWaiting()) return ReturnDeliveryBasket();
                  DriverArrival(GivingDeliveryBasket, 2);
              }}},
        {GivingDeliveryBasket,
         {.OnEnter = timerZero,
          .OnUpdate =
              [this] {
                  // Also guarantees that deliveryMotorTarget is set for the call below.
                  if (!IsDriverWaiting()) return ReturnDeliveryBasket();
                  timer += Time().Delta();
                  if (timer >= pickupDirtyDur) deliveryMotorTarget->StaffDoneGivingLaundry(heldLaundryBasket);
              },
          .OnExit = interactingOff}},
        {WalkToIdle, {.OnEnter = [this] { WalkEnter(idlePos); }, .OnUpdate = [this] { WalkToIdleUpdate(); }}},
        {OffMap, {}},
        {Demo,
         {.OnEnter = [this] { activeDuringDemoState.ActivateDeactivateObjects(true); },
          .OnExit = [this] { activeDuringDemoState.ActivateDeactivateObjects(false); }}},
        {State::Slipped, {}},
    });
}

void WasherDryerStaff::OnUpdate() {
    // Frames before the machine has its first state are skipped.
    if (_fsm.StateInitialized) _fsm.Update();
}

void WasherDryerStaff::Init() {
    LaundryStaffBaseClass::Init();
    PlaceForShift();
    // Must follow PlaceForShift, which would otherwise overwrite the job found here with Idle or
    // Demo.
    if (LaundryManager::IsShopOpen()) CheckAll();
    ListenForStandUp();
}

void WasherDryerStaff::PlaceForShift() {
    // Only a negative remainder leads to Demo; at exactly 0 the member still gets a shift.
    if (staffRemainingDur < 0) {
        _fsm.ChangeState(Demo);
        anim->PlayIdleStanding(false, 3);
        TeleportToPos(*demoPos);
        return;
    }
    _fsm.ChangeState(Idle);
    if (isResting) {
        anim->PlayIdleSitting(false, 4);
    } else {
        anim->PlayIdleStanding(false, 0);
    }
    TeleportToPos(*idlePos);
}

// Only places the member. Unlike Init, it does not call CheckAll itself.
void WasherDryerStaff::StartShift() {
    LaundryStaffBaseClass::StartShift();
    PlaceForShift();
}

void WasherDryerStaff::EndShift() {
    LaundryStaffBaseClass::EndShift();
    // Runs the old state's OnExit. OffMap has no OnUpdate, so no walk or timer carries on while
    // the rest is cleared.
    _fsm.ChangeState(OffMap);
    DestroyCopy();
    InteractingOff();
    StopMoving(false, true);
    TeleportToPos(*offMapPos);
    // The driver would wait for this member on every later order.
    ForgetDriver();
    rackTarget = {};
    laundryTableTarget = {};
    washerTarget = {};
    dryerTarget = {};
    ironingTableTarget = {};
    foldingTableTarget = {};
}

void WasherDryerStaff::PayStaffAddDuration(int dur, bool usePopupMaxed) {
    LaundryStaffBaseClass::PayStaffAddDuration(dur, usePopupMaxed);
    // A payment that leaves the remainder below 0 keeps the member in Demo, and one made in
    // another state needs no move.
    if (CurrState() != Demo || staffRemainingDur < 0) return;
    // Leaving Demo also switches the demo objects off, through its OnExit.
    _fsm.ChangeState(WalkToIdle);
    CheckAll();
}

void WasherDryerStaff::ToggleIsResting() {
    LaundryStaffBaseClass::ToggleIsResting();
    // Only an idle member changes pose at once. One that is still walking gets its pose from
    // WalkToIdleUpdate on arrival.
    if (CurrState() == Idle) {
        if (isResting) {
            anim->PlayIdleSitting(false, 4);
        } else {
            anim->PlayIdleStanding(false, 0);
        }
    }
    // CheckAll turns a resting member away, so work that came up during the rest has to be looked
    // for here.
    if (!isResting && IsFree()) CheckAll();
}

// The durations are cached, so a changed upgrade reaches the timers only when this runs again. A
// state already under way then compares its running timer with the new value.
void WasherDryerStaff::RecalculateBasicUpgradeStat() {
    LaundryStaffBaseClass::RecalculateBasicUpgradeStat();
    pickupDirtyDur = WorkDuration(PICKUP_DIRTY_LAUNDRY_DUR);
    putIntoMachineDur = WorkDuration(PUTTING_LAUNDRY_TO_MACHINE_DUR);
    takeFromMachineDur = WorkDuration(TAKE_LAUNDRY_FROM_MACHINE_DUR);
    putOntoIroningDur = WorkDuration(PUT_LAUNDRY_ON_IRONING_DUR);
}

// The order is the priority, and the search stops at the first job taken. A dirty basket on a
// table is therefore fetched before a finished washer is emptied, and a washer is emptied before a
// dryer. Resting blocks new jobs here but does not interrupt one under way.
bool WasherDryerStaff::CheckAll() {
    if (isResting) return false;
    if (isUpgraded && (CheckDeliveryDone() || CheckDelivery())) return true;
    return CheckDirtyLaundry() || CheckDoneWasher() || CheckDoneDryer();
}

namespace {

/// The driver, while it waits at the shop for laundry with nobody of the washer staff on its way.
DeliveryLaundryStaff* WaitingDriver() {
    const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Existing();
    DeliveryLaundryStaff* driver = service && service->IsInOrder() ? service->Staff() : nullptr;
    if (!driver || driver->State() != DeliveryLaundryStaff::StaffDeliveryStateEnum::IdleWaitLaundry) return nullptr;
    return driver->reservedWasherDryerStaff ? nullptr : driver;
}

} // namespace

// Claims a rack and the driver together. Every early return comes before the first reservation, so
// a failed search leaves nothing reserved.
bool WasherDryerStaff::CheckDeliveryDone() {
    if (!CanTakeNewWork() || !Floor()) return false;
    DeliveryLaundryStaff* driver = WaitingDriver();
    if (!driver) return false;
    LaundryStorageRackScript* rack = Floor()->GetStorageRackForWasherDelivery();
    if (!rack) return false;
    rack->reservedStaffWasher = this;
    rackTarget = rack;
    driver->reservedWasherDryerStaff = this;
    deliveryMotorTarget = driver;
    _fsm.ChangeState(WalkToRack);
    return true;
}

// The other direction: fetches a dirty basket from the driver. CheckAll tries it after
// CheckDeliveryDone, so clean laundry for the driver goes first.
bool WasherDryerStaff::CheckDelivery() {
    if (!CanTakeNewWork()) return false;
    DeliveryLaundryStaff* driver = WaitingDriver();
    if (!driver || !driver->IsDirtyBasketAvailable()) return false;
    driver->reservedWasherDryerStaff = this;
    deliveryMotorTarget = driver;
    _fsm.ChangeState(WalkToTakeDeliveryMotor);
    return true;
}

void WasherDryerStaff::DriverArrival(State next, int interactingType) {
    if (!deliveryMotorTarget || !Arrive(deliveryMotorTarget->WasherStaffPos())) return;
    StopMoving(false, true);
    anim->SetInteractingSubType(0);
    anim->SetInteracting(true, false, interactingType);
    _fsm.ChangeState(next);
    // The driver is told about the start only when a basket is taken from it. When one is given,
    // it first hears of it from StaffDoneGivingLaundry.
    if (next == TakingDeliveryBasket) deliveryMotorTarget->StaffStartTakingLaundry();
}

bool WasherDryerStaff::IsDriverWaiting() const {
    return deliveryMotorTarget &&
           deliveryMotorTarget->State() == DeliveryLaundryStaff::StaffDeliveryStateEnum::IdleWaitLaundry;
}

// Gives up a handover to a driver that no longer waits. The basket goes into an empty rack if one
// is offered, else it is set down just above the member's own position.
void WasherDryerStaff::ReturnDeliveryBasket() {
    ForgetDriver();
    if (heldLaundryBasket) {
        LaundryStorageRackScript* rack = Floor() ? Floor()->GetAvailableStorageRackForStaff(nullptr) : nullptr;
        if (rack && rack->IsEmpty()) {
            rack->StaffDonePutInLaundry(heldLaundryBasket);
        } else if (const auto* pickable = heldLaundryBasket->Get<PickablesScript>();
                   pickable && pickable->itemToPlace) {
            SetHeldItemDown(*pickable->itemToPlace, Position() + Vec3(0, 0.3f, 0));
        }
        // Comes after both branches because they read the basket from the copy in the hands.
        DestroyCopy();
    }
    GoIdleAndCheck();
}

void WasherDryerStaff::ForgetDriver() {
    // Clears the reservation only while it still names this member, so that a later claim by
    // another washer is left alone.
    if (deliveryMotorTarget && deliveryMotorTarget->reservedWasherDryerStaff.Get() == this)
        deliveryMotorTarget->reservedWasherDryerStaff = nullptr;
    deliveryMotorTarget = {};
}

void WasherDryerStaff::DoneTakeDeliveryBasket(BuildItem* item, const std::string& props) {
    // Must come before RouteDirtyBasket, which reads the laundry type from the held basket and
    // finds no washer without one.
    SpawnCopy(item, props);
    PlayAudio("Pickup");
    RouteDirtyBasket();
    deliveryMotorTarget = {};
}

void WasherDryerStaff::VisualTakeRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                                      int buluHealth, int buluMaxHealth) {
    // The last argument is fixed to true because this rack was chosen for a delivery.
    SpawnCopy(item, Load(state, basketNum, pileVariantIdx, buluHealth, buluMaxHealth, true));
    PlayAudio("Pickup");
}

void WasherDryerStaff::DoneTakingRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                                      int buluHealth, int buluMaxHealth) {
    // VisualTakeRack has normally put the basket into the hands already. It is made here only if
    // that step did not happen, so there are never two copies from one pick-up.
    if (!heldLaundryBasket) VisualTakeRack(item, state, basketNum, pileVariantIdx, buluHealth, buluMaxHealth);
    _fsm.ChangeState(WalkToGiveDeliveryMotor);
    rackTarget = {};
}

void WasherDryerStaff::DoneGivingDelivery() {
    deliveryMotorTarget = {};
    DestroyCopy();
    PlayAudio("Place");
    GoIdleAndCheck();
}

void WasherDryerStaff::CancelTakingDelivery() {
    // Once the basket is taken the member is on its way to a washer or the idle place, and a late
    // cancel must not end that job.
    if (CurrState() != WalkToTakeDeliveryMotor && CurrState() != TakingDeliveryBasket) return;
    deliveryMotorTarget = {};
    GoIdleAndCheck();
}

void WasherDryerStaff::CancelWalkRack() {
    if (CurrState() != WalkToRack) return;
    rackTarget = {};
    // The driver was reserved together with the rack. If it stayed reserved, WaitingDriver would
    // go on giving null to the other washers.
    ForgetDriver();
    GoIdleAndCheck();
}

bool WasherDryerStaff::CheckDirtyLaundry() {
    if (!CanTakeNewWork() || !Floor()) return false;
    DirtyLaundryTableScript* table = Floor()->GetAvailableDirtyLaundryForStaff();
    if (!table) return false;
    // Reserved before the walk begins, so the claim stands while the member is still on the way.
    table->reservedStaff = this;
    laundryTableTarget = table;
    _fsm.ChangeState(WalkToDirtyLaundry);
    return true;
}

bool WasherDryerStaff::CheckDoneWasher() {
    if (!CanTakeNewWork() || !Floor()) return false;
    WashingMachinePickableScript* washer = Floor()->GetDoneWashingMachineForStaff();
    if (!washer) return false;
    washer->reservedStaff = this;
    washerTarget = washer;
    // The same state serves emptying and filling: MachineArrival tells them apart by whether a
    // basket is held. Here the hands are expected to be empty.
    _fsm.ChangeState(WalkToWasher);
    return true;
}

bool WasherDryerStaff::CheckDoneDryer() {
    if (!CanTakeNewWork() || !Floor()) return false;
    DryingMachinePickableScript* dryer = Floor()->GetDoneDryingMachineForStaff();
    if (!dryer) return false;
    dryer->reservedStaff = this;
    dryerTarget = dryer;
    _fsm.ChangeState(WalkToDryer);
    return true;
}

// Gives work to a member that stands by with a dirty basket. The result is true only if this
// member took a washer; with false, the basket stays in its hands.
bool WasherDryerStaff::NotifyWasherAvailable() {
    if (!IsFree() || !IsHolding(LaundryBasketStateEnum::Dirty) || !Floor()) return false;
    // The search goes by laundry type, so a washer that is free for one basket need not be offered
    // for another.
    WashingMachinePickableScript* washer = Floor()->GetAvailableWashingMachineForStaff(HeldBasket()->laundryType);
    if (!washer) {
        _fsm.ChangeState(WalkToIdle);
        return false;
    }
    washer->reservedStaff = this;
    washerTarget = washer;
    _fsm.ChangeState(WalkToWasher);
    return true;
}

bool WasherDryerStaff::NotifyDryerAvailable() {
    if (!IsFree() || !IsHolding(LaundryBasketStateEnum::Washed) || !Floor()) return false;
    // Unlike the washer search, this one does not depend on the laundry type.
    DryingMachinePickableScript* dryer = Floor()->GetAvailableDryingMachineForStaff();
    if (!dryer) {
        _fsm.ChangeState(WalkToIdle);
        return false;
    }
    dryer->reservedStaff = this;
    dryerTarget = dryer;
    _fsm.ChangeState(WalkToDryer);
    return true;
}

// WaitWasher has no OnUpdate, so this call is what ends the wait. PutInWasher then starts its
// timer from zero, however long the wait was.
void WasherDryerStaff::NotifyWaitWasherDone() {
    if (CurrState() != WaitWasher || !washerTarget) return;
    anim->SetInteracting(true, false, 2);
    _fsm.ChangeState(PutInWasher);
    washerTarget->StaffStartTakingPutInLaundry();
}

void WasherDryerStaff::NotifyWaitDryerDone() {
    if (CurrState() != WaitDryer || !dryerTarget) return;
    anim->SetInteracting(true, false, 2);
    _fsm.ChangeState(PutInDryer);
    dryerTarget->StaffStartTakingPutInLaundry();
}

void WasherDryerStaff::NotifyWaitIroningDone() {
    // The table must be ready to receive as well. A call that comes too early changes nothing, and
    // the member waits for another.
    if (CurrState() != WaitIroning || !ironingTableTarget || !ironingTableTarget->giveItemInteraction->IsActiveSelf())
        return;
    anim->SetInteracting(true, false, 2);
    _fsm.ChangeState(PutInIroning);
    ironingTableTarget->StaffStartPuttingLaundry();
}

void WasherDryerStaff::NotifyWaitFoldingDone() {
    if (CurrState() != WaitFolding || !foldingTableTarget || !foldingTableTarget->giveItemInteraction->IsActiveSelf())
        return;
    anim->SetInteracting(true, false, 2);
    _fsm.ChangeState(PutInFolding);
    foldingTableTarget->StaffStartPuttingLaundry();
}

void WasherDryerStaff::VisualTakeDirtyLaundry(BuildItem* item, const std::string& props) {
    SpawnCopy(item, props);
    PlayAudio("Pickup");
}

void WasherDryerStaff::DoneTakeDirtyLaundry(BuildItem* item, const std::string& props) {
    // Covers a table that finishes without the visual step, and avoids a second copy if that step
    // did run.
    if (!heldLaundryBasket) {
        SpawnCopy(item, props);
        PlayAudio("Pickup");
    }
    laundryTableTarget = {};
    RouteDirtyBasket();
}

void WasherDryerStaff::DoneTakeWasher(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth,
                                      int buluMaxHealth, bool isDelivery) {
    // The new state is set here and not by the caller: what comes out of a washer is carried on as
    // Washed, which is what NotifyDryerAvailable looks for later.
    SpawnCopy(item,
              Load(LaundryBasketStateEnum::Washed, basketNum, pileVariantIdx, buluHealth, buluMaxHealth, isDelivery));
    PlayAudio("Pickup");
    washerTarget = {};
    RouteWashedBasket();
}

void WasherDryerStaff::DonePutInWasher(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth,
                                       int buluMaxHealth, bool isDelivery) {
    washerTarget = {};
    // A null item means that nothing came back, so the member is done with this load. Any other
    // item is a washed load, which goes straight on towards a dryer without a new search for work.
    if (!item) {
        DestroyCopy();
        PlayAudio("Place");
        return GoIdleAndCheck();
    }
    SpawnCopy(item,
              Load(LaundryBasketStateEnum::Washed, basketNum, pileVariantIdx, buluHealth, buluMaxHealth, isDelivery));
    PlayAudio("Pickup");
    RouteWashedBasket();
}

void WasherDryerStaff::DoneTakeDryer(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth,
                                     int buluMaxHealth, bool isDelivery) {
    SpawnCopy(item,
              Load(LaundryBasketStateEnum::Dried, basketNum, pileVariantIdx, buluHealth, buluMaxHealth, isDelivery));
    dryerTarget = {};
    RouteDriedBasket();
}

void WasherDryerStaff::DonePutInDryer(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth,
                                      int buluMaxHealth, bool isDelivery) {
    dryerTarget = {};
    // As with the washer, a null item ends the job, while a returned load is carried on as Dried
    // to a table.
    if (!item) {
        DestroyCopy();
        PlayAudio("Place");
        return GoIdleAndCheck();
    }
    SpawnCopy(item,
              Load(LaundryBasketStateEnum::Dried, basketNum, pileVariantIdx, buluHealth, buluMaxHealth, isDelivery));
    PlayAudio("Pickup");
    RouteDriedBasket();
}

void WasherDryerStaff::DonePutInIroning() {
    ironingTableTarget = {};
    DestroyCopy();
    PlayAudio("Place");
    GoIdleAndCheck();
}

void WasherDryerStaff::DonePutInFolding() {
    foldingTableTarget = {};
    DestroyCopy();
    PlayAudio("Place");
    GoIdleAndCheck();
}

void WasherDryerStaff::CancelDirtyLaundry() {
    if (CurrState() != WalkToDirtyLaundry && CurrState() != TakingDirtyLaundry) return;
    laundryTableTarget = {};
    GoIdleAndCheck();
}

void WasherDryerStaff::TargetWasherClaimedByPlayer() {
    // With a basket in hand the member has come to fill the machine and not to empty it, so the
    // player's claim does not end its job. In any other state the claim is too late to matter.
    if (heldLaundryBasket || (CurrState() != WalkToWasher && CurrState() != TakingWasher)) return;
    if (washerTarget) washerTarget->reservedStaff = nullptr;
    washerTarget = {};
    GoIdleAndCheck();
}

void WasherDryerStaff::WasherPickedUp() {
    if (!heldLaundryBasket) return TargetWasherClaimedByPlayer();
    washerTarget = {};
    // Entered before the new search because NotifyWasherAvailable begins by testing IsFree. If no
    // other washer is found, the member walks on to the idle place with the basket.
    _fsm.ChangeState(WalkToIdle);
    NotifyWasherAvailable();
}

void WasherDryerStaff::TargetDryerClaimedByPlayer() {
    if (heldLaundryBasket || (CurrState() != WalkToDryer && CurrState() != TakingDryer)) return;
    if (dryerTarget) dryerTarget->reservedStaff = nullptr;
    dryerTarget = {};
    GoIdleAndCheck();
}

void WasherDryerStaff::DryerPickedUp() {
    // Without a basket the dryer was only to be emptied, so its removal is treated like a claim by
    // the player.
    if (!heldLaundryBasket) return TargetDryerClaimedByPlayer();
    if (dryerTarget) dryerTarget->reservedStaff = nullptr;
    dryerTarget = {};
    _fsm.ChangeState(WalkToIdle);
    NotifyDryerAvailable();
}

void WasherDryerStaff::Slipped() {
    if (!isNPCWalking()) return;
    // Saved before the change below, after which CurrState only reports Slipped.
    _previousState = CurrState();
    Fall();
    _fsm.ChangeState(State::Slipped);
}

void WasherDryerStaff::OnStandUpAnimDone() {
    // Another call may have changed the state during the fall, as EndShift does with OffMap. The
    // old walk must not be resumed then.
    if (CurrState() != State::Slipped) return;
    StandUp();
    // Entering the walk again runs its OnEnter, which sets the route anew from the target held
    // now.
    _fsm.ChangeState(_previousState);
}

// Called right after a pick-up, so it does not test IsFree as NotifyWasherAvailable does. Without
// a washer the member carries the basket to the idle place, and NotifyWasherAvailable can find one
// later.
void WasherDryerStaff::RouteDirtyBasket() {
    WashingMachinePickableScript* washer =
        Floor() && HeldBasket() ? Floor()->GetAvailableWashingMachineForStaff(HeldBasket()->laundryType) : nullptr;
    if (!washer) return _fsm.ChangeState(WalkToIdle);
    washer->reservedStaff = this;
    washerTarget = washer;
    _fsm.ChangeState(WalkToWasher);
}

// Without a dryer the washed basket waits by the idle place until NotifyDryerAvailable succeeds.
void WasherDryerStaff::RouteWashedBasket() {
    DryingMachinePickableScript* dryer = Floor() ? Floor()->GetAvailableDryingMachineForStaff() : nullptr;
    if (!dryer) return _fsm.ChangeState(WalkToIdle);
    dryer->reservedStaff = this;
    dryerTarget = dryer;
    _fsm.ChangeState(WalkToDryer);
}

void WasherDryerStaff::RouteDriedBasket() {
    // Every table is another washer's: wait by the idle place with the basket, and look again from there.
    if (!TryTakeDriedBasketToTable()) _fsm.ChangeState(WalkToIdle);
}

// Prefers ironing, so a folding table is tried only when no ironing table is offered. On failure
// the state is left alone, which lets IdleUpdate call this repeatedly without disturbing Idle.
bool WasherDryerStaff::TryTakeDriedBasketToTable() {
    if (!Floor()) return false;
    if (IroningTableScript* ironing = Floor()->GetAvailableIroningTableForWasherStaff()) {
        ironing->reservedStaffWasherDryer = this;
        ironingTableTarget = ironing;
        _fsm.ChangeState(WalkToIroning);
        return true;
    }
    if (FoldingTableScript* folding = Floor()->GetAvailableFoldingTableForWasherStaff()) {
        folding->reservedStaffWasherDryer = this;
        foldingTableTarget = folding;
        _fsm.ChangeState(WalkToFolding);
        return true;
    }
    return false;
}

void WasherDryerStaff::GoIdleAndCheck() {
    // Entered first as the fallback. CheckAll replaces it at once if there is work; in the
    // opposite order it would overwrite the job just found.
    _fsm.ChangeState(WalkToIdle);
    CheckAll();
}

// Runs on each frame of the walk, so a return without a change of state means that the machine is
// looked at again on the next frame.
void WasherDryerStaff::MachineArrival(BasketMachine& machine, bool isWasher) {
    if (!IsOnSpot() && !Arrive(machine.staffPos)) return;
    const MachineStateEnum state = machine.CurrState();
    if (!heldLaundryBasket) {
        // The member came to empty the machine but the load is not done: it stays here and asks
        // again.
        if (state != MachineStateEnum::Done) return;
        StopMoving(false, true);
        anim->SetInteracting(true, false, 1);
        _fsm.ChangeState(isWasher ? TakingWasher : TakingDryer);
        machine.StaffStartTakingPutInLaundry();
        return;
    }
    // Picks the animation by the height of the standing spot: a local y of -1.5 gives 0, while -1
    // or anything higher gives 1.
    if (isWasher) anim->SetInteractingSubType(machine.staffPos->LocalPosition().y < -1 ? 0.0f : 1.0f);
    // Dryers share this enum, so Washing stands for a running dryer as well. The wait ends through
    // NotifyWaitWasherDone or NotifyWaitDryerDone.
    if (machine.IsRusak() || state == MachineStateEnum::Washing) {
        StopMoving(false, false, 1);
        _fsm.ChangeState(isWasher ? WaitWasher : WaitDryer);
        return;
    }
    // No wait state here: the member remains in the walk state and polls until this changes.
    if (state == MachineStateEnum::NotActive) return;
    StopMoving(false, true);
    anim->SetInteracting(true, false, 2);
    // A machine that is Done also gets here with a basket in the member's hands. Its finished load
    // can then come back through the item of DonePutInWasher or DonePutInDryer.
    _fsm.ChangeState(isWasher ? PutInWasher : PutInDryer);
    machine.StaffStartTakingPutInLaundry();
}

void WasherDryerStaff::TableArrival(FoldingIroningTable& table, int interactingType, State putIn, State wait) {
    if (!Arrive(table.washerDryerStaffPos)) return;
    // Decides between serving the table now and waiting. The same interaction is tested again by
    // the NotifyWait methods before the wait ends.
    if (table.giveItemInteraction->IsActiveSelf()) {
        StopMoving(false, true);
        anim->SetInteracting(true, false, interactingType);
        _fsm.ChangeState(putIn);
        table.StaffStartPuttingLaundry();
        return;
    }
    StopMoving(false, false, 1);
    _fsm.ChangeState(wait);
}

void WasherDryerStaff::TakeUpdate(bool isTable) {
    timer += Time().Delta();
    if (!isTable || !laundryTableTarget) return;
    // With a pick-up of 2 seconds, the basket moves into the hands at 1.2 seconds and the job is
    // reported done at 2.
    if (!hasTakenDirtyLaundry && timer >= kVisibleTakeShare * pickupDirtyDur) {
        hasTakenDirtyLaundry = true;
        laundryTableTarget->StaffVisualTakeLaundry();
    }
    // Asked each frame until the table's call-back has moved the staff member on.
    if (timer >= pickupDirtyDur && laundryTableTarget) laundryTableTarget->StaffDoneTakingLaundry();
}

void WasherDryerStaff::MachineUpdate(float duration, const std::function<void()>& complete) {
    timer += Time().Delta();
    // With a duration of 3 seconds, a machine that keeps refusing is asked at about 3, 6 and 9
    // seconds.
    if (timer < duration) return;
    // A machine that refuses is asked again one whole duration later.
    timer = 0;
    // Comes last because it can lead to a new state and a cleared target, so nothing after it
    // could rely on the old ones.
    complete();
}

void WasherDryerStaff::PutOnTableUpdate(FoldingIroningTable* table) {
    timer += Time().Delta();
    // The ironing duration times the folding table as well, as both put-in states come through
    // here.
    if (timer < putOntoIroningDur || !table) return;
    timer = 0;
    // While the folder is at work the basket stays in the hands. With the timer back at zero, the
    // next try comes a full duration later.
    if (!table->beingUsedByFolder) table->StaffDonePuttingLaundry(heldLaundryBasket);
}

void WasherDryerStaff::IdleUpdate() {
    // Only dried baskets are polled for. Dirty and washed ones wait for NotifyWasherAvailable and
    // NotifyDryerAvailable.
    if (!IsHolding(LaundryBasketStateEnum::Dried)) return;
    // Not reset when Idle begins, so the first look can come sooner than the full interval.
    secondsSinceRetry += Time().Delta();
    if (secondsSinceRetry < kRetrySeconds) return;
    secondsSinceRetry = 0;
    TryTakeDriedBasketToTable();
}

void WasherDryerStaff::WalkToIdleUpdate() {
    if (!Arrive(idlePos)) return;
    // Tested before the basket, so a resting member sits down even with one in its hands.
    if (isResting) {
        StopMoving(true, false, 4);
    } else if (heldLaundryBasket) {
        StopMoving(false, false, 1);
    } else {
        StopMoving(false, true);
    }
    // The pose is set before this because Idle has no OnEnter that would choose one.
    _fsm.ChangeState(Idle);
}

} // namespace quellora
