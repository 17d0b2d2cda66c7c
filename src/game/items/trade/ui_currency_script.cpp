/*
 * Keeps the currency labels in step with the wallets while the component is enabled. Enabling
 * subscribes to the four wallets and fills the labels; a change in one of them rewrites all the
 * labels; disabling unsubscribes.
 */
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/ui/localization/text_format.h"

namespace quellora {

/// Shows the four wallets on a screen.
class UICurrencyScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("textLp", textLp);
        fields.Required("textCrystal", textCrystal);
        fields.Value("showTicketPanel", showTicketPanel);
        fields.Value("ticketPanel", ticketPanel);
        fields.Value("textTicket", textTicket);
        fields.Value("showCoinPanel", showCoinPanel);
        fields.Value("coinPanel", coinPanel);
        fields.Value("textCoin", textCoin);
    }

private:
    static constexpr MoneyType kWallets[] = {MoneyType::Lp, MoneyType::Crystal, MoneyType::Ticket, MoneyType::Coin};

    void OnEnable() override {
        for (const MoneyType type : kWallets)
            GameManager::Instance()->OnCurrencyChange(type).Add(this, [this] { Refresh(); });
        // Catches up with changes made while the component was disabled and not subscribed.
        Refresh();
        if (ticketPanel) ticketPanel->SetActive(showTicketPanel);
        if (coinPanel) coinPanel->SetActive(showCoinPanel);
    }

    void OnDisable() override {
        // The manager may already be gone, for instance during teardown, and then there is nothing
        // to unsubscribe from.
        GameManager* game = GameManager::Existing();
        if (!game) return;
        for (const MoneyType type : kWallets) game->OnCurrencyChange(type).Remove(this);
    }

    // The Lp and Crystal labels are required fields and are used unchecked. The ticket and coin
    // labels may be left out, and are filled even when their panel is hidden.
    void Refresh() {
        const GameManager& game = *GameManager::Instance();
        textLp->SetText(TextFormat::CurrencyMoney(game.GetCurrency(MoneyType::Lp)));
        textCrystal->SetText(TextFormat::CurrencyDigit(game.GetCurrency(MoneyType::Crystal), true));
        if (textTicket) textTicket->SetText(TextFormat::CurrencyDigit(game.GetCurrency(MoneyType::Ticket), true));
        if (textCoin) textCoin->SetText(TextFormat::CurrencyDigit(game.GetCurrency(MoneyType::Coin), true));
    }

    Ref<Label> textLp;
    Ref<Label> textCrystal;
    bool showTicketPanel = true;
    Ref<Entity> ticketPanel;
    Ref<Label> textTicket;
    bool showCoinPanel = true;
    Ref<Entity> coinPanel;
    Ref<Label> textCoin;
};

REGISTER_COMPONENT(UICurrencyScript);

} // namespace quellora
