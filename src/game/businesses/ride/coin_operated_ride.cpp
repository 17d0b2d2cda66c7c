/*
 * Runs the horse's ride timer, passes riders' requests on to the waiting line and keeps the day's
 * flag in the save slot. A rider reserves a place, joins the line and, once seated, calls
 * StartRide; OnUpdate then runs the timer down and StopRide tells the rider at the front to get
 * off. That rider marks the day as used and leaves the line when its animation is done, which lets
 * the next one move up.
 */
#include "game/businesses/ride/coin_operated_ride.h"

#include "engine/animation/animator.h"
#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/businesses/ride/customer_coin_operated_ride.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

// A reference into the save slot, so adding or erasing here changes the slot's own list.
std::vector<std::string>& SavedFlags() { return OfflineDataManager::Instance()->slot.genericSavedStringList; }

} // namespace

REGISTER_COMPONENT(CoinOperatedRide);

void CoinOperatedRide::Describe(Fields& fields) {
    fields.Required("coinOperatedRideAnim", coinOperatedRideAnim);
    fields.Required("customerSitPos", customerSitPos);
    fields.Required("customerStandPos", customerStandPos);
    fields.Required("customerQueuePos", customerQueuePos);
    fields.Value("rideDuration", rideDuration);
    fields.Value("queueGapDistance", queueGapDistance);
    fields.Value("generatedTicket", generatedTicket);
    fields.Value("IsActive", isActive);
    fields.Value("_timer", _timer);
    fields.Operation("StartRide", &CoinOperatedRide::StartRide);
    fields.Operation("StopRide", &CoinOperatedRide::StopRide);
}

bool CoinOperatedRide::HasUsedToday() { return Contains(SavedFlags(), CUST_SPAWN_SAVE_ID); }

void CoinOperatedRide::MarkUsedToday() { AddOnce(SavedFlags(), std::string(CUST_SPAWN_SAVE_ID)); }

void CoinOperatedRide::OnCreate() {
    SceneInstance::OnCreate();
    using Rider = CustomerCoinOperatedRide;
    line = WaitingLine<Rider>(
        customerQueuePos.Get(), queueGapDistance,
        {.onMoveStart = [](Rider& customer) { customer.OnSnapToPosStart(); },
         .onMoveFinish =
             [](Rider& customer, bool isFront) {
                 // The front customer goes on to the horse; the others only return to standing
                 // idle.
                 if (isFront) {
                     customer.OnSnapToMachineFinish();
                 } else {
                     customer.OnSnapToPosFinish();
                 }
             },
         .onReaim = [](Rider& customer, Vec3) { customer.UpdateCustomerOnShelfQueuePosition(); },
         // The one whose turn it is keeps its place once it has left the line for the horse, so the next one waits
         // a gap back.
         .staysPut = [this](Rider& customer) { return &customer == line.Front() && !customer.IsQueueing(); }});
}

void CoinOperatedRide::OnStart() {
    // IsUnlocked stays false until the game manager has been initialised.
    GameManager::WaitUntilInitialize(this, [this] { isUnlocked = true; });
}

void CoinOperatedRide::OnUpdate() {
    if (!isActive || _timer <= 0) return;
    _timer -= Time().Delta();
    if (_timer <= 0) StopRide();
}

void CoinOperatedRide::ReserveQueue(CustomerCoinOperatedRide& customer) { line.ReserveQueue(customer); }

void CoinOperatedRide::AddQueue(CustomerCoinOperatedRide& customer) { line.AddQueue(customer); }

void CoinOperatedRide::RemoveCustomerFromQueue() { line.RemoveCustomerFromQueue(); }

void CoinOperatedRide::CancelCustReserve(CustomerCoinOperatedRide& customer) {
    // Only somebody on its way is cancelled here: one that has stood in line has left it through its turn.
    if (!line.IsQueued(customer)) line.Cancel(customer);
}

void CoinOperatedRide::UpdateCustomerQueuePosition() { line.UpdateCustomerQueuePosition(); }

Vec3 CoinOperatedRide::GetQueuePos() const { return line.GetQueuePos(); }

void CoinOperatedRide::SetRiding(bool isRiding) {
    if (coinOperatedRideAnim) coinOperatedRideAnim->SetBool("isRiding", isRiding);
}

void CoinOperatedRide::StartRide() {
    isActive = true;
    // Must be above zero: OnUpdate skips a timer at or below zero, so a ride started with 0 would
    // not end by itself.
    _timer = rideDuration;
    SetRiding(true);
}

void CoinOperatedRide::StopRide() {
    isActive = false;
    _timer = 0;
    SetRiding(false);
    // The rider stays at the front of the line until its getting-off animation reports back and it
    // calls RemoveCustomerFromQueue, so the horse still counts as taken until then.
    if (CustomerCoinOperatedRide* rider = CustomerUsingMachine()) rider->GetOffTheMachine();
}

void CoinOperatedRide::ResetQueue() { line.Reset(); }

// Stops the horse without calling a rider off, and takes the flag out of the slot so that
// HasUsedToday is false again.
void CoinOperatedRide::OnDayChange() {
    isActive = false;
    _timer = 0;
    SetRiding(false);
    std::erase(SavedFlags(), CUST_SPAWN_SAVE_ID);
}

} // namespace quellora
