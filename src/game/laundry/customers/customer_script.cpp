/*
 * Runs a counter customer from spawning to leaving: it carries a dirty basket to a reserved table,
 * walks to a place off the map, comes back when its laundry is called or after a long absence, and
 * waits for the basket with a patience timer. States change from their own updates, apart from the
 * return, which CallCustomerLaundryDone can start, and the exit through BikinExit. customerNumber
 * links the customer to its basket and its call. ComeBack sets the patience and the waiting spot
 * that the later states read.
 */
#include "game/laundry/customers/customer_script.h"

#include "engine/base/random.h"
#include "engine/scene/entity_tweens.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_obstacle_furry_clothes.h"
#include "game/items/item_data.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/staff/cashier_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {
namespace {

/// The incident whose id the customers know: the next one to come brings a basket full of fur.
const std::string kFurryClothesID = "event-obstacle-furry-clothes";
constexpr int kFurHealths[] = {3, 5, 7};
constexpr float kPutDownSeconds = 1.5f;
constexpr int kPutDownAnim = 4;
// Ten minutes, counted from the arrival off the map.
constexpr float kLongestAbsenceSeconds = 600;
constexpr int kWaitingSpotDraws = 3;

} // namespace

REGISTER_COMPONENT(CustomerScript);

void CustomerScript::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Value("possibleNormalLaundryBaskets", possibleNormalLaundryBaskets);
    fields.Value("possibleSuitLaundryBaskets", possibleSuitLaundryBaskets);
    fields.Value("possibleSheetLaundryBaskets", possibleSheetLaundryBaskets);
    fields.Value("possibleCostumeLaundryBaskets", possibleCostumeLaundryBaskets);
    fields.Value("normalPatienceDur", normalPatienceDur);
    fields.Value("kelamaanPatienceDur", kelamaanPatienceDur);
    fields.Value("randomTip", randomTip);
    fields.Value("addAchievementWhenServed", addAchievementWhenServed);
    fields.Value("achievementToAdd", achievementToAdd);
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Operation("GiveLaundryBasket", &CustomerScript::GiveLaundryBasket);
}

void CustomerScript::OnCreate() {
    LaundryCustomer::OnCreate();
    EnableNavAgentAvoidance();
}

void CustomerScript::OnDestroy() {
    // The day change removes customers in any state, and their spots must not stay taken.
    if (auto* laundry = LaundryManager::Existing()) laundry->UnreserveDoneWaitingPos(this);
}

// The table, the places and the number must be set before the basket is spawned and the first
// state entered: the basket carries the number, and entering the walk reads the table's
// customerPos.
void CustomerScript::Spawned(DirtyLaundryTableScript& table, Entity& waitingPlace, Entity& exit, int custNum,
                             ClothesType wantedType) {
    BuildStates();
    despawnPoint = &exit;
    dirtyTableTarget = &table;
    outOfMapWaitingPos = &waitingPlace;
    table.isReserved = true;
    customerNumber = custNum;

    BuildItem& basketItem = ChooseBasket(wantedType);
    LaundryBasketPickableScript& basket = SpawnHeldLaundryBasket(basketItem, {.custNum = customerNumber});
    // The incident is finished as soon as one basket has received the fur, so the next customer
    // gets an ordinary one. The fur's health is drawn from 3, 5 and 7.
    if (auto* incidents = events::EventManager::Existing(); incidents && incidents->isEventActive(kFurryClothesID)) {
        basket.SpawnSetBulu(kFurHealths[Random().Range(0, 3)]);
        incidents->FinishEvent(kFurryClothesID);
    }
    // Remembered here because the basket has already gone to the table when
    // PuttingDirtyLaundryUpdate decides whether to show the fur tutorial.
    isSpawnedBasketHasFur = basket.IsBerbulu();
    // The interaction asks for a kind of item, not for this one basket. Another customer's basket
    // of the same kind passes it, which is why GiveLaundryBasket compares the numbers. It stays
    // off until the customer waits at its final spot.
    giveItemInteraction->requiredItems = {&basketItem};
    giveItemInteraction->SetActive(false);

    fsm.ChangeState(CustomerState::WalkToDirtyTable);
    canvas->HideAllPanel();
    // Counts this customer for the incident whether or not its own basket has fur.
    if (auto* incidents = events::EventManager::Existing()) {
        if (auto* fur = incidents->GetEvent<events::EventObstacleFurryClothes>()) fur->AddCustomerCount();
    }
    clothesList = ClothesManager::Instance()->GetClothesList(basket.basketSize, basket.laundryType);
}

// The tutorial uses its fixed basket. Otherwise a special type is served only if it has baskets of
// its own: a wish for a suit with an empty suit list falls through to the normal baskets, and to
// the tutorial basket if those are empty too. laundryType is set only when a special basket is
// really picked, so the later statistics do not count a suit that was not brought.
BuildItem& CustomerScript::ChooseBasket(ClothesType wantedType) {
    const Ref<BuildItem> fallback = CustomerSpawnerScript::Instance()->laundryBasketTutorial;
    if (QuestManager::InTutorial()) return *fallback;
    const std::pair<ClothesType, const Baskets&> special[] = {{ClothesType::Costume, possibleCostumeLaundryBaskets},
                                                              {ClothesType::Sheet, possibleSheetLaundryBaskets},
                                                              {ClothesType::Suit, possibleSuitLaundryBaskets}};
    for (const auto& [type, baskets] : special) {
        if (type != wantedType || baskets.empty()) continue;
        laundryType = type;
        return *Random().Pick(baskets);
    }
    return possibleNormalLaundryBaskets.empty() ? *fallback : *Random().Pick(possibleNormalLaundryBaskets);
}

// The callbacks capture just the customer and read its targets when they run, so the states can be
// built before the targets are set. In IdleDonePos the timer shows patienceDur minus the time in
// that state. Running out does not end the wait; it makes Judge answer TooSlow at the hand-over.
void CustomerScript::BuildStates() {
    using enum CustomerState;
    InitializeStates({
        {WalkToDirtyTable,
         {.OnEnter = [this] { CarryTo(*dirtyTableTarget->customerPos); },
          .OnUpdate = [this] { WalkToDirtyTableUpdate(); }}},
        {PuttingDirtyLaundry,
         {.OnEnter = [this] { anim->SetInteracting(true, false, kPutDownAnim); },
          .OnUpdate = [this] { PuttingDirtyLaundryUpdate(); },
          .OnExit = [this] { anim->SetInteracting(false); }}},
        {WalkToOutOfMapPos,
         {.OnEnter = [this] { SetDestinationToTarget(outOfMapWaitingPos->Position()); },
          .OnUpdate = [this] { WalkToOutOfMapPosUpdate(); }}},
        {IdleOutOfMap, {.OnUpdate = [this] { IdleOutOfMapUpdate(); }}},
        {WalkToDonePos,
         {.OnEnter = [this] { SetDestinationToTarget(doneWaitingPos); },
          .OnUpdate = [this] { WalkToDonePosUpdate(); }}},
        {IdleDonePos,
         {.OnEnter = [this] { IdleDonePosEnter(); },
          .OnUpdate = [this] { canvas->UpdatePatienceTimer(patienceDur - fsm.StateElapseTime, patienceDur); },
          .OnExit = [this] { IdleDonePosExit(); }}},
    });
}

bool CustomerScript::IsNPCWalking() const {
    using enum CustomerState;
    const CustomerState state = CurrState();
    return state == WalkToDirtyTable || state == WalkToOutOfMapPos || state == WalkToDonePos || state == WalkToDespawn;
}

void CustomerScript::WalkToDirtyTableUpdate() {
    if (!CheckArrival(Measure::InSpace)) return;
    SnapToPosition(*dirtyTableTarget->customerPos);
    StopMoving(/*isSitting=*/true);
    fsm.ChangeState(CustomerState::PuttingDirtyLaundry);
}

void CustomerScript::PuttingDirtyLaundryUpdate() {
    if (fsm.StateElapseTime < kPutDownSeconds) return;
    // Hands the basket to the table and clears the customer's own reference in one step. Until the
    // time is up, the customer still holds it.
    dirtyTableTarget->CustomerPutLaundry(std::exchange(heldLaundryBasket, nullptr));
    fsm.ChangeState(CustomerState::WalkToOutOfMapPos);
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-4.5"))
        tutorial->CustPlaceDirtyLaundryProgressQ4_5();
    if (isSpawnedBasketHasFur) ShowTutorial(OneTimePopUpTypeEnum::ObstacleBulu);
}

void CustomerScript::WalkToOutOfMapPosUpdate() {
    if (!CheckArrival(Measure::InSpace)) return;
    SnapToPosition(*outOfMapWaitingPos);
    StopMoving();
    fsm.ChangeState(CustomerState::IdleOutOfMap);
}

// The time belongs to this state, so the walk off the map is not part of it. A customer who was
// not called in time returns unasked, with kelamaanPatienceDur in place of the normal patience.
void CustomerScript::IdleOutOfMapUpdate() {
    if (fsm.StateElapseTime >= kLongestAbsenceSeconds) ComeBack(kelamaanPatienceDur);
}

// A customer still on its way off the map turns round at once. One who has not put its laundry
// down yet, or is already coming back, ignores the call, so a repeated call neither resets the
// patience nor reserves a second spot.
void CustomerScript::CallCustomerLaundryDone(int num) {
    if (num != CustomerSpawnerScript::kEveryCustomer && num != customerNumber) return;
    if (CurrState() == CustomerState::WalkToOutOfMapPos || CurrState() == CustomerState::IdleOutOfMap) {
        ComeBack(normalPatienceDur);
    }
}

// The patience and the spot must be settled before the state changes, because entering
// WalkToDonePos heads for doneWaitingPos. A patience of 60 with an increase of 15 gives 75, which
// both the timer bar and Judge use. The reservation is made in the customer's name and is released
// by the same key.
void CustomerScript::ComeBack(float patience) {
    LaundryManager* laundry = LaundryManager::Instance();
    patienceDur = patience + laundry->custPatienceIncrease;
    doneWaitingPos = laundry->GetDoneWaitingPos(kWaitingSpotDraws);
    laundry->ReserveDoneWaitingPos(doneWaitingPos, this);
    fsm.ChangeState(CustomerState::WalkToDonePos);
}

void CustomerScript::WalkToDonePosUpdate() {
    if (!CheckArrival(Measure::InSpace)) return;
    StopMoving();
    const Entity& marker = *LaundryManager::Instance()->custDoneWaitingArea.at(0)->areaBoundaryTopLeft;
    // The customer stays where it stopped and merely turns, facing as the first area's corner
    // marker does. BikinExit cancels this tween if the customer has to leave in the middle of it.
    TweenRotation(this, entity, marker.Rotation(), kSnapSeconds);
    fsm.ChangeState(CustomerState::IdleDonePos);
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-11")) tutorial->CustArriveProgressQ11();
}

void CustomerScript::IdleDonePosEnter() {
    giveItemInteraction->SetActive(true);
    canvas->ShowCustNum(customerNumber);
    if (auto* hand = PickupPlaceScript::Existing()) {
        // Removing first keeps a single subscription if the state is entered again.
        hand->OnPickupBuildItem.Remove(this);
        hand->OnPickupBuildItem.Add(this, [this] { ItemPickupListener(); });
    }
    // Called once by hand, because a player who already holds the basket will raise no pickup
    // event for it.
    ItemPickupListener();
    StaffManager::AskUnlocked<CashierStaff>(StaffTypeEnum::Cashier,
                                            [](CashierStaff& staff) { return staff.CheckStorageRack(); });
}

// Undoes what entering set up and frees the spot. Without the removal, later pickups would go on
// recolouring the number of a customer who no longer waits.
void CustomerScript::IdleDonePosExit() {
    giveItemInteraction->SetActive(false);
    LaundryManager::Instance()->UnreserveDoneWaitingPos(this);
    if (auto* hand = PickupPlaceScript::Existing()) hand->OnPickupBuildItem.Remove(this);
}

// No hand, an empty hand, another kind of item, a different number or unfolded clothes all give
// the inactive colour.
void CustomerScript::ItemPickupListener() {
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    const Entity* held = hand ? hand->GetCurrHeldItem() : nullptr;
    const auto* basket = held ? held->Get<LaundryBasketPickableScript>() : nullptr;
    canvas->SetCustNumColor(basket && basket->custNum == customerNumber && basket->Properties().IsFolded());
}

// The gait is stored even for a customer who is already leaving or has slipped, although the state
// then stays as it is. The table is freed here only while the laundry has not been put down; after
// that, this method leaves its reservation alone.
void CustomerScript::BikinExit(Gait gait) {
    using enum CustomerState;
    CancelTweens(entity);
    exitGait = gait;
    if (CurrState() == WalkToDespawn || CurrState() == CustomerState::Slipped) return;
    if (CurrState() == WalkToDirtyTable || CurrState() == PuttingDirtyLaundry) dirtyTableTarget->isReserved = false;
    fsm.ChangeState(WalkToDespawn);
}

// A customer who has reached the table is no longer turned away and goes on with its visit.
void CustomerScript::UsirCustBelomSampe() {
    if (CurrState() == CustomerState::WalkToDirtyTable) BikinExit();
}

} // namespace quellora
