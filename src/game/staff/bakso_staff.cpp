#include "game/staff/bakso_staff.h"

#include "engine/timing/clock.h"
#include "game/businesses/bakso/bakso_cust_script.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/staff/staff_manager.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {

REGISTER_COMPONENT(BaksoStaff);

namespace {

using enum StaffBaksoEnum;

constexpr int kCookingPose = 10;
constexpr int kServingPose = 11;
constexpr Gait kBowlGait{.isRandomAnim = false, .notRandomAnimType = 4};

GerobakBakso* Cart() {
    const BaksoSystem* stall = BaksoSystem::Existing();
    return stall ? stall->Cart() : nullptr;
}

} // namespace

std::vector<BaksoStaff*> BaksoStaff::Unlocked() {
    const StaffManager* staff = StaffManager::Existing();
    if (!staff) return {};
    std::vector<BaksoStaff*> hired;
    for (BaksoStaff* member : staff->GetStaffList<BaksoStaff>(StaffTypeEnum::Bakso)) {
        if (staff->IsStaffUnlocked(member)) hired.push_back(member);
    }
    return hired;
}

void BaksoStaff::OfferCustomer() {
    for (BaksoStaff* member : Unlocked()) {
        if (member->CheckForCustomerBakso()) return;
    }
}

void BaksoStaff::Describe(Fields& fields) {
    StaffRole::Describe(fields);
    fields.Required("waitForPlayerPos", waitForPlayerPos);
    fields.Required("mangkokBakso", mangkokBakso);
    fields.Operation("OnStandUpAnimDone", &BaksoStaff::OnStandUpAnimDone);
}

bool BaksoStaff::IsPlayerAtCart() {
    const GerobakBakso* cart = Cart();
    return cart && cart->IsPlayerInteracting();
}

void BaksoStaff::InitFSM() {
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    std::map<StaffBaksoEnum, State> states = CommonStates({});
    states[Idle].OnEnter = [this] { GameManager::WaitUntilInitialize(this, [this] { CheckAll(); }); };
    // While the player cooks, the way back ends at the side.
    states[WalkToIdle].OnEnter = [this] {
        if (IsPlayerAtCart()) return _fsm.ChangeState(WalkToWaitPos);
        WalkEnter(idlePos, Gait{});
    };
    states.insert({
        {WalkToWaitPos,
         {.OnEnter = [this] { WalkEnter(waitForPlayerPos, Gait{}); },
          .OnUpdate =
              [this] {
                  if (!Arrive(waitForPlayerPos)) return;
                  StopMoving(false, true);
                  _fsm.ChangeState(WaitForPlayerInteract);
              }}},
        {WaitForPlayerInteract, {}},
        {Cooking,
         {.OnEnter =
              [this] {
                  timer = _cookingDur;
                  InteractingOn(kCookingPose);
                  if (GerobakBakso* cart = Cart()) cart->EnableMinigameInteract(false);
              },
          .OnUpdate = [this] { CookingUpdate(); }}},
        {WalkToCustomer,
         {.OnEnter =
              [this] {
                  if (customer) SetDestinationToTarget(customer->Position(), kBowlGait);
              },
          .OnUpdate = [this] { WalkToCustomerUpdate(); }}},
        {ServeCustomer,
         {.OnEnter =
              [this] {
                  timer = _SERVING_CUSTOMER_DUR;
                  InteractingOn(kServingPose);
              },
          .OnUpdate = [this] { ServeCustomerUpdate(); }}},
    });
    _fsm.Initialize(std::move(states));
}

void BaksoStaff::RecalculateBasicUpgradeStat() {
    StaffRole::RecalculateBasicUpgradeStat();
    _cookingDur = WorkDuration(_COOKING_DURATION);
    _takingDur = WorkDuration(_TAKING_RACK_DUR);
    _restockDur = WorkDuration(_RESTOCK_DUR);
}

bool BaksoStaff::CheckAll() {
    if (isResting) return false;
    return CheckForCustomerBakso() || CheckForRestock();
}

bool BaksoStaff::CheckForCustomerBakso() {
    const BaksoSystem* stall = BaksoSystem::Existing();
    if (isResting || !IsFree() || !stall || !BaksoSystem::IsUnlocked() || !stall->HasCustomer()) return false;
    const BaksoSeatPos* seat = stall->GetSeatWithCustomer();
    if (!seat) return false;
    BaksoCustScript* waiting = seat->customer;
    const GerobakBakso* cart = stall->Cart();
    if (!waiting || !cart || cart->MainIngredientOutOfStock()) return false;
    if (cart->SambalOutOfStock() && waiting->OrderedSambelAmt() > 0) return false;
    customer = waiting;
    waiting->staff = this;
    if (CurrState() == Idle) _fsm.ChangeState(Cooking);
    return true;
}

bool BaksoStaff::IsStillServing() const { return customer && customer->staff.Get() == this; }

void BaksoStaff::StopCooking() {
    InteractingOff();
    if (GerobakBakso* cart = Cart()) cart->EnableMinigameInteract(true);
}

void BaksoStaff::CookingUpdate() {
    timer -= Time().Delta();
    if (timer > 0) return;
    StopCooking();
    // Served by the player meanwhile, or gone: nobody waits for this bowl.
    if (!IsStillServing()) {
        customer = {};
        return _fsm.ChangeState(Idle);
    }
    if (GerobakBakso* cart = Cart()) cart->StaffTakeStock(customer->OrderedSambelAmt());
    SpawnMangkokBakso();
    _fsm.ChangeState(WalkToCustomer);
}

void BaksoStaff::SpawnMangkokBakso() {
    SpawnCopy(mangkokBakso, std::to_string(customer ? customer->OrderedSambelAmt() : 0));
}

void BaksoStaff::WalkToCustomerUpdate() {
    if (!IsStillServing()) return CancelWalkToCustomer();
    const Vec3 gap = customer->Position() - Position();
    if (glm::length(Vec2(gap.x, gap.z)) >= _DISTANCE_TO_CUSTOMER) return;
    StopMoving(false, true);
    _fsm.ChangeState(ServeCustomer);
}

void BaksoStaff::ServeCustomerUpdate() {
    timer -= Time().Delta();
    if (timer > 0) return;
    InteractingOff();
    // The hand-over, as the end of the cooking, is only for a customer who still waits for it.
    if (IsStillServing()) {
        customer->ServeCustomer(heldLaundryBasket);
    } else {
        DestroyCopy();
    }
    heldLaundryBasket = {};
    customer = {};
    _fsm.ChangeState(IsPlayerAtCart() ? WalkToWaitPos : WalkToIdle);
}

void BaksoStaff::CancelWalkToCustomer() {
    if (CurrState() != WalkToCustomer) return;
    DestroyCopy();
    customer = {};
    _fsm.ChangeState(WalkToIdle);
}

void BaksoStaff::OnPlayerInteractingCart() {
    if (IsFree()) _fsm.ChangeState(WalkToWaitPos);
}

void BaksoStaff::BackToIdlePos() {
    if (CurrState() == WalkToWaitPos || CurrState() == WaitForPlayerInteract) _fsm.ChangeState(WalkToIdle);
}

void BaksoStaff::EndShift() {
    StaffRole::EndShift();
    // Cut short at the cart, the cooking would keep the player from it.
    if (CurrState() == Cooking) StopCooking();
    if (customer && customer->staff.Get() == this) customer->staff = {};
    GoOffMap();
    customer = {};
}

} // namespace quellora
