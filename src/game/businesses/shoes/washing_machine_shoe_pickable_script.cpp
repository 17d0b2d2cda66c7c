/*
 * Runs a washer for one pair of shoes at a time as a state machine: Idle takes a pair, Washing
 * counts down, Done waits for someone to collect it. Player and staff have their own ways in and
 * out, but both fill the washer through Load and leave it through Emptied. The washer keeps a copy
 * of the pair's details, not the item in the hand, and makes the washed pair from that copy. The
 * state handlers switch interactions, timer and sound, so a state must be changed through
 * fsm.ChangeState.
 */
#include "game/businesses/shoes/washing_machine_shoe_pickable_script.h"

#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/entity_tweens.h"
#include "engine/ui/label.h"
#include "game/businesses/shoes/quest_tutorial_shoe_scene_instance.h"
#include "game/businesses/shoes/shoe_pair.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/staff/shirt_printing_staff.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using Step = WashingMachineShoePickableScript::WashingMachineShoeState;

constexpr int kWashingLayer = 2;
constexpr float kDrumTurnsPerSecond = 2;

} // namespace

REGISTER_COMPONENT(WashingMachineShoePickableScript);

void WashingMachineShoePickableScript::Describe(Fields& fields) {
    fields.Value("washingDuration", washingDuration);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Required("claimInteraction", claimInteraction);
    fields.Value("timerCanvas", timerCanvas);
    fields.Value("timerText", timerText);
    fields.Value("mesh", mesh);
    fields.Value("doneIndicatorMatIdx", doneIndicatorMatIdx);
    fields.Value("drum", drum);
    fields.Operation("PutShoe", &WashingMachineShoePickableScript::PutShoe);
    fields.Operation("TakeShoe", &WashingMachineShoePickableScript::TakeShoe);
    fields.Operation("ResetState", &WashingMachineShoePickableScript::ResetState);
}

void WashingMachineShoePickableScript::OnCreate() {
    // Both interactions start hidden, because entering Idle below shows only the one for putting a
    // pair in.
    giveItemInteraction->SetActive(false);
    claimInteraction->SetActive(false);
    if (timerCanvas) timerCanvas->SetActive(false);
    if (mesh) doneIndicatorRealMat = mesh->GetMaterial(doneIndicatorMatIdx);
    audioSource = Get<AudioSource>();
    if (!fsm.StateInitialized) BuildStates();
    if (const LaundryManager* shop = LaundryManager::Existing())
        SetIndicatorMat(shop->machineActiveButNotInUseIndicatorMat);
    fsm.ChangeState(Step::Idle);
}

void WashingMachineShoePickableScript::BuildStates() {
    // Washing alone needs work per frame. The handlers of Idle and Done show their own interaction
    // on entry and hide it on exit, so a player is never offered both.
    fsm.Initialize({
        {Step::NotActive, {}},
        {Step::Idle,
         {.OnEnter = [this] { giveItemInteraction->SetActive(true); },
          .OnExit = [this] { giveItemInteraction->SetActive(false); }}},
        {Step::Washing,
         {.OnEnter = [this] { EnterWashing(); },
          .OnUpdate = [this] { WashingUpdate(); },
          .OnExit = [this] { ExitWashing(); }}},
        {Step::Done, {.OnEnter = [this] { EnterDone(); }, .OnExit = [this] { ExitDone(); }}},
    });
}

void WashingMachineShoePickableScript::OnUpdate() {
    if (fsm.StateInitialized) fsm.Update();
}

void WashingMachineShoePickableScript::PutShoe(Entity* item) {
    if (CurrState() != Step::Idle) return;
    ShoePair* pair = item && item->Get<PickablesScript>() ? item->Get<ShoePair>() : nullptr;
    if (!pair) return;
    if (pair->IsWashed()) return ShowNotice("popup-washing-machine-shoe-cant-put-washed");
    if (pair->IsDirty()) return ShowNotice("popup-washing-machine-shoe-cant-put-dirty");
    // Load copies the details before the held item is destroyed. Only a Clean pair gets this far,
    // as the two notices above have turned away the other states.
    Load(*item);
    if (PickupPlaceScript* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
    fsm.ChangeState(Step::Washing);
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(8)) lesson->PutShoeWasherQ8();
}

// Unlike PutShoe it neither looks at the pair's state nor removes the item. True tells the caller
// that the washer now has the pair's details.
bool WashingMachineShoePickableScript::StaffPutShoe(Entity* item) {
    // A pair put over another would leave that one's owner waiting for ever.
    if (CurrState() != Step::Idle) return false;
    if (!item || !item->Get<PickablesScript>() || !item->Get<ShoePair>()) return false;
    Load(*item);
    fsm.ChangeState(Step::Washing);
    return true;
}

void WashingMachineShoePickableScript::Load(Entity& item) {
    // Dereferenced without a test: both callers have already checked that the item has a
    // PickablesScript and a ShoePair.
    const ShoePair& pair = *item.Get<ShoePair>();
    currShoeItem = item.Get<PickablesScript>()->itemToPlace;
    currShoeNum = pair.custNum;
    currShoeType = pair.shoeType;
    currShoeColorStatus = pair.IsWrongColor;
}

void WashingMachineShoePickableScript::EnterWashing() {
    timer = QuestManager::InTutorial() ? kTutorialWashSeconds : washingDuration;
    if (timerCanvas) timerCanvas->SetActive(true);
    if (const LaundryManager* shop = LaundryManager::Existing()) SetIndicatorMat(shop->machineInUseIndicatorMat);
    entity->SetLayer(kWashingLayer);
    AudioManager::Instance()->PlaySFXAtPoint("Washing Machine Beep Start", Position());
    if (audioSource) audioSource->Play();
}

void WashingMachineShoePickableScript::WashingUpdate() {
    timer -= Time().Delta();
    // The last frame usually takes the timer below zero, so the display is clamped to 00:00. With
    // 75.8 seconds left it reads 01:15, since fractions are cut off.
    const float shown = std::max(timer, 0.0f);
    minute = static_cast<int>(shown / 60);
    seconds = static_cast<int>(std::fmod(shown, 60.0f));
    if (timerText) timerText->SetText(fmt::format("{:02}:{:02}", minute, seconds));
    // Scaled by the frame time to keep the speed even: two turns a second are 720 degrees, so a
    // frame of 0.02 seconds turns the drum by 14.4 about its own z axis.
    if (drum)
        drum->SetLocalRotation(drum->LocalRotation() *
                               FromEuler(Vec3(0, 0, 360 * kDrumTurnsPerSecond * Time().Delta())));
    if (timer > 0) return;
    fsm.ChangeState(Step::Done);
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(9)) lesson->WasherDoneQ9();
}

// Serves a finished wash and one broken off by ResetState alike, so nothing is credited here. The
// indicator is left to whoever changes the state.
void WashingMachineShoePickableScript::ExitWashing() {
    timer = 0;
    if (timerCanvas) timerCanvas->SetActive(false);
    if (audioSource) audioSource->Stop();
}

void WashingMachineShoePickableScript::EnterDone() {
    claimInteraction->SetActive(true);
    if (const LaundryManager* shop = LaundryManager::Existing()) SetIndicatorMat(shop->machineDoneIndicatorMat);
    AudioManager::Instance()->PlaySFXAtPoint("Washing Machine Beep Complete", Position());
    ShirtPrintingStaff::Poll();
}

void WashingMachineShoePickableScript::ExitDone() {
    claimInteraction->SetActive(false);
    if (const LaundryManager* shop = LaundryManager::Existing())
        SetIndicatorMat(shop->machineActiveButNotInUseIndicatorMat);
}

// Must keep the order that ShoePair::SetItemProperties reads. The state is written as Washed,
// whatever it was on loading: pair 7 of type 2 with the wrong polish gives "7|2|2|True".
std::string WashingMachineShoePickableScript::WashedProperties() const {
    return fmt::format("{}|{}|{}|{}", currShoeNum, static_cast<int>(currShoeType),
                       static_cast<int>(ShoePair::ShoeState::Washed), currShoeColorStatus ? "True" : "False");
}

void WashingMachineShoePickableScript::TakeShoe() {
    if (CurrState() != Step::Done) return;
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return;
    if (hand->GetCurrHeldItem()) return ShowNotice("popup-need-empty-hand");
    // The pair is handed over before Emptied, which clears the item and the number that this line
    // needs.
    hand->PutInHand(currShoeItem, WashedProperties());
    Emptied();
}

void WashingMachineShoePickableScript::StaffTakeShoe(ShirtPrintingStaff& staff) {
    if (CurrState() != Step::Done) return;
    staff.SpawnHeldItem(currShoeItem, WashedProperties());
    Emptied();
}

// Both ways of taking a pair out end here, so the experience and the daily challenge are credited
// on collection, not when the timer runs out. Type and colour status stay behind until the next
// Load overwrites them.
void WashingMachineShoePickableScript::Emptied() {
    currShoeItem = nullptr;
    currShoeNum = 0;
    fsm.ChangeState(Step::Idle);
    if (LevelXPManager* level = LevelXPManager::Existing()) level->AddXP(level->xp_WashingMachineUsed);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::WashLaundry);
}

// Drops any pair inside without crediting it, unlike Emptied. The indicator is set again at the
// end because leaving Washing, unlike leaving Done, does not put it back.
void WashingMachineShoePickableScript::ResetState() {
    fsm.ChangeState(Step::Idle);
    currShoeItem = nullptr;
    currShoeNum = 0;
    CancelTweens(entity);
    if (const LaundryManager* shop = LaundryManager::Existing())
        SetIndicatorMat(shop->machineActiveButNotInUseIndicatorMat);
}

void WashingMachineShoePickableScript::SetIndicatorMat(Material* material) {
    if (mesh && material) mesh->SetMaterial(material, doneIndicatorMatIdx);
}

} // namespace quellora
