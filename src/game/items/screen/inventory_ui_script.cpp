#include "game/items/screen/inventory_ui_script.h"

#include "engine/ui/rectangle.h"
#include "game/items/screen/slot_lists.h"
#include "game/items/screen/ui_swap_item_slot.h"

namespace quellora {
namespace {

constexpr float kBesideChestX = -230;

} // namespace

REGISTER_COMPONENT(InventoryUIScript);

void InventoryUIScript::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("_inventoryParent", _inventoryParent);
    fields.Required("_chestParent", _chestParent);
    fields.Required("_uiBagItem", _uiBagItem);
    fields.Required("_uiChestItem", _uiChestItem);
}

void InventoryUIScript::SetUIDisplay(Window window) {
    const bool withChest = window == Window::BagAndChest;
    _currWindow = window;
    _inventoryParent->SetAnchoredPosition({withChest ? kBesideChestX : 0, 0});
    _chestParent->SetActive(withChest);
    if (withChest) _uiBagItem->ChangeTab(_uiBagItem->CurrTab());
    // TODO(ToolsWheelUIGrid): without a chest, show a grid for each owned tool and mark the one in the hand.
}

void InventoryUIScript::OpenMenu() {
    UIScreen::OpenMenu();
    // Not in the list's enable hook, which does not run when the screen reopens before it has faded out.
    if (_currWindow == Window::BagAndChest) _uiChestItem->SubChestEvent();
}

void InventoryUIScript::CloseMenu() {
    UISwapItemSlot::Instance()->CancelMove();
    UIScreen::CloseMenu();
}

void InventoryUIScript::CloseUI() {
    UIScreen::CloseUI();
    // TODO(TovanelAdsManager): ShowBanner.
}

} // namespace quellora
