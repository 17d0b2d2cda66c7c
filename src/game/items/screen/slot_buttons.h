#pragma once

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/sprite.h"
#include "game/items/inventory/item_data_runtime.h"

namespace quellora {

class Image;
enum class LaundryBasketStateEnum;

/// Shows one slot of a list, and passes the pointer on to UISwapItemSlot.
class BaseItemSlotButtonScript : public Component, public ClickHandler, public DragHandler, public DropHandler {
public:
    void Describe(Fields& fields) override;

    int ItemSlotIndex() const { return _itemSlotIndex; }
    void SetItemSlotIndex(int index) { _itemSlotIndex = index; }
    Image* ItemImage() const { return _itemImage; }
    virtual InventoryTypeEnum ItemSlotType() const = 0;
    /// Null when the list has no such slot.
    virtual ItemDataRuntime* RuntimeItemData() const;
    bool IsRuntimeItemDataNull() const;

    /// Null shows an empty slot.
    virtual void SetData(const ItemDataRuntime* data);
    /// Hides the picture while it is dragged, and brings it back.
    virtual void SetActiveItem(bool active);
    void SetSelectedIndicator(bool active);

protected:
    virtual void SetPicture(const Sprite& sprite, Color color);

    Ref<Image> _itemImage;

private:
    void OnPointerClick(const PointerEvent&) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override;
    void OnDrop(const PointerEvent&) override;

    int _itemSlotIndex = 0;
    bool isDraggable = true;
    bool isClickableToMove = true;
    Ref<Entity> clickSelectedIndicator;
};

class BagItemSlotButtonScript final : public BaseItemSlotButtonScript {
public:
    InventoryTypeEnum ItemSlotType() const override { return InventoryTypeEnum::GlobalBag; }
};

class QuestBagItemSlotButtonScript final : public BaseItemSlotButtonScript {
public:
    InventoryTypeEnum ItemSlotType() const override { return InventoryTypeEnum::QuestBag; }
};

/// A slot of the open chest. Chests have no list type, so tell these apart by their class.
class ChestItemSlotButtonScript final : public BaseItemSlotButtonScript {
public:
    InventoryTypeEnum ItemSlotType() const override { return InventoryTypeEnum::GlobalBag; }
    ItemDataRuntime* RuntimeItemData() const override;
};

/// A hand slot, on the HUD or the inventory screen. Under a basket it shows the steps that are done.
class HotbarButtonScript final : public BaseItemSlotButtonScript {
public:
    void Describe(Fields& fields) override;

    InventoryTypeEnum ItemSlotType() const override { return InventoryTypeEnum::Hand; }
    void SetData(const ItemDataRuntime* data) override;
    void SetActiveItem(bool active) override;
    void SetSelected(bool isSelected);

private:
    struct StepImages {
        Ref<Image> background;
        Ref<Image> icon;
    };
    struct StepColors {
        Color background;
        Color icon;
    };

    void SetPicture(const Sprite& sprite, Color color) override;
    void SetStateItem(bool isItemLaundry);
    void SetState(LaundryBasketStateEnum state);

    Ref<Entity> selectedImg;
    /// A basket's picture, which leaves room for the status row.
    Ref<Image> newSprite;
    Ref<Entity> statusGroup;
    StepImages wash, dry, iron, fold;
    StepColors pending, done, skipped;
};

} // namespace quellora
