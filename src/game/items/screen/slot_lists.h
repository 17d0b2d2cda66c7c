#pragma once

#include "game/core/pooled_component.h"
#include "game/items/inventory/item_data_runtime.h"

namespace quellora {

class BaseItemSlotButtonScript;
class Button;
class Chest;
class Image;
class Label;

/// A grid of slot buttons that follows a list's events.
class UIBaseListItemSlots : public Component {
public:
    static constexpr int kAllSlots = -1;

    void Describe(Fields& fields) override;

    /// How many buttons it has.
    int SlotAmount() const { return slotAmount; }
    Entity* ItemsParent() const { return _itemsParent; }
    /// Buttons beyond the end of the list are hidden.
    void RefreshItemSlotButtons(int specificSlot = kAllSlots);

protected:
    virtual std::span<ItemDataRuntime> listItemRuntime() = 0;
    /// The slot that the first button shows.
    virtual int FirstSlot() const { return 0; }
    virtual void Initialize() { RefreshItemSlotButtons(); }
    void OnListItemRuntimeUpdated(int itemSlot, ItemSourceChangeEnum) { RefreshItemSlotButtons(itemSlot); }
    /// For as long as this component lives.
    void FollowInventory(InventoryTypeEnum type);

private:
    void CreateButtons();

    Ref<BaseItemSlotButtonScript> buttonTemplate;
    int slotAmount = 0;
    Ref<Entity> _itemsParent;
    std::vector<Ref<BaseItemSlotButtonScript>> listItemSlotButtons;
};

class UIHandItemSlots final : public UIBaseListItemSlots {
    void OnStart() override { FollowInventory(InventoryTypeEnum::Hand); }
    std::span<ItemDataRuntime> listItemRuntime() override;
};

class UIQuestBagItemSlots final : public UIBaseListItemSlots {
public:
    void SortItem(ItemSortTypeEnum type);

private:
    void OnStart() override { FollowInventory(InventoryTypeEnum::QuestBag); }
    std::span<ItemDataRuntime> listItemRuntime() override;
};

/// Follows the open chest, and only while it is shown.
class UIChestItemSlots final : public UIBaseListItemSlots {
public:
    void SubChestEvent();
    void UnsubChestEvent();

private:
    void OnDisable() override { UnsubChestEvent(); }
    std::span<ItemDataRuntime> listItemRuntime() override;

    Ref<Chest> followed;
};

/// One page tab of the bag.
class InventoryTab final : public Component {
public:
    void Describe(Fields& fields) override;
    /// False marks it as the current one. It can be clicked either way.
    void SetInteract(bool state);

    Ref<Button> _button;
    Ref<Label> _textTMP;

private:
    Color _selectedColor;
    Ref<Image> _btnImage;
};

/// The bag, a page at a time, and the tab that shows the quest bag in its place.
class UIBagItemSlots final : public UIBaseListItemSlots {
public:
    void Describe(Fields& fields) override;

    int CurrTab() const { return _currTab; }
    void ChangeTab(int index);
    void ChangeToQuestTab();
    /// Sorts what is shown: this page, or the quest bag.
    void SortItem(ItemSortTypeEnum type);

private:
    void OnStart() override;
    void Initialize() override;
    std::span<ItemDataRuntime> listItemRuntime() override;
    int FirstSlot() const override { return _currTab * SlotAmount(); }
    void ShowGrid(bool isQuestBag);

    Ref<UIQuestBagItemSlots> _uiQuestBagItem;
    Ref<InventoryTab> questTab;
    Ref<InventoryTab> _topTabTemplate;
    Ref<Entity> _topTabParent;
    PooledComponent<InventoryTab> _pooledTopTab;
    int _currTab = 0;
};

} // namespace quellora
