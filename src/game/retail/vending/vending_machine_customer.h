#pragma once

#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

class NPCAnimationEvent;
class VendingMachine;
struct VendingMachineProduct;

enum class VendingMachineCustomerState {
    Idle,
    WalkToMachine,
    Deciding,
    InteractMachine,
    TakingItem,
    WalkToDespawn,
    Queueing
};

/// A passer-by who wants one drink: it queues at the machine of its type, thinks, and buys or complains.
class VendingMachineCustomer final : public LaundryCustomer {
public:
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 4;
    static constexpr float DIST_TO_TARGET = 1;
    static constexpr float TWEEN_TO_IDLE_POS = 0.25f;
    static constexpr float CHECK_DIST_DELAY = 0.5f;

    VendingMachineCustomer()
        : LaundryCustomer({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                           .arrivalCheckSeconds = 0,
                           .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;

    /// Without a product at this rank, or with its machine locked, it is released at once.
    void SpawnVendingMachineCustomer(Entity& spawnPoint, Entity& despawn);
    /// Sends it away while it is still on its way to the machine.
    void MakeCustomerExit();
    /// The end of the line has moved.
    void UpdateCustomerQueuePosition();
    void OnSnapToPosStart();
    void OnSnapToPosFinish();
    void OnSnapToMachineFinish();
    void OnInteractDone();
    void OnTakeItem();
    void OnFinishTakeItemAnim();
    /// The buy test of the product's chance; false without a product.
    bool ItemWillBePurchase(const VendingMachineProduct* product) const;

    bool RingsDoorBell() const override { return false; }
    bool IsNPCWalking() const override;
    /// Only shop customers fall on a wet floor.
    void Slipped() override {}
    void UsirCustBelomSampe() override { MakeCustomerExit(); }

    VendingMachineCustomerState currState() const { return fsm.currentstate; }
    float Money() const { return _money; }
    Vec3 TargetPos() const { return target; }

    /// The two bounds of the thinking time.
    Vec2 _decidingDuration{1.5f, 3};

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnStandUpAnimDone() override {}
    void BuildStates();
    void StartDeciding();
    void Decide();
    void CustomerLeave();
    void WalkTo(Vec3 point);
    void ListenTo(std::string_view eventID, void (VendingMachineCustomer::*handler)());

    Ref<Entity> productVisualPos;
    Ref<NPCAnimationEvent> animatorEvent;
    Ref<VendingMachine> targetMachine;
    VendingMachineProduct* _targetProduct = nullptr;
    simpleFSM<VendingMachineCustomerState> fsm;
    float _timer = 0;
    float _money = 0;
    bool _holdingDrinks = false;
    std::string currentState;
};

} // namespace quellora
