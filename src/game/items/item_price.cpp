/*
 * Settles whether a buyer may have something at its price, and lists the price's fields for
 * loading. CheckPurchase looks at the gates first and leaves the sum of money to
 * CheckPurchasedMoney.
 */
#include "game/items/item_price.h"

#include "engine/base/fields.h"

#include <span>

namespace quellora {

void ItemPrice::Describe(Fields& fields) {
    fields.Value("moneyType", moneyType);
    fields.Value("isDifferentByPlatform", isDifferentByPlatform);
    fields.Value("buyPriceProtected", buyPriceProtected);
    fields.Value("buyPriceMobileProtected", buyPriceMobileProtected);
    fields.Value("levelRequiredToBuy", levelRequiredToBuy);
    fields.Value("businessRankReqToBuy", businessRankReqToBuy);
    fields.Value("moneyTypeSell", moneyTypeSell);
    fields.Value("isDifferentByPlatformSell", isDifferentByPlatformSell);
    fields.Value("sellPriceProtected", sellPriceProtected);
    fields.Value("sellPriceMobileProtected", sellPriceMobileProtected);
}

// The order decides which refusal is given: level, then rank, then money. A buyer who fails the
// rank gate gets LevelTooLow too. With no gate set, an empty list is Allowed without a look at
// money.
PurchaseCode ItemPrice::CheckPurchase(std::initializer_list<float> arguments) const {
    const std::span<const float> given(arguments);
    if (levelRequiredToBuy > 0) {
        if (given.size() < 2) return PurchaseCode::ArgumentMissing;
        if (given[1] < static_cast<float>(levelRequiredToBuy)) return PurchaseCode::LevelTooLow;
    }
    if (businessRankReqToBuy > 0) {
        if (given.size() < 3) return PurchaseCode::ArgumentMissing;
        if (given[2] < static_cast<float>(businessRankReqToBuy)) return PurchaseCode::LevelTooLow;
    }
    // The third argument is a rank when there is a rank gate, so it must not lower the price as
    // well.
    const bool isReduced = given.size() >= 3 && businessRankReqToBuy <= 0 && moneyType == MoneyType::Lp;
    if (!given.empty() && !CheckPurchasedMoney(given[0], isReduced ? given[2] : 0)) return PurchaseCode::NotEnoughMoney;
    return PurchaseCode::Allowed;
}

bool ItemPrice::CheckPurchasedMoney(float money, float reduction) const {
    // A reduction of 10 on a price of 200 adds 10 / -100 * 200 = -20, so 180 is enough.
    return money >= BuyPrice() + reduction / -100 * BuyPrice();
}

} // namespace quellora
