#pragma once

#include "game/core/scene_instance.h"
#include "game/retail/waiting_line.h"

namespace quellora {

class Animator;
class CustomerCoinOperatedRide;

/// The coin-operated horse by the shop and its line. Riders pay in golden tickets as they get off; after the day's
/// first has paid nobody new comes until the next morning.
class CoinOperatedRide final : public SceneInstance<CoinOperatedRide> {
public:
    /// In the slot's list of flags while somebody has ridden today.
    static constexpr std::string_view CUST_SPAWN_SAVE_ID = "customer-coin-operated-ride";

    void Describe(Fields& fields) override;

    bool IsActive() const { return isActive; }
    bool IsUnlocked() const { return isUnlocked; }
    static bool HasUsedToday();
    /// Marks the day as used, once.
    static void MarkUsedToday();

    void ReserveQueue(CustomerCoinOperatedRide& customer);
    void AddQueue(CustomerCoinOperatedRide& customer);
    /// The rider whose turn it was has got off; the next one moves up.
    void RemoveCustomerFromQueue();
    void CancelCustReserve(CustomerCoinOperatedRide& customer);
    void UpdateCustomerQueuePosition();
    /// Behind the last one standing in line, or the head of the line.
    Vec3 GetQueuePos() const;

    void StartRide();
    /// The rider, if any, gets off.
    void StopRide();
    void ResetQueue();
    void OnDayChange();

    CustomerCoinOperatedRide* CustomerUsingMachine() const { return line.Front(); }
    const WaitingLine<CustomerCoinOperatedRide>& Line() const { return line; }

    Ref<Animator> coinOperatedRideAnim;
    /// The rider is attached here and rocks with the horse.
    Ref<Entity> customerSitPos;
    /// Where the next rider gets on and a rider gets off.
    Ref<Entity> customerStandPos;
    /// The head of the line, which goes back against its facing.
    Ref<Entity> customerQueuePos;
    float rideDuration = 10;
    float queueGapDistance = 1.25f;
    /// Golden tickets a ride.
    float generatedTicket = 1;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void SetRiding(bool isRiding);

    WaitingLine<CustomerCoinOperatedRide> line;
    bool isActive = false;
    bool isUnlocked = false;
    float _timer = 0;
};

} // namespace quellora
