#pragma once

#include "game/core/simple_fsm.h"
#include "game/staff/laundry_staff_base_class.h"

namespace quellora {

class BuildItem;
class Label;
class LaundryBasketPickableScript;
class NPCAnimatorControllerScript;
class OnTriggerGiveItem;
class WasherDryerStaff;

/// The rider of the delivery service. It waits at its parking place for an order, rides out to fetch the dirty
/// baskets, waits while they are washed, and rides out again to deliver them.
class DeliveryLaundryStaff final : public LaundryStaffBaseClass {
public:
    enum class StaffDeliveryStateEnum {
        Idle,
        ReadyAccOrder,
        WalkToOtwPosPickup,
        OnOtwPosPickup,
        AskingDirection,
        WalkBackPickup,
        IdleWaitLaundry,
        WalkToOtwDeliver,
        OnOtwPosDeliver,
        WalkBackAfterDeliver,
        OffMap,
        Demo,
    };

    /// The motorbike of one tier, with where its rider sits and its counter hangs.
    struct StaffDeliveryVisualUpgradeContainer {
        void Describe(Fields& fields);

        Ref<Entity> gameobjectMotor;
        Ref<Entity> npcSitParent;
        Ref<Entity> waitLaundryCanvasParent;
    };

    /// The share of the way out at which the driver may phone for directions.
    static constexpr float kAskDirectionAt = 0.4f;
    /// A wrong answer sends it back to this share of the ride.
    static constexpr float kWrongAnswerProgress = 0.125f;
    static constexpr float kPokeWasherStaffSeconds = 10;

    DeliveryLaundryStaff() { InitFSM(); }
    void Describe(Fields& fields) override;

    void Init() override;
    void PayStaffAddDuration(int dur, bool usePopupMaxed) override;
    void StartShift() override;
    void EndShift() override;
    bool IsInDemo() const override { return State() == StaffDeliveryStateEnum::Demo; }

    StaffDeliveryStateEnum State() const { return _fsm.currentstate; }
    bool IsReadyToReceiveOrder() const { return State() == StaffDeliveryStateEnum::Idle; }
    bool IsDirtyBasketAvailable() const { return currDirtyBasketTaken < std::ssize(currOrderBaskets); }

    // The service.
    void OrderCallAccepted(float durOtw, const std::vector<BuildItem*>& orderedBaskets);
    void RefreshVisualMotor();

    // The player.
    void OnInteractAccOrder();
    void OnInteractTakeLaundry();
    void OnInteractGiveLaundry(Entity* item);
    void AnswerDirection(bool correctAnswer);

    // A washer-dryer staff member that holds the reservation.
    void StaffStartTakingLaundry();
    void StaffDoneTakingLaundry();
    void StaffDoneGivingLaundry(Entity* item);

    // The status panels.
    float GetOtwProgress() const;
    int GetStatus() const;
    int GetRemainingTime() const;

    float Timer() const { return timer; }
    float DurationOtw() const { return durationOtw; }
    int CurrDirtyBasketTaken() const { return currDirtyBasketTaken; }
    int CurrDoneBasketGiven() const { return currDoneBasketGiven; }
    int OrderBasketCount() const { return static_cast<int>(currOrderBaskets.size()); }
    Entity* WasherStaffPos() const { return washerStaffPos; }

    Ref<WasherDryerStaff> reservedWasherDryerStaff;

private:
    void OnUpdate() override;
    void InitFSM() override;

    /// Rides on the ground plane; true once, on arrival, when it is then on the spot.
    void RideTo(const Entity& place, StaffDeliveryStateEnum next);
    bool Arrive();
    void PlaceForShift();
    void PlayIdleBoth(int variant);
    void SetInteractions(bool receive, bool take, bool give);
    void SetEngine(bool riding);
    void PokeWasherStaff();
    void RefreshCanvas();
    void OnOtwPosPickupUpdate();
    void WalkBackPickupUpdate();
    /// Every finished basket is back: out to deliver.
    void AllBasketsBack();
    static std::string DirtyBasketProperties();
    /// Why a basket handed back is turned away, or null when it is taken.
    static const char* RefusalOf(const LaundryBasketPickableScript& basket);
    /// Whoever held the reservation is told to give the errand up.
    void ReleaseReservation();

    Ref<Entity> receiveOrderInteraction;
    Ref<Entity> takeBasketInteraction;
    Ref<OnTriggerGiveItem> giveBasketInteraction;
    Ref<Entity> offMapOtwPos;
    Ref<Entity> staffGameobject;
    Ref<NPCAnimatorControllerScript> staffAnim;
    Ref<Entity> waitLaundryCanvas;
    Ref<Label> dirtyLaundryText;
    Ref<Label> cleanLaundryText;
    std::vector<StaffDeliveryVisualUpgradeContainer> laundryDeliveryUpgradeVisual;
    Ref<Entity> sfxIdle;
    Ref<Entity> sfxJalan;
    Ref<Entity> washerStaffPos;

    simpleFSM<StaffDeliveryStateEnum> _fsm;
    bool isFsmBuilt = false;
    float timer = 0;
    float durationOtw = 0;
    std::vector<Ref<BuildItem>> currOrderBaskets;
    int currDirtyBasketTaken = 0;
    int currDoneBasketGiven = 0;
    bool hasAskDirection = false;
    Ref<Entity> rideTarget;
};

} // namespace quellora
