/*
 * Two small components show the player's money and rank. AppWallet follows the wallet through its
 * change event, while AppRank reads the rank each time it is enabled.
 */
#include "game/core/game_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/ui/localization/language_text.h"

// What a screen that sells things shows of the buyer, since it covers the HUD.
namespace quellora {

class AppWallet final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("moneyText", moneyText); }

private:
    void OnCreate() override {
        // Waiting for the event alone would leave the label unfilled until the money next changed.
        Refresh();
        GameManager::Instance()->OnCurrencyChange(MoneyType::Lp).Add(this, [this] { Refresh(); });
    }

    void Refresh() { moneyText->SetText(GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp)); }

    Ref<Label> moneyText;
};

class AppRank final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("rankText", rankText); }

private:
    void OnEnable() override {
        // A rank gained while this is showing appears at the next enabling.
        rankText->SetListSubText({{"{value}", std::to_string(LaundryTierSystem::Instance()->CurrRank())}});
    }

    Ref<LanguageText> rankText;
};

REGISTER_COMPONENT(AppWallet);
REGISTER_COMPONENT(AppRank);

} // namespace quellora
