/*
 * Offers one unit from the held box to the aimed shelf row, unless the box is empty or the row is
 * already stocking.
 */
#include "game/retail/minishop/shop_restock_box.h"

#include "game/retail/minishop/shelf_row.h"

namespace quellora {

REGISTER_COMPONENT(ShopRestockBox);

void ShopRestockBox::CheckRaycastAndInteract() {
    auto* row = dynamic_cast<ShelfRowInteract*>(aim.TargetOf(aim.Cast()));
    if (!row || _IsBoxEmpty() || !row->shelfRow || row->shelfRow->IsStocking()) return;
    row->Interacted(content, GetObjectToStore());
}

} // namespace quellora
