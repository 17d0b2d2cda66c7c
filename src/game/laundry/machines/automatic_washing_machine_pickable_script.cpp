/*
 * Runs a coin washer that calls its own customers, washes their laundry and keeps their money
 * until it is collected. On its own floor it goes from Idle to CallingCust when the wait is over,
 * to Reserved when the customer claims it, to BeingUsed when the laundry goes in, and back to Idle
 * when it is taken out. The customer drives the steps after the call through the public methods,
 * while picking the machine up ends the round at any point. The stored money is independent of
 * these states and outlasts them, until the player takes it or a reset pays it out.
 */
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/automating_washer_customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/obstacles/auto_washer_obstacle_manager.h"
#include "game/laundry/machines/quest_tutorial_auto_washer_scene_instance.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using enum AutomaticWashingMachinePickableScript::AutoWashingMachineStateEnum;

constexpr float kFloorReach = 3;
/// Seconds taken off every wait for the next customer.
constexpr float kCallLead = 3;

} // namespace

REGISTER_COMPONENT(AutomaticWashingMachinePickableScript);

void AutomaticWashingMachinePickableScript::Describe(Fields& fields) {
    LaundryMachine::Describe(fields);
    fields.Value("callCustRandomDurMobile", callCustRandomDurMobile);
    fields.Required("custStandPos", custStandPos);
    fields.Value("washingDuration", washingDuration);
    fields.Value("inactiveCanvasText", inactiveCanvasText);
    fields.Value("moneyStored", moneyStored);
    fields.Value("maxMoneyStored", maxMoneyStored);
    fields.Required("moneyStoredCanvas", moneyStoredCanvas);
    fields.Required("moneyStoredText", moneyStoredText);
    fields.Value("objectsWhenMoneyStored", objectsWhenMoneyStored);
    fields.Operation("InteractTakeCoins", &AutomaticWashingMachinePickableScript::InteractTakeCoins);
}

void AutomaticWashingMachinePickableScript::OnCreate() {
    LaundryMachine::OnCreate();
    moneyStoredCanvas->SetActive(false);
    // Setting the amount to itself brings the text and the dependent objects in line with the
    // value loaded from the scene.
    SetMoneyStored(moneyStored);
    // Only Idle and BeingUsed do work of their own. CallingCust and Reserved wait for a customer's
    // call, and the exit action stops the cycle however BeingUsed is left, be it by pick-up or by
    // reset.
    _fsm.Initialize({
        {NotActive, {}},
        {Idle, {.OnEnter = [this] { IdleEnter(); }, .OnUpdate = [this] { IdleUpdate(); }}},
        {CallingCust, {}},
        {Reserved, {}},
        {BeingUsed,
         {.OnEnter = [this] { BeingUsedEnter(); },
          .OnUpdate = [this] { BeingUsedUpdate(); },
          .OnExit = [this] { StopCycle(); }}},
    });
}

void AutomaticWashingMachinePickableScript::OnDestroy() {
    // The shop may already be gone when the scene is torn down, so it is only looked up.
    if (auto* shop = LaundryManager::Existing()) shop->PickupMachine(this);
}

AutoWasherObstacleManager& AutomaticWashingMachinePickableScript::Obstacles() const {
    // The cast throws std::bad_cast if the machine was set up with another kind of obstacle
    // manager.
    return dynamic_cast<AutoWasherObstacleManager&>(*obstacleManager);
}

void AutomaticWashingMachinePickableScript::Placed() {
    const bool isOnItsFloor = IsOnItsFloor();
    _fsm.ChangeState(isOnItsFloor ? Idle : NotActive);
    SetIndicatorMat(isOnItsFloor ? Lamp::Ready : Lamp::NotActive);
    objectsWhenPutInWrongPlace.ActivateDeactivateObjects(!isOnItsFloor);
    if (!isOnItsFloor) {
        if (inactiveCanvasText) inactiveCanvasText->SetStringID("wrong-machine-placement");
        // On the wrong floor the machine is not entered in the shop's list, so shop-wide calls
        // such as the daily reset do not newly reach it.
        return;
    }
    auto* shop = LaundryManager::Existing();
    if (!shop) return;
    shop->PlaceMachine(this);
    if (shop->IsAutoWasherWithinLimit(this)) {
        if (auto* lesson = QuestTutorialAutoWasherSceneInstance::AtStep(4)) lesson->PlaceMachineQ4();
    }
}

void AutomaticWashingMachinePickableScript::PickedUp() {
    auto* shop = LaundryManager::Existing();
    if (shop) {
        shop->PickupMachine(this);
        shop->RecheckPlacedWashingMachineLimit();
    }
    if (customer) customer->BikinExit();
    // Set after the customer has been sent off, so that NotActive stands whatever that did to the
    // state.
    _fsm.ChangeState(NotActive);
    SetIndicatorMat(Lamp::Own);
    objectsWhenPutInWrongPlace.ActivateDeactivateObjects(false);
    // Raised at every pick-up, also when no clothes had been left in the machine.
    if (shop) shop->OnBajuKetinggalanCleared.Invoke(entity);
}

void AutomaticWashingMachinePickableScript::ResetState() {
    if (Obstacles().IsCustomerStuck()) Obstacles().OnDialogueDoneCustomerStuck();
    ShowLoad(false);
    CancelCustomerReserve();
    SetDoorOpen(false);
    SetFreeLayer();
    // Cancelling the reservation may have left the state at Idle. Placed settles it again by the
    // floor the machine stands on.
    Placed();
    // The result is ignored, so an empty machine is passed over without the notice that
    // InteractTakeCoins shows.
    PayOut();
}

void AutomaticWashingMachinePickableScript::RecheckWithinLimit() {
    const auto* shop = LaundryManager::Existing();
    // Only a resting machine is woken, so one that is calling or serving a customer is not thrown
    // back to Idle.
    if (CurrState() != NotActive || !shop || !shop->IsAutoWasherWithinLimit(this) || !IsOnItsFloor()) return;
    _fsm.ChangeState(Idle);
    SetIndicatorMat(Lamp::Ready);
    objectsWhenPutInWrongPlace.ActivateDeactivateObjects(false);
}

void AutomaticWashingMachinePickableScript::InteractTakeCoins() {
    if (!PayOut()) return ShowRefusal("popup-auto-washer-machine-no-money");
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());
    if (auto* lesson = QuestTutorialAutoWasherSceneInstance::AtStep(5)) lesson->ClaimCoinQ5();
}

void AutomaticWashingMachinePickableScript::CustomerReserveMachine(Ref<AutomatingWasherCustomerScript> arrival) {
    // An arrival that comes too late is turned away silently. The customer can learn the outcome
    // from IsReservedBy.
    if (CurrState() != CallingCust) return;
    customer = arrival;
    _fsm.ChangeState(Reserved);
}

bool AutomaticWashingMachinePickableScript::IsReservedBy(const AutomatingWasherCustomerScript& arrival) const {
    return CurrState() == Reserved && customer.Get() == &arrival;
}

void AutomaticWashingMachinePickableScript::CancelCustomerReserve() {
    // A machine that was picked up meanwhile must not start to call customers from the player's hand.
    if (CurrState() != NotActive) _fsm.ChangeState(Idle);
    // A machine in NotActive does not pass through IdleEnter, so the customer has to be forgotten
    // here.
    customer = {};
}

void AutomaticWashingMachinePickableScript::CustomerPutLaundry(Entity* item) {
    const auto* basket = DefinitionOf(item) ? item->Get<LaundryBasketPickableScript>() : nullptr;
    if (!basket) return;
    // The basket's kind and pile must be noted before the item is destroyed, and before BeingUsed
    // begins, because LaundryDone is later given both.
    currBasketItem = DefinitionOf(item);
    currBasketPileVariantIdx = basket->currPileIdx;
    item->Destroy();
    _fsm.ChangeState(BeingUsed);
    ShowLoad(true);
    SetDoorOpen(false);
    SetDrumTurning(true);
}

void AutomaticWashingMachinePickableScript::CustomerDoneTakingLaundry() {
    _fsm.ChangeState(Idle);
    entity->SetLayer(kUsableLayer);
    ShowLoad(false);
    SetDoorOpen(false);
    SetIndicatorMat(Lamp::Ready);
}

void AutomaticWashingMachinePickableScript::CustomerBayar(float amount) {
    // Only the first payment of a wash counts. BeingUsedEnter clears the mark for the next one.
    if (std::exchange(_isPaid, true)) return;
    // What exceeds the maximum is lost: with 90 stored, a payment of 20 and a maximum of 100, the
    // machine holds 100.
    SetMoneyStored(std::min(moneyStored + amount, maxMoneyStored));
    if (!EntityEnumFlag::Has(entity, EntityEnum::CustomerBomby)) obstacleManager->MachineUsed(machineTier);
    SetFreeLayer();
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());
}

void AutomaticWashingMachinePickableScript::FixRusak() {
    SetIndicatorMat(IsOnItsFloor() ? Lamp::Ready : Lamp::NotActive);
    SetFreeLayer();
}

std::string AutomaticWashingMachinePickableScript::GetItemProperties() {
    return FloatText(moneyStored) + "|" + BrokenField();
}

void AutomaticWashingMachinePickableScript::SetItemProperties(const std::string& itemProperties) {
    if (itemProperties.empty()) return;
    const std::vector<std::string> fields = Split(itemProperties, "|");
    const float stored = ParseFloat(fields[0]).value_or(0);
    // An unreadable, negative, infinite or NaN amount counts as 0, so a damaged save cannot put
    // such a value into the player's balance.
    SetMoneyStored(std::isfinite(stored) && stored > 0 ? stored : 0);
    if (fields.size() > 1) ReadBrokenField(fields[1]);
}

void AutomaticWashingMachinePickableScript::IdleEnter() {
    DrawCallInterval();
    customer = {};
}

void AutomaticWashingMachinePickableScript::IdleUpdate() {
    // While the shop is closed or the machine is out of use, the timer stands still and keeps its
    // value, so the wait goes on later from where it stopped.
    if (!LaundryManager::IsShopOpen() || IsRusak() || IsCantBeUsed) return;
    if (!CustomerSpawnerScript::Instance()->IsCounterCustomerAutoAvailableToSpawn()) return;
    timer += Time().Delta();
    if (timer < callCustomerDur) return;
    // The next wait is drawn before the call is tried, so a call stopped by graffiti or by the
    // spawner is repeated after a whole new interval, not in the next frame.
    DrawCallInterval();
    if (const auto* incidents = events::EventManager::Existing()) {
        if (const auto* graffiti = incidents->GetEvent<events::EventBocahGrafiti>();
            graffiti && graffiti->IsGrafitiOn())
            return;
    }
    // The state changes only after the customer was spawned. A failed call leaves the machine
    // Idle.
    if (CallCustomer()) _fsm.ChangeState(CallingCust);
}

void AutomaticWashingMachinePickableScript::BeingUsedEnter() {
    _isPaid = false;
    if (!EntityEnumFlag::Has(entity, EntityEnum::CustomerBomby)) Obstacles().customerStuck = customer;
    StartCycle(washingDuration);
}

void AutomaticWashingMachinePickableScript::BeingUsedUpdate() {
    if (!CountDown()) return;
    // The state stays BeingUsed after the wash ends, until the customer takes the laundry, so this
    // part runs again in each frame of that wait.
    StopCycle();
    SetIndicatorMat(Lamp::Done);
    // Told every frame, because the customer only listens while waiting.
    if (customer) customer->LaundryDone(*currBasketItem, currBasketPileVariantIdx);
}

// Takes the position as an argument, so a spot can be judged before the machine stands there.
bool AutomaticWashingMachinePickableScript::WorksAt(Vec3 position, Quat rotation) const {
    return StandsOn(EntityEnum::AutoWashingMachineArea, kFloorReach, position, rotation);
}

bool AutomaticWashingMachinePickableScript::IsOnItsFloor() const { return WorksAt(Position(), entity->Rotation()); }

void AutomaticWashingMachinePickableScript::DrawCallInterval() {
    timer = 0;
    // A draw of 12 gives a wait of 9 seconds. A draw below 3 gives a negative one, which is over
    // at the first frame that counts.
    callCustomerDur = Random().Range(callCustRandomDurMobile.x, callCustRandomDurMobile.y) - kCallLead;
}

bool AutomaticWashingMachinePickableScript::CallCustomer() {
    CustomerSpawnerScript* spawner = CustomerSpawnerScript::Instance();
    if (!IsReservedByBomby) return spawner->SpawnCustomerAutoWasher(this);
    return spawner->SpawnCustomerBomby(this, [this] { Obstacles().OnBombyFinishWashing(); });
}

void AutomaticWashingMachinePickableScript::SetMoneyStored(float amount) {
    moneyStored = amount;
    // The objects are switched before the check for the game manager, so they follow the amount
    // even where the text cannot be formatted.
    objectsWhenMoneyStored.ActivateDeactivateObjects(amount > 0);
    const auto* game = GameManager::Existing();
    if (!game) return;
    moneyStoredText->SetText(game->GetFormattedCurrency(MoneyType::Lp, moneyStored) + "/" +
                             game->GetFormattedCurrency(MoneyType::Lp, maxMoneyStored));
}

bool AutomaticWashingMachinePickableScript::PayOut() {
    if (moneyStored <= 0) return false;
    // The money is credited before the store is emptied, since SetMoneyStored overwrites the
    // amount that is paid.
    GameManager::Instance()->AddCurrency(MoneyType::Lp, moneyStored, false);
    SetMoneyStored(0);
    return true;
}

} // namespace quellora
