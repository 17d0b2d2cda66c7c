/*
 * Resizes, saves, loads and sorts runs of item slots. ItemSlot is kept equal to a slot's place, so
 * copying and sorting move the contents but not the number. Property text is refreshed from the
 * live object before it is saved. The comparer orders two slots by emptiness, then by the chosen
 * key, then by asset id, and SortSlots applies it.
 */
#include "game/items/inventory/item_data_runtime.h"

#include "engine/base/strings.h"
#include "game/core/data_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/save/records/item_records.h"

namespace quellora {
namespace {

template <class T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

/// As a reader would: case only settles a tie.
int Collate(const std::string& a, const std::string& b) {
    // The second halves are crossed, so when the lowered texts are equal "a" comes before "A", the
    // reverse of plain character order.
    return Order(std::pair(ToLower(a), b), std::pair(ToLower(b), a));
}

struct ItemRuntimeComparer {
    int Compare(const ItemDataRuntime& x, const ItemDataRuntime& y) const {
        // Settled before Ascending is looked at, so empty slots stay last in both directions.
        if (x.IsEmpty() || y.IsEmpty()) return Order(x.IsEmpty(), y.IsEmpty());
        int order = CompareKeys(x, y);
        if (order == 0) order = Order(y.ItemData->AssetId(), x.ItemData->AssetId());
        return Ascending ? order : -order;
    }

    int CompareKeys(const ItemDataRuntime& x, const ItemDataRuntime& y) const {
        const BuildItem& xItem = *x.ItemData;
        const BuildItem& yItem = *y.ItemData;
        const bool areJars = xItem.ItemBagType() == ItemBagTypeEnum::Jar && yItem.ItemBagType() == ItemBagTypeEnum::Jar;
        const int emptyJarLast = Order(x.ItemProperties.empty(), y.ItemProperties.empty());
        switch (SortType) {
        case ItemSortTypeEnum::ItemType:
            if (!areJars) return Order(yItem.ItemBagType(), xItem.ItemBagType());
            if (emptyJarLast != 0) return emptyJarLast;
            // Filled jars compare by the part before the first "|", so "b|2" goes ahead of "a|9"
            // when ascending.
            return Collate(Split(y.ItemProperties, "|")[0], Split(x.ItemProperties, "|")[0]);
        case ItemSortTypeEnum::ItemName:
            // Two filled jars tie here and are left to the asset id, while a jar against another
            // item goes by name.
            return areJars ? emptyJarLast : Collate(yItem.DisplayName(), xItem.DisplayName());
        // With x at rarity 1 and y at 3, Order(3, 1) is 1, so x goes behind y when ascending.
        case ItemSortTypeEnum::ItemRarity: return Order(yItem.ItemRarity(), xItem.ItemRarity());
        }
        LogWarning("Item SortType haven't been created!");
        return Collate(yItem.ItemID(), xItem.ItemID());
    }

    ItemSortTypeEnum SortType;
    bool Ascending;
};

} // namespace

bool ItemDataRuntime::Holds(std::string_view itemID) const { return ItemData && ItemData->ItemID() == itemID; }

// The new value is built before it is assigned, so a slot may be copied onto itself.
void ItemDataRuntime::CopyTargetItemDataRuntime(const ItemDataRuntime& target) {
    *this = {target.ItemData, ItemSlot, target.ItemProperties, target.ItemGO};
}

void ItemDataRuntime::ReadLiveProperties() { ItemProperties = ItemPropertiesOf(ItemGO, ItemProperties); }

void ResizeSlots(std::vector<ItemDataRuntime>& slots, int count) {
    slots.resize(std::max(count, 0));
    for (int index = 0; index < count; ++index) slots[index].ItemSlot = index;
}

// Records carry their slot number, so gaps survive: items in slots 0 and 3 give two records,
// numbered 0 and 3.
std::vector<ItemDataWithPropertiesSaveData> SaveSlots(std::span<ItemDataRuntime> slots) {
    std::vector<ItemDataWithPropertiesSaveData> records;
    for (ItemDataRuntime& slot : slots) {
        if (slot.IsEmpty() || slot.ItemData->dontSaveObject) continue;
        slot.ReadLiveProperties();
        records.push_back({slot.ItemData->ItemID(), slot.ItemSlot, slot.ItemProperties});
    }
    return records;
}

// Slots without a record keep what they hold, so the caller empties the list first, as
// LoadListItem does; of two records for one slot the later wins.
void LoadSlots(std::span<ItemDataRuntime> slots, const std::vector<ItemDataWithPropertiesSaveData>& records) {
    for (const ItemDataWithPropertiesSaveData& record : records) {
        BuildItem* item = DataManager::Instance()->GetBuildItemData(record.ItemID);
        if (!item || item->dontSaveObject || record.ItemSlot < 0 || record.ItemSlot >= std::ssize(slots)) continue;
        slots[record.ItemSlot] = {item, record.ItemSlot, record.ItemProperties};
    }
}

void SortSlots(std::span<ItemDataRuntime> slots, ItemSortTypeEnum sortType, bool ascending, int slotFrom, int slotTo) {
    const int count = static_cast<int>(slots.size());
    const int first = std::max(slotFrom, 0);
    const int end = slotTo == -1 ? count : std::min(slotTo, count);
    const ItemRuntimeComparer comparer{sortType, ascending};
    // By insertion, because jars make the order intransitive, and the library's sorts may then run off the list.
    for (int next = first + 1; next < end; ++next) {
        for (int at = next; at > first && comparer.Compare(slots[at - 1], slots[at]) > 0; --at) {
            std::swap(slots[at - 1], slots[at]);
        }
    }
    // The swaps carried the old numbers along, so the places are numbered anew.
    for (int index = first; index < end; ++index) slots[index].ItemSlot = index;
}

} // namespace quellora
