/*
 * Draws single inventory slots and forwards pointer input to UISwapItemSlot. A button keeps only a
 * slot index and looks the record up when asked, by list type or, for chest buttons, in the open
 * chest. SetData chooses a sprite and tint and passes them through the virtual SetPicture, where
 * the hotbar button also fills its second image. On top of that the hotbar button adds a status
 * row for baskets, which has to be switched on after the base drawing.
 */
#include "game/items/screen/slot_buttons.h"

#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/screen/ui_swap_item_slot.h"
#include "game/items/storage/chest.h"
#include "game/laundry/baskets/basket_properties.h"
#include "game/player/hands/pickup_place_script.h"

namespace quellora {

REGISTER_COMPONENT(BagItemSlotButtonScript);
REGISTER_COMPONENT(QuestBagItemSlotButtonScript);
REGISTER_COMPONENT(ChestItemSlotButtonScript);
REGISTER_COMPONENT(HotbarButtonScript);

void BaseItemSlotButtonScript::Describe(Fields& fields) {
    fields.Value("_itemSlotIndex", _itemSlotIndex);
    fields.Required("_itemImage", _itemImage);
    fields.Value("isDraggable", isDraggable);
    fields.Value("isClickableToMove", isClickableToMove);
    fields.Value("clickSelectedIndicator", clickSelectedIndicator);
}

ItemDataRuntime* BaseItemSlotButtonScript::RuntimeItemData() const {
    return InventoryManager::Instance()->GetItemRuntime(_itemSlotIndex, ItemSlotType());
}

bool BaseItemSlotButtonScript::IsRuntimeItemDataNull() const {
    const ItemDataRuntime* slot = RuntimeItemData();
    return !slot || slot->IsEmpty();
}

void BaseItemSlotButtonScript::SetData(const ItemDataRuntime* data) {
    Color tint{1, 1, 1, 1};
    // Only the item that the printing system names is tinted from its record. Everything else
    // keeps the white set above.
    if (const auto* printing = ShirtPrintingSystem::Existing();
        printing && data && data->ItemData && data->ItemData.Get() == printing->shirtPickableBuildItem.Get())
        tint = printing->GetShirtInventoryIconColor(*data);
    Sprite picture = data && data->ItemData ? data->ItemData->ItemSprite() : Sprite();
    // Once delivery is unlocked, a basket sprite found for this record replaces the item's own. An
    // empty result leaves the earlier choice in place.
    if (const auto* delivery = DeliveryLaundrySystem::Existing();
        delivery && data && data->ItemData && DeliveryLaundrySystem::IsUnlocked()) {
        if (Sprite basket = delivery->GetDeliveryBasketSprite(*data)) picture = basket;
    }
    SetPicture(picture, tint);
}

void BaseItemSlotButtonScript::SetPicture(const Sprite& sprite, Color color) {
    _itemImage->SetSprite(sprite);
    _itemImage->SetColor(color);
    // An empty slot hides the image, and a later call with a sprite shows it again, so callers
    // need not switch it themselves.
    _itemImage->SetActive(static_cast<bool>(sprite));
}

void BaseItemSlotButtonScript::SetActiveItem(bool active) {
    // Hiding always goes through, but showing is skipped for an empty slot. A drop may have
    // emptied the source, and its old picture must not return when the drag ends.
    if (!active || !IsRuntimeItemDataNull()) _itemImage->SetActive(active);
}

void BaseItemSlotButtonScript::SetSelectedIndicator(bool active) {
    if (clickSelectedIndicator) clickSelectedIndicator->SetActive(active);
}

void BaseItemSlotButtonScript::OnPointerClick(const PointerEvent&) {
    if (isClickableToMove) UISwapItemSlot::Instance()->OnClick(*this);
}

void BaseItemSlotButtonScript::OnBeginDrag(const PointerEvent& event) {
    if (isDraggable) UISwapItemSlot::Instance()->OnBeginDrag(*this);
    // Puts the dragged image under the pointer at once. Otherwise it would stay where the last
    // drag left it until the pointer moves.
    OnDrag(event);
}

void BaseItemSlotButtonScript::OnDrag(const PointerEvent& event) {
    if (isDraggable) UISwapItemSlot::Instance()->OnDrag(event.position);
}

void BaseItemSlotButtonScript::OnEndDrag(const PointerEvent&) {
    if (isDraggable) UISwapItemSlot::Instance()->OnEndDrag();
}

void BaseItemSlotButtonScript::OnDrop(const PointerEvent&) {
    if (isDraggable) UISwapItemSlot::Instance()->OnDrop(*this);
}

ItemDataRuntime* ChestItemSlotButtonScript::RuntimeItemData() const {
    // Asked for on each call, because the open chest can change between calls. With no chest open
    // the result is null, which IsRuntimeItemDataNull treats as an empty slot.
    Chest* chest = ChestSceneInstance::OpenedChest();
    return chest ? chest->GetItemRuntime(ItemSlotIndex()) : nullptr;
}

void HotbarButtonScript::Describe(Fields& fields) {
    BaseItemSlotButtonScript::Describe(fields);
    fields.Required("selectedImg", selectedImg);
    fields.Required("newSprite", newSprite);
    fields.Required("statusGroup", statusGroup);
    fields.Required("washStatusBG", wash.background);
    fields.Required("washStatusIcon", wash.icon);
    fields.Required("dryStatusBG", dry.background);
    fields.Required("dryStatusIcon", dry.icon);
    fields.Required("ironStatusBG", iron.background);
    fields.Required("ironStatusIcon", iron.icon);
    fields.Required("foldStatusBG", fold.background);
    fields.Required("foldStatusIcon", fold.icon);
    fields.Value("backgroundInActive", pending.background);
    fields.Value("iconInactive", pending.icon);
    fields.Value("backgroundActive", done.background);
    fields.Value("iconActive", done.icon);
    fields.Value("backgroundDisabled", skipped.background);
    fields.Value("iconDisabled", skipped.icon);
    fields.Operation("SwitchToSlot", [this] {
        if (auto* hand = PickupPlaceScript::Existing()) hand->TrySwitchItem(ItemSlotIndex());
    });
}

void HotbarButtonScript::SetData(const ItemDataRuntime* data) {
    if (!data || !data->ItemData || !data->ItemData->IsBasket()) SetStateItem(false);
    BaseItemSlotButtonScript::SetData(data);
    if (!data || !data->ItemData || !data->ItemData->IsBasket()) return;
    // Only the state is read here. A basket whose string does not give one leaves the row as it was.
    const std::vector<std::string> fields = Split(data->ItemProperties, "|");
    // The first field counts only when a second one follows: "2|x" gives state 2, while "2" alone
    // gives none.
    const std::optional<int> state = fields.size() > 1 ? ParseInt(fields[0]) : std::nullopt;
    // Must follow the base drawing, whose SetPicture has just shown _itemImage: an active row
    // hides it again in favour of newSprite.
    SetStateItem(state || statusGroup->IsActiveSelf());
    if (!state) return;
    SetState(static_cast<LaundryBasketStateEnum>(*state));
}

void HotbarButtonScript::SetPicture(const Sprite& sprite, Color color) {
    BaseItemSlotButtonScript::SetPicture(sprite, color);
    // Filled for every item, basket or not, since SetStateItem alone decides whether this image is
    // visible.
    newSprite->SetSprite(sprite);
    if (sprite) newSprite->SetColor(color);
}

void HotbarButtonScript::SetActiveItem(bool active) {
    // Bringing the picture back redraws the whole slot from its record, because the item may have
    // changed during the drag and a basket needs its row as well as its picture.
    if (active) return SetData(RuntimeItemData());
    SetStateItem(false);
    _itemImage->SetActive(false);
}

void HotbarButtonScript::SetSelected(bool isSelected) { selectedImg->SetActive(isSelected); }

void HotbarButtonScript::SetStateItem(bool isItemLaundry) {
    statusGroup->SetActive(isItemLaundry);
    newSprite->SetActive(isItemLaundry);
    if (isItemLaundry) _itemImage->SetActive(false);
}

void HotbarButtonScript::SetState(LaundryBasketStateEnum state) {
    using enum LaundryBasketStateEnum;
    // This test and the comparisons below depend on the order of the enumerators, so reordering
    // them changes what the row shows. A number outside the range leaves the colours as they were.
    if (state < Dirty || state > FoldedIroned) return;
    const auto paint = [](const StepImages& step, const StepColors& colors) {
        step.background->SetColor(colors.background);
        step.icon->SetColor(colors.icon);
    };
    paint(wash, state > Dirty ? done : pending);
    paint(dry, state > Washed ? done : pending);
    // Folding without ironing marks the iron step as skipped instead of pending. So Folded paints
    // iron skipped and fold done, while FoldedIroned paints both done.
    paint(iron, state > Folded ? done : state == Folded ? skipped : pending);
    paint(fold, state == Folded || state == FoldedIroned ? done : pending);
}

} // namespace quellora
