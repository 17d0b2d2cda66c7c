#include "game/retail/minishop/shopping_shelf.h"

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "game/items/item_data.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/products/product_price_tag_canvas.h"
#include "game/retail/products/shop_product.h"

namespace quellora {

REGISTER_COMPONENT(ShoppingShelf);

void ShoppingShelf::Describe(Fields& fields) {
    fields.Value("ShelfID", ShelfID);
    fields.Value("lockedVisual", lockedVisual);
    fields.Value("unlockedVisual", unlockedVisual);
    fields.Value("shelfRows", shelfRows);
    fields.Value("customerIdlePos", customerIdlePos);
    fields.Value("queueGapDistance", queueGapDistance);
    fields.Value("staffPos", staffPos);
}

void ShoppingShelf::UnlockShelf() {
    if (lockedVisual) lockedVisual->SetActive(false);
    if (unlockedVisual) unlockedVisual->SetActive(true);
    InitShelf();
}

void ShoppingShelf::InitShelf() {
    for (const Ref<ShelfRow>& row : shelfRows) {
        if (row && row->PriceTag()) row->PriceTag()->RemovePriceTag();
    }
    SetInUse(false);
    // TODO(ShopCustomer): the waiting line is emptied.
}

void ShoppingShelf::ResetShelfQueue() {
    SetInUse(false);
    // TODO(ShopCustomer): the waiting line and its reserve list are emptied.
}

void ShoppingShelf::SetInUse(bool value) {
    inUse = value;
    for (const Ref<ShelfRow>& row : shelfRows) {
        if (row) row->EnableStocking(!value);
    }
}

void ShoppingShelf::SyncShelfContent() {
    for (const Ref<ShelfRow>& row : shelfRows) {
        if (row) row->SyncItemCountAndDisplay();
    }
}

std::vector<const BuildItem*> ShoppingShelf::GetShelfContent() const {
    std::vector<const BuildItem*> items;
    for (const Ref<ShelfRow>& row : shelfRows) {
        if (row && row->Content() && row->Content()->product) items.push_back(row->Content()->product);
    }
    return items;
}

bool ShoppingShelf::isProductExistInShelf(const BuildItem& item) const {
    for (const BuildItem* held : GetShelfContent()) {
        if (held->ItemID() == item.ItemID()) return true;
    }
    return false;
}

} // namespace quellora
