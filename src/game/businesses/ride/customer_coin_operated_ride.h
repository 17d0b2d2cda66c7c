#pragma once

#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

class CoinOperatedRide;
class NPCAnimationEvent;

enum class CoinOperatedMachienCustomerState {
    Idle,
    WalkToQueue,
    WalkToStandPos,
    GetOnToMachine,
    GetOffTheMachine,
    Ridding,
    QueueingOnMachine,
    WalkToDespawn
};

/// Somebody who comes for one ride on the horse: it lines up, rides in its turn, pays and goes.
class CustomerCoinOperatedRide final : public LaundryCustomer {
public:
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 2;
    static constexpr float DIST_TO_TARGET = 1;
    static constexpr float TWEEN_TO_IDLE_POS = 0.25f;

    CustomerCoinOperatedRide()
        : LaundryCustomer({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                           .arrivalCheckSeconds = 0,
                           .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;

    /// Without a way from the spawn point to the line it is released at once.
    void SpawnCoinOperatedMachineCustomer(Entity& spawnPoint, Entity& despawn);
    /// Sends it away while it is still walking to the line.
    void ForceCustomerExit();
    /// The ride's time is up.
    void GetOffTheMachine();
    /// The end of the line has moved.
    void UpdateCustomerOnShelfQueuePosition();

    void OnSnapToPosStart();
    void OnSnapToPosFinish();
    void OnSnapToMachineFinish();
    void OnStartGetIntoTheMachineAnimEvent();
    void OnFinishGetToMachineAnimEvent();
    void OnGetOffTheMachineAnimEvent();

    bool IsQueueing() const { return fsm.currentstate == CoinOperatedMachienCustomerState::QueueingOnMachine; }
    bool IsCustomerRepositioning() const { return isCustomerRepositioning; }
    CoinOperatedMachienCustomerState CurrState() const { return fsm.currentstate; }

    bool RingsDoorBell() const override { return false; }
    bool IsNPCWalking() const override;
    /// Nobody falls on the way to the ride.
    void Slipped() override {}
    void UsirCustBelomSampe() override { ForceCustomerExit(); }

    Ref<CoinOperatedRide> machine;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnStandUpAnimDone() override {}
    void BuildStates();
    void SnapToStandPosition();
    void GetIntoTheMachine();
    void CustomerExiting();
    void Leave();
    void WalkTo(Vec3 point);
    void ListenTo(std::string_view eventID, void (CustomerCoinOperatedRide::*handler)());

    Ref<NPCAnimationEvent> animatorEvent;
    Ref<Entity> customerParent;
    simpleFSM<CoinOperatedMachienCustomerState> fsm;
    bool isCustomerRepositioning = false;
    std::string currentState;
};

} // namespace quellora
