#include "game/laundry/machines/machine_user.h"

#include "game/items/inventory/inventory_manager.h"

namespace quellora::machine_user {

void Refuse([[maybe_unused]] const std::string& stringID) {
    // TODO(TopPopupNotifier): show it.
}

bool RequireEmptyHand() {
    // TODO(PickupPlaceScript): with something held, Refuse("popup-need-empty-hand") and answer false.
    return true;
}

void PutInHand(BuildItem* item, std::string itemProperties) {
    // TODO(PickupPlaceScript): the selected slot.
    InventoryManager::Instance()->AddItemToSlot(item, 0, std::move(itemProperties), InventoryTypeEnum::Hand);
}

} // namespace quellora::machine_user
