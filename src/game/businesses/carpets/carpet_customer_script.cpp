/*
 * Takes one customer through a visit as a state machine: walk to the carpet spot, wait to be
 * accepted, wait for the clean carpet, pay and walk out. Spawned sets up the states and starts the
 * walk, arrival starts the first wait, and OnInteracted drives both later steps, first handing the
 * carpet over and then paying. In between, the cleaning system's event switches the interaction on
 * again. One timer covers both waits, and when it runs out the customer stays but gives no tip.
 * Several steps also report to the tutorial, which answers only if that step is due.
 */
#include "game/businesses/carpets/carpet_customer_script.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_queries.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/carpets/quest_tutorial_carpet_cleaning_scene_instance.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/staff/carpet_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using Step = CarpetCustomerState;

// Null without a staff manager, so callers test the result before they use any staff bonus.
CarpetStaff* UnlockedCarpetStaff() {
    const StaffManager* staff = StaffManager::Existing();
    return staff ? staff->GetUnlockedStaff<CarpetStaff>(StaffTypeEnum::Carpet) : nullptr;
}

} // namespace

REGISTER_COMPONENT(CarpetCustomerScript);

void CarpetCustomerScript::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Value("bayarRandomAmt", bayarRandomAmt);
    fields.Value("tipsRandomAmt", tipsRandomAmt);
    fields.Value("patienceDur", patienceDur);
    fields.Required("interaction", interaction);
    fields.Operation("OnInteracted", &CarpetCustomerScript::OnInteracted);
}

void CarpetCustomerScript::OnCreate() {
    LaundryCustomer::OnCreate();
    EnableNavAgentAvoidance();
}

bool CarpetCustomerScript::IsNPCWalking() const {
    return CurrState() == Step::WalkToPos || CurrState() == Step::WalkToDespawn;
}

void CarpetCustomerScript::Spawned(Entity& spawnPoint, Vec3 target, Entity& exit) {
    // IdleWaitCarpetClean has no enter step: OnInteracted and IdleWaitAccExit prepare what that
    // wait needs.
    InitializeStates({
        {Step::WalkToPos, {.OnEnter = [this] { WalkToPosEnter(); }, .OnUpdate = [this] { WalkToPosUpdate(); }}},
        {Step::IdleWaitAcc,
         {.OnEnter = [this] { IdleWaitAccEnter(); },
          .OnUpdate = [this] { PatienceUpdate(); },
          .OnExit = [this] { IdleWaitAccExit(); }}},
        {Step::IdleWaitCarpetClean, {.OnUpdate = [this] { PatienceUpdate(); }}},
    });
    despawnPoint = &exit;
    targetPos = target;
    // Anything but a complete path, a partial one included, ends the visit before a carpet is
    // drawn or a state entered.
    if (CalculatePath(spawnPoint.Position(), targetPos).status != NavPathStatus::Complete) return Despawn();
    interaction->SetActive(false);
    // Drawn once and kept, because the carpet itself is laid out only when OnInteracted hands it
    // over.
    carpetIdx = CarpetCleaningSystem::Instance()->GetRandCarpetIdx();
    canvas->HideAllPanel();
    fsm.ChangeState(Step::WalkToPos);
}

void CarpetCustomerScript::WalkToPosEnter() { SetDestinationToTarget(targetPos); }

void CarpetCustomerScript::WalkToPosUpdate() {
    if (!CheckArrival(Measure::InSpace)) return;
    Entity& spot = *CarpetCleaningSystem::Instance()->custPos;
    StopMoving();
    // Arrival counts from a distance of 1, so the customer may still stand short of the spot and
    // is moved exactly onto it.
    SnapToPosition(spot);
    anim->PlayIdleStanding(true);
    // Patience starts here, so the length of the walk costs the customer nothing.
    timer = 0;
    fsm.ChangeState(Step::IdleWaitAcc);
    if (auto* lesson = QuestTutorialCarpetCleaningSceneInstance::AtStep(2)) lesson->CustArrivedQ2();
}

void CarpetCustomerScript::IdleWaitAccEnter() {
    interaction->SetActive(true);
    canvas->ShowCustNum(-1);
    RaiseCondition(PermanentNotifyID::CustomerCarpet);
    // With the default 120 seconds and an increase of 30 the patience is 150. Upgraded staff
    // doubles the sum, increase included, to 300.
    patience = patienceDur + LaundryManager::Instance()->custPatienceIncrease;
    if (CarpetStaff* staff = UnlockedCarpetStaff()) {
        if (staff->isUpgraded) patience *= 2;
        staff->CheckAll();
    }
}

void CarpetCustomerScript::IdleWaitAccExit() {
    // Listening starts only once the customer has been accepted. Without a cleaning system the
    // subscription is skipped.
    if (auto* system = CarpetCleaningSystem::Existing())
        system->OnCarpetCleaned.Add(this, &CarpetCustomerScript::OnCarpetCleaned);
}

void CarpetCustomerScript::PatienceUpdate() {
    // From the arrival on, across both waits.
    timer += Time().Delta();
    // The timer runs on after patience is spent, so the remaining time turns negative: 130 seconds
    // into a patience of 120 gives -10.
    canvas->UpdatePatienceTimer(patience - timer, patience);
    if (timer >= patience) isTelat = true;
}

void CarpetCustomerScript::OnInteracted() {
    CarpetCleaningSystem* system = CarpetCleaningSystem::Instance();
    if (CurrState() == Step::IdleWaitAcc) {
        // Stays off during the cleaning; OnCarpetCleaned switches it on again for the payment.
        interaction->SetActive(false);
        fsm.ChangeState(Step::IdleWaitCarpetClean);
        system->SpawnCarpet(carpetIdx);
        if (auto* lesson = QuestTutorialCarpetCleaningSceneInstance::AtStep(3)) lesson->InteractCustQ3();
        return;
    }
    if (CurrState() == Step::IdleWaitCarpetClean && system->IsCarpetCleaned()) Pay();
}

// Draws new random amounts on each call, so Pay calls it once and uses that pair throughout. A
// price draw of 10 gives a pay of 30. The tip stays 0 for a late customer or a draw of zero or
// less, and upgraded staff doubles what remains.
std::pair<float, float> CarpetCustomerScript::GetTotalPayment() const {
    const float pay = kPriceFactor * RandomRange(bayarRandomAmt);
    float tip = 0;
    if (!isTelat) {
        const float t = RandomRange(tipsRandomAmt);
        if (t > 0) {
            tip = kPayFactor * RaisedTip(t);
            if (const CarpetStaff* staff = UnlockedCarpetStaff(); staff && staff->isUpgraded) tip *= 2;
        }
    }
    return {pay, tip};
}

void CarpetCustomerScript::Pay() {
    CarpetCleaningSystem::Instance()->DespawnCarpet();
    interaction->SetActive(false);
    const auto [pay, tip] = GetTotalPayment();
    canvas->ShowPay(pay, tip, isTelat ? PayRemark::ShirtSlow : PayRemark::ShirtSatisfied);
    // The wallet gets one sum while the statistics keep the parts: a pay of 30 and a tip of 5 add
    // 35 here, then 30 and 5 below.
    GameManager::Instance()->AddCurrency(MoneyType::Lp, pay + tip, false);
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());

    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::CarpetMoneyGained, pay);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::CarpetTipGained, tip);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::CarpetCustServed, 1);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustCarpetServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::ServeCarpetCust, 1);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::GetTip, tip);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::ServeCarpetCust);
    LaundryManager::Instance()->SpawnStain(entity);
    AchievementManager::Credit(AchievementGroup::ServeCarpetCust);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);

    exitGait = {.isRandomAnim = false, .notRandomAnimType = 0};
    fsm.ChangeState(Step::WalkToDespawn);
    // Ends the notice raised in IdleWaitAccEnter. ForceCustomerExit needs no such call, since it
    // acts only before that notice is raised.
    LowerCondition(PermanentNotifyID::CustomerCarpet);
    if (auto* lesson = QuestTutorialCarpetCleaningSceneInstance::AtStep(7)) lesson->InteractCustQ7();
}

// The event belongs to the whole cleaning system, so a customer in any other state ignores it.
void CarpetCustomerScript::OnCarpetCleaned() {
    if (CurrState() != Step::IdleWaitCarpetClean) return;
    if (auto* trigger = interaction->Get<TriggerEventBaseClass>()) trigger->ChangeInteractionNameStringID("give");
    interaction->SetActive(true);
}

// Only a customer still on the way in can be sent off; one who has arrived stays until the
// payment.
void CarpetCustomerScript::ForceCustomerExit() {
    if (CurrState() != Step::WalkToPos) return;
    exitGait = {.isRandomAnim = false, .notRandomAnimType = 0};
    fsm.ChangeState(Step::WalkToDespawn);
}

} // namespace quellora
