#pragma once

#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

class BaksoSeatPos;
class BaksoStaff;
class OnTriggerGiveItem;

enum class BaksoCustomerState { WalkToPos, IdleWaitBakso, Makan, WalkToDespawn, Slipped };

/// Sits down at the bakso stall, orders a bowl with some spoons of sambal, eats what it is given and pays, with a
/// tip only for the sambal that it asked for. Out of patience, it leaves without paying.
class BaksoCustScript final : public CustomerWithStates<BaksoCustomerState> {
public:
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 4;
    static constexpr float DIST_TO_TARGET = 1;
    static constexpr float TWEEN_TO_IDLE_POS = 0.25f;
    static constexpr float CHECK_DIST_DELAY = 0.5f;

    BaksoCustScript()
        : CustomerWithStates({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                              .arrivalCheckSeconds = 0,
                              .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;
    /// The top of the price, which the stall's board shows.
    float ListPrice() const { return bayarRandomAmt.y; }

    /// `targetPos` is reserved for it already.
    void Spawned(Entity& spawnPoint, BaksoSeatPos& targetPos, Entity& exit);
    /// The player's bowl.
    void GiveItem(Entity* given);
    /// A staff member's bowl, which is always right.
    void ServeCustomer(Entity* bowl);
    void Bayar();
    void BikinExit(Gait gait);

    bool RingsDoorBell() const override { return false; }
    bool IsNPCWalking() const override;
    /// Only one still on the way to its seat leaves.
    void UsirCustBelomSampe() override;

    int OrderedSambelAmt() const { return orderedSambelAmt; }
    bool IsAlreadyServed() const { return CurrState() == BaksoCustomerState::Makan; }
    bool IsSambelBener() const { return isSambelBener; }
    BaksoSeatPos* TargetSeat() const { return targetSeat; }
    float Patience() const { return patience; }
    /// What it paid, before and after the tip; nothing until it has.
    std::pair<float, float> Paid() const { return paid; }

    /// The staff member who cooks for it, or brings it a bowl.
    Ref<BaksoStaff> staff;

private:
    void OnCreate() override;
    void BuildStates();
    void WalkToPosEnter();
    void WalkToPosUpdate();
    void IdleWaitBaksoEnter();
    void IdleWaitBaksoUpdate();
    void MakanEnter();
    void MakanUpdate();
    void WalkToDespawnEnter();
    /// Shows the bowl in its hands. False for something that is not a bowl.
    bool HoldBowl(Entity* given, const std::string& properties);
    void SitDown();
    /// A staff member on its way with a bowl drops it.
    void ReleaseStaff();

    Ref<Entity> baksoHandPos;
    Ref<Entity> spoonPos;
    Vec2 bayarRandomAmt{0};
    Vec2 tipsRandomAmt{0};
    float patienceDur = 60;
    Ref<OnTriggerGiveItem> giveItemInteraction;
    float makanDur = 10;
    /// Both ends included.
    Vec2 randomSambelAmt{0, 3};

    float patience = 0;
    int orderedSambelAmt = 0;
    bool isSambelBener = false;
    Ref<BaksoSeatPos> targetSeat;
    Ref<Entity> heldBowl;
    float timer = 0;
    std::pair<float, float> paid{0, 0};
};

} // namespace quellora
