/*
 * Fills in one interaction button: its name, price, requirements and selection marks. A face is
 * reused for different triggers, so each setter overwrites or hides what the last trigger left.
 * SetPrice switches between the plain and the priced layout, and can also keep the player's
 * balance up to date through a currency listener, which it drops before it takes on another
 * currency.
 */
#include "game/ui/hud/interaction_button_script.h"

#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

REGISTER_COMPONENT(InteractionButtonScript);

void InteractionButtonScript::Describe(Fields& fields) {
    fields.Required("selectedIndicator", selectedIndicator);
    fields.Required("keyPrompt", keyPrompt);
    fields.Required("interactionNameText", interactionNameText);
    fields.Required("buyInteractionNameText", buyInteractionNameText);
    fields.Required("pricePanel", pricePanel);
    fields.Required("priceIcon", priceIcon);
    fields.Required("priceText", priceText);
    fields.Value("_isShowMoney", _isShowMoney);
    // The three balance fields are touched only when _isShowMoney is set, so a face without a
    // balance can leave them empty.
    fields.Value("playerMoneyPanel", playerMoneyPanel);
    fields.Value("playerMoneyIcon", playerMoneyIcon);
    fields.Value("playerMoneyText", playerMoneyText);
    fields.Required("levelRequirementPanel", levelRequirementPanel);
    fields.Required("levelMinText", levelMinText);
    fields.Required("businessRankReqPanel", businessRankReqPanel);
    fields.Required("businessRankReqText", businessRankReqText);
}

void InteractionButtonScript::SetInteractionName(const std::string& stringID, const std::string& frameStringID) {
    // Both texts get the name, because SetPrice decides separately whether the plain one is
    // visible.
    for (LanguageText* text : {interactionNameText, buyInteractionNameText}) {
        // A trigger without a name must not inherit the last one's.
        text->SetLiteral({});
        if (frameStringID.empty()) {
            text->SetStringIDText(stringID);
        } else {
            // The frame is the text looked up, and the localised name replaces its "{name}".
            text->SetStringIDText(frameStringID, SubstituteText::Localized("{name}", stringID));
        }
    }
}

void InteractionButtonScript::SetSelected(bool isSelected) { selectedIndicator->SetActive(isSelected); }

void InteractionButtonScript::SetKeyPrompt(bool isShown) { keyPrompt->SetActive(isShown); }

void InteractionButtonScript::SetPrice(bool active, float price, MoneyType moneyType, float priceReductionPercent) {
    interactionNameText->SetActive(!active);
    pricePanel->SetActive(active);
    if (_isShowMoney) playerMoneyPanel->SetActive(active);
    // Must come before playerMoneyType changes, since that field tells which currency's event
    // holds the old listener. It also runs for the plain layout, so a hidden balance stops
    // listening.
    UnsubPlayerMoneyChangedListener();
    if (!active) return;

    GameManager* game = GameManager::Instance();
    priceIcon->SetSprite(game->GetSpriteCurrency(moneyType));
    // The reduction is a percentage: a price of 200 with 25 off shows as 200 * 0.75 = 150.
    priceText->SetText(game->GetFormattedCurrency(moneyType, price * (1 - priceReductionPercent / 100), false));
    playerMoneyType = moneyType;
    if (!_isShowMoney) return;

    // A balance in coins gets no listener: it is written once below and stays until the next
    // SetPrice.
    if (moneyType != MoneyType::Coin) {
        game->OnCurrencyChange(moneyType).Add(this, &InteractionButtonScript::PlayerMoneyChangedListener);
    }
    playerMoneyIcon->SetSprite(game->GetSpriteCurrency(moneyType));
    // Writes the present balance at once, as the listener runs only when the currency changes.
    PlayerMoneyChangedListener(game->GetCurrency(moneyType));
}

void InteractionButtonScript::PlayerMoneyChangedListener(float value) {
    playerMoneyText->SetText(GameManager::Instance()->GetFormattedCurrency(playerMoneyType, value, false));
}

void InteractionButtonScript::UnsubPlayerMoneyChangedListener() {
    // Does not create the game manager: if it is gone, there is no event left to leave.
    if (auto* game = GameManager::Existing()) game->OnCurrencyChange(playerMoneyType).Remove(this);
}

void InteractionButtonScript::SetLevelRequirement(int level) {
    levelRequirementPanel->SetActive(level >= 1);
    levelMinText->SetText(fmt::format("Lv. {}", level));
}

void InteractionButtonScript::SetBusinessRankRequirement(int rank, std::string_view prefix) {
    businessRankReqPanel->SetActive(rank >= 1);
    // The prefix brings its own spacing: "Lv. " with rank 3 reads "Lv. 3".
    businessRankReqText->SetText(fmt::format("{}{}", prefix, rank));
}

} // namespace quellora
