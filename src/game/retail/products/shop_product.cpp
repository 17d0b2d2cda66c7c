/*
 * Works out a product's cost basis from its item, the shop's bonus and today's status, and turns
 * the player's price into a chance to sell.
 */
#include "game/retail/products/shop_product.h"

#include "engine/base/random.h"
#include "game/items/item_data.h"
#include "game/laundry/day/laundry_manager.h"

namespace quellora {

void ShopProduct::Describe(Fields& fields) {
    fields.Value("product", product);
    fields.Value("status", status);
    fields.Value("rankAvailibility", rankAvailibility);
    fields.Value("hasDisplayOnStore", hasDisplayOnStore);
    fields.Value("onPriceChange", onPriceChange);
}

void VendingMachineProduct::Describe(Fields& fields) {
    ShopProduct::Describe(fields);
    fields.Value("productLogo", productLogo);
    fields.Value("type", type);
}

float ShopProduct::StartingPrice() const {
    const float buy = product ? product->Price().BuyPrice() : 0;
    const float bonus = LaundryManager::Existing() ? LaundryManager::Existing()->miniShopPriceIncrease : 0;
    // The bonus is a percentage: a buy price of 10 with a bonus of 20 gives 12, then 24 when
    // trending or 15 when least trending.
    const float base = buy + buy * bonus / 100;
    switch (status) {
    case ProductStatus::Trending: return base * 2;
    case ProductStatus::LeastTreding: return base + base * 0.25f;
    case ProductStatus::Normal: break;
    }
    return base;
}

void ShopProduct::SetPrice(float price) {
    currentPrice = price;
    onPriceChange.Invoke(price);
    SetChances();
}

void ShopProduct::SetChances() {
    const float threshold = BuyThresholdPrice();
    // With a cost basis of 10 the threshold is 24 and the maximum 40, so a price of 30 gives 75.
    // Testing the maximum first keeps a zero basis away from the division.
    if (currentPrice >= MaxPrice()) {
        buyChances = 5;
    } else if (currentPrice <= threshold) {
        buyChances = 100;
    } else {
        buyChances = 100 - (currentPrice - threshold) / threshold * 100;
    }
}

bool ShopProduct::WillBuy() const { return Random().Range(1.0f, 100.0f) <= buyChances; }

} // namespace quellora
