/*
 * Runs a machine through NotActive, Idle, Washing and Done for one basket at a time, loaded either
 * by the player or by a staff member who has reserved it. Loading copies the basket into
 * currBasketItem and load and enters Washing, whose update counts the timer down to Done. Emptying
 * hands the finished load on before ClearLoad() and goes back to Idle. Washer and dryer differ
 * through kind and the virtual hooks, and IsWasher() picks the matching staff call. Triggers, lamp
 * and layer are worked out from the state and from obstacles, so the state has to change before
 * they are refreshed.
 */
#include "game/laundry/machines/basket_machine.h"

#include "engine/base/strings.h"
#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/machine_user.h"
#include "game/laundry/machines/obstacles/machine_obstacle_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using enum MachineStateEnum;

// Length of the rays that look for the floor, both for the area test and for the staff spot.
constexpr float kFloorReach = 10;
constexpr float kTutorialSeconds = 5;

} // namespace

// The two interactions are required because later code uses them without a null check, whereas
// staffPos may be missing and is tested first.
void BasketMachine::Describe(Fields& fields) {
    LaundryMachine::Describe(fields);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Required("claimInteraction", claimInteraction);
    fields.Value("staffPos", staffPos);
    fields.Value("onDone", onDone);
    fields.Operation("GiveLaundryBasket", &BasketMachine::GiveLaundryBasket);
    fields.Operation("ClaimDone", &BasketMachine::ClaimDone);
}

void BasketMachine::OnCreate() {
    LaundryMachine::OnCreate();
    if (staffPos) staffPosOriginalPos = staffPos->LocalPosition();
    // A basket that it would only turn away is not offered the machine at all; anything else that it wants is.
    if (auto* give = giveItemInteraction->Get<OnTriggerGiveItem>()) {
        // With no hand, or nothing held, basket is null and the machine stays on offer;
        // GiveLaundryBasket() makes the final checks.
        give->isWelcome = [this] {
            const PickupPlaceScript* hand = PickupPlaceScript::Existing();
            const Entity* held = hand ? hand->GetCurrHeldItem() : nullptr;
            const auto* basket = held ? held->Get<LaundryBasketPickableScript>() : nullptr;
            return !basket || basket->state == kind.takes;
        };
    }
    // NotActive can share this with Idle, since ShowTriggers() compares with the current state and
    // shows neither trigger there.
    const auto showTriggers = [this] { ShowTriggers(true); };
    // StopCycle() sits in OnExit so that timer, particles and sound end however Washing is left:
    // by running out, by PickedUp() or by ResetState().
    _fsm.Initialize({
        {NotActive, {.OnEnter = showTriggers}},
        {Idle, {.OnEnter = showTriggers}},
        {Washing,
         {.OnEnter = [this] { RunningEnter(); },
          .OnUpdate = [this] { RunningUpdate(); },
          .OnExit = [this] { StopCycle(); }}},
        {Done, {.OnEnter = [this] { DoneEnter(); }}},
    });
    _fsm.ChangeState(NotActive);
}

void BasketMachine::OnUpdate() { _fsm.Update(); }

void BasketMachine::Placed() {
    const bool isOnItsFloor = IsOnItsFloor();
    _fsm.ChangeState(isOnItsFloor ? Idle : NotActive);
    SetRegistered(isOnItsFloor);
    ShowStateLamp();
    if (isOnItsFloor) OfferToStaff();
    objectsWhenPutInWrongPlace.ActivateDeactivateObjects(!isOnItsFloor);
    SetFloorObjPos();
}

// The state change stops a cycle that is still running. The staff member is told while the
// reservation still stands, and it is dropped last.
void BasketMachine::PickedUp() {
    SetRegistered(false);
    _fsm.ChangeState(NotActive);
    SetIndicatorMat(Lamp::Own);
    objectsWhenPutInWrongPlace.ActivateDeactivateObjects(false);
    if (WasherDryerStaff* staff = ReservedWasherStaff()) {
        if (IsWasher()) {
            staff->WasherPickedUp();
        } else {
            staff->DryerPickedUp();
        }
    }
    reservedStaff = nullptr;
}

void BasketMachine::ResetState() {
    CancelTweens(this);
    _fsm.ChangeState(Idle);
    ClearLoad();
    ShowLoad(false);
    reservedStaff = nullptr;
    SetDoorOpen(false);
    SetDrumTurning(false);
    ShowStateLamp();
    SetFreeLayer();
}

// With no shop, or before the shift starts, the machine may go; after that it must be spare. With
// two staff members counted, {value} in the refusal becomes "2".
bool BasketMachine::CanPickUp() {
    const auto* shop = LaundryManager::Existing();
    if (!shop || shop->ShiftState() == LaundryShiftStateEnum::NotStarted || IsSpare(*shop)) return true;
    ShowRefusal("popup-cant-pickup-machine-not-enough", {{"{value}", std::to_string(shop->WasherDryerStaffCount())}});
    return false;
}

// Starts again from the original local position, so repeated calls do not add up. The ray runs
// along the machine's own down direction, but only the height is taken from the hit: a spot at (3,
// 0.8, 5) over a floor at 0 ends at (3, 0, 5). Without a hit the spot keeps its original place and
// the flood height is not touched.
void BasketMachine::SetFloorObjPos() {
    if (!staffPos) return;
    staffPos->SetLocalPosition(staffPosOriginalPos);
    const Vec3 spot = staffPos->Position();
    if (const auto floor = Raycast(spot + kUp, -entity->Up(), kFloorReach, MaskNamed("Placeable"))) {
        staffPos->SetPosition({spot.x, floor->point.y, spot.z});
        obstacleManager->SetFloodHeight(floor->point.y);
    }
}

void BasketMachine::GiveLaundryBasket(Entity* item) {
    BuildItem* definition = DefinitionOf(item);
    if (!TakesLoad() || !definition) return;
    const auto* basket = item->Get<LaundryBasketPickableScript>();
    if (!basket) return GiveOtherItem(*item, definition);
    if (basket->state != kind.takes) return ShowRefusal(kind.refusal);
    // Copies the basket's data first, because StartFromHand() destroys the held item.
    TakeIn(*basket, definition);
    StartFromHand();
}

void BasketMachine::StartFromHand() {
    SetDoorOpen(true);
    // The door takes doorSeconds to open and as long to close. With 0.5, it starts to close at 0.5
    // s and the drum turns at 1 s, while the timer already runs from the state change below.
    After(kind.doorSeconds, [this] { CloseAndSpin(); });
    if (auto* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
    _fsm.ChangeState(Washing);
}

void BasketMachine::ClaimDone() {
    if (CurrState() != Done || IsRusak() || !machine_user::RequireEmptyHand()) return;
    // Asked before ClearLoad(), which is virtual and may drop what the answer depends on.
    const bool wasWrongLoad = IsWrongLoad();
    machine_user::PutInHand(currBasketItem, FinishedProperties());
    ClearLoad();
    SetDoorOpen(true);
    After(kind.doorSeconds, [this] {
        ShowLoad(false);
        SetDoorOpen(false);
    });
    _fsm.ChangeState(Idle);
    ShowStateLamp();
    if (WasherDryerStaff* staff = ReservedWasherStaff()) {
        if (IsWasher()) {
            staff->TargetWasherClaimedByPlayer();
        } else {
            staff->TargetDryerClaimedByPlayer();
        }
    }
    CreditUse();
    CreditTakeOut();
    OfferToStaff();
    if (!QuestManager::InTutorial()) {
        Wear(wasWrongLoad);
        if (wasWrongLoad) ShowRefusal("popup-mesin-rusak-salah-tipe");
    }
    // Comes last, so that the layer reflects both the Idle state and an obstacle that Wear() may
    // just have set off.
    SetFreeLayer();
}

void BasketMachine::StaffStartTakingPutInLaundry() {
    ShowTriggers(false);
    OpenForWorker();
}

// Needs a finished load and a reservation. The load is passed to the staff member before it is
// cleared, and the reservation ends before OfferToStaff() so that the machine is free when it is
// offered.
void BasketMachine::StaffDoneTakeLaundry() {
    if (CurrState() != Done || !reservedStaff) return;
    const bool wasWrongLoad = IsWrongLoad();
    if (WasherDryerStaff* staff = ReservedWasherStaff()) {
        const BasketProperties finished = FinishedLoad();
        const auto done = IsWasher() ? &WasherDryerStaff::DoneTakeWasher : &WasherDryerStaff::DoneTakeDryer;
        (staff->*done)(currBasketItem, finished.custNum, finished.pileIdx, finished.buluHealth, finished.buluMaxHealth,
                       finished.isDelivery);
    }
    ClearLoad();
    _fsm.ChangeState(Idle);
    ShowStateLamp();
    ShowLoad(false);
    SetDoorOpen(false);
    reservedStaff = nullptr;
    Wear(wasWrongLoad);
    CreditUse();
    CreditTakeOut();
    OfferToStaff();
    SetFreeLayer();
}

void BasketMachine::StaffDonePutInLaundry(Entity* item) {
    BuildItem* definition = DefinitionOf(item);
    if (CurrState() == Washing || !reservedStaff || !definition) return;
    const auto* basket = item->Get<LaundryBasketPickableScript>();
    if (!basket) return;
    if (WasherDryerStaff* staff = ReservedWasherStaff()) {
        const bool swaps = CurrState() == Done;
        // Read before TakeIn() overwrites the old load. Without a swap the staff member gets a
        // null item, customer number -1 and default values.
        const BasketProperties finished = swaps ? FinishedLoad() : BasketProperties{};
        const auto done = IsWasher() ? &WasherDryerStaff::DonePutInWasher : &WasherDryerStaff::DonePutInDryer;
        (staff->*done)(swaps ? currBasketItem.Get() : nullptr, swaps ? finished.custNum : -1, finished.pileIdx,
                       finished.buluHealth, finished.buluMaxHealth, finished.isDelivery);
    }
    // Tested while the state is still Done, since a swap also counts as taking a load out.
    if (CurrState() == Done) CreditTakeOut();
    TakeIn(*basket, definition);
    CloseAndSpin();
    _fsm.ChangeState(Washing);
    CreditUse();
    reservedStaff = nullptr;
    OfferToStaff();
}

void BasketMachine::InitRusak() {
    ShowTriggers(false);
    LaundryMachine::InitRusak();
}

void BasketMachine::FixRusak() {
    ShowTriggers(true);
    // During a cycle the waiting staff member is not told here, because DoneEnter() does it when
    // the time is up.
    if (CurrState() != Washing && !IsMoneyBag()) NotifyReservedStaff();
    ShowStateLamp();
    SetFreeLayer();
}

void BasketMachine::SetItemProperties(const std::string& itemProperties) {
    // The broken flag is the first field, so "TRUE" and "TRUE|x" both break the machine.
    ReadBrokenField(Split(itemProperties, "|").front());
}

void BasketMachine::RunningEnter() {
    ShowTriggers(false);
    StartCycle(QuestManager::InTutorial() ? kTutorialSeconds : CycleSeconds());
    AudioManager::Instance()->PlaySFXAtPoint("Washing Machine Beep Start", Position());
}

void BasketMachine::RunningUpdate() {
    if (!CountDown()) return;
    _fsm.ChangeState(Done);
    entity->SetLayer(kFinishedLayer);
    if (QuestManager::InTutorial()) TellTutorialDone();
}

// A reservation limits the news to the staff member who holds it; otherwise the unlocked
// washer-and-dryer staff are asked. A money bag is announced to neither.
void BasketMachine::DoneEnter() {
    ShowTriggers(true);
    if (!IsMoneyBag()) {
        if (reservedStaff) {
            NotifyReservedStaff();
        } else {
            const bool isWasher = IsWasher();
            StaffManager::AskUnlocked<WasherDryerStaff>(StaffTypeEnum::WasherDryer, [&](WasherDryerStaff& staff) {
                return isWasher ? staff.CheckDoneWasher() : staff.CheckDoneDryer();
            });
        }
    }
    ShowStateLamp();
    AudioManager::Instance()->PlaySFXAtPoint("Washing Machine Beep Complete", Position());
    onDone.Invoke();
}

int BasketMachine::UnobstructedLayer() const {
    return CurrState() == Washing ? kBusyLayer : CurrState() == Done ? kFinishedLayer : kUsableLayer;
}

bool BasketMachine::WorksAt(Vec3 position, Quat rotation) const {
    return StandsOn(kind.area, kFloorReach, position, rotation);
}

bool BasketMachine::IsOnItsFloor() const { return WorksAt(Position(), entity->Rotation()); }

// Passing true is a request, not an order: Idle shows the give trigger, Done the claim trigger,
// other states neither, and a broken machine hides both.
void BasketMachine::ShowTriggers(bool show) {
    show = show && !IsRusak();
    giveItemInteraction->SetActive(show && CurrState() == Idle);
    claimInteraction->SetActive(show && CurrState() == Done);
}

void BasketMachine::ShowStateLamp() {
    if (CurrState() == Washing) return SetIndicatorMat(Lamp::InUse);
    if (CurrState() == Done) return SetIndicatorMat(Lamp::Done);
    // NotActive and Idle are told apart by a fresh floor test, not by the state.
    SetIndicatorMat(IsOnItsFloor() ? Lamp::Ready : Lamp::NotActive);
}

void BasketMachine::TakeIn(const LaundryBasketPickableScript& basket, BuildItem* item) {
    ClearLoad();
    currBasketItem = item;
    load = basket.Properties();
    currLaundryType = basket.laundryType;
}

void BasketMachine::ClearLoad() {
    currBasketItem = nullptr;
    load = {};
}

void BasketMachine::CloseAndSpin() {
    ShowLoad(true);
    SetDoorOpen(false);
    // The state is read when the delay ends, so a machine that was picked up in the meantime does
    // not start turning.
    After(kind.doorSeconds, [this] { SetDrumTurning(CurrState() == Washing); });
}

void BasketMachine::Wear(bool wasWrongLoad) {
    if (wasWrongLoad) return obstacleManager->OnTrigger(MachineObstacleType::Malfunction);
    obstacleManager->MachineUsed(machineTier);
}

void BasketMachine::OfferToStaff() {
    const bool isWasher = IsWasher();
    StaffManager::AskUnlocked<WasherDryerStaff>(StaffTypeEnum::WasherDryer, [&](WasherDryerStaff& staff) {
        return isWasher ? staff.NotifyWasherAvailable() : staff.NotifyDryerAvailable();
    });
}

// Null without a reservation, and also when the component that holds it is of another type, so
// callers must check.
WasherDryerStaff* BasketMachine::ReservedWasherStaff() const {
    return dynamic_cast<WasherDryerStaff*>(reservedStaff.Get());
}

void BasketMachine::NotifyReservedStaff() {
    WasherDryerStaff* staff = ReservedWasherStaff();
    if (!staff) return;
    if (IsWasher()) {
        staff->NotifyWaitWasherDone();
    } else {
        staff->NotifyWaitDryerDone();
    }
}

// Parses the same string that the player would receive, so that an override of
// FinishedProperties() reaches the staff too. If parsing fails, the plain load in its finished
// state is used.
BasketProperties BasketMachine::FinishedLoad() const {
    return BasketProperties::Parse(FinishedProperties(), load).value_or(load.WithState(kind.gives));
}

} // namespace quellora
