/*
 * Drives a customer who walks in, asks for a printed shirt, reacts to what it is given, pays and
 * leaves. The states run from WalkToPos through IdleWaitShirtPrinting and ShirtReaction to
 * WalkToDespawn, with BikinExit as the way into the last. GiveItem is accepted only during the
 * wait, and settles the worn shirt, the money, the statistics and the progress in one call.
 */
#include "game/businesses/shirts/shirt_printing_customer_script.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/entity_tweens.h"
#include "engine/timing/clock.h"
#include "game/businesses/shirts/quest_tutorial_shirt_printing_scene_instance.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/staff/shirt_printing_staff.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using Step = ShirtPrintingCustomerState;
using Size = ShirtPrintingShirtSizeEnum;
using ShirtColor = ShirtPrintingShirtColorEnum;

} // namespace

REGISTER_COMPONENT(ShirtPrintingCustomerScript);

void ShirtPrintingCustomerScript::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Value("bayarRandomAmt", bayarRandomAmt);
    fields.Value("tipsRandomAmt", tipsRandomAmt);
    fields.Value("patienceDur", patienceDur);
    fields.Value("shirtSize", shirtSize);
    fields.Value("reactionSeconds", reactionSeconds);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Required("mesh", mesh);
    fields.Value("shirtColorMatIdx", shirtColorMatIdx);
    fields.Value("shirtGambarMatIdx", shirtGambarMatIdx);
    fields.Operation("GiveItem", &ShirtPrintingCustomerScript::GiveItem);
    fields.Operation("AnimEventDoneShirtReaction", &ShirtPrintingCustomerScript::AnimEventDoneShirtReaction);
}

void ShirtPrintingCustomerScript::OnCreate() {
    LaundryCustomer::OnCreate();
    EnableNavAgentAvoidance();
}

void ShirtPrintingCustomerScript::OnDestroy() {
    wornPicture = nullptr;
    // Only a customer that put a shirt on removes the stored texture; texId is not set to a
    // shirt's picture until Wear succeeds.
    if (hasReceivedShirt) {
        if (auto* printing = ShirtPrintingSystem::Existing()) printing->RemoveTempTexture(texId);
    }
}

void ShirtPrintingCustomerScript::BuildStates() {
    InitializeStates({
        {Step::WalkToPos, {.OnEnter = [this] { WalkToPosEnter(); }, .OnUpdate = [this] { WalkToPosUpdate(); }}},
        {Step::IdleWaitShirtPrinting,
         {.OnEnter = [this] { IdleWaitEnter(); },
          .OnUpdate = [this] { IdleWaitUpdate(); },
          .OnExit = [this] { giveItemInteraction->GetEntity()->SetActive(false); }}},
        {Step::ShirtReaction,
         {.OnEnter = [this] { ShirtReactionEnter(); },
          .OnExit =
              [this] {
                  // Both flags are cleared, so the exit need not know which one ShirtReactionEnter
                  // set.
                  anim->SetHappy(false);
                  anim->SetAngry(false);
              }}},
    });
}

void ShirtPrintingCustomerScript::Spawned(Entity& spawnPoint, Vec3 target, Entity& exit) {
    BuildStates();
    despawnPoint = &exit;
    targetPos = target;
    // The path is computed once here and reused by WalkToPosEnter. An incomplete one means that
    // the spot cannot be reached, and the customer is despawned without starting to walk.
    spawnToPcPath = CalculatePath(spawnPoint.Position(), targetPos + 0.25f * kUp);
    if (spawnToPcPath.status != NavPathStatus::Complete) return Despawn();
    fsm.ChangeState(Step::WalkToPos);
    canvas->HideAllPanel();
    giveItemInteraction->GetEntity()->SetActive(false);
}

bool ShirtPrintingCustomerScript::IsNPCWalking() const {
    return CurrState() == Step::WalkToPos || CurrState() == Step::WalkToDespawn;
}

void ShirtPrintingCustomerScript::WalkToPosEnter() {
    if (!SetNavPath(targetPos, spawnToPcPath)) SetDestinationToTarget(targetPos + 0.25f * kUp);
    timer = 0;
}

void ShirtPrintingCustomerScript::WalkToPosUpdate() {
    timer += Time().Delta();
    // Arrival is not tested until CHECK_DIST_DELAY has passed since the walk began; after that it
    // is tested in each update.
    if (timer < CHECK_DIST_DELAY || !CheckArrival(Measure::InSpace)) return;
    const GenericAreaBoundaryScript* area = ShirtPrintingSystem::Instance()->custWaitingBoundary.Get();
    // The last stretch is tweened, so the customer ends on targetPos itself, turned the same way
    // as the top left corner of the waiting area.
    TweenPosition(this, entity, targetPos, kSnapSeconds);
    TweenRotation(this, entity, area->areaBoundaryTopLeft->Rotation(), kSnapSeconds);
    StopMoving();
    fsm.ChangeState(Step::IdleWaitShirtPrinting);
    // The walk and the wait share this timer; clearing it makes patience count from arrival.
    timer = 0;
    if (auto* lesson = QuestTutorialShirtPrintingSceneInstance::AtStep(5)) lesson->CustArrivedQ5();
}

void ShirtPrintingCustomerScript::IdleWaitEnter() {
    // A shirtSize other than None fixes the size; None leaves it to chance. The colour is drawn at
    // random either way.
    selectedShirtSize = shirtSize != Size::None ? shirtSize : static_cast<Size>(Random().Range(1, 5));
    selectedShirtColor = static_cast<ShirtColor>(Random().Range(1, 8));
    giveItemInteraction->GetEntity()->SetActive(true);
    canvas->ShowShirtPrintingIndicator(selectedShirtSize, selectedShirtColor, Random().Range(1, 4));
    RaiseCondition(PermanentNotifyID::CustomerPrinting);
    // With a patienceDur of 60 and an increase of 10, the customer counts as late from 70 onward.
    patience = patienceDur + LaundryManager::Instance()->custPatienceIncrease;
    ShirtPrintingStaff::Poll();
}

void ShirtPrintingCustomerScript::IdleWaitUpdate() {
    timer += Time().Delta();
    canvas->UpdatePatienceTimer(patience - timer, patience);
    // Running out of patience only marks the customer as late; the wait goes on and a shirt is
    // still accepted.
    if (timer >= patience) isTelat = true;
}

void ShirtPrintingCustomerScript::GiveItem(Entity* obj) {
    if (CurrState() != Step::IdleWaitShirtPrinting) return;
    const ShirtPrintingPickableScript* shirt = obj ? obj->Get<ShirtPrintingPickableScript>() : nullptr;
    // Anything but a printed shirt ends the visit: the customer leaves with a random animation and
    // pays nothing.
    if (!shirt) return BikinExit(false, false, true, 0);

    Wear(shirt->texId, shirt->selectedShirtColor);
    // The verdict on colour and size is stored before ShirtReaction begins, whose entry picks the
    // happy or the angry animation.
    correctColor = shirt->selectedShirtColor == selectedShirtColor;
    correctSize = shirt->selectedShirtSize == selectedShirtSize;
    fsm.ChangeState(Step::ShirtReaction);

    // Pay is drawn whatever the shirt is like. Only a customer served well can add a tip, and a
    // draw of 0 or less adds none.
    const float pay = kPayFactor * Random().Range(bayarRandomAmt.x, bayarRandomAmt.y);
    float tip = 0;
    if (IsServedWell()) {
        const float drawn = Random().Range(tipsRandomAmt.x, tipsRandomAmt.y);
        if (drawn > 0) tip = kPayFactor * RaisedTip(drawn);
    }
    // A wrong shirt outranks a late one: a shirt of the wrong size that also came late gets
    // ShirtWrong.
    const PayRemark remark = !(correctColor && correctSize) ? PayRemark::ShirtWrong
                             : isTelat                      ? PayRemark::ShirtSlow
                                                            : PayRemark::ShirtSatisfied;
    canvas->ShowPay(pay, tip, remark);
    GameManager::Instance()->AddCurrency(MoneyType::Lp, pay + tip, false);
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());

    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::ShirtPrintingMoneyGained, pay);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::ShirtPrintingTipGained, tip);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::ShirtPrintingCustServed, 1);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustPrintingServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::ServePrintingCust, 1);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::GetTip, tip);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::ServeCustomShirtCust);
    LaundryManager::Instance()->SpawnStain(entity);
    AchievementManager::Credit(AchievementGroup::ServePrintingCustomer);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);
    if (auto* lesson = QuestTutorialShirtPrintingSceneInstance::AtStep(7)) lesson->GiveCustQ7();
}

void ShirtPrintingCustomerScript::Wear(int shirtTexId, ShirtColor color) {
    auto* printing = ShirtPrintingSystem::Instance();
    const TexturePtr picture = printing->GetTempTexture(shirtTexId);
    // A shirt that lost its picture overnight leaves the customer as it was.
    if (!picture) return;
    // The customer wears its own copy of the pixels, so it does not depend on the stored texture.
    wornPicture = Texture::Create(picture->Pixels(), "worn shirt");
    wornPicture->KeepStrokesFromAfar();
    texId = shirtTexId;
    hasReceivedShirt = true;
    mesh->GetEntity()->SetActive(true);
    mesh->SetMaterial(printing->GetShirtColorMaterial(color), shirtColorMatIdx);
    mesh->SetMaterial(printing->shirtGambarMaterial.Get(), shirtGambarMatIdx);
    // shirtGambarMaterial is shared and the printer's screen binds it to the canvas, so this
    // customer's slot gets its own picture once the material is in place.
    mesh->SetTexture("_BaseMap", wornPicture, shirtGambarMatIdx);
}

void ShirtPrintingCustomerScript::ShirtReactionEnter() {
    if (IsServedWell()) {
        anim->SetHappy(true);
    } else {
        anim->SetAngry(true);
    }
    LowerCondition(PermanentNotifyID::CustomerPrinting);
    // The reaction ends after reactionSeconds or by the animation event, whichever comes first;
    // the state check in AnimEventDoneShirtReaction makes the later one do nothing.
    After(reactionSeconds, [this] { AnimEventDoneShirtReaction(); });
}

void ShirtPrintingCustomerScript::AnimEventDoneShirtReaction() {
    if (CurrState() == Step::ShirtReaction) BikinExit(false, false, false, 0);
}

void ShirtPrintingCustomerScript::BikinExit(bool /*reduceRating*/, bool isRunning, bool isRandomAnim,
                                            int notRandomAnimType) {
    // A tween from the arrival could still be pulling the customer to its spot, so it is stopped
    // before the walk out.
    CancelTweens(entity);
    exitGait = {.isRunning = isRunning, .isRandomAnim = isRandomAnim, .notRandomAnimType = notRandomAnimType};
    const Step state = CurrState();
    if (state == Step::WalkToPos || state == Step::IdleWaitShirtPrinting || state == Step::ShirtReaction)
        fsm.ChangeState(Step::WalkToDespawn);
}

void ShirtPrintingCustomerScript::UsirCustBelomSampe() {
    // Sends away only customers still walking in; one that has reached its spot stays.
    if (CurrState() == Step::WalkToPos) BikinExit(false, false, false, 0);
}

} // namespace quellora
