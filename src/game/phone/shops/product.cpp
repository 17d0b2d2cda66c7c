/*
 * Answers what a shop may list, what is unlocked and what a unit costs, and gathers a shop's
 * products from its catalogue assets. Availability and unlocking go by the laundry tier, and
 * prices by the item's own price less the player's skill reduction. The product pointers handed
 * out lead into the catalogues' own vectors, and carts and entries compare them by address, so
 * those vectors must not be resized while such pointers are in use.
 */
#include "game/phone/shops/product.h"

#include "engine/base/strings.h"
#include "game/items/item_data.h"
#include "game/player/player_script.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/retail/products/shop_product.h"

namespace quellora {
namespace {

std::string FirstWord(const Product& product) {
    // A name without a space is taken whole, because find then gives npos. "Wall Lamp" gives
    // "wall".
    const std::string name = product.productData->DisplayName();
    return ToLower(name.substr(0, name.find(' ')));
}

bool Precedes(const Product& a, const Product& b, ProductOrder order) {
    switch (order) {
    case ProductOrder::AToZ: return FirstWord(a) < FirstWord(b);
    // The arguments are swapped rather than the result negated, so equal names still precede each
    // other in neither direction, as the sort requires.
    case ProductOrder::ZToA: return Precedes(b, a, ProductOrder::AToZ);
    // Compares the item's price before any skill reduction, unlike UnitPrice().
    case ProductOrder::LowPriceFirst: return a.productData->Price().BuyPrice() < b.productData->Price().BuyPrice();
    case ProductOrder::HighPriceFirst: return Precedes(b, a, ProductOrder::LowPriceFirst);
    }
    return false;
}

} // namespace

REGISTER_ASSET(ShopCatalogue);

void Product::Describe(Fields& fields) {
    fields.Required("productData", productData);
    fields.Value("requiredLevel", requiredLevel);
    fields.Value("deliveryDuration", deliveryDuration);
    fields.Value("Machinetype", Machinetype);
    fields.Value("machineTier", machineTier);
    fields.Value("ClothesType", clothesType);
    fields.Value("decorType", decorType);
    fields.Value("productType", productType);
    fields.Value("machineType", machineType);
}

void SortProducts(std::vector<const Product*>& products, ProductOrder order) {
    const auto firstLocked =
        std::stable_partition(products.begin(), products.end(), [](auto* product) { return product->IsUnlocked(); });
    // Both steps are stable, so products that tie on first word or price keep the order they had.
    std::stable_sort(products.begin(), firstLocked, [&](auto* a, auto* b) { return Precedes(*a, *b, order); });
}

// One level past the highest tier is still listed, as coming soon. With maxTier at 5, level 6 is
// listed and level 7 is not.
bool Product::IsAvailable() const { return requiredLevel <= LaundryTierSystem::Instance()->maxTier + 1; }

bool Product::IsComingSoon() const { return requiredLevel == LaundryTierSystem::Instance()->maxTier + 1; }

bool Product::IsUnlocked() const {
    return IsAvailable() && LaundryTierSystem::Instance()->IsLaundryTierAchieved(requiredLevel);
}

float Product::Reduction() const {
    const PlayerScript* player = PlayerScript::Existing();
    if (!player) return 0;
    // A machine takes the machine reduction even if it has a decoration type too.
    if (Machinetype) return player->buyPriceMachineReductionSkillBuff;
    return decorType ? player->buyPriceDecorReductionSkillBuff : 0;
}

float Product::UnitPrice() const {
    const float price = productData->Price().BuyPrice();
    // The reduction is a percentage: a price of 200 with a reduction of 10 gives 200 + 200 * 10 /
    // -100 = 180.
    return price + price * Reduction() / -100;
}

int Product::TabType() const {
    // The numbers overlap: Washer, Ceiling and a product with neither type all give 0.
    if (Machinetype) return static_cast<int>(*Machinetype);
    return decorType ? static_cast<int>(*decorType) : 0;
}

std::vector<const Product*> ShopCatalogue::ProductsOf(std::string_view shop) {
    std::vector<ShopCatalogue*> catalogues = AllAssets<ShopCatalogue>();
    std::stable_sort(catalogues.begin(), catalogues.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<const Product*> found;
    for (const ShopCatalogue* catalogue : catalogues) {
        if (catalogue->shop != shop) continue;
        // The reference matters: a copy would give the address of a local that is gone on return.
        for (const Product& product : catalogue->products) found.push_back(&product);
    }
    return found;
}

void ShopCatalogue::Describe(Fields& fields) {
    fields.Required("shop", shop);
    fields.Value("order", order);
    fields.Required("products", products);
}

void ShopCatalogue::CheckContent() {
    for (const Product& product : products) {
        // UnitPrice() drops the currency and ConfirmOrder charges the sum in Lp, so a price in
        // another currency would be charged as the same number of Lp.
        if (product.productData && product.productData->Price().moneyType != MoneyType::Lp)
            LogError("{}: the cart charges Lp, and {} is not priced in it", AssetId(), product.productData->ItemID());
    }
}

} // namespace quellora
