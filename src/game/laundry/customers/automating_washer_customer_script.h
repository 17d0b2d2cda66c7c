#pragma once

#include "game/laundry/customers/laundry_customer.h"
#include "game/story/quests/quest_types.h"

namespace quellora {

class AutomaticWashingMachinePickableScript;

enum class AutomaticWasherCustomerState {
    WalkToAutoWasher,
    PuttingDirtyLaundry,
    IdleWaitingWasher,
    TakingLaundry,
    WalkToDespawn,
    Slipped,
    Stuck,
};

/// The customer of a coin washer, who loads it, waits, unloads it and pays the machine.
class AutomatingWasherCustomerScript final : public CustomerWithStates<AutomaticWasherCustomerState> {
public:
    AutomatingWasherCustomerScript() : CustomerWithStates({.rerouteSeconds = 4, .arrivalCheckSeconds = 1}) {}

    void Describe(Fields& fields) override;

    void Spawned(AutomaticWashingMachinePickableScript& washer, Entity& exit);
    /// Heard only while it waits for the washer.
    void LaundryDone(const BuildItem& laundryItem, int pileVariantIdx);
    /// One who has fallen or is stuck does not hear it.
    void BikinExit(Gait gait = kCarryingGait);

    /// The caller has put it into the machine's opening already.
    void CustomerStuck();
    void RevertStuck();
    bool IsStuck() const { return CurrState() == AutomaticWasherCustomerState::Stuck; }
    void Loved(bool value);

    bool RingsDoorBell() const override { return CurrState() == AutomaticWasherCustomerState::WalkToAutoWasher; }
    bool IsNPCWalking() const override;
    void UsirCustBelomSampe() override;

    /// Chooses the voice in which it calls for help.
    Gender gender = Gender::Male;
    /// Raised once, when it has paid.
    Event<> onFinishUsingMachine;

private:
    void BuildStates();
    State Working(int animType, void (AutomatingWasherCustomerScript::*onDone)());
    /// False once the machine has been picked up, which one who lay on the floor was not told.
    bool IsExpected() const;
    void WalkToAutoWasherEnter();
    void WalkToAutoWasherUpdate();
    void FinishLoading();
    void Pay();
    static void CreditService(float pay);

    std::vector<Ref<BuildItem>> possibleLaundryBaskets;
    Ref<Entity> loveParticles;
    Ref<AutomaticWashingMachinePickableScript> autoWasherTarget;
};

} // namespace quellora
