/*
 * Fills a shop's product cards and order summary rows from a Product, and shows how many of it the
 * cart holds. InitEntry ties an entry to its product and cart, subscribes it to the cart's change
 * event and draws it. The buttons only pass the product to the cart, and the count on show is read
 * back from there, so an entry keeps no number of its own. InitEntry has to come before a refresh
 * or a button press, as both use the product and cart unchecked, and ResetEntry undoes it.
 */
#include "game/phone/shops/shop_entries.h"

#include "engine/base/color.h"
#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/shops/cart_manager.h"
#include "game/phone/shops/product.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

std::string Money(float amount) { return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount); }

} // namespace

REGISTER_COMPONENT(ShopProductEntry);
REGISTER_COMPONENT(ShopOrderSummaryEntry);

void CartEntry::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("productName", productName);
    fields.Required("itemPrice", itemPrice);
    fields.Required("orderCount", orderCount);
    fields.Operation("AddButton", &CartEntry::AddButton);
    fields.Operation("RemoveButton", &CartEntry::RemoveButton);
}

void CartEntry::InitEntry(const Product* product, CartManager* cart) {
    productData = product;
    _appManager = cart;
    entity->SetName(product->productData->ItemID());
    // One subscription per entry, so initialising it again with another product of the same cart
    // doesn't double the updates. The pointer names the base method, but the call is virtual: a
    // summary row updates its total as well.
    if (!cart->onCartListChange.HasListener(this)) cart->onCartListChange.Add(this, &CartEntry::UpdateProductCount);
    RefreshEntry();
}

void CartEntry::RefreshEntry() {
    icon->SetSprite(productData->productData->ItemSprite());
    productName->SetStringID(productData->productData->ItemNameID());
    itemPrice->SetLiteral(Money(productData->UnitPrice()));
    UpdateProductCount();
}

void CartEntry::ResetEntry() {
    // Unsubscribes while the cart is still known, since UpdateProductCount would otherwise be
    // called with no cart to ask. An entry that was never initialised skips this and just has its
    // texts cleared.
    if (_appManager) _appManager->onCartListChange.Remove(this);
    productData = nullptr;
    _appManager = nullptr;
    icon->SetSprite({});
    for (LanguageText* text : {productName.Get(), itemPrice.Get(), orderCount.Get()}) text->SetLiteral("");
}

void CartEntry::AddButton() { _appManager->AddProductToCart(productData); }

void CartEntry::RemoveButton() { _appManager->RemoveProductFromCart(productData); }

void CartEntry::UpdateProductCount() {
    orderCount->SetLiteral(std::to_string(_appManager->GetProductCount(productData)));
}

void ProductTierConfig::Describe(Fields& fields) {
    fields.Required("badge", badge);
    fields.Required("tierText", tierText);
}

void ShopProductEntry::Describe(Fields& fields) {
    CartEntry::Describe(fields);
    fields.Required("deliveryDurationStringID", deliveryDurationStringID);
    fields.Required("unlockRequirement", unlockRequirement);
    fields.Required("deliveryDuration", deliveryDuration);
    fields.Required("lockIndicator", lockIndicator);
    fields.Required("unlockDescription", unlockDescription);
    fields.Required("stepper", stepper);
    fields.Required("discountInfo", discountInfo);
    fields.Required("discountText", discountText);
    fields.Required("tierIndicator", tierIndicator);
    fields.Required("cloth", cloth);
    fields.Required("suit", suit);
    fields.Required("sheet", sheet);
    fields.Required("costume", costume);
    // Declared with Value and not Required, so a card may leave these out. SetMinimartInfo checks
    // each widget before it uses it.
    fields.Value("itemCountStringID", itemCountStringID);
    fields.Value("itemCount", itemCount);
    fields.Value("bleach", bleach);
    fields.Value("detergent", detergent);
    fields.Value("dryerSheet", dryerSheet);
    fields.Value("laundryBag", laundryBag);
    fields.Value("stainRemover", stainRemover);
}

void ShopProductEntry::RefreshEntry() {
    CartEntry::RefreshEntry();
    const Product& product = *ProductData();
    SetDeliveryInfo();
    // The kinds are flags, so one product can light several icons: one marked Cloth and Suit shows
    // both.
    cloth->SetActive(HasFlags(product.clothesType, ClothesType::Cloth));
    suit->SetActive(HasFlags(product.clothesType, ClothesType::Suit));
    sheet->SetActive(HasFlags(product.clothesType, ClothesType::Sheet));
    costume->SetActive(HasFlags(product.clothesType, ClothesType::Costume));
    SetTierIndicator(product.machineTier);
    CheckIfItemUnlock();
    SetDiscountInfo();
    SetMinimartInfo();
}

void ShopProductEntry::SetDeliveryInfo() {
    // The days shown are what EffectiveDays makes of the product's duration, not the stored
    // duration itself. Anything below 1 takes the instant text.
    const int days = DeliverySystem::EffectiveDays(ProductData()->deliveryDuration);
    deliveryDuration->SetStringIDText(days < 1 ? "ui-amazin-pacage-duration-instant" : deliveryDurationStringID,
                                      {{"{duration}", std::to_string(days)}});
    // White when it comes at once, pure red while it has to be waited for.
    deliveryDuration->SetColor(days < 1 ? Color::White() : Color{1, 0, 0, 1});
}

void ShopProductEntry::SetTierIndicator(int tier) {
    // Picks the one badge to show, or -1 for none. Tier 2 gives badge 0, tier 5 badge 1 and tier 7
    // badge 2, while 0 and 10 match no index and hide them all. The tier number is written on
    // hidden badges too.
    const int shown = tier < 1 || tier > 9 ? -1 : tier <= 3 ? 0 : tier <= 5 ? 1 : 2;
    for (int i = 0; i < std::ssize(tierIndicator); ++i) {
        tierIndicator[i].badge->SetActive(i == shown);
        tierIndicator[i].tierText->SetLiteral(std::to_string(tier));
    }
}

void ShopProductEntry::CheckIfItemUnlock() {
    const Product& product = *ProductData();
    // Coming soon outranks the level: such a product stays locked even when IsUnlocked is true,
    // and its text replaces the level requirement. The lock and the stepper are always opposites.
    const bool isLocked = product.IsComingSoon() || !product.IsUnlocked();
    lockIndicator->SetActive(isLocked);
    stepper->SetActive(!isLocked);
    unlockDescription->SetStringIDText(product.IsComingSoon() ? "ui-product-coming-soon-info" : unlockRequirement,
                                       {{"{value}", std::to_string(product.requiredLevel)}});
}

void ShopProductEntry::SetDiscountInfo() {
    const float reduction = ProductData()->Reduction();
    // No reduction hides the tag, though its text is still written. The figure is printed without
    // scaling, so Reduction has to be in percent already.
    discountInfo->SetActive(reduction > 0);
    discountText->SetLiteral(fmt::format("-{0}%", FloatText(reduction)));
}

void ShopProductEntry::SetMinimartInfo() {
    const std::optional<MinimartProductType> type = ProductData()->productType;
    if (itemCount) {
        itemCount->SetActive(type.has_value());
        const Entity* box = ProductData()->productData->TemplateObject();
        // The count is read from the restock box on the product's template object. A product with
        // no template, or one without that component, gives 0; its text is hidden anyway when the
        // product has no minimart type.
        const ShopRestockBox* stock = box ? box->Get<ShopRestockBox>() : nullptr;
        itemCount->SetStringIDText(itemCountStringID,
                                   {{"{count}", std::to_string(stock ? stock->contentAmount() : 0)}});
    }
    using enum MinimartProductType;
    // Shows an icon when the product's type is among those listed, so related supplies share one:
    // ScentBooster lights the bleach icon. A product without a type hides them all, which clears
    // what an earlier product left on a reused card.
    const auto show = [&](const Ref<Entity>& icon, std::initializer_list<MinimartProductType> types) {
        if (icon) icon->SetActive(type && std::ranges::find(types, *type) != types.end());
    };
    show(bleach, {Bleach, ScentBooster});
    show(detergent, {Detergent, FabricSoftener});
    show(dryerSheet, {DryerSheet});
    show(laundryBag, {LaundryBag});
    show(stainRemover, {StainRemover});
}

void ShopOrderSummaryEntry::Describe(Fields& fields) {
    CartEntry::Describe(fields);
    fields.Required("totalPrice", totalPrice);
    fields.Operation("CancelButton", &ShopOrderSummaryEntry::CancelButton);
}

void ShopOrderSummaryEntry::CancelButton() {
    _appManager->RemoveProductFromCartList(ProductData());
    // The row is hidden here because updating the count never hides it: one stepped down to 0
    // stays on show and can be raised again.
    SetActive(false);
}

void ShopOrderSummaryEntry::UpdateProductCount() {
    CartEntry::UpdateProductCount();
    // The cart works out the total, not this row. It is also written on the first draw, because
    // the base RefreshEntry ends in this override.
    totalPrice->SetLiteral(Money(_appManager->CalculateProductPrice(ProductData())));
}

} // namespace quellora
