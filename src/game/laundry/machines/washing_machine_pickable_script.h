#pragma once

#include "game/laundry/machines/basket_machine.h"

namespace quellora {

/// Washes dirty baskets. Laundry that it is not made for takes twice as long and breaks it.
class WashingMachinePickableScript final : public BasketMachine {
public:
    using WashingMachineStateEnum = MachineStateEnum;

    WashingMachinePickableScript();
    void Describe(Fields& fields) override;

    bool IsWashingMoneyBag() const { return _mailboxColorCode.has_value(); }
    /// The player loads it with the cleaned money bag that they hold.
    void GiveMoneyBag(BuildItem* bag, int mailboxColorCode);

    /// Seconds.
    float washingDuration = 30;
    ClothesType machineLaundryType = ClothesType::Cloth;

private:
    void SetRegistered(bool registered) override;
    bool IsSpare(const LaundryFloor& floor) const override;
    float CycleSeconds() const override;
    void TellTutorialDone() override;
    void CreditUse() override;
    void GiveOtherItem(Entity& item, BuildItem* definition) override;
    bool IsWrongLoad() const override;
    bool IsMoneyBag() const override { return IsWashingMoneyBag(); }
    std::string FinishedProperties() const override;
    void ClearLoad() override;

    /// Set while the load is a money bag.
    std::optional<int> _mailboxColorCode;
};

} // namespace quellora
