#pragma once

#include "engine/scene/component.h"
#include "game/retail/products/shop_product.h"

#include <vector>

namespace quellora {

class BuildItem;
struct ShopProductData;

/// What the mini shop's and the vending machines' product lists share. The list is content's, in its order, and
/// never grows, so that customers and rows may hold its products by address.
template <class Product>
class ProductList : public Component {
public:
    void Describe(Fields& fields) override;

    /// A product never put on show costs its cost basis; one on show keeps the player's price.
    void SetAllProductPrice();
    /// Draws today's trending and least trending products. Prices and chances stay as they are.
    void OnDayChange();
    Product* GetProduct(std::string_view itemID);
    /// Those offered at the shop's rank.
    std::vector<Ref<BuildItem>> GetProductItemList() const;
    std::vector<ShopProductData> Save() const;
    void Load(const std::vector<ShopProductData>& records);

    std::vector<Product> products;
    int trendingCount = 0;
    int leastTrendingCount = 0;

protected:
    Product* DrawOffered();

private:
    void DrawStatus(int count, ProductStatus status);
};

class ShopProductManager final : public ProductList<ShopProduct> {
public:
    /// None when nothing is offered at this rank.
    ShopProduct* GetRandomProduct() { return DrawOffered(); }
};

class VendingMachineProductManager final : public ProductList<VendingMachineProduct> {
public:
    VendingMachineProduct* GetRandomVendingMachineProduct() { return DrawOffered(); }
    /// From the whole list, whatever the rank.
    VendingMachineProduct* GetRandomProduct();
};

/// Whether the shop's rank offers the product.
bool IsOffered(const ShopProduct& product);

} // namespace quellora
