/*
 * Runs the delivery rider as a state machine that carries one order through two timed trips: out
 * for the dirty baskets, back to the shop, then out again with the finished ones.
 * DeliveryLaundrySystem starts an order through OrderCallAccepted and gets OrderFinished back once
 * the rider has parked. Between the trips the player or a washer staff member takes and returns
 * baskets, and both paths move the same two counters, which decide when the second trip starts.
 * One timer serves both the trips and the waiting, so its meaning depends on the current state.
 */
#include "game/businesses/delivery/delivery_laundry_staff.h"

#include "engine/base/random.h"
#include "engine/scene/entity_tweens.h"
#include "engine/timing/clock.h"
#include "engine/ui/label.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/delivery/quest_tutorial_delivery_laundry.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/phone/smartphone_chat_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using enum DeliveryLaundryStaff::StaffDeliveryStateEnum;

/// The special upgrade makes the driver ask the way this much less often.
constexpr float kUpgradedAskShare = 0.25f;
constexpr int kDemoIdleVariant = 3;
constexpr Gait kRideGait{.isRunning = false, .isRandomAnim = true};

// Tolerates a null reference, so an object that content may leave out, such as a sound, needs no
// check at the call.
void Show(const Ref<Entity>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

REGISTER_COMPONENT(DeliveryLaundryStaff);

void DeliveryLaundryStaff::StaffDeliveryVisualUpgradeContainer::Describe(Fields& fields) {
    fields.Required("gameobjectMotor", gameobjectMotor);
    fields.Required("npcSitParent", npcSitParent);
    fields.Required("waitLaundryCanvasParent", waitLaundryCanvasParent);
}

void DeliveryLaundryStaff::Describe(Fields& fields) {
    LaundryStaffBaseClass::Describe(fields);
    fields.Required("receiveOrderInteraction", receiveOrderInteraction);
    fields.Required("takeBasketInteraction", takeBasketInteraction);
    fields.Required("giveBasketInteraction", giveBasketInteraction);
    fields.Required("offMapOtwPos", offMapOtwPos);
    fields.Required("staffGameobject", staffGameobject);
    fields.Required("staffAnim", staffAnim);
    fields.Required("waitLaundryCanvas", waitLaundryCanvas);
    fields.Required("dirtyLaundryText", dirtyLaundryText);
    fields.Required("cleanLaundryText", cleanLaundryText);
    fields.Required("laundryDeliveryUpgradeVisual", laundryDeliveryUpgradeVisual);
    // The sounds are plain values because Show skips a null one; the labels and the canvas above
    // are used without a check and so are required.
    fields.Value("sfxIdle", sfxIdle);
    fields.Value("sfxJalan", sfxJalan);
    fields.Required("washerStaffPos", washerStaffPos);
    fields.Operation("OnInteractAccOrder", &DeliveryLaundryStaff::OnInteractAccOrder);
    fields.Operation("OnInteractTakeLaundry", &DeliveryLaundryStaff::OnInteractTakeLaundry);
    fields.Operation("OnInteractGiveLaundry", &DeliveryLaundryStaff::OnInteractGiveLaundry);
}

void DeliveryLaundryStaff::InitFSM() {
    // The constructor already builds the table, so a later call through the virtual method returns
    // here and leaves the handlers and the current state alone.
    if (std::exchange(isFsmBuilt, true)) return;
    _fsm.Initialize({
        {Idle,
         {.OnEnter =
              [this] {
                  SetInteractions(false, false, false);
                  SetEngine(false);
              }}},
        {ReadyAccOrder,
         {.OnEnter = [this] { SetInteractions(true, false, false); },
          .OnExit = [this] { Show(receiveOrderInteraction, false); }}},
        {WalkToOtwPosPickup,
         {.OnEnter = [this] { SetEngine(true); },
          .OnUpdate =
              [this] {
                  if (!Arrive()) return;
                  // The trip clock starts here and not in an OnEnter of OnOtwPosPickup, because
                  // AnswerDirection enters that state a second time and the time already travelled
                  // must survive it.
                  timer = 0;
                  _fsm.ChangeState(OnOtwPosPickup);
              }}},
        {OnOtwPosPickup, {.OnUpdate = [this] { OnOtwPosPickupUpdate(); }}},
        {AskingDirection, {}},
        {WalkBackPickup, {.OnUpdate = [this] { WalkBackPickupUpdate(); }}},
        {IdleWaitLaundry,
         {.OnEnter =
              [this] {
                  // From here the timer no longer measures a trip but the seconds since the washer
                  // staff were last asked.
                  timer = 0;
                  SetInteractions(false, true, true);
                  // Both counters start over on entering this state and not in OrderCallAccepted,
                  // so until the rider is back they still hold the numbers of the previous order.
                  // They must be zero before RefreshCanvas prints them.
                  currDirtyBasketTaken = 0;
                  currDoneBasketGiven = 0;
                  Show(waitLaundryCanvas, true);
                  RefreshCanvas();
                  PokeWasherStaff();
              },
          .OnUpdate =
              [this] {
                  timer += Time().Delta();
                  // The request is repeated, so a washer staff member who was busy at the first
                  // one still hears of the waiting baskets.
                  if (timer < kPokeWasherStaffSeconds) return;
                  timer = 0;
                  PokeWasherStaff();
              },
          .OnExit =
              [this] {
                  // Covers each way out of the state, including EndShift in the middle of an
                  // order, so no basket can be handed over once the rider has left.
                  SetInteractions(false, false, false);
                  Show(waitLaundryCanvas, false);
              }}},
        {WalkToOtwDeliver,
         {.OnUpdate =
              [this] {
                  if (Arrive()) _fsm.ChangeState(OnOtwPosDeliver);
              }}},
        {OnOtwPosDeliver,
         {.OnEnter = [this] { timer = 0; },
          .OnUpdate =
              [this] {
                  timer += Time().Delta();
                  // The second trip takes as long as the first, but has no question for directions
                  // on the way.
                  if (timer >= durationOtw) RideTo(*idlePos, WalkBackAfterDeliver);
              }}},
        {WalkBackAfterDeliver,
         {.OnUpdate =
              [this] {
                  if (!Arrive()) return;
                  // Idle has to come first: OrderFinished lets the system call again, and
                  // IncomingCall turns away a rider in any other state.
                  _fsm.ChangeState(Idle);
                  DeliveryLaundrySystem::Instance()->OrderFinished();
              }}},
        {OffMap, {}},
        {Demo,
         {.OnEnter = [this] { activeDuringDemoState.ActivateDeactivateObjects(true); },
          .OnExit = [this] { activeDuringDemoState.ActivateDeactivateObjects(false); }}},
    });
}

void DeliveryLaundryStaff::OnUpdate() {
    // No handler may run before the first ChangeState, which PlaceForShift makes; building the
    // table alone enters no state.
    if (_fsm.StateInitialized) _fsm.Update();
}

// Shift and pay.

void DeliveryLaundryStaff::Init() {
    // The driver waits inactive until the service is bought, so that a shop without it draws as before.
    if (!entity->IsActive()) entity->SetActive(true);
    LaundryStaffBaseClass::Init();
    Show(waitLaundryCanvas, false);
    // Comes before PlaceForShift, because it may replace anim, and the idle pose must be played on
    // the animator of the motorbike that is shown.
    RefreshVisualMotor();
    PlaceForShift();
    // The driver is offered back only a basket that it takes: a dirty one, just fetched, is not.
    if (giveBasketInteraction) {
        giveBasketInteraction->isWelcome = [] {
            const PickupPlaceScript* hand = PickupPlaceScript::Existing();
            const Entity* held = hand ? hand->GetCurrHeldItem() : nullptr;
            const auto* basket = held ? held->Get<LaundryBasketPickableScript>() : nullptr;
            // An empty hand or an item that is no basket counts as welcome here;
            // OnInteractGiveLaundry ignores both by itself.
            return !basket || !RefusalOf(*basket);
        };
    }
}

void DeliveryLaundryStaff::StartShift() {
    LaundryStaffBaseClass::StartShift();
    PlaceForShift();
}

void DeliveryLaundryStaff::PlaceForShift() {
    // An errand of yesterday must not keep the washer staff away from today's orders.
    reservedWasherDryerStaff = nullptr;
    // A negative remaining duration means demo, while zero is already a normal shift.
    const bool isDemo = staffRemainingDur < 0;
    _fsm.ChangeState(isDemo ? Demo : Idle);
    PlayIdleBoth(isDemo ? kDemoIdleVariant : 0);
    TeleportToPos(isDemo ? *demoPos : *idlePos);
}

void DeliveryLaundryStaff::EndShift() {
    LaundryStaffBaseClass::EndShift();
    // Done while the reservation is still known, since a washer staff member would otherwise go on
    // with an errand to a rider that is off the map.
    ReleaseReservation();
    _fsm.ChangeState(OffMap);
    if (anim) anim->SetInteracting(false);
    StopMoving(false, false, 0);
    TeleportToPos(*offMapPos);
}

void DeliveryLaundryStaff::PayStaffAddDuration(int dur, bool usePopupMaxed) {
    LaundryStaffBaseClass::PayStaffAddDuration(dur, usePopupMaxed);
    // Only a demo rider that now has a duration changes state. Paying for more time during a shift
    // must not throw a running order back to Idle.
    if (State() != Demo || staffRemainingDur < 0) return;
    _fsm.ChangeState(Idle);
    PlayIdleBoth(0);
}

// Once RefreshVisualMotor has found an animator on the motorbike, anim is that one and staffAnim
// is separate, so both get the same variant to stay in step.
void DeliveryLaundryStaff::PlayIdleBoth(int variant) {
    if (anim) anim->PlayIdleStanding(false, variant);
    if (staffAnim) staffAnim->PlayIdleStanding(false, variant);
}

// The motorbike.

void DeliveryLaundryStaff::RefreshVisualMotor() {
    if (!LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::Delivery)) return;
    // An empty list must stop here: the last index would be -1, and std::clamp needs a lower bound
    // that is not above the upper one.
    if (laundryDeliveryUpgradeVisual.empty()) return;
    for (const StaffDeliveryVisualUpgradeContainer& visual : laundryDeliveryUpgradeVisual)
        Show(visual.gameobjectMotor, false);
    const int last = static_cast<int>(laundryDeliveryUpgradeVisual.size()) - 1;
    // A tier outside the list falls back to its nearest end: with three motorbikes, tier 5 gives
    // index 2 and tier -1 gives index 0.
    const int idx = std::clamp(LaundryUpgradeManager::CurrTier(LaundryFeatureIDEnum::Delivery), 0, last);
    const StaffDeliveryVisualUpgradeContainer& visual = laundryDeliveryUpgradeVisual[static_cast<size_t>(idx)];
    visual.gameobjectMotor->SetActive(true);
    // A motorbike without an animator of its own leaves the earlier anim in use.
    if (auto* bikeAnim = visual.gameobjectMotor->Get<NPCAnimatorControllerScript>()) anim = bikeAnim;
    staffGameobject->SetParent(visual.npcSitParent.Get(), false);
    // The zeroed local pose puts the rider exactly on the seat point of the new motorbike; an
    // offset left from the old one would shift it.
    staffGameobject->SetLocalPose(Vec3(0), Quat());
    waitLaundryCanvas->SetParent(visual.waitLaundryCanvasParent.Get(), false);
    waitLaundryCanvas->SetLocalPose(Vec3(0), Quat());
}

// Riding.

void DeliveryLaundryStaff::RideTo(const Entity& place, StaffDeliveryStateEnum next) {
    // Kept for Arrive, which snaps to this place. The cast is needed because the Ref holds a
    // non-const Entity.
    rideTarget = const_cast<Entity*>(&place);
    WalkTo(place, kRideGait);
    _fsm.ChangeState(next);
}

// The target stays set after arrival, so a caller must change state once this returns true, or the
// next update could report the same arrival again.
bool DeliveryLaundryStaff::Arrive() {
    if (!rideTarget || !HasArrived()) return false;
    SnapTo(*rideTarget);
    StopMoving(false, false, 0);
    return true;
}

void DeliveryLaundryStaff::SetInteractions(bool receive, bool take, bool give) {
    Show(receiveOrderInteraction, receive);
    Show(takeBasketInteraction, take);
    if (giveBasketInteraction) giveBasketInteraction->GetEntity()->SetActive(give);
}

void DeliveryLaundryStaff::SetEngine(bool riding) {
    Show(sfxIdle, !riding);
    Show(sfxJalan, riding);
}

void DeliveryLaundryStaff::PokeWasherStaff() {
    StaffManager::AskUnlocked<WasherDryerStaff>(StaffTypeEnum::WasherDryer,
                                                [](WasherDryerStaff& washer) { return washer.CheckAll(); });
}

// The order.

void DeliveryLaundryStaff::OrderCallAccepted(float durOtw, const std::vector<BuildItem*>& orderedBaskets) {
    _fsm.ChangeState(ReadyAccOrder);
    durationOtw = durOtw;
    // The list order is the order of handing out, as currDirtyBasketTaken serves both as the count
    // and as the index of the next basket. A kind ordered twice stands in it twice.
    currOrderBaskets.assign(orderedBaskets.begin(), orderedBaskets.end());
    if (giveBasketInteraction)
        giveBasketInteraction->requiredItems.assign(orderedBaskets.begin(), orderedBaskets.end());
    hasAskDirection = false;
}

void DeliveryLaundryStaff::OnInteractAccOrder() {
    // Also swallows a repeated press, because the first one has already left ReadyAccOrder.
    if (State() != ReadyAccOrder) return;
    RideTo(*offMapOtwPos, WalkToOtwPosPickup);
    DeliveryLaundrySystem::SetChatBadges(true);
    if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(4)) lesson->GiveOrderToStaffQ4();
    // Takes down the notice that DoneCall raised when the order came in.
    ClearCondition(PermanentNotifyID::DeliveryNote);
}

void DeliveryLaundryStaff::OnOtwPosPickupUpdate() {
    timer += Time().Delta();
    // With a durationOtw of 100 the question can come from second 40 on. The flag is set before
    // the roll, so there is one roll per order, even when a wrong answer turns the timer back and
    // it passes 40 again.
    if (!hasAskDirection && timer >= kAskDirectionAt * durationOtw) {
        hasAskDirection = true;
        float chance = DeliveryLaundrySystem::Instance()->StaffAskingDirectionChance();
        if (isUpgraded) chance *= kUpgradedAskShare;
        const bool inLesson = !QuestManager::IsClaimed("tutorial-delivery-laundry-5");
        // The roll is a whole number from 0 to 99, so the chance reads as a percentage: 40 asks on
        // rolls 0 to 39, and the upgrade cuts it to 10. Until the lesson is claimed the driver
        // asks regardless of the roll.
        if (inLesson || chance > static_cast<float>(Random().Range(0, 100))) {
            _fsm.ChangeState(AskingDirection);
            ShowNotice("popup-atas-delivery-driver-need-help", {}, PopUpType::Delivery);
            if (auto* phone = SmartphoneUIScript::Existing()) phone->appChatPanel->SetDeliveryAskingDirection();
            if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(5)) lesson->StaffNanyaQ5();
            // Skips the arrival check below, which after a long frame could otherwise replace the
            // question with the ride back.
            return;
        }
    }
    if (timer >= durationOtw) RideTo(*idlePos, WalkBackPickup);
}

void DeliveryLaundryStaff::AnswerDirection(bool correctAnswer) {
    if (State() != AskingDirection) return;
    // The timer stood still during the question. With a durationOtw of 100 a wrong answer moves it
    // from about 40 back to 12.5, while a right one lets it go on from where it was.
    if (!correctAnswer) timer = durationOtw * kWrongAnswerProgress;
    // This also decides the tip, which OrderFinished pays only when the flag is still true.
    DeliveryLaundrySystem::Instance()->answeredCorrectly = correctAnswer;
    _fsm.ChangeState(OnOtwPosPickup);
    if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(6)) lesson->JawabStaffNanyaQ6();
}

void DeliveryLaundryStaff::WalkBackPickupUpdate() {
    if (!Arrive()) return;
    ShowNotice("popup-atas-delivery-driver-nyampe-bawa-laundry", {}, PopUpType::Delivery);
    _fsm.ChangeState(IdleWaitLaundry);
    if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(7)) lesson->StaffReturnToLaundryQ7();
}

std::string DeliveryLaundryStaff::DirtyBasketProperties() {
    // Six fields parted by bars, for example 0|999457|0|0|0|true for a draw of 457. The closing
    // true is what GetDeliveryBasketSprite looks for, so the number and order of fields must match
    // there.
    return fmt::format("0|999{}|0|0|0|true", Random().Range(100, 999));
}

void DeliveryLaundryStaff::OnInteractTakeLaundry() {
    if (State() != IdleWaitLaundry || !IsDirtyBasketAvailable()) return;
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return;
    if (hand->GetCurrHeldItem()) return ShowNotice("popup-need-empty-hand");
    BuildItem* basket = currOrderBaskets[static_cast<size_t>(currDirtyBasketTaken)];
    InventoryManager::Instance()->AddItemToSlot(basket, hand->CurrSelectedItemIdx(), DirtyBasketProperties(),
                                                InventoryManager::Type::Hand);
    ++currDirtyBasketTaken;
    if (IsDirtyBasketAvailable()) {
        PokeWasherStaff();
    } else {
        Show(takeBasketInteraction, false);
        // No dirty basket is left, so a washer staff member on the way to fetch one is told to
        // turn back.
        ReleaseReservation();
        if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(8)) lesson->TakeAllBasketQ8();
    }
    RefreshCanvas();
}

void DeliveryLaundryStaff::ReleaseReservation() {
    if (WasherDryerStaff* washer = reservedWasherDryerStaff) washer->CancelTakingDelivery();
    reservedWasherDryerStaff = nullptr;
}

// The result is a text id for the notice. The checks run from general to particular, so an
// unfinished lesson is reported before anything about the basket. The welcome test in Init uses
// the same rules.
const char* DeliveryLaundryStaff::RefusalOf(const LaundryBasketPickableScript& basket) {
    if (!QuestManager::IsClaimed("tutorial-delivery-laundry-8")) return "finish-tutorial-first";
    if (!basket.isDeliveryBasket) return "popup-delivery-laundry-cant-put-not-delivery-basket";
    if (basket.state != LaundryBasketStateEnum::Folded && basket.state != LaundryBasketStateEnum::FoldedIroned)
        return "popup-delivery-laundry-cant-put-not-finished";
    return nullptr;
}

void DeliveryLaundryStaff::OnInteractGiveLaundry(Entity* item) {
    if (State() != IdleWaitLaundry || !item) return;
    const auto* basket = item->Get<LaundryBasketPickableScript>();
    if (!basket) return;
    if (const char* refusal = RefusalOf(*basket)) {
        // Compares the characters, since two equal string literals need not share one address.
        if (refusal == std::string_view("finish-tutorial-first")) return ShowRefusal(refusal);
        return ShowNotice(refusal);
    }
    ++currDoneBasketGiven;
    PickupPlaceScript::Existing()->DestroyCurrHeldItem();
    if (currDoneBasketGiven >= OrderBasketCount()) {
        AllBasketsBack();
        if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(9)) lesson->GiveAllBasketQ9();
    }
    RefreshCanvas();
}

// RideTo leaves IdleWaitLaundry, whose OnExit closes the interactions and hides the counter.
void DeliveryLaundryStaff::AllBasketsBack() { RideTo(*offMapOtwPos, WalkToOtwDeliver); }

// Keeps the player from taking the same basket while the staff member is at it;
// StaffDoneTakingLaundry opens the interaction again if baskets remain.
void DeliveryLaundryStaff::StaffStartTakingLaundry() { Show(takeBasketInteraction, false); }

void DeliveryLaundryStaff::StaffDoneTakingLaundry() {
    if (State() != IdleWaitLaundry || !IsDirtyBasketAvailable()) return;
    if (WasherDryerStaff* washer = reservedWasherDryerStaff) {
        // Reads the basket before the counter moves on, since the counter is its index.
        washer->DoneTakeDeliveryBasket(currOrderBaskets[static_cast<size_t>(currDirtyBasketTaken)],
                                       DirtyBasketProperties());
    }
    // Must be cleared before the washer staff are asked again, or a reservation made during that
    // request would be wiped.
    reservedWasherDryerStaff = nullptr;
    ++currDirtyBasketTaken;
    Show(takeBasketInteraction, IsDirtyBasketAvailable());
    if (IsDirtyBasketAvailable()) PokeWasherStaff();
    RefreshCanvas();
}

void DeliveryLaundryStaff::StaffDoneGivingLaundry(Entity* item) {
    if (State() != IdleWaitLaundry || !item || !item->Get<LaundryBasketPickableScript>()) return;
    ++currDoneBasketGiven;
    if (WasherDryerStaff* washer = reservedWasherDryerStaff) washer->DoneGivingDelivery();
    // Freed before the next request, for the same reason as after taking a basket.
    reservedWasherDryerStaff = nullptr;
    if (currDoneBasketGiven < OrderBasketCount()) {
        PokeWasherStaff();
    } else {
        AllBasketsBack();
    }
    RefreshCanvas();
}

void DeliveryLaundryStaff::RefreshCanvas() {
    // With three baskets ordered, one taken and none returned, the texts read x2 and 0/3.
    dirtyLaundryText->SetText(fmt::format("x{}", OrderBasketCount() - currDirtyBasketTaken));
    cleanLaundryText->SetText(fmt::format("{}/{}", currDoneBasketGiven, OrderBasketCount()));
}

// The status panels.

float DeliveryLaundryStaff::GetOtwProgress() const {
    // In these states the timer is either past the end of the trip or counting the pauses between
    // requests, so it says nothing about progress.
    if (State() == WalkBackPickup || State() == IdleWaitLaundry) return 0;
    const float half = durationOtw / 2;
    if (half <= 0) return 0;
    // Each half of the trip fills the bar from 0 to 1: with a durationOtw of 100, second 30 gives
    // 0.6 and second 75 gives 0.5.
    return timer <= half ? timer / half : (timer - half) / half;
}

int DeliveryLaundryStaff::GetRemainingTime() const {
    const float half = durationOtw / 2;
    // Counts down to the end of the current half, not of the whole trip: of 100 seconds, second 30
    // leaves 20 and second 75 leaves 25.
    return static_cast<int>(std::floor(timer <= half ? half - timer : durationOtw - timer));
}

int DeliveryLaundryStaff::GetStatus() const {
    // Exactly half the trip still counts as the first half, as in the two methods above.
    const bool firstHalf = timer <= durationOtw / 2;
    switch (State()) {
    case WalkToOtwPosPickup:
    case WalkToOtwDeliver: return 6;
    case OnOtwPosPickup: return firstHalf ? 1 : 2;
    case AskingDirection: return 0;
    case WalkBackPickup:
    case IdleWaitLaundry:
    case WalkBackAfterDeliver: return 5;
    case OnOtwPosDeliver: return firstHalf ? 3 : 4;
    default: return 1;
    }
}

} // namespace quellora
