#pragma once

#include "engine/base/asset.h"
#include "game/laundry/baskets/basket_properties.h"

namespace quellora {

class BuildItem;
enum class VendingMachineType;

enum class MachineType { Washer, Dryer, Iron, AutomaticWasher };
enum class DecorType { Ceiling, Wall, Floor };
enum class MinimartProductType {
    Bleach,
    Detergent,
    DryerSheet,
    LaundryBag,
    StainRemover,
    FabricSoftener,
    ScentBooster
};

/// One row of a catalogue. Products are told apart by address, so two rows of one item are two products.
struct Product {
    void Describe(Fields& fields);

    /// Whether it is listed at all.
    bool IsAvailable() const;
    bool IsComingSoon() const;
    bool IsUnlocked() const;
    /// Percent, from the player's skills.
    float Reduction() const;
    /// Always in Lp, after the reduction.
    float UnitPrice() const;
    /// Its machine or decoration type, which the app's tabs go by.
    int TabType() const;

    Ref<BuildItem> productData;
    /// A rank of the shop.
    int requiredLevel = 1;
    /// Days.
    int deliveryDuration = 1;

    std::optional<MachineType> Machinetype;
    int machineTier = 0;
    ClothesType clothesType = ClothesType::None;
    std::optional<DecorType> decorType;
    /// What a box of the mini shop's laundry supplies holds, which its card shows.
    std::optional<MinimartProductType> productType;
    /// The machine whose page of the vending app lists a box of drinks.
    std::optional<VendingMachineType> machineType;
};

enum class ProductOrder { AToZ, ZToA, LowPriceFirst, HighPriceFirst };

/// Puts the unlocked products first in that order, by the first word of their names or by price, and the locked ones
/// after them as they came.
void SortProducts(std::vector<const Product*>& products, ProductOrder order);

/// Goods for one of the PC's shops. A feature sells its own from a catalogue in its own folder.
class ShopCatalogue final : public Asset {
public:
    /// Of all the shop's catalogues, in display order.
    static std::vector<const Product*> ProductsOf(std::string_view shop);

    void Describe(Fields& fields) override;
    void CheckContent() override;

private:
    std::string shop;
    int order = 0;
    std::vector<Product> products;
};

} // namespace quellora
