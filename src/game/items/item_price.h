#pragma once

#include "game/core/money_type.h"

#include <initializer_list>

namespace quellora {

class Fields;

enum class PurchaseCode { Allowed = 1, LevelTooLow = -2, NotEnoughMoney = -3, ArgumentMissing = -99 };

/// What something costs and fetches, and who may buy it. The desktop charges what the phone does.
struct ItemPrice {
    void Describe(Fields& fields);

    float BuyPrice() const { return isDifferentByPlatform ? buyPriceMobileProtected : buyPriceProtected; }
    float SellPrice() const { return isDifferentByPlatformSell ? sellPriceMobileProtected : sellPriceProtected; }

    /// The arguments are the buyer's money, then their level, then their rank if the price has a rank gate and
    /// otherwise a reduction in percent, which only prices in Lp honour. No wallet is touched.
    PurchaseCode CheckPurchase(std::initializer_list<float> arguments) const;
    bool CheckPurchasedMoney(float money, float reduction = 0) const;

    MoneyType moneyType = MoneyType::Lp;
    bool isDifferentByPlatform = false;
    float buyPriceProtected = 0;
    float buyPriceMobileProtected = 0;
    /// 0 for no gate.
    int levelRequiredToBuy = 0;
    int businessRankReqToBuy = 0;

    MoneyType moneyTypeSell = MoneyType::Lp;
    bool isDifferentByPlatformSell = false;
    float sellPriceProtected = 0;
    float sellPriceMobileProtected = 0;
};

} // namespace quellora
