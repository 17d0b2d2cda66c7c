#pragma once

#include "game/player/interaction/trigger_event_base_class.h"
#include "game/progression/rewards/reward_data.h"
#include "game/ui/tutorials/one_time_pop_up_type.h"

namespace quellora {

/// Takes a sum, a share of the wallet, or both.
class OnTriggerPayMoney final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    std::optional<InteractionPrice> ShownPrice() const override;
    void CheckAndPayMoney();

    MoneyType type = MoneyType::Lp;
    bool isPercentage = false;
    float payNeeded = 0;
    /// 0.1 is a tenth of the wallet.
    float payPercentage = 0;
    std::string notEnoughMoneyStringID = "pay-interaction-not-enough-money";

    Event<> OnNotEnoughMoney;
    Event<> OnMoneyGiven;

private:
    void OnExecute() override { CheckAndPayMoney(); }
    float Amount() const;
};

/// A find that rewards the player once and is then gone for good.
class GenericInteractOnlyOneTimeScript final : public GenericInteractEventScript {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;
    void Execute() override;
    /// Hides it if it has been found.
    void CheckSave();

private:
    void OnStart() override;
    void OnExecute() override;
    bool WasFound() const;

    std::string easterEggID;
    std::vector<RewardData> rewardData;
    bool _useRewardClaimScreen = false;
    bool showOneTimePopUp = false;
    OneTimePopUpTypeEnum oneTimePopUpType{};
};

} // namespace quellora
