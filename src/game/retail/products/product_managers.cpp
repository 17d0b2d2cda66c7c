/*
 * Holds the product lists of the mini shop and the vending machines: starting prices, the daily
 * status draw, lookups, random picks and save records. Products are changed in place and found by
 * item ID with a linear search. A product's status feeds its cost basis, so the order in which
 * status and price are set matters.
 */
#include "game/retail/products/product_managers.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "game/items/item_data.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/save/records/business_records.h"

#include <algorithm>

namespace quellora {

REGISTER_COMPONENT(ShopProductManager);
REGISTER_COMPONENT(VendingMachineProductManager);

bool IsOffered(const ShopProduct& product) {
    const auto* ranks = LaundryTierSystem::Existing();
    // With no tier system present, only products of rank 0 or below are offered.
    return ranks ? ranks->IsLaundryTierAchieved(product.rankAvailibility) : product.rankAvailibility <= 0;
}

template <class Product>
void ProductList<Product>::Describe(Fields& fields) {
    fields.Value("products", products);
    fields.Value("trendingCount", trendingCount);
    fields.Value("leastTrendingCount", leastTrendingCount);
}

template <class Product>
void ProductList<Product>::SetAllProductPrice() {
    for (Product& product : products) {
        // The cost basis includes today's status, so a draw made before this call shows in the
        // price.
        if (!product.hasDisplayOnStore) product.SetPrice(product.StartingPrice());
    }
}

template <class Product>
void ProductList<Product>::OnDayChange() {
    // Yesterday's marks go first, since the draws pick only normal products and no product can get
    // both marks. Trending is served first: with three products and counts of 2 and 2, two become
    // trending and one least trending.
    for (Product& product : products) product.status = ProductStatus::Normal;
    DrawStatus(trendingCount, ProductStatus::Trending);
    DrawStatus(leastTrendingCount, ProductStatus::LeastTreding);
}

template <class Product>
void ProductList<Product>::DrawStatus(int count, ProductStatus status) {
    for (int i = 0; i < count; ++i) {
        // More draws than products would never end: stop once nothing is left to mark.
        if (std::ranges::none_of(products, [](const Product& p) { return p.status == ProductStatus::Normal; })) return;
        Product* drawn = nullptr;
        // Draws again until it hits a normal product; the check above guarantees that there is
        // one.
        do {
            drawn = &products[Random().Range(0, static_cast<int>(products.size()))];
        } while (drawn->status != ProductStatus::Normal);
        drawn->status = status;
    }
}

template <class Product>
Product* ProductList<Product>::GetProduct(std::string_view itemID) {
    for (Product& product : products) {
        if (product.product && product.product->ItemID() == itemID) return &product;
    }
    return nullptr;
}

template <class Product>
std::vector<Ref<BuildItem>> ProductList<Product>::GetProductItemList() const {
    std::vector<Ref<BuildItem>> items;
    for (const Product& product : products) {
        if (product.product && IsOffered(product)) items.push_back(product.product);
    }
    return items;
}

template <class Product>
std::vector<ShopProductData> ProductList<Product>::Save() const {
    std::vector<ShopProductData> records;
    for (const Product& product : products) {
        // An entry without an item is still written, so the records match the list in number and
        // order.
        records.push_back({.itemID = product.product ? product.product->ItemID() : std::string(),
                           .productStatus = static_cast<int>(product.status),
                           .currentPrice = product.CurrentPrice(),
                           .hasDisplayOnStore = product.hasDisplayOnStore});
    }
    return records;
}

template <class Product>
void ProductList<Product>::Load(const std::vector<ShopProductData>& records) {
    for (const ShopProductData& record : records) {
        // Matched by ID, so the order of the records does not matter. Unknown IDs are skipped, and
        // products without a record keep their values.
        Product* product = GetProduct(record.itemID);
        if (!product) continue;
        product->hasDisplayOnStore = record.hasDisplayOnStore;
        // A number that names no status, such as 7, becomes Normal.
        const bool known = record.productStatus >= 0 && record.productStatus <= 2;
        product->status = known ? static_cast<ProductStatus>(record.productStatus) : ProductStatus::Normal;
        // Must come after the status: SetPrice also works out the buying chance, from a cost basis
        // that depends on it.
        product->SetPrice(record.currentPrice);
    }
}

template <class Product>
Product* ProductList<Product>::DrawOffered() {
    // Collecting first means one draw is enough, however few products the rank allows.
    std::vector<Product*> offered;
    for (Product& product : products) {
        if (IsOffered(product)) offered.push_back(&product);
    }
    if (offered.empty()) return nullptr;
    return offered[Random().Range(0, static_cast<int>(offered.size()))];
}

VendingMachineProduct* VendingMachineProductManager::GetRandomProduct() {
    if (products.empty()) return nullptr;
    return &products[Random().Range(0, static_cast<int>(products.size()))];
}

// The template's bodies are in this source file, so each product type used elsewhere must be
// instantiated here.
template class ProductList<ShopProduct>;
template class ProductList<VendingMachineProduct>;

} // namespace quellora
