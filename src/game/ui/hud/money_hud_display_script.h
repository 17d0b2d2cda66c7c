#pragma once

#include "engine/scene/component.h"
#include "game/core/money_type.h"

namespace quellora {

class AnimationOpenClose;
class Label;

/// Shows the wallets, coins aside.
class MoneyHUDDisplayScript final : public Component {
public:
    void Describe(Fields& fields) override;

    /// From now on the texts follow the wallets.
    void Init();
    /// Comes up showing only those currencies.
    void AnimOpen(const std::vector<MoneyType>& type);
    void AnimClose();
    void SetDisplay(const std::vector<MoneyType>& types);

    void SetMoneyText(float value) { Write(moneyText, MoneyType::Lp, value); }
    void SetCrystalText(float value) { Write(crystalText, MoneyType::Crystal, value); }
    void SetTicketText(float value) { Write(ticketText, MoneyType::Ticket, value); }

private:
    static void Write(Label* text, MoneyType type, float value);
    void WriteBalances();

    Ref<Entity> moneyDisplay;
    Ref<Label> moneyText;
    Ref<Entity> crystelDisplay;
    Ref<Label> crystalText;
    Ref<Entity> ticketDisplay;
    Ref<Label> ticketText;
    Ref<AnimationOpenClose> anim;
};

} // namespace quellora
