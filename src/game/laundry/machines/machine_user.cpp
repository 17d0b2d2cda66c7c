#include "game/laundry/machines/machine_user.h"

#include "game/items/inventory/inventory_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/ui/notices/notices.h"

namespace quellora::machine_user {

bool RequireEmptyHand() {
    const auto* hand = PickupPlaceScript::Existing();
    if (!hand || !hand->GetCurrHeldItem()) return true;
    ShowRefusal("popup-need-empty-hand");
    return false;
}

void PutInHand(BuildItem* item, std::string itemProperties) {
    const auto* hand = PickupPlaceScript::Existing();
    const int slot = hand ? hand->CurrSelectedItemIdx() : 0;
    InventoryManager::Instance()->AddItemToSlot(item, slot, std::move(itemProperties), InventoryTypeEnum::Hand);
}

} // namespace quellora::machine_user
