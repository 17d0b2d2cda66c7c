#pragma once

#include "game/core/simple_fsm.h"
#include "game/staff/laundry_staff_base_class.h"

namespace quellora {

class BuildItem;
class LaundryBasketPickableScript;
enum class LaundryBasketStateEnum;

/// What the staff who carry a copy of a basket from one place to the next share: the copy in the hands, the walk to a
/// spot and the arrival there, the poses of the idle place and the fall.
class BasketCarryingStaff : public LaundryStaffBaseClass {
public:
    void Describe(Fields& fields) override;

    /// Null while empty-handed.
    Entity* HeldLaundryBasket() const { return heldLaundryBasket; }
    bool isSlipped() const { return slipped; }

protected:
    /// The copy is kinematic, not pickable and on the carried layer; one already held is destroyed first.
    void SpawnCopy(BuildItem* item, const std::string& props);
    void DestroyCopy();
    /// A placed item of the held copy's kind and properties, which the save keeps; the copy itself stays held.
    void SetHeldItemDown(const BuildItem& definition, Vec3 position) const;
    /// At the shift's end the held item stays in the shop: on an empty rack, else set down where the staff stands.
    void LeaveHeldItem(const BuildItem& definition);
    const LaundryBasketPickableScript* HeldBasket() const;
    bool IsHolding(LaundryBasketStateEnum state) const;
    /// Walks carry a basket in the arms, and swing them otherwise.
    Gait CarryingGait() const { return {.isRandomAnim = false, .notRandomAnimType = heldLaundryBasket ? 1 : 0}; }

    void WalkEnter(const Entity* place, Gait gait);
    /// True once, on the frame of arrival: the NPC is then on the spot.
    bool Arrive(const Entity* place);
    bool IsOnSpot() const { return isOnSpot; }
    void InteractingOn(int variant);
    void InteractingOff();

    /// The day's first pose: unpaid at the demo spot, else at the idle place.
    void PlaceAt(bool isDemo);
    /// Seated while resting; standing, with a held basket in the arms, otherwise.
    void RestPose();
    void Fall();
    void StandUp();
    /// Once: `OnStandUpAnimDone` when the stand-up clip ends.
    void ListenForStandUp();
    virtual void OnStandUpAnimDone() = 0;
    static bool IsShopOpenNow();

    Ref<Entity> laundryBasketParent;
    Ref<Entity> heldLaundryBasket;

private:
    bool slipped = false;
    bool isOnSpot = false;
};

/// A carrying role over its own state enum, which has the values Idle, WalkToIdle, OffMap, Demo and Slipped. It runs
/// the parts of the life cycle in which the roles do not differ; a role adds its states through `InitFSM`.
template <class S>
class StaffRole : public BasketCarryingStaff {
public:
    S CurrState() const { return _fsm.currentstate; }
    bool IsInDemo() const override { return CurrState() == S::Demo; }
    /// In the states in which a fall can happen.
    virtual bool isNPCWalking() const = 0;
    /// False while resting; otherwise the role's pollers in its order.
    virtual bool CheckAll() = 0;

    void Init() override {
        BasketCarryingStaff::Init();
        PlaceForShift();
        if (IsShopOpenNow()) CheckAll();
        ListenForStandUp();
    }

    void StartShift() override {
        BasketCarryingStaff::StartShift();
        PlaceForShift();
    }

    void PayStaffAddDuration(int dur, bool usePopupMaxed) override {
        BasketCarryingStaff::PayStaffAddDuration(dur, usePopupMaxed);
        if (CurrState() != S::Demo || staffRemainingDur < 0) return;
        _fsm.ChangeState(S::WalkToIdle);
        CheckAll();
    }

    void ToggleIsResting() override {
        BasketCarryingStaff::ToggleIsResting();
        if (CurrState() == S::Idle) RestPose();
        if (!isResting && IsFree()) CheckAll();
    }

    void Slipped() {
        if (!isNPCWalking()) return;
        _previousState = CurrState();
        Fall();
        _fsm.ChangeState(S::Slipped);
    }

    void OnStandUpAnimDone() override {
        if (CurrState() != S::Slipped) return;
        StandUp();
        _fsm.ChangeState(_previousState);
    }

protected:
    bool IsFree() const { return CurrState() == S::Idle || CurrState() == S::WalkToIdle; }
    /// How the role walks back to its idle place.
    virtual Gait IdleGait() const { return CarryingGait(); }
    bool CanTakeNewWork() const { return !isResting && IsFree() && !heldLaundryBasket; }

    void GoIdleAndCheck() {
        _fsm.ChangeState(S::WalkToIdle);
        CheckAll();
    }

    /// The states in which every role acts alike; `idleUpdate` is what the role does while it stands idle.
    std::map<S, State> CommonStates(std::function<void()> idleUpdate) {
        return {
            {S::Idle, {.OnUpdate = std::move(idleUpdate)}},
            {S::WalkToIdle,
             {.OnEnter = [this] { WalkEnter(idlePos, IdleGait()); },
              .OnUpdate =
                  [this] {
                      if (!Arrive(idlePos)) return;
                      RestPose();
                      _fsm.ChangeState(S::Idle);
                  }}},
            {S::OffMap, {}},
            {S::Demo,
             {.OnEnter = [this] { activeDuringDemoState.ActivateDeactivateObjects(true); },
              .OnExit = [this] { activeDuringDemoState.ActivateDeactivateObjects(false); }}},
            {S::Slipped, {}},
        };
    }

    /// Off the map, empty-handed and still; the role forgets its targets after this.
    void GoOffMap() {
        _fsm.ChangeState(S::OffMap);
        DestroyCopy();
        InteractingOff();
        StopMoving(false, true);
        TeleportToPos(*offMapPos);
    }

    simpleFSM<S> _fsm;
    S _previousState{};
    float timer = 0;

private:
    void OnUpdate() override {
        if (_fsm.StateInitialized) _fsm.Update();
    }

    /// Placed before the state is entered: an idle member that finds work on entering walks off from its place.
    void PlaceForShift() {
        const bool isDemo = staffRemainingDur < 0;
        PlaceAt(isDemo);
        _fsm.ChangeState(isDemo ? S::Demo : S::Idle);
    }
};

} // namespace quellora
