/*
 * Keeps the contents of storage boxes apart from the boxes themselves: ChestSceneInstance holds
 * one slot list per chest id, and a Chest reaches its own through ListChestItem(). Adding,
 * destroying and moving change the slots in place and then raise events. Executing the trigger
 * hands the chest to OpenChest, which records it as the open one until CloseChest. Loading pairs
 * records with chests by id, so the ids must be settled first.
 */
#include "game/items/storage/chest.h"

#include "engine/scene/scene.h"
#include "game/core/collections.h"
#include "game/items/item_data.h"
#include "game/items/screen/inventory_ui_script.h"
#include "game/items/screen/slot_lists.h"
#include "game/save/records/item_records.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(Chest);
REGISTER_COMPONENT(ChestSceneInstance);

void Chest::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("_chestID", _chestID);
    fields.Value("_maxSlotAmount", _maxSlotAmount);
}

void Chest::OnExecute() { ChestSceneInstance::Instance()->OpenChest(*this); }

std::vector<ItemDataRuntime>& Chest::ListChestItem() { return ChestSceneInstance::Instance()->GetListChestItem(*this); }

ItemDataRuntime* Chest::GetItemRuntime(int itemSlot) {
    std::vector<ItemDataRuntime>& slots = ListChestItem();
    return itemSlot >= 0 && itemSlot < std::ssize(slots) ? &slots[itemSlot] : nullptr;
}

// Each copy takes a slot of its own and raises its own event, so the free slot is looked up anew
// every time. With 3 free slots and an amount of 5, three are placed and 2 comes back.
int Chest::AddItem(BuildItem* itemData, const std::string& itemProperties, Source source, int amount) {
    for (; amount > 0; --amount) {
        const std::optional<int> slot = CheckAnyInventorySlotEmpty();
        if (!slot) break;
        AddItemToSlot({itemData, *slot, itemProperties}, *slot, source);
    }
    return amount;
}

void Chest::AddItemToSlot(const ItemDataRuntime& itemRuntimeData, int itemSlot, Source source) {
    ItemDataRuntime* slot = GetItemRuntime(itemSlot);
    if (!slot) return;
    *slot = {itemRuntimeData.ItemData, itemSlot, itemRuntimeData.ItemProperties};
    onListChestItemAdded.Invoke(*this, itemSlot, source);
}

// True means that the slot number exists; an empty slot also gives true and raises the event.
bool Chest::DestroyItem(int itemSlot, Source source) {
    ItemDataRuntime* slot = GetItemRuntime(itemSlot);
    if (!slot) return false;
    slot->Clear();
    onListChestItemDestroyed.Invoke(*this, itemSlot, source);
    return true;
}

// Clearing leaves the list's length alone, so the loop can go on over it. Asked for 3 with 2 in
// stock, it removes both and answers false; an amount of 0 gives false as well.
bool Chest::DestroyItem(std::string_view itemID, Source source, int amount) {
    int removed = 0;
    for (const ItemDataRuntime& slot : ListChestItem()) {
        if (removed < amount && slot.Holds(itemID)) removed += DestroyItem(slot.ItemSlot, source);
    }
    return removed > 0 && removed == amount;
}

int Chest::DestroyItemTypeAll(const BuildItem& item, Source source) {
    const int stock = GetItemStock(item.ItemID());
    DestroyItem(item.ItemID(), source, stock);
    return stock;
}

// ItemSlot is not swapped, because it names the place and not the content, and removal by item id
// relies on it. The events follow once both slots are final.
void Chest::MoveItem(int itemSlotFrom, int itemSlotTo) {
    ItemDataRuntime* from = GetItemRuntime(itemSlotFrom);
    ItemDataRuntime* to = GetItemRuntime(itemSlotTo);
    if (!from || !to) return;
    std::swap(from->ItemData, to->ItemData);
    std::swap(from->ItemProperties, to->ItemProperties);
    onListChestItemMoved.Invoke(*this, itemSlotFrom, Source::Chest);
    onListChestItemMoved.Invoke(*this, itemSlotTo, Source::Chest);
    onRuntimeItemMoved.Invoke(*this, itemSlotFrom, itemSlotTo);
}

void Chest::SortItem(ItemSortTypeEnum sortType, bool ascending, int slotFrom, int slotTo) {
    SortSlots(ListChestItem(), sortType, ascending, slotFrom, slotTo);
}

int Chest::GetItemStock(std::string_view itemID) {
    int stock = 0;
    for (const ItemDataRuntime& slot : ListChestItem()) stock += slot.Holds(itemID);
    return stock;
}

bool Chest::CheckInventoryIsFull(int itemAmount) {
    const std::vector<ItemDataRuntime>& slots = ListChestItem();
    // With 2 free slots, an amount of 2 gives false and 3 gives true.
    return std::count_if(slots.begin(), slots.end(), std::mem_fn(&ItemDataRuntime::IsEmpty)) < itemAmount;
}

std::optional<int> Chest::CheckAnyInventorySlotEmpty() {
    for (const ItemDataRuntime& slot : ListChestItem()) {
        if (slot.IsEmpty()) return slot.ItemSlot;
    }
    return std::nullopt;
}

ChestSaveData Chest::SaveChestItems() { return {_chestID, SaveSlots(ListChestItem())}; }

void Chest::LoadChestItems(const ChestSaveData& record) { LoadSlots(ListChestItem(), record.ListChestItem); }

Chest* ChestSceneInstance::OpenedChest() { return Existing() ? Existing()->_currChessSelected.Get() : nullptr; }

void ChestSceneInstance::OnCreate() {
    SceneInstance::OnCreate();
    FindChests();
}

void ChestSceneInstance::FindChests() {
    if (!_listChest.empty()) return;
    // Also those that are switched off until they are bought.
    for (Chest* chest : FindComponents<Chest>(true)) {
        // The number is the count of chests listed so far, with or without an id of their own: the
        // third one found gets the scene's name and _2. If chests are found in another order, the
        // ids change, and saved contents are matched by id.
        if (chest->ChestID().empty())
            chest->SetChestID(fmt::format("{0}_{1}", entity->GetScene()->Name(), _listChest.size()));
        _listChest.emplace_back(chest);
    }
}

std::vector<ItemDataRuntime>& ChestSceneInstance::GetListChestItem(const Chest& chest) {
    // The first chest to ask sets the size; another with the same id gets that list as it is. Map
    // entries do not move, so references handed out stay valid when more chests are added.
    const auto [entry, isNew] = _listChestItemRuntime.try_emplace(chest.ChestID());
    if (isNew) ResizeSlots(entry->second, chest.MaxSlotAmount());
    return entry->second;
}

void ChestSceneInstance::OpenChest(Chest& chest) {
    // One that is not listed would never be saved.
    _currChessSelected = Contains(_listChest, &chest) ? &chest : nullptr;
    const auto* screen = GameUIScreensManager::Find<InventoryUIScript>();
    if (!screen) return;
    screen->UIChestItem()->RefreshItemSlotButtons();
    GameUIScreensManager::Instance()->OpenChestScreen();
}

void ChestSceneInstance::CloseChest() {
    // The selection is cleared last, so OpenedChest() still gives the chest while the screen
    // unsubscribes.
    if (const auto* screen = GameUIScreensManager::Find<InventoryUIScript>()) screen->UIChestItem()->UnsubChestEvent();
    _currChessSelected = nullptr;
}

std::vector<ChestSaveData> ChestSceneInstance::SaveListChest() const {
    std::vector<ChestSaveData> records;
    for (Chest* chest : _listChest) {
        if (chest) records.push_back(chest->SaveChestItems());
    }
    return records;
}

void ChestSceneInstance::LoadListChest(const std::vector<ChestSaveData>& records) {
    // Lists the chests and fills in missing ids if OnCreate has not done so yet. A chest without a
    // record keeps its slots as they are.
    FindChests();
    for (Chest* chest : _listChest) {
        if (const auto* record = FindBy(records, &ChestSaveData::ChestID, chest->ChestID()))
            chest->LoadChestItems(*record);
    }
}

} // namespace quellora
