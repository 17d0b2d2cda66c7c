/*
 * Fills in the hooks of the basket machine for drying, with a cycle length that can be set per
 * machine.
 */
#pragma once

#include "game/laundry/machines/basket_machine.h"

namespace quellora {

/// Dries washed baskets of any type.
class DryingMachinePickableScript final : public BasketMachine {
public:
    using DryingMachineStateEnum = MachineStateEnum;

    DryingMachinePickableScript();
    void Describe(Fields& fields) override;

    /// Seconds.
    float dryingDuration = 30;

private:
    void SetRegistered(bool registered) override;
    bool IsSpare(const LaundryFloor& floor) const override;
    // Read when a cycle starts, so a change counts from the next one.
    float CycleSeconds() const override { return dryingDuration; }
    void TellTutorialDone() override;
    void CreditUse() override;
    void CreditTakeOut() override;
};

} // namespace quellora
