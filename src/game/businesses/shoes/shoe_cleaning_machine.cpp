/*
 * Runs one pair at a time through a timed polish, started by the player's controls or in a single
 * call by staff. ShowOnTray records the item and puts a display copy on the tray, the lever or
 * StaffPutShoes starts the cleaning, and the Done state opens the claim. Whoever claims the pair
 * gets its item definition with the properties of the tray copy, so results are written to that
 * copy. ResetMachine then empties the machine for the next pair, and it also serves the change of
 * day.
 */
#include "game/businesses/shoes/shoe_cleaning_machine.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/entity_tweens.h"
#include "engine/scene/templates.h"
#include "game/businesses/shoes/quest_tutorial_shoe_scene_instance.h"
#include "game/businesses/shoes/shoe_pair.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/staff/shirt_printing_staff.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using Step = ShoeCleaningMachine::ShoesMachineState;

constexpr int kDisplayLayer = 23;
constexpr float kDisplayScale = 0.5f;
constexpr float kLeverDipSeconds = 0.12f, kLeverBackSeconds = 0.45f;
constexpr float kLeverDipDegrees = 55;
constexpr float kDrumTurnsPerSecond = 1.5f;
constexpr float kCapTravel = 0.012f, kCapSeconds = 0.08f;
// Multiplied with kDisplayScale, this starts the copy 0.575 wide and 0.35 high, from where it
// springs to an even 0.5.
constexpr Vec3 kSquashed{1.15f, 0.7f, 1.15f};
constexpr float kBounceSeconds = 0.3f;

} // namespace

REGISTER_COMPONENT(ShoeCleaningMachine);

// The fields marked as required are used without a null check. The other references are optional
// and tested at each use, so a machine may lack a drum, caps or animators.
void ShoeCleaningMachine::Describe(Fields& fields) {
    fields.Value("cleaningDuration", cleaningDuration);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Required("claimInteraction", claimInteraction);
    fields.Value("whiteButtonCollider", whiteButtonCollider);
    fields.Value("blackButtonCollider", blackButtonCollider);
    fields.Value("leverCollider", leverCollider);
    fields.Value("machineSFX", machineSFX);
    fields.Required("shoeVisualRoot", shoeVisualRoot);
    fields.Value("leverAnimator", leverAnimator);
    fields.Value("whiteButtonAnimator", whiteButtonAnimator);
    fields.Value("blackButtonAnimator", blackButtonAnimator);
    fields.Value("machineAnim", machineAnim);
    fields.Value("mesh", mesh);
    fields.Value("doneIndicatorMatIdx", doneIndicatorMatIdx);
    fields.Value("cleaningParticle", cleaningParticle);
    fields.Value("leverArm", leverArm);
    fields.Value("drum", drum);
    fields.Value("whiteButtonCap", whiteButtonCap);
    fields.Value("blackButtonCap", blackButtonCap);
    fields.Operation("PutShoes", &ShoeCleaningMachine::PutShoes);
    fields.Operation("PressWhiteButton", &ShoeCleaningMachine::PressWhiteButton);
    fields.Operation("PressBlackButton", &ShoeCleaningMachine::PressBlackButton);
    fields.Operation("InteractLever", &ShoeCleaningMachine::InteractLever);
    fields.Operation("TakeShoes", &ShoeCleaningMachine::TakeShoes);
}

// The states must be built before the first ChangeState. The machine starts empty, ready to
// receive a pair and with nothing to claim.
void ShoeCleaningMachine::OnCreate() {
    BuildStates();
    fsm.ChangeState(Step::NotActive);
    shoes = nullptr;
    shoesTypeOnMachine = ShoeType::None;
    timer = 0;
    giveItemInteraction->SetActive(true);
    claimInteraction->SetActive(false);
    if (mesh) doneIndicatorRealMat = mesh->GetMaterial(doneIndicatorMatIdx);
    if (const LaundryManager* shop = LaundryManager::Existing())
        SetIndicatorMat(shop->machineActiveButNotInUseIndicatorMat);
}

void ShoeCleaningMachine::BuildStates() {
    fsm.Initialize({
        {Step::NotActive, {}},
        {Step::Cleaning, {.OnEnter = [this] { EnterCleaning(); }, .OnUpdate = [this] { CleaningUpdate(); }}},
        {Step::Done, {.OnEnter = [this] { EnterDone(); }}},
    });
}

void ShoeCleaningMachine::OnUpdate() {
    if (fsm.StateInitialized) fsm.Update();
}

// The refusals run from the lesson to the pair itself, and nothing changes until all have passed.
// Quest 4 is started by choosing a colour, so a new player has to press a button before putting in
// the first pair.
void ShoeCleaningMachine::PutShoes(Entity* held) {
    if (!QuestManager::IsClaimed("tutorial-shoe-4")) return ShowNotice("finish-tutorial-first");
    ShoePair* heldPair = held ? held->Get<ShoePair>() : nullptr;
    if (!heldPair || !held->Get<PickablesScript>()) return;
    // An occupied machine would lose the pair inside, whose owner could then never be served.
    if (shoes) return;
    if (heldPair->IsClean()) return ShowNotice("popup-washing-machine-shoe-cant-put-clean");
    if (heldPair->IsWashed()) return ShowNotice("popup-washing-machine-shoe-cant-put-washed");
    ShowOnTray(*held, *heldPair);
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(5)) lesson->PutShoeBuffQ5();
    // Comes last because ShowOnTray still reads the definition and properties from the held item.
    if (PickupPlaceScript* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
}

// Skips the lesson gate and the notices that the player gets. The held item is not destroyed here,
// so after a true result the caller has to dispose of it.
bool ShoeCleaningMachine::StaffPutShoes(Entity* held) {
    ShoePair* heldPair = held ? held->Get<ShoePair>() : nullptr;
    if (!heldPair || !held->Get<PickablesScript>() || shoes) return false;
    ShowOnTray(*held, *heldPair);
    // The colour has to be chosen before the start, because EnterCleaning compares it with the
    // pair to set the time. Taking the pair's own type makes them match.
    ChooseCleaningType(heldPair->shoeType);
    PlayLeverToy();
    StartMachine();
    AudioManager::Instance()->PlaySFXAtPoint("Lever Crank", Position());
    return true;
}

void ShoeCleaningMachine::ShowOnTray(const Entity& held, ShoePair& heldPair) {
    BuildItem* definition = held.Get<PickablesScript>()->itemToPlace;
    Entity* copy = Instantiate(definition->TemplateObject(), shoeVisualRoot.Get());
    copy->SetLocalPose(Vec3(0), Quat());
    copy->SetLayer(kDisplayLayer);
    if (auto* body = copy->Get<Rigidbody>()) body->SetKinematic(true);
    if (auto* pickable = copy->Get<PickablesScript>()) pickable->SetEnabled(false);
    copy->SetLocalScale(Vec3(kDisplayScale) * kSquashed);
    TweenScale(this, copy, Vec3(kDisplayScale), kBounceSeconds).Eased(Ease::OutBack);
    spawnedItem = copy;
    pair = copy->Get<ShoePair>();
    if (pair) {
        // The tray copy is made from the template, so it knows nothing of this pair until the
        // properties are carried over. TakeShoes reads them back from the copy.
        pair->SetItemProperties(heldPair.GetItemProperties());
        pair->DisableNote();
    }

    shoesTypeOnMachine = heldPair.shoeType;
    currCustomerNum = heldPair.custNum;
    // From here on the machine counts as occupied, and both ways of putting in a pair refuse
    // another one.
    shoes = definition;
    giveItemInteraction->SetActive(false);
    claimInteraction->SetActive(false);
}

// Works with or without a pair inside, so the colour may be chosen first. Pressing one button
// releases the other, and a running machine ignores both.
void ShoeCleaningMachine::PressButton(ShoeType type) {
    if (currState() == Step::Cleaning) return;
    if (whiteButtonAnimator) whiteButtonAnimator->SetBool("IsPressed", type == ShoeType::WhiteShoe);
    if (blackButtonAnimator) blackButtonAnimator->SetBool("IsPressed", type == ShoeType::BlackShoe);
    SinkCap(whiteButtonCap, type == ShoeType::WhiteShoe);
    SinkCap(blackButtonCap, type == ShoeType::BlackShoe);
    ChooseCleaningType(type);
    AudioManager::Instance()->PlaySFXAtPoint("Click PC", Position());
}

void ShoeCleaningMachine::ChooseCleaningType(ShoeType type) {
    selectedCleaningType = type;
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(4)) lesson->SetShoeMachineColorQ4();
}

// Tells the player what is missing, first the pair and then the colour. A machine that is cleaning
// or done ignores the pull without a notice.
void ShoeCleaningMachine::InteractLever() {
    if (!shoes) return ShowNotice("ui-popup-shoe-cleaning-no-shoe-on-machine");
    if (selectedCleaningType == ShoeType::None) return ShowNotice("ui-popup-shoe-cleaning-select-shoe-color");
    if (currState() != Step::NotActive) return;
    PlayLeverToy();
    StartMachine();
    AudioManager::Instance()->PlaySFXAtPoint("Lever Crank", Position());
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(6)) lesson->PullLeverQ6();
}

void ShoeCleaningMachine::PlayLeverToy() {
    if (leverAnimator) leverAnimator->SetTrigger("IsInteract");
    if (!leverArm) return;
    // The resting rotation is captured by value, since the arm is already tilted when the second
    // tween needs it. The lever dips 55 degrees in 0.12 seconds and returns in 0.45.
    const Quat rest = leverArm->LocalRotation();
    CancelTweens(leverArm.Get());
    TweenLocalRotation(this, leverArm.Get(), rest * FromEuler(Vec3(kLeverDipDegrees, 0, 0)), kLeverDipSeconds)
        .Eased(Ease::OutQuad)
        .OnComplete(
            [this, rest] { TweenLocalRotation(this, leverArm.Get(), rest, kLeverBackSeconds).Eased(Ease::OutBack); });
}

void ShoeCleaningMachine::StartMachine() {
    if (shoes || shoesTypeOnMachine != ShoeType::None) fsm.ChangeState(Step::Cleaning);
}

void ShoeCleaningMachine::EnterCleaning() {
    if (cleaningParticle) cleaningParticle->SetActive(true);
    if (machineAnim) machineAnim->SetBool("IsActive", true);
    const bool isWrong = !IsCleaningTypeMatchShoes();
    // At the default duration of 10 a matching colour takes 10 seconds and a wrong one 20.
    timer = isWrong ? 2 * cleaningDuration : cleaningDuration;
    // Written to the tray copy, whose properties are handed over when the pair is taken.
    if (pair) pair->IsWrongColor = isWrong;
    if (const LaundryManager* shop = LaundryManager::Existing()) SetIndicatorMat(shop->machineInUseIndicatorMat);
    // The buttons and the lever stay off through the Done state as well, until ResetMachine turns
    // them on again.
    EnableInteractButton(false);
    if (machineSFX) machineSFX->Play();
}

void ShoeCleaningMachine::CleaningUpdate() {
    // At 1.5 turns a second the drum moves 540 degrees a second, or 10.8 degrees in a frame of
    // 0.02 seconds.
    if (drum)
        drum->SetLocalRotation(drum->LocalRotation() *
                               FromEuler(Vec3(0, 0, 360 * kDrumTurnsPerSecond * Time().Delta())));
    if (timer <= 0) return;
    timer -= Time().Delta();
    if (timer > 0) return;
    // The last step usually overshoots below zero, and this keeps RemainingTime from reporting a
    // negative value.
    timer = 0;
    fsm.ChangeState(Step::Done);
    if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(7)) lesson->BuffDoneQ7();
}

void ShoeCleaningMachine::EnterDone() {
    if (cleaningParticle) cleaningParticle->SetActive(false);
    if (machineAnim) machineAnim->SetBool("IsActive", false);
    // Clean is not yet enough for the customer, whose AcceptPair asks for IsWashed(). PutShoes
    // refuses the pair from now on, so it cannot be polished twice.
    if (pair) pair->state = ShoePair::ShoeState::Clean;
    ResetButton();
    claimInteraction->SetActive(true);
    if (const LaundryManager* shop = LaundryManager::Existing()) SetIndicatorMat(shop->machineDoneIndicatorMat);
    if (machineSFX) machineSFX->Stop();
    // Staff are polled after the claim has been opened, when there is a pair for them to fetch.
    ShirtPrintingStaff::Poll();
}

void ShoeCleaningMachine::TakeShoes() {
    if (currState() != Step::Done) return;
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return;
    if (hand->GetCurrHeldItem()) return ShowNotice("popup-need-empty-hand");
    // The definition and the properties must be read before ResetMachine, which clears both and
    // destroys the tray copy.
    hand->PutInHand(shoes, pair ? pair->GetItemProperties() : std::string());
    ResetMachine();
}

void ShoeCleaningMachine::StaffTakeShoe(ShirtPrintingStaff& staff) {
    if (currState() != Step::Done) return;
    staff.SpawnHeldItem(shoes, pair ? pair->GetItemProperties() : std::string());
    ResetMachine();
}

// Shared by both ways of taking the pair and by the change of day, so it has to work from any
// state. It destroys only the tray copy, and a pair already handed on is unaffected.
void ShoeCleaningMachine::ResetMachine() {
    shoes = nullptr;
    shoesTypeOnMachine = ShoeType::None;
    selectedCleaningType = ShoeType::None;
    fsm.ChangeState(Step::NotActive);
    giveItemInteraction->SetActive(true);
    claimInteraction->SetActive(false);
    EnableInteractButton(true);
    if (const LaundryManager* shop = LaundryManager::Existing())
        SetIndicatorMat(shop->machineActiveButNotInUseIndicatorMat);
    if (spawnedItem) spawnedItem->Destroy();
    spawnedItem = nullptr;
    pair = nullptr;
    ResetButton();
}

void ShoeCleaningMachine::ResetButton() {
    if (whiteButtonAnimator) whiteButtonAnimator->SetBool("IsPressed", false);
    if (blackButtonAnimator) blackButtonAnimator->SetBool("IsPressed", false);
    SinkCap(whiteButtonCap, false);
    SinkCap(blackButtonCap, false);
}

void ShoeCleaningMachine::SinkCap(Entity* cap, bool pressed) {
    if (!cap) return;
    Vec3 place = cap->LocalPosition();
    // The rest height is remembered in the cap's first press.
    if (!capRest.contains(cap)) capRest[cap] = place.y;
    place.y = capRest[cap] - (pressed ? kCapTravel : 0);
    CancelTweens(cap);
    TweenLocalPosition(this, cap, place, kCapSeconds).Eased(pressed ? Ease::OutQuad : Ease::OutBack);
}

// Each of the three controls is optional, so those not set are skipped.
void ShoeCleaningMachine::EnableInteractButton(bool enabled) {
    for (Collider* control : {whiteButtonCollider.Get(), blackButtonCollider.Get(), leverCollider.Get()}) {
        if (control) control->SetEnabled(enabled);
    }
}

// A missing mesh or material leaves the indicator as it is.
void ShoeCleaningMachine::SetIndicatorMat(Material* material) {
    if (mesh && material) mesh->SetMaterial(material, doneIndicatorMatIdx);
}

void ShoeCleaningMachine::OnDayChange() {
    ResetMachine();
    // Customers lower this condition only when served, so those left unserved would otherwise
    // carry their count into the next day.
    ClearCondition(PermanentNotifyID::CustomerShoeCleaning);
}

} // namespace quellora
