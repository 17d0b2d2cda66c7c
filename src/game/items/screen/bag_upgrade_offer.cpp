/*
 * Shows the size and price of the next bag tier and buys that tier on request. Enabling the
 * component and a successful purchase both run the same refresh, which asks the bag manager again,
 * so no tier data is kept here that could go stale.
 */
#include "game/core/game_manager.h"
#include "game/items/trade/bag_upgrade_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

/// Offers the next bag tier, and hides once there is none.
class BagUpgradeOffer final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("offer", offer);
        fields.Required("sizeText", sizeText);
        fields.Required("priceText", priceText);
        fields.Operation("Buy", &BagUpgradeOffer::Buy);
    }

    void Buy() {
        if (BagUpgradeManager::Instance()->UpgradeTier()) Refresh();
    }

private:
    void OnEnable() override { Refresh(); }

    void Refresh() {
        const BagUpgradeManager* bag = BagUpgradeManager::Existing();
        const ItemPrice* price = bag ? bag->GetNextTierPrice() : nullptr;
        // The pointer doubles as the condition: a missing manager and a missing next price both
        // hide the offer, and the return below then keeps the texts from reading either.
        offer->SetActive(price);
        if (!price) return;
        sizeText->SetStringIDText("bag-upgrade-offer", {{"{value}", std::to_string(bag->GetNextTierBagSlotAmount())}});
        priceText->SetLiteral(GameManager::Instance()->GetFormattedCurrency(price->moneyType, price->BuyPrice()));
    }

    Ref<Entity> offer;
    Ref<LanguageText> sizeText;
    Ref<LanguageText> priceText;
};

REGISTER_COMPONENT(BagUpgradeOffer);

} // namespace quellora
