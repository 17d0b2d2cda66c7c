/*
 * Runs one customer's visit as a state machine: walk to the machine, queue, think, buy and take
 * the drink, then walk out. Three things move it on: timers in the update for walking and
 * thinking, the snap callbacks for queueing, and the animation events for the purchase. Each of
 * those handlers but OnTakeItem first checks the current state, so a late or repeated call does
 * nothing. A refusal leaves from Decide, a sale from CustomerLeave, and both take the customer out
 * of the machine's line.
 */
#include "game/retail/vending/vending_machine_customer.h"

#include "engine/base/enum_names.h"
#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "game/core/collections.h"
#include "game/items/item_data.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/retail/vending/vending_tutorial.h"
#include "game/story/characters/npc_animation_event.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {
namespace {

using Step = VendingMachineCustomerState;

constexpr int kThinkingPose = 8;
constexpr int kAngryPose = 2;
constexpr int kWalkWithDrink = 3;

} // namespace

REGISTER_COMPONENT(VendingMachineCustomer);

void VendingMachineCustomer::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Value("productVisualPos", productVisualPos);
    fields.Value("animatorEvent", animatorEvent);
    fields.Value("_decidingDuration", _decidingDuration);
}

void VendingMachineCustomer::OnCreate() {
    LaundryCustomer::OnCreate();
    EnableNavAgentAvoidance();
    if (!animatorEvent) animatorEvent = Get<NPCAnimationEvent>();
}

// Waits until BuildStates has filled the state machine. `currentState` is only a readable copy of
// the state's name; the logic reads `fsm.currentstate`.
void VendingMachineCustomer::OnUpdate() {
    if (!fsm.StateInitialized) return;
    fsm.Update();
    currentState = EnumName(fsm.currentstate);
}

bool VendingMachineCustomer::IsNPCWalking() const {
    return fsm.currentstate == Step::WalkToMachine || fsm.currentstate == Step::WalkToDespawn;
}

void VendingMachineCustomer::WalkTo(Vec3 point) {
    SetDestinationToTarget(point, {.isRunning = false, .isRandomAnim = false, .notRandomAnimType = 0});
}

void VendingMachineCustomer::BuildStates() {
    // The arrival test of both walks. The timer must first reach CHECK_DIST_DELAY, so a customer
    // that starts within DIST_TO_TARGET of its goal still walks for half a second; after that the
    // distance is tested on each update.
    const auto walkUpdate = [this](std::function<void()> onArrival) {
        return [this, onArrival] {
            _timer += Time().Delta();
            if (_timer >= CHECK_DIST_DELAY && glm::length(target - Position()) < DIST_TO_TARGET) onArrival();
        };
    };
    fsm.Initialize({
        {Step::Idle, {}},
        {Step::WalkToMachine,
         {.OnEnter =
              [this] {
                  // Read before the reservation, so that this customer's own place in the line
                  // cannot shift the point it walks to.
                  const Vec3 end = targetMachine->GetQueuePos();
                  targetMachine->ReserveQueue(*this);
                  WalkTo(end);
                  _timer = 0;
              },
          .OnUpdate = walkUpdate([this] {
              StopMoving();
              // The state changes before the customer joins the line, because the snap handlers
              // ignore a customer that is not Queueing.
              fsm.ChangeState(Step::Queueing);
              if (targetMachine) targetMachine->AddQueue(*this);
          })}},
        {Step::Deciding,
         {.OnEnter =
              [this] {
                  // Counts down here, whereas the walks count the same timer up from zero. With
                  // the default bounds the customer thinks for 1.5 to 3 seconds.
                  _timer = RandomRange(_decidingDuration);
                  anim->SetInteracting(true, false, kThinkingPose);
              },
          .OnUpdate =
              [this] {
                  _timer -= Time().Delta();
                  // Both outcomes of Decide leave this state, so it runs once for each time of
                  // thinking.
                  if (_timer <= 0) Decide();
              }}},
        {Step::InteractMachine, {.OnEnter = [this] { anim->PlayInteractVendingMachineAnim(true); }}},
        {Step::TakingItem, {}},
        {Step::WalkToDespawn,
         {.OnEnter =
              [this] {
                  // OnTakeItem sets `_holdingDrinks`, so a customer that took its drink leaves
                  // with the carrying walk, and one that refused or was sent away with the plain
                  // one.
                  exitGait = {.isRunning = false,
                              .isRandomAnim = false,
                              .notRandomAnimType = _holdingDrinks ? kWalkWithDrink : 0};
                  HeadForExit();
                  _timer = 0;
              },
          .OnUpdate = walkUpdate([this] {
              StopMoving();
              Despawn();
          })}},
        {Step::Queueing, {.OnEnter = [this] { anim->PlayIdleStanding(true); }}},
    });
}

// Without the animation component or an event of that ID, nothing is bound.
void VendingMachineCustomer::ListenTo(std::string_view eventID, void (VendingMachineCustomer::*handler)()) {
    if (AnimEventData* data = animatorEvent ? animatorEvent->GetAnimEventData(eventID) : nullptr)
        data->callback.Add(this, handler);
}

// The product is drawn first and decides the machine. A missing manager, product or container, or
// a locked machine, ends in a null `targetMachine` and a despawn. The exit point is stored before
// that can happen, and the events are bound only for a customer that stays.
void VendingMachineCustomer::SpawnVendingMachineCustomer(Entity& /*spawnPoint*/, Entity& despawn) {
    BuildStates();
    fsm.ChangeState(Step::Idle);
    despawnPoint = &despawn;
    auto* manager = VendingMachineManager::Existing();
    _targetProduct =
        manager && manager->productManager ? manager->productManager->GetRandomVendingMachineProduct() : nullptr;
    VendingMachineContainer* container = _targetProduct ? manager->GetVendingMachine(_targetProduct->type) : nullptr;
    targetMachine = container && container->isUnlock ? container->machine.Get() : nullptr;
    if (!targetMachine) return Despawn();
    ListenTo("on-interact-vm", &VendingMachineCustomer::OnInteractDone);
    ListenTo("on-taking-vm-item", &VendingMachineCustomer::OnTakeItem);
    ListenTo("on-finish-taking-vm-item", &VendingMachineCustomer::OnFinishTakeItemAnim);
    canvas->HideAllPanel();
    // Entering this state uses `targetMachine` without a null check, so it must be set by now.
    fsm.ChangeState(Step::WalkToMachine);
}

// A customer already in the line or buying is left to finish its visit.
void VendingMachineCustomer::MakeCustomerExit() {
    if (fsm.currentstate != Step::WalkToMachine) return;
    if (targetMachine) targetMachine->CancelReserve(*this);
    fsm.ChangeState(Step::WalkToDespawn);
}

// Only the destination changes. Entering WalkToMachine again would reserve a second place.
void VendingMachineCustomer::UpdateCustomerQueuePosition() {
    if (fsm.currentstate != Step::WalkToMachine || !targetMachine) return;
    WalkTo(targetMachine->GetQueuePos());
}

void VendingMachineCustomer::OnSnapToPosStart() {
    if (fsm.currentstate == Step::Queueing) anim->PlayWalking(false, 0);
}

void VendingMachineCustomer::OnSnapToPosFinish() {
    if (fsm.currentstate == Step::Queueing) anim->PlayIdleStanding(true);
}

// Reaching the machine starts the thinking only for the front of the line.
void VendingMachineCustomer::OnSnapToMachineFinish() {
    if (fsm.currentstate != Step::Queueing) return;
    anim->PlayIdleStanding(true);
    if (targetMachine && targetMachine->CustomerUsingMachine() == this) StartDeciding();
}

void VendingMachineCustomer::StartDeciding() { fsm.ChangeState(Step::Deciding); }

bool VendingMachineCustomer::ItemWillBePurchase(const VendingMachineProduct* product) const {
    return product && product->WillBuy();
}

// Willingness is tested before stock, so an unwilling customer complains about the price even when
// the row is empty.
void VendingMachineCustomer::Decide() {
    if (ItemWillBePurchase(_targetProduct)) {
        if (targetMachine->isProductCountSufficient(_targetProduct)) return fsm.ChangeState(Step::InteractMachine);
        canvas->ShowComplaintDialogue(Complaint::ItemUnavailable);
    } else {
        canvas->ShowComplaintDialogue(Complaint::ItemExpensive);
        anim->SetAngry(true, false, kAngryPose);
    }
    // Done before the line closes up, so that its snap callbacks no longer affect this customer.
    // RemoveCustomerFromQueue takes no argument, which fits here because only the front customer
    // gets to decide.
    fsm.ChangeState(Step::WalkToDespawn);
    targetMachine->RemoveCustomerFromQueue();
}

// `_targetProduct` cannot be null in this state, since Decide enters it only for a product that
// passed the buy test. At a price of 1.5 the customer pays 3.
void VendingMachineCustomer::OnInteractDone() {
    if (fsm.currentstate != Step::InteractMachine) return;
    fsm.ChangeState(Step::TakingItem);
    if (targetMachine) targetMachine->BuyProduct(_targetProduct);
    // What the machine stores for the sale, which is also what the bubble shows.
    _money = 2 * _targetProduct->CurrentPrice();
}

void VendingMachineCustomer::OnTakeItem() {
    // Set before the model is looked up, so the walk out changes even when there is no model to
    // show.
    _holdingDrinks = true;
    const BuildItem* item = _targetProduct ? _targetProduct->product.Get() : nullptr;
    Entity* model = item ? item->TemplateObject() : nullptr;
    if (!model || !productVisualPos) return;
    Entity* drink = Instantiate(model, productVisualPos.Get());
    drink->SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
}

void VendingMachineCustomer::OnFinishTakeItemAnim() {
    if (fsm.currentstate != Step::TakingItem) return;
    anim->PlayInteractVendingMachineAnim(false);
    CustomerLeave();
}

// Reached only after a sale, so a refusal does not advance the lesson.
void VendingMachineCustomer::CustomerLeave() {
    if (targetMachine) targetMachine->RemoveCustomerFromQueue();
    canvas->ShowPay(_money, -1, PayRemark::VendingGood);
    fsm.ChangeState(Step::WalkToDespawn);
    if (auto* lesson = QuestTutorialVendingSceneInstance::AtStep(5)) lesson->CustomerBuyQ5();
}

} // namespace quellora
