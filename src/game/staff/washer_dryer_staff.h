#pragma once

#include "game/laundry/baskets/basket_properties.h"
#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BasketMachine;
class BuildItem;
class DeliveryLaundryStaff;
class DirtyLaundryTableScript;
class DryingMachinePickableScript;
class FoldingIroningTable;
class FoldingTableScript;
class IroningTableScript;
class LaundryBasketPickableScript;
class LaundryStorageRackScript;
class WashingMachinePickableScript;

/// Carries baskets from the dirty tables through a washer and a dryer, and onto an ironing table, or a folding
/// table when no ironing table is free of other washer staff.
class WasherDryerStaff final : public BasketCarryingStaff {
public:
    enum class StaffWasherDryerStateEnum {
        Idle,
        WalkToDirtyLaundry,
        TakingDirtyLaundry,
        WalkToWasher,
        WaitWasher,
        PutInWasher,
        TakingWasher,
        WalkToDryer,
        WaitDryer,
        PutInDryer,
        TakingDryer,
        WalkToIroning,
        WaitIroning,
        PutInIroning,
        WalkToFolding,
        WaitFolding,
        PutInFolding,
        WalkToTakeDeliveryMotor,
        TakingDeliveryBasket,
        WalkToRack,
        TakingLaundryRack,
        WalkToGiveDeliveryMotor,
        GivingDeliveryBasket,
        WalkToIdle,
        OffMap,
        Demo,
        Slipped,
    };
    using State = StaffWasherDryerStateEnum;

    static constexpr float PICKUP_DIRTY_LAUNDRY_DUR = 2;
    static constexpr float PUTTING_LAUNDRY_TO_MACHINE_DUR = 5;
    static constexpr float TAKE_LAUNDRY_FROM_MACHINE_DUR = 5;
    static constexpr float PUT_LAUNDRY_ON_IRONING_DUR = 1.5f;

    WasherDryerStaff();
    void Describe(Fields& fields) override;

    State CurrState() const { return _fsm.currentstate; }
    bool IsInDemo() const override { return CurrState() == State::Demo; }
    bool isNPCWalking() const;

    void Init() override;
    void PayStaffAddDuration(int dur, bool usePopupMaxed) override;
    void StartShift() override;
    void EndShift() override;
    void ToggleIsResting() override;

    // Pollers: true when the work was taken.
    bool CheckAll();
    bool CheckDirtyLaundry();
    bool CheckDoneWasher();
    bool CheckDoneDryer();
    // With the special upgrade: a finished delivery basket back to the driver, a dirty one from it.
    bool CheckDeliveryDone();
    bool CheckDelivery();

    // Machines announce themselves to a staff member who carries a basket for them.
    bool NotifyWasherAvailable();
    bool NotifyDryerAvailable();
    // The reserved target can take the basket now.
    void NotifyWaitWasherDone();
    void NotifyWaitDryerDone();
    void NotifyWaitIroningDone();
    void NotifyWaitFoldingDone();

    // Hand-overs, called by the target while it completes one.
    void VisualTakeDirtyLaundry(BuildItem* item, const std::string& props);
    void DoneTakeDirtyLaundry(BuildItem* item, const std::string& props);
    void DoneTakeWasher(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth, int buluMaxHealth,
                        bool isDelivery);
    /// Without a returned basket `item` is null and the number -1.
    void DonePutInWasher(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth, int buluMaxHealth,
                         bool isDelivery);
    void DoneTakeDryer(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth, int buluMaxHealth,
                       bool isDelivery);
    void DonePutInDryer(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth, int buluMaxHealth,
                        bool isDelivery);
    void DonePutInIroning();
    void DonePutInFolding();
    void DoneTakeDeliveryBasket(BuildItem* item, const std::string& props);
    void VisualTakeRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                        int buluHealth, int buluMaxHealth);
    void DoneTakingRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                        int buluHealth, int buluMaxHealth);
    void DoneGivingDelivery();

    // The player took the work away.
    void CancelDirtyLaundry();
    void TargetWasherClaimedByPlayer();
    void WasherPickedUp();
    void TargetDryerClaimedByPlayer();
    void DryerPickedUp();
    void CancelTakingDelivery();
    void CancelWalkRack();

    void Slipped();
    void OnStandUpAnimDone() override;

    float pickupDirtyDur = 0;
    float putIntoMachineDur = 0;
    float takeFromMachineDur = 0;
    float putOntoIroningDur = 0;

private:
    void OnUpdate() override;
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;
    /// Idle or Demo at the start of a day, as the pay allows.
    void PlaceForShift();

    bool IsFree() const { return CurrState() == State::Idle || CurrState() == State::WalkToIdle; }
    bool CanTakeNewWork() const { return !isResting && IsFree() && !heldLaundryBasket; }
    using BasketCarryingStaff::SpawnCopy;
    void SpawnCopy(BuildItem* item, const BasketProperties& props) { SpawnCopy(item, props.ToString()); }
    void RouteDirtyBasket();
    void RouteWashedBasket();
    void RouteDriedBasket();
    bool TryTakeDriedBasketToTable();
    void GoIdleAndCheck();

    void WalkEnter(const Entity* place) { BasketCarryingStaff::WalkEnter(place, CarryingGait()); }
    void MachineArrival(BasketMachine& machine, bool isWasher);
    void TableArrival(FoldingIroningTable& table, int interactingType, State putIn, State wait);
    void TakeUpdate(bool isTable);
    void MachineUpdate(float duration, const std::function<void()>& complete);
    void PutOnTableUpdate(FoldingIroningTable* table);
    void IdleUpdate();
    void WalkToIdleUpdate();
    void DriverArrival(State next, int interactingType);
    /// Lets the driver go, if it still names this member.
    void ForgetDriver();
    bool IsDriverWaiting() const;
    /// The driver left before the basket reached it: the basket goes onto a rack, else onto the floor.
    void ReturnDeliveryBasket();

    simpleFSM<State> _fsm;
    float timer = 0;
    Ref<DirtyLaundryTableScript> laundryTableTarget;
    Ref<WashingMachinePickableScript> washerTarget;
    Ref<DryingMachinePickableScript> dryerTarget;
    Ref<IroningTableScript> ironingTableTarget;
    Ref<FoldingTableScript> foldingTableTarget;
    Ref<LaundryStorageRackScript> rackTarget;
    Ref<DeliveryLaundryStaff> deliveryMotorTarget;
    State _previousState = State::Idle;
    bool hasTakenDirtyLaundry = false;
    bool isFsmBuilt = false;
    float secondsSinceRetry = 0;
};

} // namespace quellora
