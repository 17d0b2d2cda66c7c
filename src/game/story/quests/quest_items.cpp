/*
 * Gives and takes items by id: the id is resolved to its item data, and the inventory is then
 * called for the list that the chosen enum value stands for. A separate check lets callers make
 * sure of room in the bag before they hand something over.
 */
#include "game/story/quests/quest_items.h"

#include "game/core/data_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/ui/notices/notices.h"

namespace quellora {

void ItemToAddRemove::Describe(Fields& fields) {
    fields.Required("itemID", itemID);
    fields.Value("amount", amount);
    fields.Value("itemProperty", itemProperty);
    fields.Value("showPopUpWhenAdd", showPopUpWhenAdd);
    fields.Value("addItemTo", addItemTo);
    fields.Value("removeAllInstanceOfItems", removeAllInstanceOfItems);
    fields.Value("removeItemFrom", removeItemFrom);
}

// The destination comes from the argument; the addItemTo field is not read here.
void ItemToAddRemove::AddTo(AddItemToEnum bag) const {
    BuildItem* item = DataManager::Instance()->GetBuildItemData(itemID);
    if (!item) return;
    const int rejected = InventoryManager::Instance()->AddItem(
        item, {.type = bag == AddItemToEnum::Bag ? InventoryTypeEnum::GlobalBag : InventoryTypeEnum::QuestBag,
               .amount = amount,
               .itemProperties = amount == 1 ? itemProperty : ""});
    // AddItem returns how many did not fit, so the popup shows what really arrived: 5 given with 2
    // rejected shows 3, and with all 5 rejected there is no popup.
    if (showPopUpWhenAdd && rejected < amount) ShowObtained(item->ItemSprite(), static_cast<float>(amount - rejected));
}

void ItemToAddRemove::Remove() const {
    const BuildItem* item = DataManager::Instance()->GetBuildItemData(itemID);
    if (!item) return;
    // Runs once per list and skips those not chosen. With All and an amount of 2, up to 2 are
    // taken from each of the three lists, 6 in total.
    const auto takeFrom = [&](RemoveItemFromEnum choice, InventoryTypeEnum list) {
        if (removeItemFrom != choice && removeItemFrom != RemoveItemFromEnum::All) return;
        if (removeAllInstanceOfItems) {
            InventoryManager::Instance()->DestroyItemTypeAll(*item, list);
        } else {
            InventoryManager::Instance()->DestroyItem(itemID, list, ItemSourceChangeEnum::System, amount);
        }
    };
    takeFrom(RemoveItemFromEnum::Bag, InventoryTypeEnum::GlobalBag);
    takeFrom(RemoveItemFromEnum::Hotbar, InventoryTypeEnum::Hand);
    takeFrom(RemoveItemFromEnum::QuestBag, InventoryTypeEnum::QuestBag);
}

bool HasBagRoomOrTell(int slots) {
    // Needing no slot always succeeds, even with a full bag, and the inventory is not asked.
    if (slots < 1 || !InventoryManager::Instance()->CheckInventoryIsFull(InventoryTypeEnum::GlobalBag, slots))
        return true;
    // Forced, because rewards are collected on the phone, where ordinary notices are dropped.
    ShowForcedNotice("popup-inventory-full");
    return false;
}

} // namespace quellora
