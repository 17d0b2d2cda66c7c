/*
 * Takes a coin washer customer through a state machine: walk to the reserved machine, load it,
 * wait, unload it, pay and walk out. The walk and the two working states move on from their own
 * updates, while the wait ends when LaundryDone is called. The reservation made in Spawned ties
 * the customer to its machine, and a walking customer who has lost it turns to the exit. BikinExit
 * is the shared way out and gives the reservation back.
 */
#include "game/laundry/customers/automating_washer_customer_script.h"

#include "engine/base/random.h"
#include "game/items/item_data.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {
namespace {

using Step = AutomaticWasherCustomerState;

constexpr float kWorkSeconds = 1;
constexpr int kLoadingAnim = 1, kUnloadingAnim = 2;
constexpr int kWaitingVariants = 13;

} // namespace

REGISTER_COMPONENT(AutomatingWasherCustomerScript);

void AutomatingWasherCustomerScript::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Required("possibleLaundryBaskets", possibleLaundryBaskets);
    fields.Value("gender", gender);
    fields.Value("loveParticles", loveParticles);
}

// The target and its reservation must be in place before the first ChangeState, because both the
// entry and the update of the walk ask IsExpected and would otherwise send the customer straight
// out again.
void AutomatingWasherCustomerScript::Spawned(AutomaticWashingMachinePickableScript& washer, Entity& exit) {
    BuildStates();
    DisableNavAgentAvoidance();
    despawnPoint = &exit;
    autoWasherTarget = &washer;
    washer.CustomerReserveMachine(this);
    SpawnHeldLaundryBasket(*Random().Pick(possibleLaundryBaskets), {});
    fsm.ChangeState(Step::WalkToAutoWasher);
    canvas->HideAllPanel();
}

void AutomatingWasherCustomerScript::BuildStates() {
    InitializeStates({
        {Step::WalkToAutoWasher,
         {.OnEnter = [this] { WalkToAutoWasherEnter(); }, .OnUpdate = [this] { WalkToAutoWasherUpdate(); }}},
        {Step::PuttingDirtyLaundry, Working(kLoadingAnim, &AutomatingWasherCustomerScript::FinishLoading)},
        {Step::IdleWaitingWasher, {.OnEnter = [this] { anim->PlayIdleWaiting(Random().Range(0, kWaitingVariants)); }}},
        {Step::TakingLaundry, Working(kUnloadingAnim, &AutomatingWasherCustomerScript::Pay)},
        {Step::Stuck, {.OnEnter = [this] { anim->PlayStuckAnim(true); }}},
    });
}

// Loading and unloading share this shape. The update calls onDone on every tick from kWorkSeconds
// on, so onDone must leave the state or it would run again: FinishLoading moves to the wait and
// Pay leaves through BikinExit. When the state is left early, the animation still ends but onDone
// does not run.
State AutomatingWasherCustomerScript::Working(int animType, void (AutomatingWasherCustomerScript::*onDone)()) {
    const auto update = [this, onDone] {
        if (fsm.StateElapseTime >= kWorkSeconds) (this->*onDone)();
    };
    return {.OnEnter = [this, animType] { anim->SetInteracting(true, false, animType); },
            .OnUpdate = update,
            .OnExit = [this] { anim->SetInteracting(false); }};
}

bool AutomatingWasherCustomerScript::IsNPCWalking() const {
    return CurrState() == Step::WalkToAutoWasher || CurrState() == Step::WalkToDespawn;
}

bool AutomatingWasherCustomerScript::IsExpected() const {
    return autoWasherTarget && autoWasherTarget->IsReservedBy(*this);
}

// Clearing the target makes the next update find IsExpected false and call BikinExit, which then
// has no machine whose reservation it could cancel.
void AutomatingWasherCustomerScript::WalkToAutoWasherEnter() {
    if (IsExpected()) return CarryTo(*autoWasherTarget->custStandPos);
    // The machine may have another customer by now, whose reservation must stand.
    autoWasherTarget = nullptr;
}

void AutomatingWasherCustomerScript::WalkToAutoWasherUpdate() {
    if (!IsExpected()) return BikinExit();
    if (!CheckArrival(Measure::InSpace)) return;
    SnapToPosition(*autoWasherTarget->custStandPos);
    StopMoving(/*isSitting=*/true);
    fsm.ChangeState(Step::PuttingDirtyLaundry);
    autoWasherTarget->CustStartTakingPutInLaundry();
}

void AutomatingWasherCustomerScript::FinishLoading() {
    // The exchange leaves heldLaundryBasket null, so the customer waits empty-handed until
    // LaundryDone spawns a new basket.
    autoWasherTarget->CustomerPutLaundry(std::exchange(heldLaundryBasket, nullptr));
    fsm.ChangeState(Step::IdleWaitingWasher);
}

// The folded basket appears with its pile hidden, since unloading has yet to happen; Pay shows the
// pile once the work is done.
void AutomatingWasherCustomerScript::LaundryDone(const BuildItem& laundryItem, int pileVariantIdx) {
    if (CurrState() != Step::IdleWaitingWasher) return;
    SpawnHeldLaundryBasket(laundryItem, {.state = LaundryBasketStateEnum::Folded, .pileIdx = pileVariantIdx})
        .DeactivateClothesPile();
    autoWasherTarget->CustStartTakingPutInLaundry();
    fsm.ChangeState(Step::TakingLaundry);
}

// Relies on the basket that LaundryDone put in the customer's hands. BikinExit cancels the
// reservation but keeps autoWasherTarget, which is why the machine can still be paid after it.
void AutomatingWasherCustomerScript::Pay() {
    autoWasherTarget->CustomerDoneTakingLaundry();
    LaundryBasketPickableScript& basket = *heldLaundryBasket->Get<LaundryBasketPickableScript>();
    const float pay = kPayFactor * RaisedPrice(basket.bayarAmountAutoLaundry, basket.basketSize);
    BikinExit();
    autoWasherTarget->CustomerBayar(pay);
    canvas->ShowPay(pay, CustomerCanvasScript::kNoTip, PayRemark::None);
    basket.ActivateClothesPile();
    CreditService(pay);

    // Self-service is twice as likely to leave a mess.
    LaundryManager::Instance()->SpawnStain(entity);
    // Listeners hear this after the machine is paid and its reservation cancelled. Dropping them
    // afterwards keeps them from staying subscribed to a customer on its way out.
    onFinishUsingMachine.Invoke();
    onFinishUsingMachine.RemoveAll();
    LaundryManager::Instance()->SpawnStain(entity);
}

void AutomatingWasherCustomerScript::CreditService(float pay) {
    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::AutoCustomersServed, 1);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::AutoMoneyGained, pay);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustAutoLaundryServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::ServeAutoCust, 1);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::ServeCoinLaundry);
    AchievementManager::Credit(AchievementGroup::ServeCoinLaundry);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);
}

// The gait is stored before the state is checked, so a second call can still change it for someone
// already leaving. The comparison relies on the enum's order: WalkToDespawn, Slipped and Stuck
// come last, and a new working state must be declared before them.
void AutomatingWasherCustomerScript::BikinExit(Gait gait) {
    CancelTweens(entity);
    exitGait = gait;
    if (CurrState() >= Step::WalkToDespawn) return;
    if (autoWasherTarget) autoWasherTarget->CancelCustomerReserve();
    fsm.ChangeState(Step::WalkToDespawn);
}

// Once loading has begun, this has no effect and the customer finishes its wash.
void AutomatingWasherCustomerScript::UsirCustBelomSampe() {
    if (CurrState() == Step::WalkToAutoWasher) BikinExit();
}

void AutomatingWasherCustomerScript::CustomerStuck() { Interrupt(Step::Stuck, "Stuck"); }

// The Stuck state has no OnExit, so its animation is switched off here before the interrupted
// state resumes.
void AutomatingWasherCustomerScript::RevertStuck() {
    if (!IsStuck()) return;
    anim->PlayStuckAnim(false);
    Resume();
}

void AutomatingWasherCustomerScript::Loved(bool value) {
    if (loveParticles) loveParticles->SetActive(value);
}

} // namespace quellora
