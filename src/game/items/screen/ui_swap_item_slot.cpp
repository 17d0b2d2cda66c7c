/*
 * Moves items between slots, either by drag and drop or by a click on the source and another on
 * the target. Both gestures remember the button they began on and end in TryMove, which asks
 * MayMove and then takes one of three paths: within the chest, across its edge, or within the
 * inventory. The two remembered buttons are independent, and CancelMove drops both. OnDrop has to
 * come before OnEndDrag, which forgets the source.
 */
#include "game/items/screen/ui_swap_item_slot.h"

#include "engine/ui/image.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/screen/slot_buttons.h"
#include "game/items/storage/chest.h"
#include "game/player/input/input_manager.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

using SlotButton = UISwapItemSlot::SlotButton;

// Chest buttons report GlobalBag as their list type, so chest and bag are told apart by class.
// Testing the type would take a chest slot for a bag slot.
bool IsChest(const SlotButton& button) { return dynamic_cast<const ChestItemSlotButtonScript*>(&button); }
bool IsBag(const SlotButton& button) { return dynamic_cast<const BagItemSlotButtonScript*>(&button); }
bool IsQuestBag(const SlotButton& button) { return button.ItemSlotType() == InventoryTypeEnum::QuestBag; }
bool IsQuestItem(const BuildItem* item) { return dynamic_cast<const QuestItem*>(item); }

/// What the story gives stays where it put it. The quest bag trades only quest items, and never with a chest, so
/// anything else that a quest left in it stays there; a quest item goes nowhere else but between the quest bag and
/// the hand, and from one hand slot to another.
bool MayMove(const SlotButton& from, const SlotButton& to, const BuildItem* moved, const BuildItem* displaced) {
    if (IsQuestBag(from) || IsQuestBag(to)) {
        const SlotButton& other = IsQuestBag(from) ? to : from;
        // This is what would land outside the quest bag. A quest item in the bag may therefore go
        // to an empty quest slot, since nothing comes back, but one in the quest bag may not go to
        // the bag.
        const BuildItem* intoOther = IsQuestBag(from) ? moved : displaced;
        if (IsChest(other) || (moved && !IsQuestItem(moved)) || (displaced && !IsQuestItem(displaced))) return false;
        return !IsBag(other) || !intoOther;
    }
    if (!IsQuestItem(moved) && !IsQuestItem(displaced)) return true;
    return !IsChest(from) && !IsChest(to) && !IsBag(from) && !IsBag(to);
}

void Write(const SlotButton& button, const ItemDataRuntime& content, ItemSourceChangeEnum source) {
    if (IsChest(button)) {
        // Relies on a chest being open, which TryMove has established by finding a record for both
        // buttons.
        ChestSceneInstance::OpenedChest()->AddItemToSlot(content, button.ItemSlotIndex(), source);
    } else {
        InventoryManager::Instance()->AddItemToSlot(content.ItemData, button.ItemSlotIndex(), content.ItemProperties,
                                                    button.ItemSlotType(), source);
    }
}

void SwapWithChest(const SlotButton& from, const SlotButton& to) {
    // The hand's record is as old as the pickup: without this a used paint can would come back full.
    from.RuntimeItemData()->ReadLiveProperties();
    to.RuntimeItemData()->ReadLiveProperties();
    // Both records are copied before anything is written, because the first write replaces the
    // source slot and would otherwise lose the moved item.
    const ItemDataRuntime moved = *from.RuntimeItemData();
    const ItemDataRuntime displaced = *to.RuntimeItemData();
    // Both writes carry the side the move began on: taking from the chest marks them Chest, and
    // putting into it marks them Inventory.
    const ItemSourceChangeEnum source = IsChest(from) ? ItemSourceChangeEnum::Chest : ItemSourceChangeEnum::Inventory;
    Write(from, displaced, source);
    Write(to, moved, source);
}

/// False when the move is refused.
bool TryMove(const SlotButton& from, const SlotButton& to) {
    const ItemDataRuntime* source = from.RuntimeItemData();
    const ItemDataRuntime* target = to.RuntimeItemData();
    // An empty target is still a record, just without an item, and may be moved to. Null means
    // that there is no such slot, which refuses the move.
    if (!source || !target || !MayMove(from, to, source->ItemData, target->ItemData)) return false;

    if (IsChest(from) && IsChest(to)) {
        ChestSceneInstance::OpenedChest()->MoveItem(from.ItemSlotIndex(), to.ItemSlotIndex());
    } else if (IsChest(from) || IsChest(to)) {
        SwapWithChest(from, to);
    } else {
        InventoryManager::Instance()->MoveItem(from.ItemSlotIndex(), from.ItemSlotType(), to.ItemSlotIndex(),
                                               to.ItemSlotType());
    }
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    return true;
}

} // namespace

REGISTER_COMPONENT(UISwapItemSlot);

void UISwapItemSlot::Describe(Fields& fields) { fields.Required("itemImgDragged", itemImgDragged); }

void UISwapItemSlot::OnStart() {
    if (InputManager* input = InputManager::Instance())
        input->OnControlDeviceChanged.Add(this, &UISwapItemSlot::ControlDeviceChangedListener);
}

void UISwapItemSlot::OnBeginDrag(SlotButton& button) {
    // A second finger takes the drag over.
    CancelMove();
    // Stands after the cancel, so a drag that begins on an empty slot still ends the earlier move.
    if (button.IsRuntimeItemDataNull()) return;
    _dragItemSlotFrom = &button;
    // Hiding leaves the sprite in place, so the next line can still read it.
    button.SetActiveItem(false);
    itemImgDragged->SetSprite(button.ItemImage()->GetSprite());
    itemImgDragged->SetActive(true);
}

void UISwapItemSlot::OnDrag(Vec2 pointer) { itemImgDragged->GetEntity()->SetPosition(Vec3(pointer, 0)); }

void UISwapItemSlot::OnDrop(SlotButton& target) {
    // The source is checked again, as its slot may have been emptied since the drag began.
    if (!_dragItemSlotFrom || _dragItemSlotFrom->IsRuntimeItemDataNull() || _dragItemSlotFrom == &target) return;
    TryMove(*_dragItemSlotFrom, target);
}

void UISwapItemSlot::OnEndDrag() {
    itemImgDragged->SetActive(false);
    if (SlotButton* source = std::exchange(_dragItemSlotFrom, nullptr)) source->SetActiveItem(true);
}

void UISwapItemSlot::OnClick(SlotButton& button) {
    if (_clickMoveItemSlotFrom) {
        // A second click on the same button just drops the selection. A refused move keeps it, so
        // another target can be tried.
        if (_clickMoveItemSlotFrom == &button || TryMove(*_clickMoveItemSlotFrom, button)) ClearSelection();
    } else if (!button.IsRuntimeItemDataNull()) {
        _clickMoveItemSlotFrom = &button;
        button.SetSelectedIndicator(true);
    }
}

void UISwapItemSlot::CancelMove() {
    OnEndDrag();
    ClearSelection();
}

void UISwapItemSlot::ClearSelection() {
    if (SlotButton* selected = std::exchange(_clickMoveItemSlotFrom, nullptr)) selected->SetSelectedIndicator(false);
}

} // namespace quellora
