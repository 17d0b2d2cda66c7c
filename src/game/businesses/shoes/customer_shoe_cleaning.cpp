/*
 * Walks a customer with a dirty pair to a free stand, has it wait while the pair is cleaned
 * elsewhere, then pays and sends it away. SpawnCustomer reserves the stand and prepares the pair,
 * and the state machine carries it through walking and waiting. The player and the staff have
 * separate entry points for taking and giving, which meet in HandOver, AcceptPair and
 * CustomerExiting, so both follow the same rules. The stand's number ties the pair to its owner,
 * and the flags for patience and colour gathered on the way decide the tip.
 */
#include "game/businesses/shoes/customer_shoe_cleaning.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/entity_tweens.h"
#include "engine/scene/templates.h"
#include "game/businesses/shoes/quest_tutorial_shoe_scene_instance.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/businesses/shoes/shoe_pair.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/staff/shirt_printing_staff.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using Step = ShoeCleaningCustomerState;

constexpr int kDisplayLayer = 23;
constexpr int kWalkInAnim = 5, kStandAnim = 15;
constexpr float kTurnSeconds = 0.5f;

} // namespace

REGISTER_COMPONENT(CustomerShoeCleaning);

// The four required references are used below without a null check, so they have to be set on the
// template.
void CustomerShoeCleaning::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Required("shoeList", shoeList);
    fields.Required("takeInteract", takeInteract);
    fields.Required("giveInteract", giveInteract);
    fields.Value("baseTip", baseTip);
    fields.Value("patienceDuration", patienceDuration);
    fields.Required("heldShoes", heldShoes);
    fields.Operation("TakeShoe", &CustomerShoeCleaning::TakeShoe);
    fields.Operation("GiveShoe", &CustomerShoeCleaning::GiveShoe);
}

void CustomerShoeCleaning::OnCreate() {
    LaundryCustomer::OnCreate();
    EnableNavAgentAvoidance();
    exitGait = {.isRandomAnim = false, .notRandomAnimType = 0};
}

// Has to run before the first ChangeState, which is why SpawnCustomer calls it first.
void CustomerShoeCleaning::BuildStates() {
    InitializeStates({
        {Step::Idle, {}},
        {Step::WalkToPos, {.OnEnter = [this] { WalkToPosEnter(); }, .OnUpdate = [this] { WalkToPosUpdate(); }}},
        {Step::WaitToBeServed,
         {.OnEnter = [this] { WaitToBeServedEnter(); }, .OnUpdate = [this] { WaitToBeServedUpdate(); }}},
    });
}

void CustomerShoeCleaning::SpawnCustomer(Entity& spawnPoint, Entity& exit) {
    BuildStates();
    fsm.ChangeState(Step::Idle);
    // Set ahead of the checks below, since each of them can end in Despawn.
    despawnPoint = &exit;
    pos = ShoeCleaningManager::HasInstance() ? ShoeCleaningManager::Instance()->GetCustomerPos() : nullptr;
    if (!pos) return Despawn();
    // The stand is claimed before the path is tested. If the test fails, Despawn sees this
    // customer on it and frees it again.
    pos->customer = this;
    if (CalculatePath(spawnPoint.Position(), pos->Position() + 0.25f * kUp).status != NavPathStatus::Complete) {
        return Despawn();
    }

    takeInteract->SetActive(false);
    giveInteract->GetEntity()->SetActive(false);
    for (const Ref<BuildItem>& item : shoeList) giveInteract->requiredItems.push_back(item);
    // Clearing the listeners first keeps GiveShoe registered once. With two registrations, one
    // handed pair would run it twice.
    giveInteract->OnObjectGiven.RemoveAll();
    giveInteract->OnObjectGiven.Add(this, &CustomerShoeCleaning::GiveShoe);
    // Numbers shown to the player start at 1: the stand at index 2 gives customer number 3.
    // AcceptPair later compares this number with the one on the returned pair.
    custNum = ShoeCleaningManager::Instance()->GetPosIndex(pos) + 1;

    shoe = Random().Pick(shoeList);
    Entity* copy = Instantiate(shoe->TemplateObject(), heldShoes.Get());
    copy->SetLocalPose(Vec3(0), Quat());
    copy->SetLayer(kDisplayLayer);
    // The copy is only for show in the customer's hands, so physics must not move it and its own
    // pickup script is switched off. The pair is taken through takeInteract instead.
    if (auto* body = copy->Get<Rigidbody>()) body->SetKinematic(true);
    if (auto* pickable = copy->Get<PickablesScript>()) pickable->SetEnabled(false);
    if ((shoePair = copy->Get<ShoePair>())) {
        shoePair->state = ShoePair::ShoeState::Dirty;
        shoePair->custNum = custNum;
        shoePair->SetCustNum(custNum);
    }
    heldLaundryBasket = heldShoes;
    heldShoes->SetActive(true);
    canvas->HideAllPanel();
    fsm.ChangeState(Step::WalkToPos);
}

bool CustomerShoeCleaning::IsNPCWalking() const {
    return CurrState() == Step::WalkToPos || CurrState() == Step::WalkToDespawn;
}

// The state alone is not enough, because it stays WaitToBeServed after the pair is taken. The
// active takeInteract tells a customer still holding its pair from one waiting for its return.
bool CustomerShoeCleaning::IsWaitingToBeServed() const {
    return CurrState() == Step::WaitToBeServed && takeInteract->IsActiveSelf();
}

void CustomerShoeCleaning::WalkToPosEnter() {
    SetDestinationToTarget(pos->Position() + 0.25f * kUp, {.isRandomAnim = false, .notRandomAnimType = kWalkInAnim});
    timer = 0;
}

void CustomerShoeCleaning::WalkToPosUpdate() {
    timer += Time().Delta();
    // The timer counts up here and is reused as a countdown once the customer waits. Arrival is
    // not tested in the first half second of the walk.
    if (timer < CHECK_DIST_DELAY || !CheckArrival(Measure::InSpace)) return;
    StopMoving();
    SnapToStandPos();
    // The state changes at once, while the tween begun by SnapToStandPos may still be moving the
    // customer. Waiting and stepping up can therefore overlap.
    fsm.ChangeState(Step::WaitToBeServed);
}

// Covers the gap between arriving near the stand and standing on it, at walking speed: 1 unit at a
// walkSpeed of 2 takes 0.5 seconds. The turn to the stand's rotation follows when the step is
// finished.
void CustomerShoeCleaning::SnapToStandPos() {
    isCustomerRepositioning = true;
    const float seconds = glm::length(pos->Position() - Position()) / walkSpeed;
    TweenPosition(this, entity, pos->Position(), seconds)
        .OnStart([this] {
            isCustomerRepositioning = true;
            anim->PlayWalking(false, kWalkInAnim);
        })
        .OnComplete([this] {
            isCustomerRepositioning = false;
            anim->PlayIdleStanding(false, kStandAnim);
            // The pair may have been taken while it stepped up.
            if (!isShoeTaken) takeInteract->SetActive(true);
            ShirtPrintingStaff::Poll();
            if (pos) TweenRotation(this, entity, pos->GetEntity()->Rotation(), kTurnSeconds);
        });
}

// Patience is the customer's own duration plus the shop's increase: 60 and 15 give 75 seconds. The
// condition raised here is lowered again in CustomerExiting.
void CustomerShoeCleaning::WaitToBeServedEnter() {
    takeInteract->SetActive(true);
    canvas->ShowCustNum(custNum);
    canvas->ShowCustomerShoeDialogue(shoePair ? shoePair->shoeType : ShoeType::None);
    timer = patienceDuration + LaundryManager::Instance()->custPatienceIncrease;
    RaiseCondition(PermanentNotifyID::CustomerShoeCleaning);
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(2)) lesson->CustArrivedQ2();
}

// Running out of patience does not send the customer away. It sets a flag once, the early return
// stops further counting, and the pair can still be given back, though without a tip.
void CustomerShoeCleaning::WaitToBeServedUpdate() {
    if (timer <= 0) return;
    timer -= Time().Delta();
    canvas->UpdatePatienceTimer(timer, patienceDuration);
    if (timer <= 0) isOutOfPatience = true;
}

// Puts the item definition and the pair's property string in the hand, not the displayed copy,
// which HandOver merely hides. A full hand leaves everything as it was, so the player can try
// again.
void CustomerShoeCleaning::TakeShoe() {
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return;
    if (hand->GetCurrHeldItem()) return ShowNotice("popup-need-empty-hand");
    hand->PutInHand(shoe, shoePair ? shoePair->GetItemProperties() : std::string());
    HandOver();
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(3)) lesson->TakeShoeCustQ3();
}

void CustomerShoeCleaning::StaffTakeShoe(ShirtPrintingStaff& staff) {
    staff.SpawnHeldItem(shoe, shoePair ? shoePair->GetItemProperties() : std::string());
    HandOver();
}

// Swaps the two interactions, so from here on the customer can only be given a pair. The
// isShoeTaken flag keeps a step-up tween that ends later from showing takeInteract again.
void CustomerShoeCleaning::HandOver() {
    isShoeTaken = true;
    heldShoes->SetActive(false);
    giveInteract->GetEntity()->SetActive(true);
    takeInteract->SetActive(false);
    anim->PlayIdleStanding(true);
}

// An object without a ShoePair and a pair with another customer's number are refused silently,
// while an unwashed pair brings a notice. The colour flag is copied only from an accepted pair, so
// a refused one cannot affect the tip.
bool CustomerShoeCleaning::AcceptPair(Entity* shoes) {
    const ShoePair* given = shoes ? shoes->Get<ShoePair>() : nullptr;
    if (!given) return false;
    if (!given->IsWashed()) {
        ShowNotice("ui-popup-shoe-cleaning-shoe-dirty");
        return false;
    }
    if (given->custNum != custNum) return false;
    isShoeColorWrong = given->IsWrongColor;
    return true;
}

void CustomerShoeCleaning::GiveShoe(Entity* shoes) {
    if (!AcceptPair(shoes)) return;
    // The held item is destroyed only after AcceptPair has read it and agreed. A refused pair
    // stays in the hand.
    if (PickupPlaceScript* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
    CustomerExiting();
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(10)) lesson->GiveCustQ10();
}

// Leaves the player's hand alone and does not remove the pair from the staff member, so that is up
// to the caller.
void CustomerShoeCleaning::StaffGiveShoe(Entity* shoes) {
    if (AcceptPair(shoes)) CustomerExiting();
}

// Rolls a new random tip on each call, so callers should keep the result rather than ask twice.
std::pair<float, float> CustomerShoeCleaning::GetTotalPayment() const {
    float r = Random().Range(baseTip.x, baseTip.y);
    const bool hasFeature = LaundryUpgradeManager::HasInstance() &&
                            LaundryUpgradeManager::Existing()->GetFeature(LaundryFeatureIDEnum::ShoeCleaning);
    // The upgrade adds to a tip but does not create one: a roll of 2 with an upgrade of 1 becomes
    // 3, while a roll of 0 stays 0.
    if (r > 0 && hasFeature) r += LaundryUpgradeManager::CurrValue(LaundryFeatureIDEnum::ShoeCleaning);
    float tip = RaisedTip(r);
    // Any one of these faults costs the whole tip but leaves the price alone. With a cleaning cost
    // of 10 the customer still pays 30.
    if (isOutOfPatience || IsSlipped() || isShoeColorWrong) tip = 0;
    return {ShoeCleaningManager::Instance()->cleaningCost * kPriceFactor, tip};
}

void CustomerShoeCleaning::CustomerExiting() {
    // Frees the stand at payment, before the customer has walked off, so the next one can claim
    // it. The pos reference itself is kept, which is why Despawn checks the owner.
    if (pos) pos->customer = nullptr;
    // Asked for once, so that the currency, the canvas and the statistics all use the same tip.
    const auto [money, tip] = GetTotalPayment();
    GameManager::Instance()->AddCurrency(MoneyType::Lp, money + tip, false);
    // Only one remark is shown, and the order sets which: a slow service with the wrong colour is
    // reported as slow.
    const PayRemark remark = isOutOfPatience    ? PayRemark::ShoesSlow
                             : IsSlipped()      ? PayRemark::Slipped
                             : isShoeColorWrong ? PayRemark::ShoesWrongColor
                                                : PayRemark::ShoesGood;
    canvas->ShowPay(money, tip, remark);
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());

    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::ShoeMoneyGained, money);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::ShoeTipGained, tip);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::ShoeCustServed, 1);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustShoeServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::ServeCustShoe, 1);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::ServeShoeCust);

    // Only one who has been served lowers the count that its waiting raised.
    LowerCondition(PermanentNotifyID::CustomerShoeCleaning);
    fsm.ChangeState(Step::WalkToDespawn);
}

// Affects only customers still on their way. One that has reached its stand stays and can still be
// served.
void CustomerShoeCleaning::ForceCustomerExit() {
    if (CurrState() == Step::WalkToPos) fsm.ChangeState(Step::WalkToDespawn);
}

void CustomerShoeCleaning::Despawn() {
    // Payment freed the stand already, and a newer customer may stand there now.
    if (pos && pos->customer.Get() == this) pos->customer = nullptr;
    LaundryCustomer::Despawn();
}

} // namespace quellora
