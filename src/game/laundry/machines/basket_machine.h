#pragma once

#include "game/core/simple_fsm.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/basket_properties.h"
#include "game/laundry/machines/laundry_machine.h"

namespace quellora {

class BuildItem;
class LaundryBasketPickableScript;
class LaundryFloor;
class WasherDryerStaff;

enum class MachineStateEnum { NotActive, Idle, Washing, Drying = Washing, Done };

/// A machine that the player or the staff load with one basket, and empty when its time is up.
class BasketMachine : public LaundryMachine, public ICanPickablePickedUp, public IHasFloorObj {
public:
    void Describe(Fields& fields) override;

    MachineStateEnum CurrState() const { return _fsm.currentstate; }
    float RemainingTime() const { return timer; }
    bool IsDelivery() const { return load.isDelivery; }

    void Placed() override;
    /// A load inside is lost.
    void PickedUp() override;
    void ResetState() override;
    bool CanPickUp() override;
    bool WorksAt(Vec3 position, Quat rotation) const override;
    /// Puts what belongs on the floor there, also when the machine stands on something.
    void SetFloorObjPos() override;

    /// The player loads it with what they hold. What it refuses stays in the hand.
    void GiveLaundryBasket(Entity* item);
    /// The player takes the finished load.
    void ClaimDone();

    void StaffStartTakingPutInLaundry();
    void StaffDoneTakeLaundry();
    /// A finished load is swapped for the new one.
    void StaffDonePutInLaundry(Entity* item);

    void InitRusak() override;
    void FixRusak() override;

    /// Only being broken is saved.
    std::string GetItemProperties() override { return BrokenField(); }
    void SetItemProperties(const std::string& itemProperties) override;

    Ref<Entity> staffPos;
    /// Set by the washer-and-dryer staff member before coming, and cleared by the machine.
    Ref<Component> reservedStaff;

protected:
    /// What sets a washer apart from a dryer.
    struct Kind {
        EntityEnum area;
        LaundryBasketStateEnum takes;
        LaundryBasketStateEnum gives;
        /// The text id for a basket in another state.
        const char* refusal;
        /// For the door to open, and again to close.
        float doorSeconds;
    };

    explicit BasketMachine(const Kind& machineKind) : kind(machineKind) {}

    void OnCreate() override;
    void OnDestroy() override { SetRegistered(false); }

    virtual void SetRegistered(bool registered) = 0;
    /// Whether the staff can do without it during a shift.
    virtual bool IsSpare(const LaundryFloor& floor) const = 0;
    virtual float CycleSeconds() const = 0;
    virtual void TellTutorialDone() = 0;
    virtual void CreditUse() = 0;
    virtual void CreditTakeOut() {}
    /// The player offers something that is not a basket.
    virtual void GiveOtherItem(Entity& /*item*/, BuildItem* /*definition*/) {}
    virtual bool IsWrongLoad() const { return false; }
    virtual std::string FinishedProperties() const { return load.WithState(kind.gives).ToString(); }
    virtual void ClearLoad();

    bool TakesLoad() const { return CurrState() == MachineStateEnum::Idle && !IsRusak(); }
    /// Swallows the held item and starts.
    void StartFromHand();

    /// Null while it is empty.
    Ref<BuildItem> currBasketItem;
    ClothesType currLaundryType{};

private:
    void OnUpdate() override;
    int UnobstructedLayer() const override;
    void RunningEnter();
    void RunningUpdate();
    void DoneEnter();

    bool IsOnItsFloor() const;
    void ShowTriggers(bool show);
    void ShowStateLamp();
    void TakeIn(const LaundryBasketPickableScript& basket, BuildItem* item);
    void CloseAndSpin();
    void Wear(bool wasWrongLoad);
    void OfferToStaff();
    WasherDryerStaff* ReservedWasherStaff() const;
    /// The staff member who waits here can load or empty it now.
    void NotifyReservedStaff();
    /// What leaves the machine, as the staff receive it.
    BasketProperties FinishedLoad() const;
    bool IsWasher() const { return kind.takes == LaundryBasketStateEnum::Dirty; }
    virtual bool IsMoneyBag() const { return false; }

    const Kind kind;
    Ref<Entity> giveItemInteraction;
    Ref<Entity> claimInteraction;
    /// For the effects of a load that has just finished.
    Event<> onDone;
    Vec3 staffPosOriginalPos{};
    simpleFSM<MachineStateEnum> _fsm;
    BasketProperties load;
};

} // namespace quellora
