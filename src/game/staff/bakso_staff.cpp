/*
 * Runs the bakso stall's worker as a state machine with two jobs: cooking a bowl and carrying it
 * to a customer, and fetching a stock box for an ingredient that the cart has run out of. Work is
 * looked for on entering Idle, and also when a customer is offered or the special upgrade is
 * bought. Both jobs share `timer` for the timed steps and `heldLaundryBasket` for whatever is in
 * the arms. A customer and a rack are claimed by a link back to the worker, which has to be
 * checked or released when a job ends early.
 */
#include "game/staff/bakso_staff.h"

#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "game/businesses/bakso/bakso_cust_script.h"
#include "game/businesses/bakso/bakso_stock_box.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/staff/staff_manager.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/dialogue/dialogue_data.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(BaksoStaff);

namespace {

using enum StaffBaksoEnum;

constexpr int kCookingPose = 10;
constexpr int kServingPose = 11;
constexpr int kTakingPose = 0;
constexpr int kRestockPose = 4;
constexpr Gait kBowlGait{.isRandomAnim = false, .notRandomAnimType = 4};
constexpr Gait kBoxGait{.isRandomAnim = false, .notRandomAnimType = 1};

// Distance on the ground, with height left out: from (0, 0, 0) to (3, 5, 4) it is 5, so a target
// on a shelf or a step still counts as reached.
float GroundGap(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Null while there is no stall, so callers test the result before they use it.
GerobakBakso* Cart() {
    const BaksoSystem* stall = BaksoSystem::Existing();
    return stall ? stall->Cart() : nullptr;
}

} // namespace

std::vector<BaksoStaff*> BaksoStaff::Unlocked() {
    const StaffManager* staff = StaffManager::Existing();
    if (!staff) return {};
    std::vector<BaksoStaff*> hired;
    for (BaksoStaff* member : staff->GetStaffList<BaksoStaff>(StaffTypeEnum::Bakso)) {
        if (staff->IsStaffUnlocked(member)) hired.push_back(member);
    }
    return hired;
}

// Stops at the first hired worker who accepts, so one offer never engages two. When nobody
// accepts, nothing is remembered here; a worker looks for customers again on entering Idle.
void BaksoStaff::OfferCustomer() {
    for (BaksoStaff* member : Unlocked()) {
        if (member->CheckForCustomerBakso()) return;
    }
}

void BaksoStaff::Describe(Fields& fields) {
    StaffRole::Describe(fields);
    fields.Required("waitForPlayerPos", waitForPlayerPos);
    fields.Required("mangkokBakso", mangkokBakso);
    fields.Operation("OnStandUpAnimDone", &BaksoStaff::OnStandUpAnimDone);
}

bool BaksoStaff::IsPlayerAtCart() {
    const GerobakBakso* cart = Cart();
    return cart && cart->IsPlayerInteracting();
}

// The guard lets the table be built and initialized once; a second call would otherwise start the
// machine afresh in the middle of a job.
void BaksoStaff::InitFSM() {
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    std::map<StaffBaksoEnum, State> states = CommonStates({});
    // Each return to Idle looks for the next job, which is how one job follows another. The check
    // waits for the game manager, since the worker may enter Idle before the game is ready.
    states[Idle].OnEnter = [this] { GameManager::WaitUntilInitialize(this, [this] { CheckAll(); }); };
    // While the player cooks, the way back ends at the side.
    states[WalkToIdle].OnEnter = [this] {
        // Jobs can end in WalkToIdle without asking about the player, because the redirect is made
        // here.
        if (IsPlayerAtCart()) return _fsm.ChangeState(WalkToWaitPos);
        WalkEnter(idlePos, Gait{});
    };
    states.insert({
        {WalkToWaitPos,
         {.OnEnter = [this] { WalkEnter(waitForPlayerPos, Gait{}); },
          .OnUpdate =
              [this] {
                  if (!Arrive(waitForPlayerPos)) return;
                  StopMoving(false, true);
                  // The waiting state has no handlers, so the worker stays in it until a call from
                  // outside, such as BackToIdlePos, moves him on.
                  _fsm.ChangeState(WaitForPlayerInteract);
              }}},
        {WaitForPlayerInteract, {}},
        {Cooking,
         {.OnEnter =
              [this] {
                  timer = _cookingDur;
                  InteractingOn(kCookingPose);
                  // Keeps the player out of the minigame while the worker cooks. This state has no
                  // OnExit, so each way out of it must go through StopCooking.
                  if (GerobakBakso* cart = Cart()) cart->EnableMinigameInteract(false);
              },
          .OnUpdate = [this] { CookingUpdate(); }}},
        {WalkToCustomer,
         {.OnEnter =
              [this] {
                  // Without a customer no destination is set; the first update then cancels the
                  // walk.
                  if (customer) SetDestinationToTarget(customer->Position(), kBowlGait);
              },
          .OnUpdate = [this] { WalkToCustomerUpdate(); }}},
        {ServeCustomer,
         {.OnEnter =
              [this] {
                  timer = _SERVING_CUSTOMER_DUR;
                  InteractingOn(kServingPose);
              },
          .OnUpdate = [this] { ServeCustomerUpdate(); }}},
        {WalkToRack,
         {.OnEnter = [this] { WalkEnter(storageRackTarget ? storageRackTarget->staffPos.Get() : nullptr, Gait{}); },
          .OnUpdate =
              [this] {
                  if (!storageRackTarget) return GoIdleAndCheck();
                  if (!Arrive(storageRackTarget->staffPos)) return;
                  StopMoving(false, true);
                  InteractingOn(kTakingPose);
                  // The pose set just before is ended by the OnExit of the taking state, so
                  // leaving that state early ends it too.
                  _fsm.ChangeState(TakingItemFromRack);
              }}},
        {TakingItemFromRack,
         {.OnEnter =
              [this] {
                  if (storageRackTarget) storageRackTarget->StaffStartTakingItem();
                  timer = _takingDur;
              },
          .OnUpdate = [this] { TakingRackUpdate(); },
          .OnExit = [this] { InteractingOff(); }}},
        {WalkToBaksoCart,
         {.OnEnter = [this] { WalkEnter(idlePos, kBoxGait); },
          .OnUpdate =
              [this] {
                  // The worker's idle place is also where he restocks the cart, so no separate
                  // target is needed.
                  if (!Arrive(idlePos)) return;
                  StopMoving(false, true);
                  _fsm.ChangeState(RestockingBaksoCart);
              }}},
        {RestockingBaksoCart,
         {.OnEnter =
              [this] {
                  InteractingOn(kRestockPose);
                  timer = _restockDur;
              },
          .OnUpdate = [this] { RestockingUpdate(); },
          .OnExit = [this] { InteractingOff(); }}},
        {WalkToPickable,
         {.OnEnter =
              [this] {
                  if (_pickableTarget) SetDestinationToTarget(_pickableTarget->Position(), Gait{});
              },
          .OnUpdate =
              [this] {
                  if (!_pickableTarget) return GoIdleAndCheck();
                  if (GroundGap(Position(), _pickableTarget->Position()) >= DIST_TO_TARGET) return;
                  StopMoving(false, true);
                  InteractingOn(kTakingPose);
                  _fsm.ChangeState(TakingPickable);
              }}},
        {TakingPickable,
         {.OnEnter = [this] { timer = _takingDur; },
          .OnUpdate = [this] { TakingPickableUpdate(); },
          .OnExit = [this] { InteractingOff(); }}},
        {WalkToPutRack,
         {.OnEnter = [this] { WalkEnter(storageRackTarget ? storageRackTarget->staffPos.Get() : nullptr, kBoxGait); },
          .OnUpdate =
              [this] {
                  // The rack vanished on the way while the box is still in the arms, so another
                  // place is sought for it.
                  if (!storageRackTarget) return KeepRefusedBox();
                  if (!Arrive(storageRackTarget->staffPos)) return;
                  // Filled meanwhile: the box looks for another place.
                  if (!storageRackTarget->IsEmpty()) {
                      ReleaseRack();
                      return KeepRefusedBox();
                  }
                  // The state does not change on this line. DonePutItemRack is what clears the
                  // arms, frees the rack and sends the worker back.
                  storageRackTarget->StaffDonePutItem(heldLaundryBasket);
              }}},
    });
    _fsm.Initialize(std::move(states));
}

void BaksoStaff::RecalculateBasicUpgradeStat() {
    StaffRole::RecalculateBasicUpgradeStat();
    // Durations are worked out from the base constants and not from their last values, so repeated
    // calls do not compound. A timer already running keeps its old length.
    _cookingDur = WorkDuration(_COOKING_DURATION);
    _takingDur = WorkDuration(_TAKING_RACK_DUR);
    _restockDur = WorkDuration(_RESTOCK_DUR);
}

bool BaksoStaff::CheckAll() {
    if (isResting) return false;
    // Customers come first: restocking is looked at only when no customer was taken.
    return CheckForCustomerBakso() || CheckForRestock();
}

// Needs the special upgrade, a free worker and empty arms. The first empty ingredient with a
// source wins, and a loose box goes before a rack: if the first is found nowhere and the second
// lies on a rack, he goes for the second.
bool BaksoStaff::CheckForRestock() {
    const GerobakBakso* cart = Cart();
    if (isResting || !IsFree() || !isUpgraded || !cart || heldLaundryBasket) return false;
    const DeliverySystem* deliveries = DeliverySystem::Existing();
    GeneralStorageRackManager* racks = GeneralStorageRackManager::Existing();
    for (const BaksoIngredient ingredient : cart->GetAllEmptyStock()) {
        if (ingredient == BaksoIngredient::Undefined) continue;
        if (PickablesScript* loose = deliveries ? deliveries->GetSpawnedStockItem(ingredient) : nullptr) {
            // Set before the state change, because entering the walk reads the target for its
            // destination. The box is not reserved, so later steps must expect it to be gone.
            _pickableTarget = loose;
            _fsm.ChangeState(WalkToPickable);
            return true;
        }
        if (GeneralStorageRackScript* rack = racks ? racks->GetStorageRackBaksoStock(ingredient) : nullptr) {
            storageRackTarget = rack;
            rack->SetReservedStaff(this);
            _fsm.ChangeState(WalkToRack);
            return true;
        }
    }
    return false;
}

void BaksoStaff::ReleaseRack() {
    // Clears the reservation only if it is this worker's own, so a rack since claimed by another
    // stays claimed. Without a target the call does nothing harmful.
    if (storageRackTarget && storageRackTarget->ReservedStaff() == this) storageRackTarget->SetReservedStaff(nullptr);
    storageRackTarget = {};
}

void BaksoStaff::CancelWalkRack() {
    // Only the walk can be called off; once the worker is taking the item, the timer runs to its
    // end.
    if (CurrState() != WalkToRack) return;
    ReleaseRack();
    _fsm.ChangeState(WalkToIdle);
}

void BaksoStaff::TakingRackUpdate() {
    timer -= Time().Delta();
    if (timer > 0) return;
    // The rack hands its item over through DoneTakingRack.
    if (storageRackTarget) storageRackTarget->StaffDoneTakingItem();
    // Still being in this state means that no hand-over sent the worker to the cart, for instance
    // because the rack is gone.
    if (CurrState() == TakingItemFromRack) GoIdleAndCheck();
}

// The arms hold a spawned copy, while `heldItemDefinition` remembers which item it stands for.
// KeepRefusedBox and EndShift need that definition to put the box back into the shop.
void BaksoStaff::CarryCopy(const BuildItem& item, const std::string& prop) {
    heldItemDefinition = const_cast<BuildItem*>(&item);
    SpawnCopy(heldItemDefinition, prop);
    AudioManager::Instance()->PlaySFXAtPoint("Pickup", Position());
}

void BaksoStaff::DoneTakingRack(const BuildItem& item, const std::string& prop) {
    CarryCopy(item, prop);
    // Released as soon as the copy is in the arms, so the rack is not held during the walk to the
    // cart.
    ReleaseRack();
    if (heldLaundryBasket && heldLaundryBasket->Get<BaksoStockBox>()) _fsm.ChangeState(WalkToBaksoCart);
}

void BaksoStaff::CancelWalkPickable(const PickablesScript& pickable) {
    // News of some other box leaves the current errand alone.
    if (_pickableTarget.Get() != &pickable) return;
    _pickableTarget = {};
    if (CurrState() == WalkToPickable || CurrState() == TakingPickable) _fsm.ChangeState(WalkToIdle);
}

void BaksoStaff::TakingPickableUpdate() {
    timer -= Time().Delta();
    if (timer > 0) return;
    // The target is cleared as it is read, so a CancelWalkPickable for this box, arriving during
    // the pick-up below, no longer matches and cannot break off the carrying.
    PickablesScript* loose = std::exchange(_pickableTarget, {}).Get();
    // Taken by the player meanwhile: there is nothing to carry.
    if (!loose || !loose->itemToPlace) return _fsm.ChangeState(WalkToIdle);
    CarryCopy(*loose->itemToPlace, ItemPropertiesOf(loose->GetEntity()));
    if (heldLaundryBasket && heldLaundryBasket->Get<BaksoStockBox>()) {
        _fsm.ChangeState(WalkToBaksoCart);
        // Gone from the pick-up area, where the player would look for it: told also to a player still at the PC,
        // and after the news of another box.
        if (const NPCIconData* who = NpcIcon()) {
            ShowForcedNoticeInTurn("popup-bakso-staff-box-to-cart",
                                   {SubstituteText::Localized("{staff}", who->nameStringID),
                                    SubstituteText::Localized("{item}", loose->itemToPlace->ItemNameID())});
        }
    }
    // The original goes last, since the copy, its properties and the notice are all made from it.
    loose->OnItemPickedUp();
    loose->GetEntity()->Destroy();
}

void BaksoStaff::RestockingUpdate() {
    timer -= Time().Delta();
    if (timer > 0) return;
    const BaksoStockBox* box = heldLaundryBasket ? heldLaundryBasket->Get<BaksoStockBox>() : nullptr;
    GerobakBakso* cart = Cart();
    // A refusal returns before the copy is destroyed, so the box is still there to be stored.
    if (box && cart && !cart->RefilStock(box->ingredientType, box->stockCount)) return KeepRefusedBox();
    DestroyCopy();
    heldItemDefinition = {};
    _fsm.ChangeState(WalkToIdle);
}

// Finds a new place for a box that the cart refused or whose chosen rack fell through. An empty
// rack is reserved at once, so that the walk has its target.
void BaksoStaff::KeepRefusedBox() {
    GeneralStorageRackManager* racks = GeneralStorageRackManager::Existing();
    if (GeneralStorageRackScript* rack = racks ? racks->GetEmptyRack(false) : nullptr) {
        storageRackTarget = rack;
        rack->SetReservedStaff(this);
        return _fsm.ChangeState(WalkToPutRack);
    }
    // No free rack: the box is set down as a placed item, which the save keeps.
    if (heldItemDefinition && PlacedObjectStorage::Existing())
        SetHeldItemDown(*heldItemDefinition, Position() + 0.5f * GetEntity()->Forward());
    DestroyCopy();
    heldItemDefinition = {};
    _fsm.ChangeState(WalkToIdle);
}

void BaksoStaff::DonePutItemRack() {
    DestroyCopy();
    heldItemDefinition = {};
    ReleaseRack();
    _fsm.ChangeState(WalkToIdle);
}

bool BaksoStaff::CheckForCustomerBakso() {
    const BaksoSystem* stall = BaksoSystem::Existing();
    if (isResting || !IsFree() || !stall || !BaksoSystem::IsUnlocked() || !stall->HasCustomer()) return false;
    const BaksoSeatPos* seat = stall->GetSeatWithCustomer();
    if (!seat) return false;
    BaksoCustScript* waiting = seat->customer;
    const GerobakBakso* cart = stall->Cart();
    if (!waiting || !cart || cart->MainIngredientOutOfStock()) return false;
    // Missing sambal rules out only those who ordered some: an order of 0 is still cooked, an
    // order of 2 is not.
    if (cart->SambalOutOfStock() && waiting->OrderedSambelAmt() > 0) return false;
    customer = waiting;
    // The claim is kept on both sides, and IsStillServing compares them. It is made before cooking
    // starts, as the cooking's end depends on it.
    waiting->staff = this;
    if (CurrState() == Idle) _fsm.ChangeState(Cooking);
    return true;
}

// False once the customer is gone or its `staff` no longer points here, as when someone else has
// served it.
bool BaksoStaff::IsStillServing() const { return customer && customer->staff.Get() == this; }

void BaksoStaff::StopCooking() {
    InteractingOff();
    if (GerobakBakso* cart = Cart()) cart->EnableMinigameInteract(true);
}

void BaksoStaff::CookingUpdate() {
    timer -= Time().Delta();
    if (timer > 0) return;
    StopCooking();
    // Served by the player meanwhile, or gone: nobody waits for this bowl.
    if (!IsStillServing()) {
        customer = {};
        // Cooking starts from Idle, so there is no way to walk back, and entering Idle looks for
        // the next job at once.
        return _fsm.ChangeState(Idle);
    }
    // Stock is taken only after the customer is confirmed, so a bowl that nobody waits for costs
    // the cart nothing.
    if (GerobakBakso* cart = Cart()) cart->StaffTakeStock(customer->OrderedSambelAmt());
    SpawnMangkokBakso();
    _fsm.ChangeState(WalkToCustomer);
}

void BaksoStaff::SpawnMangkokBakso() {
    // The sambal amount travels as the copy's property text: an order of 2 gives "2", and no
    // customer gives "0".
    SpawnCopy(mangkokBakso, std::to_string(customer ? customer->OrderedSambelAmt() : 0));
}

void BaksoStaff::WalkToCustomerUpdate() {
    if (!IsStillServing()) return CancelWalkToCustomer();
    const Vec3 gap = customer->Position() - Position();
    if (glm::length(Vec2(gap.x, gap.z)) >= _DISTANCE_TO_CUSTOMER) return;
    StopMoving(false, true);
    _fsm.ChangeState(ServeCustomer);
}

void BaksoStaff::ServeCustomerUpdate() {
    timer -= Time().Delta();
    if (timer > 0) return;
    InteractingOff();
    // The hand-over, as the end of the cooking, is only for a customer who still waits for it.
    if (IsStillServing()) {
        customer->ServeCustomer(heldLaundryBasket);
    } else {
        DestroyCopy();
    }
    // After a hand-over the bowl is the customer's, so the worker just lets go of it here and must
    // not destroy it.
    heldLaundryBasket = {};
    customer = {};
    _fsm.ChangeState(IsPlayerAtCart() ? WalkToWaitPos : WalkToIdle);
}

void BaksoStaff::CancelWalkToCustomer() {
    // A customer lost during the cooking is left to CookingUpdate, which makes its own check when
    // the timer ends.
    if (CurrState() != WalkToCustomer) return;
    DestroyCopy();
    customer = {};
    _fsm.ChangeState(WalkToIdle);
}

void BaksoStaff::BuySpecialUpgrade() {
    StaffRole::BuySpecialUpgrade();
    // Restocking requires the upgrade, so a free worker can begin it now instead of at his next
    // return to Idle.
    CheckAll();
}

void BaksoStaff::OnPlayerInteractingCart() {
    // A busy worker finishes his job first; the redirect in WalkToIdle then brings him to the side
    // if the player is still at the cart.
    if (IsFree()) _fsm.ChangeState(WalkToWaitPos);
}

void BaksoStaff::BackToIdlePos() {
    if (CurrState() == WalkToWaitPos || CurrState() == WaitForPlayerInteract) _fsm.ChangeState(WalkToIdle);
}

void BaksoStaff::EndShift() {
    StaffRole::EndShift();
    // Cut short at the cart, the cooking would keep the player from it.
    if (CurrState() == Cooking) StopCooking();
    // Gives up the claim so that the customer does not stay tied to a worker who has left.
    if (customer && customer->staff.Get() == this) customer->staff = {};
    // A stock box in the arms stays in the shop; the rack that it was taken to is free for it again.
    ReleaseRack();
    // The box test keeps a bowl from being left behind as an item. This must run before the
    // definition is cleared, as the definition says what to leave.
    if (heldItemDefinition && heldLaundryBasket && heldLaundryBasket->Get<BaksoStockBox>())
        LeaveHeldItem(*heldItemDefinition);
    heldItemDefinition = {};
    GoOffMap();
    customer = {};
}

} // namespace quellora
