/*
 * Runs one shelf: its line of customers, its in-use flag, its locked and unlocked visuals and its
 * rows. OnCreate builds the line with callbacks, and a change of the customer at the front sets
 * the flag, which turns stocking on the rows off or on. Products are read from the rows at each
 * call, so no second list has to be kept in step.
 */
#include "game/retail/minishop/shopping_shelf.h"

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "game/items/item_data.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_customer.h"
#include "game/retail/products/product_price_tag_canvas.h"
#include "game/retail/products/shop_product.h"
#include "game/staff/cashier_staff.h"
#include "game/staff/staff_manager.h"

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

void ShoppingShelf::OnCreate() {
    // The front callback captures this shelf, which is sound because the line is a member and goes
    // with it.
    line = WaitingLine<ShopCustomer>(customerIdlePos, queueGapDistance,
                                     {
                                         .onFrontChanged = [this](ShopCustomer* front) { SetInUse(front != nullptr); },
                                         .onMoveStart = [](ShopCustomer& customer) { customer.OnSnapToPosStart(); },
                                         .onMoveFinish =
                                             [](ShopCustomer& customer, bool isFront) {
                                                 // The front customer has reached the shelf and is
                                                 // done here. One further back only stops in the
                                                 // line, and then the cashier is asked to check for
                                                 // customers.
                                                 if (isFront) return customer.OnSnapToShelfFinish();
                                                 customer.OnSnapToPosFinish();
                                                 StaffManager::AskUnlocked<CashierStaff>(
                                                     StaffTypeEnum::Cashier, [](CashierStaff& cashier) {
                                                         return cashier.CheckForCustomerOnCashier();
                                                     });
                                             },
                                         .onReaim = [](ShopCustomer& customer, Vec3 end) { customer.ReaimAt(end); },
                                     });
}

void ShoppingShelf::UnlockShelf() {
    if (lockedVisual) lockedVisual->SetActive(false);
    if (unlockedVisual) unlockedVisual->SetActive(true);
    InitShelf();
}

// Clears the price tags and empties the line, but leaves the units on the rows alone. Missing rows
// and rows without a tag are passed over.
void ShoppingShelf::InitShelf() {
    for (const Ref<ShelfRow>& row : shelfRows) {
        if (row && row->PriceTag()) row->PriceTag()->RemovePriceTag();
    }
    line.Reset();
}

void ShoppingShelf::ResetShelfQueue() { line.Reset(); }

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

// Rows without a product are left out, so a position in the result is not a row number. A product
// on two rows is listed twice: rows A, none, A give A, A.
std::vector<const BuildItem*> ShoppingShelf::GetShelfContent() const {
    std::vector<const BuildItem*> items;
    for (const Ref<ShelfRow>& row : shelfRows) {
        if (row && row->Content() && row->Content()->product) items.push_back(row->Content()->product);
    }
    return items;
}

bool ShoppingShelf::isProductExistInShelf(const BuildItem& item) const {
    for (const BuildItem* held : GetShelfContent()) {
        // Matched by item ID, not by address.
        if (held->ItemID() == item.ItemID()) return true;
    }
    return false;
}

} // namespace quellora
