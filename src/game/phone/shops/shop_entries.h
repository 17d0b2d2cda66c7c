#pragma once

#include "engine/scene/component.h"

namespace quellora {

class CartManager;
class Image;
class LanguageText;
struct Product;

/// What a product's card and its row in the order summary share: picture, name, price and a stepper.
class CartEntry : public Component {
public:
    void Describe(Fields& fields) override;

    void InitEntry(const Product* product, CartManager* cart);
    virtual void RefreshEntry();
    /// Forgets the product and the cart, and clears the picture and every text.
    virtual void ResetEntry();
    void AddButton();
    void RemoveButton();

    const Product* ProductData() const { return productData; }

protected:
    virtual void UpdateProductCount();

    Ref<CartManager> _appManager;

private:
    const Product* productData = nullptr;
    Ref<Image> icon;
    Ref<LanguageText> productName;
    Ref<LanguageText> itemPrice;
    Ref<LanguageText> orderCount;
};

struct ProductTierConfig {
    void Describe(Fields& fields);

    Ref<Entity> badge;
    Ref<LanguageText> tierText;
};

/// A product's card.
class ShopProductEntry final : public CartEntry {
public:
    void Describe(Fields& fields) override;
    void RefreshEntry() override;

private:
    void SetDeliveryInfo();
    void SetTierIndicator(int tier);
    void CheckIfItemUnlock();
    void SetDiscountInfo();
    /// How many units a box of the mini shop's holds, and the kind of supply.
    void SetMinimartInfo();

    std::string deliveryDurationStringID;
    std::string unlockRequirement;
    Ref<LanguageText> deliveryDuration;
    Ref<Entity> lockIndicator;
    Ref<LanguageText> unlockDescription;
    /// Hidden under the lock, where the focus could otherwise reach it.
    Ref<Entity> stepper;
    Ref<Entity> discountInfo;
    Ref<LanguageText> discountText;
    /// For tiers 1 to 3, 4 and 5, and 6 to 9.
    std::vector<ProductTierConfig> tierIndicator;
    Ref<Entity> cloth;
    Ref<Entity> suit;
    Ref<Entity> sheet;
    Ref<Entity> costume;
    /// Only the mini shop's cards have these.
    std::string itemCountStringID;
    Ref<LanguageText> itemCount;
    Ref<Entity> bleach;
    Ref<Entity> detergent;
    Ref<Entity> dryerSheet;
    Ref<Entity> laundryBag;
    Ref<Entity> stainRemover;
};

/// A cart line in the order summary. It stays when its count reaches 0.
class ShopOrderSummaryEntry final : public CartEntry {
public:
    void Describe(Fields& fields) override;
    void CancelButton();

private:
    void UpdateProductCount() override;

    Ref<LanguageText> totalPrice;
};

} // namespace quellora
