#pragma once

#include "engine/base/object.h"

#include <span>

namespace quellora {

class BuildItem;
class Entity;
struct ItemDataWithPropertiesSaveData;

enum class InventoryTypeEnum { Hand = 1, GlobalBag = 21, QuestBag = 22 };
/// What caused a change: the world, game logic, a move on the inventory screen, or a chest.
enum class ItemSourceChangeEnum { Pickables, System, Inventory, Chest };
enum class ItemSortTypeEnum { ItemType = 1, ItemName, ItemRarity };

/// One slot of an inventory or a chest. Keep its index, not its address: a list moves when it grows.
struct ItemDataRuntime {
    bool IsEmpty() const { return !ItemData; }
    bool Holds(std::string_view itemID) const;
    void Clear() { CopyTargetItemDataRuntime({}); }
    /// Takes everything but the index.
    void CopyTargetItemDataRuntime(const ItemDataRuntime& target);
    /// Brings the property text up to date with the live object, if there is one.
    void ReadLiveProperties();

    Ref<BuildItem> ItemData{};
    int ItemSlot = 0;
    std::string ItemProperties{};
    /// What stands for the item in the world while it is carried. Never saved.
    Ref<Entity> ItemGO{};
};

/// Adds or drops slots at the end, keeping each slot's index equal to its place.
void ResizeSlots(std::vector<ItemDataRuntime>& slots, int count);
/// The filled slots whose items may be saved.
std::vector<ItemDataWithPropertiesSaveData> SaveSlots(std::span<ItemDataRuntime> slots);
/// Skips records whose item is unknown or unsaveable, or whose slot does not exist.
void LoadSlots(std::span<ItemDataRuntime> slots, const std::vector<ItemDataWithPropertiesSaveData>& records);
/// Sorts [slotFrom, slotTo), where -1 is the end. Empty slots go last; ascending puts the highest first.
void SortSlots(std::span<ItemDataRuntime> slots, ItemSortTypeEnum sortType, bool ascending = true, int slotFrom = 0,
               int slotTo = -1);

} // namespace quellora
