#pragma once

#include "game/core/simple_fsm.h"
#include "game/laundry/machines/laundry_machine.h"

namespace quellora {

class AutomatingWasherCustomerScript;
class AutoWasherObstacleManager;
class BuildItem;
class LanguageText;

/// A coin washer. While the shop is open it calls its own customers, and keeps what they pay until it is collected.
class AutomaticWashingMachinePickableScript final : public LaundryMachine {
public:
    enum class AutoWashingMachineStateEnum { NotActive, Idle, CallingCust, Reserved, BeingUsed };

    void Describe(Fields& fields) override;

    AutoWashingMachineStateEnum CurrState() const { return _fsm.currentstate; }
    float MoneyStored() const { return moneyStored; }
    bool IsFull() const { return moneyStored >= maxMoneyStored; }
    AutoWasherObstacleManager& Obstacles() const;

    void Placed() override;
    void PickedUp() override;
    bool WorksAt(Vec3 position, Quat rotation) const override;
    /// Also pays the stored coins out.
    void ResetState() override;
    void RecheckWithinLimit();
    void InteractTakeCoins();

    void CustomerReserveMachine(Ref<AutomatingWasherCustomerScript> arrival);
    bool IsReservedBy(const AutomatingWasherCustomerScript& arrival) const;
    void CancelCustomerReserve();
    void CustStartTakingPutInLaundry() { OpenForWorker(); }
    /// Destroys the basket.
    void CustomerPutLaundry(Entity* item);
    void CustomerDoneTakingLaundry();
    /// The customer pays, once for each wash. What does not fit in the store is lost.
    void CustomerBayar(float amount);

    void FixRusak() override;
    void FixCustStuck() { SetFreeLayer(); }

    /// "12.5|FALSE": the stored money, and whether it is broken.
    std::string GetItemProperties() override;
    void SetItemProperties(const std::string& itemProperties) override;

    Ref<Entity> custStandPos;
    /// An obstacle keeps it from calling anybody.
    bool IsCantBeUsed = false;
    /// From the roll that brings the bomb customer until the bomb is gone.
    bool IsReservedByBomby = false;

private:
    void OnCreate() override;
    void OnUpdate() override { _fsm.Update(); }
    void OnDestroy() override;

    void IdleEnter();
    void IdleUpdate();
    void BeingUsedEnter();
    void BeingUsedUpdate();

    bool IsOnItsFloor() const;
    void DrawCallInterval();
    bool CallCustomer();
    void SetMoneyStored(float amount);
    bool PayOut();

    /// The least and the most seconds between calls.
    Vec2 callCustRandomDurMobile{20, 40};
    float washingDuration = 30;
    Ref<LanguageText> inactiveCanvasText;
    float moneyStored = 0;
    float maxMoneyStored = 100;
    Ref<Entity> moneyStoredCanvas;
    Ref<Label> moneyStoredText;
    /// Shown while there is something to collect.
    ObjectsToActivateDeactivate objectsWhenMoneyStored;

    simpleFSM<AutoWashingMachineStateEnum> _fsm;
    float callCustomerDur = 0;
    Ref<AutomatingWasherCustomerScript> customer;
    Ref<BuildItem> currBasketItem;
    int currBasketPileVariantIdx = 0;
    bool _isPaid = false;
};

} // namespace quellora
