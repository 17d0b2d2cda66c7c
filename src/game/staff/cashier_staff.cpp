/*
 * Takes finished baskets from the storage racks to the customers waiting at the counter and, with
 * the upgrade, takes payments at the shop's till. The pollers pick a job for a free worker, and
 * the state machine then leads it through walking, taking and giving, with one timer shared by the
 * timed steps. The rack ends the taking step by calling DoneTakingRack, whose basket number later
 * finds the customer at the counter. After a hand-over or a sale the worker polls again, so jobs
 * can follow one another without a call from outside.
 */
#include "game/staff/cashier_staff.h"

#include "engine/base/strings.h"
#include "game/laundry/baskets/basket_properties.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/retail/minishop/shop_cashier.h"
#include "game/retail/minishop/shop_system.h"

namespace quellora {

REGISTER_COMPONENT(CashierStaff);

namespace {

using enum CashierStateEnum;

/// Of the pick-up's duration, when the basket leaves the rack.
constexpr float kVisibleTakeShare = 0.6f;

// Built afresh on each call and empty without a spawner. The cast relies on the spawner keeping
// CustomerScript objects under the Counter kind.
std::vector<CustomerScript*> CounterCustomersWaiting() {
    std::vector<CustomerScript*> waiting;
    const CustomerSpawnerScript* spawner = CustomerSpawnerScript::Existing();
    if (!spawner) return waiting;
    for (LaundryCustomer* customer : spawner->CustomersOf(CustomerKind::Counter)) {
        auto* atCounter = static_cast<CustomerScript*>(customer);
        if (atCounter->CurrState() == CustomerState::IdleDonePos) waiting.push_back(atCounter);
    }
    return waiting;
}

} // namespace

void CashierStaff::Describe(Fields& fields) {
    StaffRole::Describe(fields);
    fields.Required("giveLaundryCustPos", giveLaundryCustPos);
    fields.Operation("OnStandUpAnimDone", &CashierStaff::OnStandUpAnimDone);
}

bool CashierStaff::isNPCWalking() const {
    switch (CurrState()) {
    case WalkToRack:
    case WalkToCust:
    case WalkToIdle:
    case WalkToCashier: return true;
    default: return false;
    }
}

void CashierStaff::InitFSM() {
    // The constructor already builds the machine, so a later call must not initialize it again and
    // lose the current state.
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    std::map<CashierStateEnum, State> states = CommonStates({});
    const auto interactingOff = [this] { InteractingOff(); };
    states.insert({
        {WalkToRack,
         {.OnEnter = [this] { WalkEnter(storageRackTarget ? storageRackTarget->staffCashierPos.Get() : nullptr, {}); },
          .OnUpdate = [this] { RackArrival(); }}},
        {TakingLaundryRack,
         {.OnEnter =
              [this] {
                  timer = 0;
                  // Without this reset the second basket would skip the visible take, as the flag
                  // would still be set from the first.
                  hasTakenLaundry = false;
              },
          .OnUpdate = [this] { TakingUpdate(); },
          .OnExit = interactingOff}},
        {WalkToCust,
         {.OnEnter = [this] { WalkEnter(giveLaundryCustPos, kCarryingGait); },
          .OnUpdate = [this] { CustomerArrival(); }}},
        {GivingCust,
         {.OnEnter = [this] { timer = 0; }, .OnUpdate = [this] { GivingUpdate(); }, .OnExit = interactingOff}},
        {WalkToCashier, {.OnEnter = [this] { WalkEnter(idlePos, {}); }, .OnUpdate = [this] { TillArrival(); }}},
        {ServeCustomerShop,
         {.OnEnter =
              [this] {
                  // The pose is set on entry because the state is reached both from TillArrival
                  // and straight from CheckForCustomerOnCashier. ServingUpdate switches it off.
                  InteractingOn(9);
                  timer = 0;
              },
          .OnUpdate = [this] { ServingUpdate(); }}},
    });
    _fsm.Initialize(std::move(states));
}

void CashierStaff::EndShift() {
    StaffRole::EndShift();
    GoOffMap();
    storageRackTarget = {};
    custTarget = {};
    custNum = -1;
}

void CashierStaff::RecalculateBasicUpgradeStat() {
    StaffRole::RecalculateBasicUpgradeStat();
    // The three durations are 0 until this has run, and a step timed with 0 would end on its first
    // update.
    takingRackDur = WorkDuration(TAKING_LAUNDRY_RACK_DUR);
    servingCustShopDur = WorkDuration(SERVING_CUST_SHOP_DUR);
    givingCustDur = WorkDuration(GIVING_CUST_LAUNDRY_DUR);
}

bool CashierStaff::CheckAll() {
    if (isResting) return false;
    // The rack is not looked at once the till has taken the worker, since the second poller runs
    // only when the first returns false.
    return CheckForCustomerOnCashier() || CheckStorageRack();
}

bool CashierStaff::CheckForCustomerOnCashier() {
    if (isResting || !IsFree() || !isUpgraded) return false;
    const ShopSystem* shop = ShopSystem::Existing();
    const ShopCashier* till = shop && shop->IsUnlock() ? shop->Cashier() : nullptr;
    if (!till || !till->CustomerToServe()) return false;
    // The till is served from the idle place. A worker still on the way back has to arrive there
    // first, while one already standing there begins at once.
    _fsm.ChangeState(_fsm.currentstate == WalkToIdle ? WalkToCashier : ServeCustomerShop);
    return true;
}

bool CashierStaff::CheckStorageRack() {
    const LaundryManager* floor = LaundryManager::Existing();
    if (!CanTakeNewWork() || !floor) return false;
    for (const CustomerScript* customer : CounterCustomersWaiting()) {
        LaundryStorageRackScript* rack = floor->GetStorageRackForCashier(customer->customerNumber);
        // Another cashier is on the way to that basket.
        if (!rack || (rack->reservedStaffCashier && rack->reservedStaffCashier != this)) continue;
        // The reservation keeps other cashiers off this basket, because their own search skips a
        // rack reserved for someone else.
        rack->reservedStaffCashier = this;
        // Must be set before the state change: entering WalkToRack reads the walk's destination
        // from this target.
        storageRackTarget = rack;
        _fsm.ChangeState(WalkToRack);
        return true;
    }
    return false;
}

void CashierStaff::VisualTakeRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                                  int buluHealth, int buluMaxHealth) {
    SpawnCopy(item, state, basketNum, pileVariantIdx, buluHealth, buluMaxHealth);
    PlayAudio("Pickup");
}

void CashierStaff::DoneTakingRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                                  int buluHealth, int buluMaxHealth) {
    // Normally VisualTakeRack has already put the copy in the hands. This branch covers a pick-up
    // that finishes without it, and the test prevents a second copy and a second sound.
    if (!heldLaundryBasket) {
        SpawnCopy(item, state, basketNum, pileVariantIdx, buluHealth, buluMaxHealth);
        PlayAudio("Pickup");
    }
    // CustomerArrival and GivingUpdate search by this number, so it has to be stored before the
    // rack is forgotten.
    custNum = basketNum;
    storageRackTarget = {};
    _fsm.ChangeState(WalkToCust);
}

void CashierStaff::CancelWalkRack() {
    // A cancellation counts during the walk alone. Once the worker is taking the basket, the call
    // changes nothing.
    if (CurrState() != WalkToRack) return;
    storageRackTarget = {};
    GoIdleAndCheck();
}

// Packs the basket's values into one string, joined by bars. A state with the value 3, basket 12,
// variant 1 and fur 0 of 5 gives "3|12|1|0|5".
void CashierStaff::SpawnCopy(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                             int buluHealth, int buluMaxHealth) {
    // Only the basket on its way: the customer gets the hand-over item, so no delivery mark.
    BasketCarryingStaff::SpawnCopy(
        item, Join(std::vector<std::string>{std::to_string(static_cast<int>(state)), std::to_string(basketNum),
                                            std::to_string(pileVariantIdx), std::to_string(buluHealth),
                                            std::to_string(buluMaxHealth)},
                   "|"));
}

void CashierStaff::RackArrival() {
    if (!storageRackTarget || !Arrive(storageRackTarget->staffCashierPos)) return;
    StopMoving(false, true);
    InteractingOn(0);
    _fsm.ChangeState(TakingLaundryRack);
    storageRackTarget->StaffStartTakingLaundry();
}

void CashierStaff::TakingUpdate() {
    timer += Time().Delta();
    if (!storageRackTarget) return;
    // With a duration of 2 seconds the basket leaves the rack at 1.2 seconds and the step ends at
    // 2. The flag limits the visible take to one call per pick-up.
    if (!hasTakenLaundry && timer >= kVisibleTakeShare * takingRackDur) {
        hasTakenLaundry = true;
        storageRackTarget->StaffVisualTakeLaundry();
    }
    // Asked each frame until the rack's call-back has moved the cashier on.
    if (timer >= takingRackDur && storageRackTarget) storageRackTarget->StaffDoneTakingLaundry();
}

void CashierStaff::CustomerArrival() {
    if (!Arrive(giveLaundryCustPos)) return;
    StopMoving(false, true);
    InteractingOn(4);
    _fsm.ChangeState(GivingCust);
    // May be null when the customer has left the done place. GivingUpdate then searches again on
    // its updates.
    custTarget = WaitingCustomer(custNum);
}

void CashierStaff::GivingUpdate() {
    timer += Time().Delta();
    if (timer < givingCustDur) return;
    // Sent away meanwhile: rather than vanish, the basket stays in the hands at the counter, and goes with the day
    // as a rack's does.
    if (!custTarget) custTarget = WaitingCustomer(custNum);
    if (!custTarget) return;
    const Ref<CustomerScript> customer = std::exchange(custTarget, {});
    // The customer receives the basket while it still exists, so DestroyCopy has to come after
    // this call.
    customer->StaffGiveLaundryBasket(heldLaundryBasket);
    _fsm.ChangeState(WalkToIdle);
    DestroyCopy();
    custNum = -1;
    // Comes last, so that the pollers see a worker who is walking back with empty hands.
    CheckAll();
}

void CashierStaff::TillArrival() {
    if (!Arrive(idlePos)) return;
    StopMoving(false, true);
    _fsm.ChangeState(ServeCustomerShop);
}

void CashierStaff::ServingUpdate() {
    timer += Time().Delta();
    if (timer < servingCustShopDur) return;
    // Without a shop or a till the payment is skipped, but the worker still returns to Idle rather
    // than staying in this state.
    if (const ShopSystem* shop = ShopSystem::Existing()) {
        if (ShopCashier* till = shop->Cashier()) till->ServePayment();
    }
    InteractingOff();
    // Goes straight to Idle, with no walk, because serving takes place at the idle place.
    _fsm.ChangeState(Idle);
    CheckAll();
}

CustomerScript* CashierStaff::WaitingCustomer(int number) {
    for (CustomerScript* customer : CounterCustomersWaiting()) {
        if (customer->customerNumber == number) return customer;
    }
    return nullptr;
}

} // namespace quellora
