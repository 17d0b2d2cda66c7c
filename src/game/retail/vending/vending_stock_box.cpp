/*
 * Hands the box's content and type to the vending machine row under the player's aim, unless the
 * box is empty.
 */
#include "game/retail/vending/vending_stock_box.h"

#include "engine/base/fields.h"
#include "game/retail/vending/vending_machine.h"

namespace quellora {

REGISTER_COMPONENT(VendingMachineStockBox);

void VendingMachineStockBox::Describe(Fields& fields) {
    StockBox::Describe(fields);
    fields.Value("type", type);
}

void VendingMachineStockBox::OnCreate() {
    StockBox::OnCreate();
    ShowContentIcon();
}

void VendingMachineStockBox::CheckRaycastAndInteract() {
    auto* target = dynamic_cast<VendingMachineRowInteract*>(aim.TargetOf(aim.Cast()));
    if (!target || _IsBoxEmpty()) return;
    // While a row is still stocking, further calls leave it alone.
    if (!target->machineRow || target->machineRow->IsStocking()) return;
    target->Interacted(content, GetObjectToStore(), type);
}

} // namespace quellora
