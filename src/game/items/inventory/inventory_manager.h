#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/items/inventory/item_data_runtime.h"

namespace quellora {

/// How and where InventoryManager::AddItem puts copies of an item.
struct AddItemOptions {
    InventoryTypeEnum type = InventoryTypeEnum::GlobalBag;
    ItemSourceChangeEnum source = ItemSourceChangeEnum::System;
    int amount = 1;
    std::string itemProperties{};
    /// When this keeps a state, that is stored instead of `itemProperties`.
    const Entity* liveObject = nullptr;
};

/// The player's three lists of slots: the hand (the hotbar), the bag and the quest bag.
class InventoryManager final : public SingletonSceneSpecific<InventoryManager> {
public:
    using Type = InventoryTypeEnum;
    using Source = ItemSourceChangeEnum;

    /// Each is raised with the slot's index and the cause.
    struct ListEvents {
        Event<int, Source> onItemAdded;
        Event<int, Source> onItemDestroyed;
        Event<int, Source> onItemMoved;
        Event<> onSlotAmountChanged;
    };

    void Describe(Fields& fields) override;

    /// Always as long as the list's slot count; an empty slot is an entry without an item.
    std::vector<ItemDataRuntime>& GetListInventory(Type type);
    /// Null outside the list.
    ItemDataRuntime* GetItemRuntime(int itemSlot, Type type = Type::GlobalBag);
    ListEvents& EventsOf(Type type) { return ListOf(type).events; }
    int MaxItemAmount(Type type) { return ListOf(type).maxAmount; }
    /// Empties the list, raising no event.
    void InitializeListItem(Type type);
    void AddSlotAmount(int added, Type type = Type::GlobalBag);

    bool CheckInventoryIsFull(Type type = Type::GlobalBag, int itemAmount = 1);
    /// The bag if it has that much room, else the hand if it has.
    std::optional<Type> CheckAllInventoryAnyAvailable(int itemAmount = 1);
    /// The first empty slot from `startSlot` on that the player can use.
    std::optional<int> CheckAnyInventorySlotEmpty(Type type = Type::GlobalBag, int startSlot = 0);
    bool HasItem(std::string_view itemID, Type type = Type::GlobalBag) { return GetItemStock(itemID, type) > 0; }
    int GetItemStock(std::string_view itemID, Type type = Type::GlobalBag);

    /// Fills what free slots there are, and gives the number of copies that found none.
    int AddItem(BuildItem* itemData, const AddItemOptions& options = {});
    /// Overwrites whatever the slot held. False, with nothing done, for a slot that does not exist.
    bool AddItemToSlot(BuildItem* itemData, int itemSlot, std::string itemProperties, Type type,
                       Source source = Source::System, Entity* liveObject = nullptr);
    /// The same with the live object's own state.
    bool AddItemToSlot(BuildItem* itemData, Entity* liveObject, int itemSlot, Type type,
                       Source source = Source::System);
    bool DestroyItem(int itemSlot, Type type = Type::GlobalBag, Source source = Source::System);
    /// With too few copies it removes those there are, and answers false.
    bool DestroyItem(std::string_view itemID, Type type = Type::GlobalBag, Source source = Source::System,
                     int amount = 1);
    int DestroyItemTypeAll(const BuildItem& item, Type type = Type::GlobalBag, Source source = Source::System);
    /// Swaps what the two slots hold.
    void MoveItem(int slotFrom, Type typeFrom, int slotTo, Type typeTo);
    /// Raises no event.
    void SortItem(Type type, ItemSortTypeEnum sortType, bool ascending = true, int slotFrom = 0, int slotTo = -1);

    int SaveListItemSlotAmount(Type type) { return static_cast<int>(GetListInventory(type).size()); }
    void LoadListItemSlotAmount(Type type, int slotAmount);
    std::vector<ItemDataWithPropertiesSaveData> SaveListItem(Type type);
    /// The hand and the bag load only once, since they outlive a change of scene.
    void LoadListItem(Type type, const std::vector<ItemDataWithPropertiesSaveData>& records);

    /// From which list and slot, and to which.
    Event<Type, int, Type, int> onRuntimeItemMoved;

private:
    struct List {
        int maxAmount;
        std::vector<ItemDataRuntime> slots{};
        ListEvents events{};
        bool hasLoaded = false;
    };

    List& ListOf(Type type) { return type == Type::Hand ? hand : type == Type::GlobalBag ? globalBag : questBag; }
    int UsableSlotAmount(Type type);

    List hand{8};
    List globalBag{50};
    List questBag{50};
};

} // namespace quellora
