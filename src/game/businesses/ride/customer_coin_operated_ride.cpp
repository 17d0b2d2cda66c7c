/*
 * Takes one customer through a ride as a state machine, from the walk to the line to the walk out.
 * Navigation does those two walks, the waiting line's callbacks and tweens cover the moves in
 * between, and animation events time getting on and off. The machine's timer ends the ride itself.
 * As such calls can come when the customer is already in another step, the line's callbacks and
 * the animation handlers check the current step first and otherwise do nothing.
 */
#include "game/businesses/ride/customer_coin_operated_ride.h"

#include "engine/base/enum_names.h"
#include "engine/base/fields.h"
#include "engine/navigation/nav_queries.h"
#include "engine/scene/entity.h"
#include "engine/scene/entity_tweens.h"
#include "game/businesses/ride/coin_operated_ride.h"
#include "game/core/game_manager.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/story/characters/npc_animation_event.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {
namespace {

using Step = CoinOperatedMachienCustomerState;

constexpr Gait kPlainWalk{.isRandomAnim = false, .notRandomAnimType = 0};
constexpr float kTurnToGetOnSeconds = 0.5f;

} // namespace

REGISTER_COMPONENT(CustomerCoinOperatedRide);

void CustomerCoinOperatedRide::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Value("animatorEvent", animatorEvent);
    fields.Value("currentState", currentState);
    fields.Operation("GetOffTheMachine", &CustomerCoinOperatedRide::GetOffTheMachine);
}

void CustomerCoinOperatedRide::OnCreate() {
    LaundryCustomer::OnCreate();
    if (!animatorEvent) animatorEvent = Get<NPCAnimationEvent>();
}

void CustomerCoinOperatedRide::OnUpdate() {
    // The states are built at spawn, not on creation, so updates before that have nothing to run.
    if (!fsm.StateInitialized) return;
    fsm.Update();
    currentState = EnumName(fsm.currentstate);
}

// Leaves out WalkToStandPos and the moves within the line, which are not walks along a navigation
// path.
bool CustomerCoinOperatedRide::IsNPCWalking() const {
    return fsm.currentstate == Step::WalkToQueue || fsm.currentstate == Step::WalkToDespawn;
}

void CustomerCoinOperatedRide::WalkTo(Vec3 point) { SetDestinationToTarget(point, kPlainWalk); }

void CustomerCoinOperatedRide::BuildStates() {
    fsm.Initialize({
        {Step::Idle, {}},
        {Step::WalkToQueue,
         {.OnEnter =
              [this] {
                  const Vec3 end = machine->GetQueuePos();
                  machine->ReserveQueue(*this);
                  WalkTo(end);
              },
          .OnUpdate =
              [this] {
                  if (!CheckArrival(Measure::InSpace)) return;
                  StopMoving();
                  // The step changes before AddQueue because the line's callbacks ignore a
                  // customer that is not yet in QueueingOnMachine.
                  fsm.ChangeState(Step::QueueingOnMachine);
                  if (machine) machine->AddQueue(*this);
              }}},
        {Step::QueueingOnMachine, {.OnEnter = [this] { anim->PlayIdleStanding(true); }}},
        {Step::WalkToStandPos, {}},
        {Step::GetOnToMachine, {.OnEnter = [this] { anim->PlayOnCoinOperatedMachineAnim(true); }}},
        {Step::Ridding,
         {.OnEnter = [this] { anim->PlayRidingCoinOperatedMachineAnim(true); },
          .OnExit = [this] { anim->PlayRidingCoinOperatedMachineAnim(false); }}},
        {Step::GetOffTheMachine, {.OnEnter = [this] { anim->PlayOnCoinOperatedMachineAnim(false); }}},
        {Step::WalkToDespawn,
         {.OnEnter =
              [this] {
                  exitGait = kPlainWalk;
                  HeadForExit();
              },
          .OnUpdate =
              [this] {
                  if (!CheckArrival(Measure::InSpace)) return;
                  StopMoving();
                  Leave();
              }}},
    });
}

// An event the animator does not have is skipped without notice, and the step that waits for it
// would then not move on.
void CustomerCoinOperatedRide::ListenTo(std::string_view eventID, void (CustomerCoinOperatedRide::*handler)()) {
    if (AnimEventData* data = animatorEvent ? animatorEvent->GetAnimEventData(eventID) : nullptr)
        data->callback.Add(this, handler);
}

void CustomerCoinOperatedRide::SpawnCoinOperatedMachineCustomer(Entity& spawnPoint, Entity& despawn) {
    BuildStates();
    fsm.ChangeState(Step::Idle);
    despawnPoint = &despawn;
    // Here rather than on creation: every customer is made from one template, and the others keep their own draw.
    EnableNavAgentAvoidance();
    // Only a complete path counts; one that ends short of the line sends the customer away too.
    if (!machine || CalculatePath(spawnPoint.Position(), machine->customerQueuePos->Position() + 0.25f * kUp).status !=
                        NavPathStatus::Complete) {
        return Leave();
    }
    // These three carry the ride forward in turn: the first seats the customer, the second starts
    // the horse, the third puts the customer back on the ground and pays.
    ListenTo("on-start-get-on-to-machine", &CustomerCoinOperatedRide::OnStartGetIntoTheMachineAnimEvent);
    ListenTo("on-get-on-to-machine", &CustomerCoinOperatedRide::OnFinishGetToMachineAnimEvent);
    ListenTo("on-get-off-the-machine", &CustomerCoinOperatedRide::OnGetOffTheMachineAnimEvent);
    canvas->HideAllPanel();
    fsm.ChangeState(Step::WalkToQueue);
}

void CustomerCoinOperatedRide::ForceCustomerExit() {
    // Once in line, or further on, the customer is left to finish its ride.
    if (fsm.currentstate != Step::WalkToQueue) return;
    // Off the list of those on their way, or a change of the line would call it back.
    if (machine) machine->CancelCustReserve(*this);
    fsm.ChangeState(Step::WalkToDespawn);
}

void CustomerCoinOperatedRide::UpdateCustomerOnShelfQueuePosition() {
    if (fsm.currentstate != Step::WalkToQueue || !machine) return;
    WalkTo(machine->GetQueuePos());
}

void CustomerCoinOperatedRide::OnSnapToPosStart() {
    if (fsm.currentstate != Step::QueueingOnMachine) return;
    isCustomerRepositioning = true;
    anim->PlayWalking(false, 0);
}

void CustomerCoinOperatedRide::OnSnapToPosFinish() {
    if (fsm.currentstate != Step::QueueingOnMachine) return;
    isCustomerRepositioning = false;
    anim->PlayIdleStanding(true);
}

void CustomerCoinOperatedRide::OnSnapToMachineFinish() {
    if (fsm.currentstate != Step::QueueingOnMachine) return;
    // Has to run while the step is still QueueingOnMachine: after SnapToStandPosition its own
    // check would return early and leave the idle pose unset.
    OnSnapToPosFinish();
    if (machine && machine->CustomerUsingMachine() == this) SnapToStandPosition();
}

// Leaving QueueingOnMachine first makes IsQueueing false, which tells the line to leave this
// customer where it is while the tween moves it.
void CustomerCoinOperatedRide::SnapToStandPosition() {
    fsm.ChangeState(Step::WalkToStandPos);
    isCustomerRepositioning = true;
    const Entity& stand = *machine->customerStandPos;
    // Keeps the walking pace whatever the distance: 3 units at a walkSpeed of 1.5 take 2 seconds.
    const float seconds = glm::length(stand.Position() - Position()) / walkSpeed;
    TweenPosition(this, GetEntity(), stand.Position(), seconds)
        .OnStart([this] { anim->PlayWalking(false, 0); })
        .OnComplete([this] {
            isCustomerRepositioning = false;
            anim->PlayIdleStanding(true);
            // Checked again because this runs when the tween ends, not when it was started.
            if (!machine) return;
            TweenRotation(this, GetEntity(), machine->customerStandPos->Rotation(), kTurnToGetOnSeconds)
                .OnComplete([this] { GetIntoTheMachine(); });
        });
}

void CustomerCoinOperatedRide::GetIntoTheMachine() { fsm.ChangeState(Step::GetOnToMachine); }

void CustomerCoinOperatedRide::OnStartGetIntoTheMachineAnimEvent() {
    if (fsm.currentstate != Step::GetOnToMachine || !machine) return;
    Entity* seat = machine->customerSitPos.Get();
    // The spawner's, to which it goes back when it gets off.
    customerParent = GetEntity()->Parent();
    GetEntity()->SetParent(seat, false);
    // Zero offset and no rotation relative to the seat, so the customer sits exactly on it and
    // moves along with it.
    GetEntity()->SetLocalPose(Vec3(0), Quat(1, 0, 0, 0));
}

void CustomerCoinOperatedRide::OnFinishGetToMachineAnimEvent() {
    if (fsm.currentstate != Step::GetOnToMachine || !machine) return;
    // The timer starts only now, so the time spent climbing on is not taken from the ride.
    machine->StartRide();
    fsm.ChangeState(Step::Ridding);
}

// Called by the machine's StopRide. The customer stays attached to the seat until the animation
// event below.
void CustomerCoinOperatedRide::GetOffTheMachine() { fsm.ChangeState(Step::GetOffTheMachine); }

void CustomerCoinOperatedRide::OnGetOffTheMachineAnimEvent() {
    if (fsm.currentstate != Step::GetOffTheMachine || !machine) return;
    const Entity& stand = *machine->customerStandPos;
    GetEntity()->SetParent(customerParent.Get(), false);
    // Set after the change of parent and in world space, so the customer ends up at the stand
    // point wherever its old parent is.
    GetEntity()->SetPosition(stand.Position());
    GetEntity()->SetRotation(stand.Rotation());
    CustomerExiting();
}

// Needs a machine, which the caller has checked. Leaving the line comes before the walk out, so
// the next customer can move up at once. With generatedTicket at 1, one Crystal is added and the
// same amount is shown above the customer.
void CustomerCoinOperatedRide::CustomerExiting() {
    CoinOperatedRide::MarkUsedToday();
    machine->RemoveCustomerFromQueue();
    GameManager::Instance()->AddCurrency(MoneyType::Crystal, machine->generatedTicket, false);
    canvas->ShowPayTicket(machine->generatedTicket);
    fsm.ChangeState(Step::WalkToDespawn);
}

// Serves both a failed spawn and the end of the walk out. The reservation is cancelled before the
// despawn so that the line keeps no customer that is gone.
void CustomerCoinOperatedRide::Leave() {
    StopRerouting();
    if (machine) machine->CancelCustReserve(*this);
    Despawn();
}

} // namespace quellora
