#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/ui/sprite.h"

namespace quellora {

class BuildItem;
class Fields;

/// How the market sees a product today. Saved as its number.
enum class ProductStatus { Normal, Trending, LeastTreding };

enum class VendingMachineType { Soda, Water };

/// A product that customers buy at the player's price. Customers and shelves hold it by address.
struct ShopProduct {
    static constexpr float BUY_THRESHOLD = 0.2f;

    virtual ~ShopProduct() = default;
    virtual void Describe(Fields& fields);

    /// The cost basis: the item's buy price with the skill's mark-up, then the market's.
    float StartingPrice() const;
    /// Shown as the market price.
    float RecommendedPrice() const { return StartingPrice() + StartingPrice(); }
    float MaxPrice() const { return (StartingPrice() + StartingPrice()) * 2; }
    float Profit() const { return CurrentPrice() - StartingPrice(); }
    float CurrentPrice() const { return currentPrice; }
    float BuyChances() const { return buyChances; }

    void SetPrice(float price);
    /// The chance follows the price and today's cost basis, as they are now.
    void SetChances();
    /// The draw that every customer makes: 1 to 100, bought when at most the chance.
    bool WillBuy() const;

    Ref<BuildItem> product;
    ProductStatus status = ProductStatus::Normal;
    int rankAvailibility = 0;
    bool hasDisplayOnStore = false;
    Event<float> onPriceChange;

private:
    float BuyThresholdPrice() const { return 2 * StartingPrice() + 2 * StartingPrice() * BUY_THRESHOLD; }

    float currentPrice = 0;
    float buyChances = 100;
};

struct VendingMachineProduct final : ShopProduct {
    void Describe(Fields& fields) override;

    Sprite productLogo;
    VendingMachineType type = VendingMachineType::Soda;
};

} // namespace quellora
