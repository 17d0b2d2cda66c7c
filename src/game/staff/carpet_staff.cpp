/*
 * Washes the carpet of a waiting customer, from accepting it to telling the customer that it is
 * done. CheckCustCarpet picks the customer, and the state machine then leads through the walk to
 * the customer, the walk to the washer and the timed cleaning, back to the idle place. targetCust
 * and targetPowerWasher carry the job from state to state. FinishCleaning closes the job both when
 * the timer runs out and when the shift ends during cleaning.
 */
#include "game/staff/carpet_staff.h"

#include "engine/timing/clock.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/carpets/carpet_customer_script.h"
#include "game/businesses/carpets/power_washer.h"
#include "game/laundry/customers/customer_spawner_script.h"

namespace quellora {

REGISTER_COMPONENT(CarpetStaff);

namespace {

using enum CarpetStaffStateEnum;

constexpr Gait kWorkGait{.isRunning = false, .isRandomAnim = false, .notRandomAnimType = 0};

} // namespace

void CarpetStaff::Describe(Fields& fields) {
    StaffRole::Describe(fields);
    fields.Required("custPos", custPos);
    fields.Required("cleaningPos", cleaningPos);
    fields.Operation("OnStandUpAnimDone", &CarpetStaff::OnStandUpAnimDone);
    fields.Operation("Slipped", &CarpetStaff::Slipped);
}

// Cleaning is left out, so Slipped does nothing while the washer is in use. After a fall, the
// interrupted walk is entered again and sets its destination anew.
bool CarpetStaff::isNPCWalking() const {
    return CurrState() == WalkToCust || CurrState() == WalkToPowerWasher || CurrState() == WalkToIdle;
}

void CarpetStaff::InitFSM() {
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    std::map<CarpetStaffStateEnum, State> states = CommonStates({});
    states.insert({
        {WalkToCust, {.OnEnter = [this] { WalkEnter(custPos, kWorkGait); }, .OnUpdate = [this] { CustArrival(); }}},
        {WalkToPowerWasher,
         {.OnEnter = [this] { WalkEnter(cleaningPos, kWorkGait); }, .OnUpdate = [this] { PowerWasherArrival(); }}},
        {CleaningCarpet,
         {.OnEnter =
              [this] {
                  // The value left by the last carpet has already reached the duration and would
                  // end this cleaning on its first update.
                  timer = 0;
                  InteractingOn(0);
              },
          .OnUpdate = [this] { CleaningUpdate(); },
          .OnExit = [this] { InteractingOff(); }}},
    });
    _fsm.Initialize(std::move(states));
}

void CarpetStaff::RecalculateBasicUpgradeStat() {
    StaffRole::RecalculateBasicUpgradeStat();
    // Progress is timer divided by this, so a change during cleaning moves it: at 3 seconds, going
    // from 6 to 4 lifts progress from 0.5 to 0.75.
    cleaningCarpetDur = WorkDuration(CLEANING_CARPET_DUR);
}

bool CarpetStaff::CheckAll() {
    if (isResting) return false;
    return CheckCustCarpet();
}

// Takes the first customer in the spawner's order who still waits to be accepted. Nothing is
// reserved here: the customer's state stays as it is until CustArrival. The resting check is
// repeated because this is also called without CheckAll.
bool CarpetStaff::CheckCustCarpet() {
    if (isResting || !IsFree() || !CustomerSpawnerScript::HasInstance()) return false;
    for (LaundryCustomer* customer : CustomerSpawnerScript::Existing()->CustomersOf(CustomerKind::Carpet)) {
        auto* carpetCustomer = static_cast<CarpetCustomerScript*>(customer);
        if (carpetCustomer->CurrState() != CarpetCustomerState::IdleWaitAcc) continue;
        targetCust = carpetCustomer;
        _fsm.ChangeState(WalkToCust);
        return true;
    }
    return false;
}

void CarpetStaff::CustArrival() {
    if (!Arrive(custPos)) return;
    // Someone else may have taken the carpet meanwhile; the one lying there is cleaned all the same.
    if (targetCust && targetCust->CurrState() == CarpetCustomerState::IdleWaitAcc) targetCust->OnInteracted();
    _fsm.ChangeState(WalkToPowerWasher);
}

// The washer is looked up on arrival, not when setting out, because the player can pick it up
// during the walk.
void CarpetStaff::PowerWasherArrival() {
    if (!Arrive(cleaningPos)) return;
    targetPowerWasher = CarpetCleaningSystem::Instance()->currPowerWasher();
    if (!targetPowerWasher || targetPowerWasher->IsPickedUp()) {
        // The player has it: an accepted carpet waits for the player.
        targetPowerWasher = nullptr;
        return _fsm.ChangeState(WalkToIdle);
    }
    targetPowerWasher->StaffPickup(*this);
    StopMoving(false, true);
    _fsm.ChangeState(CleaningCarpet);
}

// With a duration of 6, a timer of 3 reports 0.5. The last frame can report slightly more than 1,
// since the timer is not clamped before the division.
void CarpetStaff::CleaningUpdate() {
    timer += Time().Delta();
    CarpetCleaningSystem::Instance()->UpdateCarpetCleanProgress(timer / cleaningCarpetDur);
    if (timer < cleaningCarpetDur) return;
    FinishCleaning();
    // The state has to change before the check: CheckCustCarpet refuses unless the member is idle
    // or walking to idle.
    _fsm.ChangeState(WalkToIdle);
    if (!isResting) CheckCustCarpet();
}

// Completes the carpet whatever the timer says, and does so before the customer is called. Both
// targets are cleared, so EndShift finds no washer to put back a second time.
void CarpetStaff::FinishCleaning() {
    if (CarpetCleaningCarpetScript* carpet = CarpetCleaningSystem::Instance()->CurrSpawnedCarpet()) {
        carpet->CleanComplete();
    }
    if (targetCust) targetCust->OnInteracted();
    targetCust = nullptr;
    if (targetPowerWasher) targetPowerWasher->StaffPlace();
    targetPowerWasher = nullptr;
    DestroyCopy();
}

// Handles items other than a power washer too; those are just held. The hose is attached only if
// targetPowerWasher is already set, which PowerWasherArrival does before calling StaffPickup.
void CarpetStaff::SpawnHeldItem(BuildItem* itemToSpawn, const std::string& prop) {
    SpawnCopy(itemToSpawn, prop);
    auto* washer = heldLaundryBasket ? heldLaundryBasket->Get<PowerWasherPickableScript>() : nullptr;
    if (!washer) return;
    washer->StaffStartUsing();
    if (targetPowerWasher) targetPowerWasher->AttachHoseTo(washer->RopeEndPoint());
}

void CarpetStaff::EndShift() {
    StaffRole::EndShift();
    // Tested before GoOffMap, which replaces the state. A carpet 2 seconds into a 6 second
    // cleaning is completed here rather than left half done.
    if (CurrState() == CleaningCarpet) FinishCleaning();
    targetCust = nullptr;
    // A washer taken on the way out goes back as well.
    if (targetPowerWasher) targetPowerWasher->StaffPlace();
    targetPowerWasher = nullptr;
    GoOffMap();
}

} // namespace quellora
