/*
 * Holds the player's items as three lists of slots, one copy to a slot, and announces additions,
 * removals and moves through the events of the list concerned. GetListInventory builds a list of
 * maxAmount slots on first access. Adding looks for room among the usable slots and then writes by
 * index; removal and moves end in an index too. On loading, LoadListItemSlotAmount has to come
 * before LoadListItem, which builds the list at the size then set and fills it from the records.
 */
#include "game/items/inventory/inventory_manager.h"

#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/records/item_records.h"

namespace quellora {
namespace {

// The lowest slot counts accepted from a save; a smaller number is raised to them.
constexpr int kFewestHandSlots = 8;
constexpr int kFewestBagSlots = 12;
/// Far above the largest bag; it only keeps a damaged save from asking for millions.
constexpr int kMostSlots = 200;

} // namespace

REGISTER_COMPONENT(InventoryManager);

void InventoryManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("_maxHandItemAmount", hand.maxAmount);
    fields.Value("_maxGlobalBagItemAmount", globalBag.maxAmount);
    fields.Value("_maxQuestBagItemAmount", questBag.maxAmount);
}

std::vector<ItemDataRuntime>& InventoryManager::GetListInventory(Type type) {
    if (ListOf(type).slots.empty()) InitializeListItem(type);
    return ListOf(type).slots;
}

ItemDataRuntime* InventoryManager::GetItemRuntime(int itemSlot, Type type) {
    std::vector<ItemDataRuntime>& slots = GetListInventory(type);
    return itemSlot >= 0 && itemSlot < std::ssize(slots) ? &slots[itemSlot] : nullptr;
}

void InventoryManager::InitializeListItem(Type type) {
    List& list = ListOf(type);
    list.slots.clear();
    ResizeSlots(list.slots, list.maxAmount);
}

void InventoryManager::AddSlotAmount(int added, Type type) {
    List& list = ListOf(type);
    // GetListInventory builds an untouched list first, so a fresh hand of 8 with 2 added becomes
    // 10 rather than 2.
    ResizeSlots(list.slots, static_cast<int>(GetListInventory(type).size()) + added);
    // The quest bag grows without changing maxAmount or raising the event, so InitializeListItem
    // takes it back to the old size.
    if (type == Type::QuestBag) return;
    list.maxAmount += added;
    list.events.onSlotAmountChanged.Invoke();
}

bool InventoryManager::CheckInventoryIsFull(Type type, int itemAmount) {
    const auto first = GetListInventory(type).begin();
    // Full means too little room for itemAmount: with two empty usable slots, asking for two gives
    // false and asking for three gives true.
    return std::count_if(first, first + UsableSlotAmount(type), std::mem_fn(&ItemDataRuntime::IsEmpty)) < itemAmount;
}

std::optional<InventoryTypeEnum> InventoryManager::CheckAllInventoryAnyAvailable(int itemAmount) {
    for (const Type type : {Type::GlobalBag, Type::Hand}) {
        if (!CheckInventoryIsFull(type, itemAmount)) return type;
    }
    return std::nullopt;
}

int InventoryManager::UsableSlotAmount(Type type) {
    const int count = static_cast<int>(GetListInventory(type).size());
    // The hand can be longer than what the player may carry: 8 slots with maxHandItems at 5 leave
    // slots 5 to 7 out of the search for room. Without a carrier all slots count.
    const PickupPlaceScript* carrier = type == Type::Hand ? PickupPlaceScript::Existing() : nullptr;
    return carrier ? std::min(count, carrier->maxHandItems) : count;
}

std::optional<int> InventoryManager::CheckAnyInventorySlotEmpty(Type type, int startSlot) {
    for (int slot = std::max(startSlot, 0), end = UsableSlotAmount(type); slot < end; ++slot) {
        if (GetItemRuntime(slot, type)->IsEmpty()) return slot;
    }
    return std::nullopt;
}

int InventoryManager::GetItemStock(std::string_view itemID, Type type) {
    int stock = 0;
    for (const ItemDataRuntime& slot : GetListInventory(type)) stock += slot.Holds(itemID);
    return stock;
}

int InventoryManager::AddItem(BuildItem* itemData, const AddItemOptions& options) {
    const std::string properties = ItemPropertiesOf(options.liveObject, options.itemProperties);
    int rejected = options.amount;
    // Each copy takes one slot and the search resumes after it, so three copies with two slots
    // free return 1.
    for (int from = 0; rejected > 0; --rejected) {
        const std::optional<int> slot = CheckAnyInventorySlotEmpty(options.type, from);
        if (!slot) break;
        // The slot's own ItemGO is handed back because the assignment would otherwise reset it to
        // null; options.liveObject only supplies the property text.
        AddItemToSlot(itemData, *slot, properties, options.type, options.source,
                      GetItemRuntime(*slot, options.type)->ItemGO);
        from = *slot + 1;
    }
    return rejected;
}

bool InventoryManager::AddItemToSlot(BuildItem* itemData, int itemSlot, std::string itemProperties, Type type,
                                     Source source, Entity* liveObject) {
    ItemDataRuntime* slot = GetItemRuntime(itemSlot, type);
    if (!slot) return false;
    *slot = {itemData, itemSlot, std::move(itemProperties), liveObject};
    // Raised after the write, so listeners that read the slot find the new item.
    EventsOf(type).onItemAdded.Invoke(itemSlot, source);
    return true;
}

bool InventoryManager::AddItemToSlot(BuildItem* itemData, Entity* liveObject, int itemSlot, Type type, Source source) {
    return AddItemToSlot(itemData, itemSlot, ItemPropertiesOf(liveObject), type, source, liveObject);
}

bool InventoryManager::DestroyItem(int itemSlot, Type type, Source source) {
    ItemDataRuntime* slot = GetItemRuntime(itemSlot, type);
    if (!slot) return false;
    slot->Clear();
    EventsOf(type).onItemDestroyed.Invoke(itemSlot, source);
    return true;
}

bool InventoryManager::DestroyItem(std::string_view itemID, Type type, Source source, int amount) {
    for (; amount > 0; --amount) {
        // The search starts afresh for each copy, as the last one's slot has been emptied and
        // listeners have run in between.
        const std::vector<ItemDataRuntime>& slots = GetListInventory(type);
        const auto found =
            std::find_if(slots.begin(), slots.end(), [&](const ItemDataRuntime& slot) { return slot.Holds(itemID); });
        if (found == slots.end()) return false;
        DestroyItem(found->ItemSlot, type, source);
    }
    return true;
}

int InventoryManager::DestroyItemTypeAll(const BuildItem& item, Type type, Source source) {
    const int stock = GetItemStock(item.ItemID(), type);
    DestroyItem(item.ItemID(), type, source, stock);
    return stock;
}

void InventoryManager::MoveItem(int slotFrom, Type typeFrom, int slotTo, Type typeTo) {
    ItemDataRuntime* from = GetItemRuntime(slotFrom, typeFrom);
    ItemDataRuntime* to = GetItemRuntime(slotTo, typeTo);
    if (!from || !to) return;
    from->ReadLiveProperties();
    to->ReadLiveProperties();
    // A copy, since the next line overwrites from; each slot keeps its own index through the swap.
    const ItemDataRuntime moved = *from;
    from->CopyTargetItemDataRuntime(*to);
    to->CopyTargetItemDataRuntime(moved);

    EventsOf(typeFrom).onItemMoved.Invoke(slotFrom, Source::Inventory);
    EventsOf(typeTo).onItemMoved.Invoke(slotTo, Source::Inventory);
    onRuntimeItemMoved.Invoke(typeFrom, slotFrom, typeTo, slotTo);
}

void InventoryManager::SortItem(Type type, ItemSortTypeEnum sortType, bool ascending, int slotFrom, int slotTo) {
    SortSlots(GetListInventory(type), sortType, ascending, slotFrom, slotTo);
}

void InventoryManager::LoadListItemSlotAmount(Type type, int slotAmount) {
    // Sets the size for the next InitializeListItem and leaves existing slots alone. A hand saved
    // as 3 becomes 8, and a bag saved as 500 becomes 200.
    ListOf(type).maxAmount = Clamp(slotAmount, type == Type::Hand ? kFewestHandSlots : kFewestBagSlots, kMostSlots);
}

std::vector<ItemDataWithPropertiesSaveData> InventoryManager::SaveListItem(Type type) {
    return SaveSlots(GetListInventory(type));
}

void InventoryManager::LoadListItem(Type type, const std::vector<ItemDataWithPropertiesSaveData>& records) {
    // The quest bag skips the flag and is refilled on every call; for the others, exchange marks
    // the list loaded and turns later calls away.
    if (type != Type::QuestBag && std::exchange(ListOf(type).hasLoaded, true)) return;
    InitializeListItem(type);
    LoadSlots(ListOf(type).slots, records);
}

} // namespace quellora
