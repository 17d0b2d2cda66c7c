/*
 * Runs one customer of the bakso stall from spawning to leaving. The states go from WalkToPos
 * through IdleWaitBakso and Makan to WalkToDespawn, and a single timer, restarted for each stage,
 * serves all the waits. A bowl arrives through GiveItem from the player or ServeCustomer from the
 * staff, and both use HoldBowl to show a copy in the hands. Every early departure and the one
 * after the meal go through BikinExit, which frees the seat and lets go of the staff member.
 */
#include "game/businesses/bakso/bakso_cust_script.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/entity_tweens.h"
#include "engine/scene/templates.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/bakso/mangkok_bakso.h"
#include "game/businesses/bakso/quest_tutorial_bakso_scene_instance.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/staff/bakso_staff.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {
namespace {

using Step = BaksoCustomerState;

constexpr int kDisplayLayer = 23;
constexpr Gait kPlainWalk{.isRandomAnim = false, .notRandomAnimType = 0};
constexpr Gait kAnyWalk{.isRandomAnim = true};

/// Every seat faces the way that the printing room's waiting customers do.
Quat SeatedRotation(const BaksoSeatPos& seat) {
    // Without a printing room or its corner marker, the customer takes the seat's own rotation.
    const ShirtPrintingSystem* printing = ShirtPrintingSystem::Existing();
    const GenericAreaBoundaryScript* area = printing ? printing->custWaitingBoundary.Get() : nullptr;
    return area && area->areaBoundaryTopLeft ? area->areaBoundaryTopLeft->Rotation() : seat.GetEntity()->Rotation();
}

} // namespace

REGISTER_COMPONENT(BaksoCustScript);

void BaksoCustScript::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Required("baksoHandPos", baksoHandPos);
    fields.Required("spoonPos", spoonPos);
    fields.Value("bayarRandomAmt", bayarRandomAmt);
    fields.Value("tipsRandomAmt", tipsRandomAmt);
    fields.Value("patienceDur", patienceDur);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Value("makanDur", makanDur);
    fields.Value("randomSambelAmt", randomSambelAmt);
    fields.Operation("GiveItem", &BaksoCustScript::GiveItem);
}

void BaksoCustScript::OnCreate() {
    LaundryCustomer::OnCreate();
    EnableNavAgentAvoidance();
}

void BaksoCustScript::BuildStates() {
    InitializeStates({
        {Step::WalkToPos, {.OnEnter = [this] { WalkToPosEnter(); }, .OnUpdate = [this] { WalkToPosUpdate(); }}},
        {Step::IdleWaitBakso,
         {.OnEnter = [this] { IdleWaitBaksoEnter(); }, .OnUpdate = [this] { IdleWaitBaksoUpdate(); }}},
        {Step::Makan, {.OnEnter = [this] { MakanEnter(); }, .OnUpdate = [this] { MakanUpdate(); }}},
    });
}

// The states are built first, because the change to WalkToPos at the end needs them. The give-item
// trigger stays off until the customer has sat down and ordered.
void BaksoCustScript::Spawned(Entity& spawnPoint, BaksoSeatPos& targetPos, Entity& exit) {
    BuildStates();
    despawnPoint = &exit;
    targetSeat = &targetPos;
    canvas->HideAllPanel();
    // Cleared before adding, so that a second spawn of the same customer does not run GiveItem
    // twice for one bowl.
    giveItemInteraction->OnObjectGiven.RemoveAll();
    giveItemInteraction->OnObjectGiven.Add(this, &BaksoCustScript::GiveItem);
    giveItemInteraction->immediateDestroyGivenItem = true;
    giveItemInteraction->GetEntity()->SetActive(false);
    if (CalculatePath(spawnPoint.Position(), targetPos.GetEntity()->Position() + 0.25f * kUp).status !=
        NavPathStatus::Complete) {
        // The seat was reserved before this call, so it must be given back here, or nobody could
        // use it until the day changes.
        targetPos.isReserved = false;
        return Despawn();
    }
    fsm.ChangeState(Step::WalkToPos);
}

bool BaksoCustScript::IsNPCWalking() const {
    return CurrState() == Step::WalkToPos || CurrState() == Step::WalkToDespawn;
}

void BaksoCustScript::WalkToPosEnter() {
    SetDestinationToTarget(targetSeat->GetEntity()->Position() + 0.25f * kUp, kPlainWalk);
    timer = 0;
}

void BaksoCustScript::WalkToPosUpdate() {
    timer += Time().Delta();
    // Arrival is not checked in the first half second of the walk. The timer keeps running, so
    // after that it is checked on every update.
    if (timer < CHECK_DIST_DELAY || !CheckArrival(Measure::InSpace)) return;
    SitDown();
}

void BaksoCustScript::SitDown() {
    TweenPosition(this, entity, targetSeat->GetEntity()->Position(), TWEEN_TO_IDLE_POS);
    TweenRotation(this, entity, SeatedRotation(*targetSeat), TWEEN_TO_IDLE_POS);
    // GetSeatWithCustomer finds a seat by this field, so it is set before IdleWaitBaksoEnter
    // offers the customer to the staff.
    targetSeat->customer = this;
    StopMoving(/*isSitting=*/true, false, 0);
    fsm.ChangeState(Step::IdleWaitBakso);
    timer = 0;
    if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(2)) lesson->CustArrivedQ2();
}

void BaksoCustScript::IdleWaitBaksoEnter() {
    anim->PlayIdleSitting(true);
    if (const BaksoSystem* stall = BaksoSystem::Existing()) {
        for (const Ref<BuildItem>& bowl : stall->mangkokBaksoBuildItem)
            giveItemInteraction->requiredItems.push_back(bowl);
    }
    giveItemInteraction->GetEntity()->SetActive(true);
    // The upper end of an integer range is left out, hence the + 1: with the default 0 and 3 this
    // draws from Range(0, 4), which gives 0, 1, 2 or 3 spoons.
    orderedSambelAmt = Random().Range(RoundToInt(randomSambelAmt.x), RoundToInt(randomSambelAmt.y) + 1);
    canvas->ShowOrderCanvas(orderedSambelAmt);
    // Fixed for this wait when it begins: 60 seconds with an increase of 15 gives 75, and a later
    // change of the increase does not reach this customer.
    patience = patienceDur + LaundryManager::Instance()->custPatienceIncrease;
    timer = 0;
    BaksoStaff::OfferCustomer();
}

void BaksoCustScript::IdleWaitBaksoUpdate() {
    timer += Time().Delta();
    canvas->UpdatePatienceTimer(patience - timer, patience);
    // Running out of time skips Bayar, so nothing is paid or counted as served.
    if (timer < patience) return;
    canvas->HideAllPanel();
    BikinExit(kPlainWalk);
}

// Anything that is not a bowl sends the customer away at once, so a caller must stop on false and
// not start the meal.
bool BaksoCustScript::HoldBowl(Entity* given, const std::string& properties) {
    if (!given || !given->Get<BaksoMangkokPickableScript>()) {
        BikinExit(kAnyWalk);
        return false;
    }
    const PickablesScript* pickable = given->Get<PickablesScript>();
    // A bowl without a template to copy is still accepted; the customer then eats with nothing
    // shown in its hands.
    if (!pickable || !pickable->itemToPlace) return true;
    baksoHandPos->SetActive(true);
    spoonPos->SetActive(true);
    if (heldBowl) heldBowl->Destroy();
    // The hands get a copy. The bowl that was handed over is removed separately, by the trigger
    // for the player's and by ServeCustomer for the staff's.
    heldBowl = Instantiate(pickable->itemToPlace->TemplateObject(), baksoHandPos.Get());
    heldBowl->SetLocalPose(Vec3(0), Quat());
    ApplyItemProperties(heldBowl, properties);
    heldBowl->SetLayer(kDisplayLayer);
    // Physics must not pull the copy out of the hand, and with its pickable script off it does not
    // act as an item of its own.
    if (auto* body = heldBowl->Get<Rigidbody>()) body->SetKinematic(true);
    if (auto* copy = heldBowl->Get<PickablesScript>()) copy->SetEnabled(false);
    return true;
}

void BaksoCustScript::GiveItem(Entity* given) {
    if (!HoldBowl(given, ItemPropertiesOf(given))) return;
    // Only an exact match counts: for an order of 2 spoons, a bowl with 3 is as wrong as one with
    // none. The customer eats and pays the price either way, but a wrong bowl earns no tip.
    isSambelBener = given->Get<BaksoMangkokPickableScript>()->sambalAmt == orderedSambelAmt;
    giveItemInteraction->GetEntity()->SetActive(false);
    fsm.ChangeState(Step::Makan);
    if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(6)) lesson->ServeCustQ6();
    // The player was quicker, so a staff member still assigned to this customer is called off.
    ReleaseStaff();
}

// The copy is given the ordered amount as its properties, whatever the staff's bowl holds, so what
// is shown agrees with isSambelBener.
void BaksoCustScript::ServeCustomer(Entity* bowl) {
    if (!HoldBowl(bowl, std::to_string(orderedSambelAmt))) return;
    isSambelBener = true;
    giveItemInteraction->GetEntity()->SetActive(false);
    fsm.ChangeState(Step::Makan);
    bowl->Destroy();
    // Only forgotten, not released: ReleaseStaff would cancel the walk of a member who has just
    // delivered.
    staff = {};
}

void BaksoCustScript::MakanEnter() {
    canvas->HideAllPanel();
    anim->PlaySitEatingAnim(true);
    timer = 0;
}

void BaksoCustScript::MakanUpdate() {
    timer += Time().Delta();
    if (timer < makanDur) return;
    timer = 0;
    baksoHandPos->SetActive(false);
    spoonPos->SetActive(false);
    anim->PlaySitEatingAnim(false);
    // Leaving comes before paying. It takes the state out of Makan, so the meal is paid for once,
    // and the seat is free by the time the money arrives.
    BikinExit(kPlainWalk);
    Bayar();
}

void BaksoCustScript::Bayar() {
    const float money = Random().Range(bayarRandomAmt.x, bayarRandomAmt.y);
    float tip = 0;
    if (isSambelBener) {
        tip = Random().Range(tipsRandomAmt.x, tipsRandomAmt.y);
        // A tip of zero is left alone, so RaisedTip works only on a tip that was really given.
        if (tip > 0) tip = RaisedTip(tip);
    }
    paid = {money, tip};
    canvas->ShowPay(money, tip, isSambelBener ? PayRemark::BaksoSatisfied : PayRemark::BaksoComplaint);
    // Price and tip reach the balance as one sum but are recorded apart: 10 with a tip of 2 adds
    // 12 here, and 10 and 2 to the statistics below.
    GameManager::Instance()->AddCurrency(MoneyType::Lp, money + tip, false);
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());

    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::BaksoMoneyGained, money);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::BaksoTipGained, tip);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::BaksoCustServed, 1);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::ServeBaksoCust);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustBaksoServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::GetTip, tip);
    AchievementManager::Credit(AchievementGroup::ServeBakso);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);
    if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(7)) lesson->CustBayarQ7();
}

void BaksoCustScript::BikinExit(Gait gait) {
    // The slide onto the seat may still be running, and it would pull against the walk out.
    CancelTweens(this);
    exitGait = gait;
    // Once only: the seat may be somebody else's by the next call.
    if (BaksoSeatPos* seat = std::exchange(targetSeat, nullptr).Get()) {
        seat->customer = nullptr;
        seat->isReserved = false;
    }
    // A customer already leaving, or in Slipped, keeps its state, so a repeated call does not
    // start the walk out again.
    if (CurrState() == Step::WalkToPos || CurrState() == Step::IdleWaitBakso || CurrState() == Step::Makan)
        fsm.ChangeState(Step::WalkToDespawn);
    giveItemInteraction->OnObjectGiven.RemoveAll();
    giveItemInteraction->GetEntity()->SetActive(false);
    ReleaseStaff();
}

void BaksoCustScript::ReleaseStaff() {
    // Cleared first: the member's cancel asks whether it still serves this customer.
    if (BaksoStaff* member = std::exchange(staff, {}).Get()) member->CancelWalkToCustomer();
}

void BaksoCustScript::UsirCustBelomSampe() {
    if (CurrState() == Step::WalkToPos) BikinExit(kPlainWalk);
}

} // namespace quellora
