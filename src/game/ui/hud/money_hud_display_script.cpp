/*
 * Shows the player's balances in up to three currencies and opens or closes the panel around them.
 * After Init, the currency events write each new balance into its text. AnimOpen picks the
 * displays to show, refreshes the texts and then plays the opening animation, so the panel comes
 * up with the right content.
 */
#include "game/ui/hud/money_hud_display_script.h"

#include "engine/ui/label.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(MoneyHUDDisplayScript);

void MoneyHUDDisplayScript::Describe(Fields& fields) {
    fields.Required("moneyDisplay", moneyDisplay);
    fields.Value("moneyText", moneyText);
    fields.Required("crystelDisplay", crystelDisplay);
    fields.Value("crystalText", crystalText);
    fields.Required("ticketDisplay", ticketDisplay);
    fields.Value("ticketText", ticketText);
    fields.Required("anim", anim);
}

void MoneyHUDDisplayScript::Init() {
    GameManager* game = GameManager::Instance();
    game->OnCurrencyChange(MoneyType::Lp).Add(this, &MoneyHUDDisplayScript::SetMoneyText);
    game->OnCurrencyChange(MoneyType::Crystal).Add(this, &MoneyHUDDisplayScript::SetCrystalText);
    game->OnCurrencyChange(MoneyType::Ticket).Add(this, &MoneyHUDDisplayScript::SetTicketText);
    // The events report only later changes, so the starting balances are written here.
    WriteBalances();
}

void MoneyHUDDisplayScript::AnimOpen(const std::vector<MoneyType>& type) {
    SetDisplay(type);
    // Reads the wallets afresh, so the texts are right even if Init has not run.
    WriteBalances();
    anim->AnimationOpen();
}

void MoneyHUDDisplayScript::AnimClose() { anim->AnimationClose(); }

void MoneyHUDDisplayScript::SetDisplay(const std::vector<MoneyType>& types) {
    // Sets all three displays on each call, so a currency that is not listed is hidden, and an
    // empty list hides them all. Coins have no display and are ignored.
    moneyDisplay->SetActive(Contains(types, MoneyType::Lp));
    crystelDisplay->SetActive(Contains(types, MoneyType::Crystal));
    ticketDisplay->SetActive(Contains(types, MoneyType::Ticket));
}

void MoneyHUDDisplayScript::Write(Label* text, MoneyType type, float value) {
    // The texts are optional fields, unlike the displays, so one may be empty.
    if (text) text->SetText(GameManager::Instance()->GetFormattedCurrency(type, value, false, false));
}

void MoneyHUDDisplayScript::WriteBalances() {
    const GameManager* game = GameManager::Instance();
    SetMoneyText(game->GetCurrency(MoneyType::Lp));
    SetCrystalText(game->GetCurrency(MoneyType::Crystal));
    SetTicketText(game->GetCurrency(MoneyType::Ticket));
}

} // namespace quellora
