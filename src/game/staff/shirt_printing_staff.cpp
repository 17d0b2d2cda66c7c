/*
 * Serves shirt orders at the printer and, for an upgraded staff member, carries shoes from
 * customer to polisher, on to the washer and back. CheckAll looks for one job, stores its targets
 * and switches the state machine to a walking state. The arrival method of that state runs on each
 * update, acts once the spot is reached, and then starts the next leg or ends the errand. Targets
 * have to be stored before the state changes, because entering a state can read them to find the
 * goal of the walk. People and machines can change during a walk, so arrival methods test their
 * target again.
 */
#include "game/staff/shirt_printing_staff.h"

#include "engine/timing/clock.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printing_customer_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/businesses/shoes/customer_shoe_cleaning.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/businesses/shoes/shoe_pair.h"
#include "game/businesses/shoes/washing_machine_shoe_pickable_script.h"
#include "game/core/game_manager.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/staff/staff_manager.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {

REGISTER_COMPONENT(ShirtPrintingStaff);

namespace {

using enum ShirtPrintingStaffStateEnum;
using MachineState = ShoeCleaningMachine::ShoesMachineState;
using WasherState = WashingMachineShoePickableScript::WashingMachineShoeState;

constexpr int kInteractingPose = 10;

// The cast is unchecked, so Customer must be the type that the spawner keeps under this kind.
// Without a spawner the list is empty, and the callers' loops find no work.
template <class Customer>
std::vector<Customer*> Present(CustomerKind kind) {
    std::vector<Customer*> found;
    if (const CustomerSpawnerScript* spawner = CustomerSpawnerScript::Existing()) {
        for (LaundryCustomer* customer : spawner->CustomersOf(kind)) found.push_back(static_cast<Customer*>(customer));
    }
    return found;
}

// Accepts null, so it can be asked of a target that has gone. It is used both when a customer is
// chosen and again when the shirt is handed over.
bool WaitsForShirt(const ShirtPrintingCustomerScript* customer) {
    return customer && customer->CurrState() == ShirtPrintingCustomerState::IdleWaitShirtPrinting;
}

// Null stands for a missing system, a locked one or no current printer; callers treat all three as
// no work.
ShirtPrinterMachineScript* ActivePrinter() {
    const ShirtPrintingSystem* printing = ShirtPrintingSystem::Existing();
    return printing && printing->IsUnlocked() ? printing->currPrinterMachine() : nullptr;
}

// HasInstance is tested first, so a corner that does not exist is neither asked for its lock nor
// fetched.
ShoeCleaningManager* ShoeCorner() {
    return ShoeCleaningManager::HasInstance() && ShoeCleaningManager::IsUnlocked() ? ShoeCleaningManager::Instance()
                                                                                   : nullptr;
}

} // namespace

// Lets other code trigger a search for work without holding the staff member. Nothing happens
// while there is no manager or the role is not unlocked.
void ShirtPrintingStaff::Poll() {
    const StaffManager* staff = StaffManager::Existing();
    if (auto* member = staff ? staff->GetUnlockedStaff<ShirtPrintingStaff>(StaffTypeEnum::ShirtPrinting) : nullptr)
        member->CheckAll();
}

void ShirtPrintingStaff::Describe(Fields& fields) {
    StaffRole::Describe(fields);
    fields.Required("custPos", custPos);
    fields.Required("interactPrintPos", interactPrintPos);
    fields.Required("takeShirtPos", takeShirtPos);
    fields.Required("shoeBufferPos", shoeBufferPos);
    fields.Required("shoeWasherPos", shoeWasherPos);
    fields.Operation("OnStandUpAnimDone", &ShirtPrintingStaff::OnStandUpAnimDone);
}

bool ShirtPrintingStaff::isNPCWalking() const { return CurrState() == WalkToPrinter || CurrState() == WalkToIdle; }

void ShirtPrintingStaff::InitFSM() {
    // A repeated call stops here, so the running state machine is not initialized a second time.
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    std::map<ShirtPrintingStaffStateEnum, State> states = CommonStates({});
    // Whatever was dropped on the way is looked for again at the idle spot.
    states[Idle].OnEnter = [this] { GameManager::WaitUntilInitialize(this, [this] { CheckAll(); }); };
    // Keeps a pointer to the field instead of its value. The place is read on each entry, so the
    // table can be built before the places are filled in.
    const auto walk = [this](Ref<Entity> ShirtPrintingStaff::*place, Gait gait, void (ShirtPrintingStaff::*arrival)()) {
        return State{.OnEnter = [this, place, gait] { WalkEnter(this->*place, gait); },
                     .OnUpdate = [this, arrival] { (this->*arrival)(); }};
    };
    // The stand depends on the current shoe customer, so it is looked up on entry and
    // targetCustShoe must be set by then.
    const auto toStand = [this](Gait gait, void (ShirtPrintingStaff::*arrival)()) {
        return State{.OnEnter = [this, gait] { WalkEnter(ShoeStand(), gait); },
                     .OnUpdate = [this, arrival] { (this->*arrival)(); }};
    };
    // A map insert leaves keys that CommonStates already made untouched. Changing such a state
    // takes an assignment, as is done for Idle and WalkToIdle.
    states.insert({
        {WalkToPrinter, walk(&ShirtPrintingStaff::interactPrintPos, {}, &ShirtPrintingStaff::PrinterArrival)},
        {InteractingPrinter,
         {.OnEnter =
              [this] {
                  // The timer is shared by all prints; without the reset the next one would finish
                  // at once.
                  timer = 0;
                  InteractingOn(kInteractingPose);
              },
          .OnUpdate = [this] { InteractingUpdate(); },
          .OnExit = [this] { anim->SetInteracting(false, true); }}},
        {WalkToPickupShirt, walk(&ShirtPrintingStaff::takeShirtPos, {}, &ShirtPrintingStaff::PickupShirtArrival)},
        {WalkToDeliverShirt,
         walk(&ShirtPrintingStaff::custPos, kCarryingGait, &ShirtPrintingStaff::DeliverShirtArrival)},
        {WalkToShoeCust, toStand({}, &ShirtPrintingStaff::ShoeCustArrival)},
        {WalkToShoeBuffer,
         walk(&ShirtPrintingStaff::shoeBufferPos, kCarryingGait, &ShirtPrintingStaff::ShoeBufferArrival)},
        {WalkToTakeShoeBuffer,
         walk(&ShirtPrintingStaff::shoeBufferPos, {}, &ShirtPrintingStaff::TakeShoeBufferArrival)},
        {WalkToShoeWasher,
         walk(&ShirtPrintingStaff::shoeWasherPos, kCarryingGait, &ShirtPrintingStaff::ShoeWasherArrival)},
        {WalkToTakeShoeWasher,
         walk(&ShirtPrintingStaff::shoeWasherPos, {}, &ShirtPrintingStaff::TakeShoeWasherArrival)},
        {WalkToDeliverShoe, toStand(kCarryingGait, &ShirtPrintingStaff::DeliverShoeArrival)},
    });
    // Walking back is at a random pace of its own.
    states[WalkToIdle].OnEnter = [this] { WalkEnter(idlePos, Gait{}); };
    _fsm.Initialize(std::move(states));
}

void ShirtPrintingStaff::RecalculateBasicUpgradeStat() {
    StaffRole::RecalculateBasicUpgradeStat();
    interactPrinterDur = WorkDuration(INTERACT_PRINTER_DUR);
}

// The search follows the base call, so that it sees the upgrade state which that call leaves
// behind and can start on shoes straight away.
void ShirtPrintingStaff::BuySpecialUpgrade() {
    StaffRole::BuySpecialUpgrade();
    CheckAll();
}

void ShirtPrintingStaff::EndShift() {
    StaffRole::EndShift();
    // An errand cut short at the printer would keep the player off it.
    if (CurrState() == InteractingPrinter) ReleasePrinter();
    GoOffMap();
    // Targets are cleared last, since ReleasePrinter needs targetPrinter to give the printer back.
    targetCust = {};
    targetPrinter = {};
    targetCustShoe = {};
    targetShoeBuffer = {};
    targetShoeWasher = {};
}

void ShirtPrintingStaff::ReleasePrinter() {
    if (targetPrinter) targetPrinter->StaffCancelInteract();
}

// The order is the priority, and the first check that takes work ends the search. An upgraded
// member with both a finished wash and a printed shirt waiting fetches the shoes first.
bool ShirtPrintingStaff::CheckAll() {
    if (isResting) return false;
    if (isUpgraded && (CheckShoeOrder() || CheckShoeBuffer() || CheckShoeWasher())) return true;
    return CheckPrintedShirt() || CheckCustOrder();
}

// Takes the first customer in the spawner's order who waits to be served. The upgrade is tested
// here as well, so the check also holds when called by itself.
bool ShirtPrintingStaff::CheckShoeOrder() {
    ShoeCleaningManager* corner = ShoeCorner();
    if (!isUpgraded || !CanTakeNewWork() || !corner) return false;
    // A pair is only taken while the polisher is free to take it.
    const ShoeCleaningMachine* machine = corner->Machine();
    if (!machine || machine->currState() != MachineState::NotActive || machine->HasShoes()) return false;
    for (CustomerShoeCleaning* customer : Present<CustomerShoeCleaning>(CustomerKind::Shoes)) {
        if (!customer->IsWaitingToBeServed()) continue;
        targetCustShoe = customer;
        _fsm.ChangeState(WalkToShoeCust);
        return true;
    }
    return false;
}

bool ShirtPrintingStaff::CheckShoeBuffer() {
    ShoeCleaningManager* corner = ShoeCorner();
    if (!isUpgraded || !CanTakeNewWork() || !corner || !corner->Machine() || !corner->Washer()) return false;
    // A polished pair is only moved while the washer is free to take it.
    if (corner->Machine()->currState() != MachineState::Done || corner->Washer()->CurrState() != WasherState::Idle)
        return false;
    targetShoeBuffer = corner->Machine();
    _fsm.ChangeState(WalkToTakeShoeBuffer);
    return true;
}

// Needs no customer yet: the owner is looked up from the pair once it has been taken out.
bool ShirtPrintingStaff::CheckShoeWasher() {
    ShoeCleaningManager* corner = ShoeCorner();
    if (!isUpgraded || !CanTakeNewWork() || !corner || !corner->Washer()) return false;
    if (corner->Washer()->CurrState() != WasherState::Done) return false;
    targetShoeWasher = corner->Washer();
    _fsm.ChangeState(WalkToTakeShoeWasher);
    return true;
}

// Colour and size must both match. A shirt in the right colour but another size stays in the
// printer, and CheckAll goes on to CheckCustOrder.
bool ShirtPrintingStaff::CheckPrintedShirt() {
    ShirtPrinterMachineScript* printer = ActivePrinter();
    if (!CanTakeNewWork() || !printer) return false;
    targetPrinter = printer;
    if (!printer->IsShirtPrintedForStaff()) return false;
    const std::pair printed{printer->currSelectedColor, printer->currSelectedSize};
    for (ShirtPrintingCustomerScript* customer : Present<ShirtPrintingCustomerScript>(CustomerKind::ShirtPrinting)) {
        if (!WaitsForShirt(customer) || customer->GetOrder() != printed) continue;
        targetCust = customer;
        _fsm.ChangeState(WalkToPickupShirt);
        return true;
    }
    return false;
}

bool ShirtPrintingStaff::CheckCustOrder() {
    ShirtPrinterMachineScript* printer = ActivePrinter();
    if (!CanTakeNewWork() || !printer) return false;
    targetPrinter = printer;
    if (!printer->IsPrinterReadyForStaff()) return false;
    // The first waiting customer is taken. Only the customer is stored here; the order itself is
    // read when the printing ends.
    for (ShirtPrintingCustomerScript* customer : Present<ShirtPrintingCustomerScript>(CustomerKind::ShirtPrinting)) {
        if (!WaitsForShirt(customer)) continue;
        targetCust = customer;
        _fsm.ChangeState(WalkToPrinter);
        return true;
    }
    return false;
}

void ShirtPrintingStaff::PrinterArrival() {
    if (!Arrive(interactPrintPos)) return;
    // The printer may have been taken during the walk, so its readiness is tested again before it
    // is claimed.
    if (!targetPrinter || !targetPrinter->IsPrinterReadyForStaff()) return _fsm.ChangeState(WalkToIdle);
    // Claims the printer. Each claim has to end in StaffDoneInteract or, through ReleasePrinter,
    // in StaffCancelInteract.
    targetPrinter->StaffStartInteract();
    StopMoving(false, true);
    _fsm.ChangeState(InteractingPrinter);
}

void ShirtPrintingStaff::InteractingUpdate() {
    timer += Time().Delta();
    // Reaching the duration exactly counts as done: with a duration of 2 and updates of 0.5, the
    // fourth update finishes the print.
    if (timer < interactPrinterDur) return;
    if (targetPrinter && targetCust) {
        const auto [color, size] = targetCust->GetOrder();
        targetPrinter->StaffDoneInteract(color, size);
    } else {
        // The customer was sent away meanwhile: nobody's order is printed.
        ReleasePrinter();
    }
    GoIdleAndCheck();
}

void ShirtPrintingStaff::PickupShirtArrival() {
    if (!Arrive(takeShirtPos)) return;
    if (!targetPrinter || !targetPrinter->IsShirtPrintedForStaff()) return _fsm.ChangeState(WalkToIdle);
    targetPrinter->StaffTakeShirt(*this);
    _fsm.ChangeState(WalkToDeliverShirt);
}

void ShirtPrintingStaff::DeliverShirtArrival() {
    if (!Arrive(custPos)) return;
    // A customer who left or stopped waiting gets nothing. The carried shirt is destroyed either
    // way, so it does not go along on the next errand.
    if (WaitsForShirt(targetCust.Get())) targetCust->GiveItem(heldLaundryBasket);
    DestroyCopy();
    GoIdleAndCheck();
}

// Null when there is no shoe customer or that customer has no position, so callers test the
// customer before they rely on the stand.
const Entity* ShirtPrintingStaff::ShoeStand() const {
    return targetCustShoe && targetCustShoe->Pos() ? targetCustShoe->Pos()->StaffSpot() : nullptr;
}

void ShirtPrintingStaff::ShoeCustArrival() {
    // Tested before Arrive, because without a customer there is no stand to arrive at.
    if (!targetCustShoe) return GoIdleAndCheck();
    if (!Arrive(ShoeStand())) return;
    ShoeCleaningManager* corner = ShoeCorner();
    if (!corner || !targetCustShoe->IsWaitingToBeServed()) return GoIdleAndCheck();
    targetCustShoe->StaffTakeShoe(*this);
    targetShoeBuffer = corner->Machine();
    _fsm.ChangeState(WalkToShoeBuffer);
}

void ShirtPrintingStaff::ShoeBufferArrival() {
    // Once on the spot, Arrive is skipped and the pair is offered again on each update until it is
    // accepted.
    if (!IsOnSpot() && !Arrive(shoeBufferPos)) return;
    // An occupied polisher refuses the pair, and the staff member waits with it.
    if (targetShoeBuffer && !targetShoeBuffer->StaffPutShoes(heldLaundryBasket)) return;
    DestroyCopy();
    GoIdleAndCheck();
}

void ShirtPrintingStaff::TakeShoeBufferArrival() {
    if (!Arrive(shoeBufferPos)) return;
    ShoeCleaningManager* corner = ShoeCorner();
    // The polisher must still be done on arrival; otherwise the errand ends with empty hands.
    if (!corner || !targetShoeBuffer || targetShoeBuffer->currState() != MachineState::Done) return GoIdleAndCheck();
    targetShoeBuffer->StaffTakeShoe(*this);
    targetShoeWasher = corner->Washer();
    _fsm.ChangeState(WalkToShoeWasher);
}

void ShirtPrintingStaff::ShoeWasherArrival() {
    if (!IsOnSpot() && !Arrive(shoeWasherPos)) return;
    // A busy washer refuses the pair, and the staff member waits with it.
    if (targetShoeWasher && !targetShoeWasher->StaffPutShoe(heldLaundryBasket)) return;
    DestroyCopy();
    GoIdleAndCheck();
}

void ShirtPrintingStaff::TakeShoeWasherArrival() {
    if (!Arrive(shoeWasherPos)) return;
    if (!targetShoeWasher || targetShoeWasher->CurrState() != WasherState::Done) return GoIdleAndCheck();
    targetShoeWasher->StaffTakeShoe(*this);
    // The pair goes back to its own customer; without that one there is nobody to take it.
    const ShoePair* pair = heldLaundryBasket ? heldLaundryBasket->Get<ShoePair>() : nullptr;
    // Cleared first, so that a customer from an earlier errand cannot be mistaken for the owner of
    // this pair.
    targetCustShoe = {};
    for (CustomerShoeCleaning* customer : Present<CustomerShoeCleaning>(CustomerKind::Shoes)) {
        // The number on the pair decides: a pair with custNum 7 goes to the customer whose CustNum
        // is 7, whoever else is waiting.
        if (pair && customer->CustNum() == pair->custNum) targetCustShoe = customer;
    }
    if (!targetCustShoe) {
        DestroyCopy();
        return GoIdleAndCheck();
    }
    _fsm.ChangeState(WalkToDeliverShoe);
}

void ShirtPrintingStaff::DeliverShoeArrival() {
    // The customer can disappear while the pair is carried over. The pair is then destroyed, which
    // leaves the hands free for the next job.
    if (!targetCustShoe) {
        DestroyCopy();
        return GoIdleAndCheck();
    }
    if (!Arrive(ShoeStand())) return;
    targetCustShoe->StaffGiveShoe(heldLaundryBasket);
    DestroyCopy();
    GoIdleAndCheck();
}

} // namespace quellora
