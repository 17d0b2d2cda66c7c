/*
 * Shows a row's price as formatted currency, or a dash once the tag is removed; itemPrice is a
 * required field because both methods use it without a check.
 */
#include "game/retail/products/product_price_tag_canvas.h"

#include "engine/base/fields.h"
#include "game/core/game_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

REGISTER_COMPONENT(ProductPriceTagCanvas);

void ProductPriceTagCanvas::Describe(Fields& fields) { fields.Required("itemPrice", itemPrice); }

void ProductPriceTagCanvas::SetPrice(float price) {
    itemPrice->SetLiteral(GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, price, true, false));
}

void ProductPriceTagCanvas::RemovePriceTag() { itemPrice->SetLiteral("-"); }

} // namespace quellora
