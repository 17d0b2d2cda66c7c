#pragma once

#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

class BuildItem;
class OnTriggerGiveItem;
class ShoeCleaningCustomerPos;
class ShoePair;
class ShirtPrintingStaff;

enum class ShoeCleaningCustomerState { Idle, WalkToPos, WaitToBeServed, Slipped, WalkToDespawn };

/// Brings a dirty pair to a stand of the shoe corner, waits for it to come back washed, and pays three times the
/// cleaning cost and a tip.
class CustomerShoeCleaning final : public CustomerWithStates<ShoeCleaningCustomerState> {
public:
    static constexpr float kPriceFactor = 3;
    /// Seconds between plans of the way, and before the first look for arrival.
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 2;
    static constexpr float CHECK_DIST_DELAY = 0.5f;
    static constexpr float DIST_TO_TARGET = 1;

    CustomerShoeCleaning()
        : CustomerWithStates({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                              .arrivalCheckSeconds = 0,
                              .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;

    /// Takes the first free stand. Without one, or without a way to it, it is released at once.
    void SpawnCustomer(Entity& spawnPoint, Entity& exit);
    void TakeShoe();
    /// Ignores anything but its own washed pair.
    void GiveShoe(Entity* shoes);
    void StaffGiveShoe(Entity* shoes);
    void StaffTakeShoe(ShirtPrintingStaff& staff);
    void ForceCustomerExit();
    void CustomerExiting();
    /// Money, then tip.
    std::pair<float, float> GetTotalPayment() const;
    /// Frees the stand only while it is still this customer's.
    void Despawn();

    bool RingsDoorBell() const override { return false; }
    bool IsNPCWalking() const override;
    void UsirCustBelomSampe() override { ForceCustomerExit(); }

    bool IsWaitingToBeServed() const;
    bool IsOutOfPatience() const { return isOutOfPatience; }
    bool IsShoeColorWrong() const { return isShoeColorWrong; }
    bool IsCustomerRepositioning() const { return isCustomerRepositioning; }
    int CustNum() const { return custNum; }
    ShoeCleaningCustomerPos* Pos() const { return pos; }
    ShoePair* HeldPair() const { return shoePair; }
    Vec2 BaseTip() const { return baseTip; }

private:
    void OnCreate() override;
    void BuildStates();
    void WalkToPosEnter();
    void WalkToPosUpdate();
    void WaitToBeServedEnter();
    void WaitToBeServedUpdate();
    void SnapToStandPos();
    /// What follows either hand taking the pair.
    void HandOver();
    bool AcceptPair(Entity* shoes);

    std::vector<Ref<BuildItem>> shoeList;
    Ref<Entity> takeInteract;
    Ref<OnTriggerGiveItem> giveInteract;
    Vec2 baseTip{0};
    float patienceDuration = 60;
    Ref<Entity> heldShoes;

    Ref<ShoeCleaningCustomerPos> pos;
    int custNum = 0;
    Ref<BuildItem> shoe;
    Ref<ShoePair> shoePair;
    float timer = 0;
    bool hasSlipped = false;
    bool isOutOfPatience = false;
    bool isShoeColorWrong = false;
    bool isCustomerRepositioning = false;
    bool isShoeTaken = false;
    std::string currentState;
};

} // namespace quellora
