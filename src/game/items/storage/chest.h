#pragma once

#include "game/core/scene_instance.h"
#include "game/items/inventory/item_data_runtime.h"
#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

struct ChestSaveData;

/// A storage box of the scene. Its slots hold definitions and property texts, never live objects.
class Chest final : public TriggerEventBaseClass {
public:
    using Source = ItemSourceChangeEnum;
    using SlotEvent = Event<Chest&, int, Source>;

    void Describe(Fields& fields) override;

    const std::string& ChestID() const { return _chestID; }
    void SetChestID(std::string id) { _chestID = std::move(id); }
    int MaxSlotAmount() const { return _maxSlotAmount; }
    std::vector<ItemDataRuntime>& ListChestItem();
    /// Null outside the list.
    ItemDataRuntime* GetItemRuntime(int itemSlot);

    /// Fills what free slots there are, and gives the number of copies that found none.
    int AddItem(BuildItem* itemData, const std::string& itemProperties = {}, Source source = Source::System,
                int amount = 1);
    /// Overwrites whatever the slot held.
    void AddItemToSlot(const ItemDataRuntime& itemRuntimeData, int itemSlot, Source source = Source::System);
    bool DestroyItem(int itemSlot, Source source = Source::System);
    /// With too few copies it removes those there are, and answers false.
    bool DestroyItem(std::string_view itemID, Source source = Source::System, int amount = 1);
    int DestroyItemTypeAll(const BuildItem& item, Source source = Source::System);
    /// Swaps what the two slots hold.
    void MoveItem(int itemSlotFrom, int itemSlotTo);
    /// Raises no event.
    void SortItem(ItemSortTypeEnum sortType, bool ascending = true, int slotFrom = 0, int slotTo = -1);

    bool HasItem(std::string_view itemID) { return GetItemStock(itemID) > 0; }
    int GetItemStock(std::string_view itemID);
    bool CheckInventoryIsFull(int itemAmount = 1);
    std::optional<int> CheckAnyInventorySlotEmpty();

    ChestSaveData SaveChestItems();
    void LoadChestItems(const ChestSaveData& record);

    std::array<SlotEvent*, 3> SlotEvents() {
        return {&onListChestItemAdded, &onListChestItemDestroyed, &onListChestItemMoved};
    }

    SlotEvent onListChestItemAdded;
    SlotEvent onListChestItemDestroyed;
    SlotEvent onListChestItemMoved;
    /// From which slot, and to which.
    Event<Chest&, int, int> onRuntimeItemMoved;

private:
    void OnExecute() override;

    std::string _chestID;
    int _maxSlotAmount = 10;
};

/// Knows the scene's chests and which of them is open, and owns their slots. Chests with one id share them.
class ChestSceneInstance final : public SceneInstance<ChestSceneInstance> {
public:
    /// Null when none is, also in a scene without chests.
    static Chest* OpenedChest();

    std::vector<ItemDataRuntime>& GetListChestItem(const Chest& chest);
    void OpenChest(Chest& chest);
    void CloseChest();

    std::vector<ChestSaveData> SaveListChest() const;
    void LoadListChest(const std::vector<ChestSaveData>& records);

private:
    void OnCreate() override;
    void FindChests();

    std::vector<Ref<Chest>> _listChest;
    Ref<Chest> _currChessSelected;
    std::map<std::string, std::vector<ItemDataRuntime>> _listChestItemRuntime;
};

} // namespace quellora
