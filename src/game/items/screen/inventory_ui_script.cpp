/*
 * Lays out the inventory screen as the bag with the tools or the bag beside the chest, and ties
 * opening and closing to the chest list and any pending slot move. SetUIDisplay has to run before
 * OpenMenu, which reads the stored window to decide whether the chest is followed.
 */
#include "game/items/screen/inventory_ui_script.h"

#include "engine/ui/rectangle.h"
#include "game/items/screen/slot_lists.h"
#include "game/items/screen/ui_swap_item_slot.h"
#include "game/items/tools/tools_wheel.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"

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
    fields.Required("toolsParent", toolsParent);
    fields.Value("toolGrids", toolGrids);
}

void InventoryUIScript::SetUIDisplay(Window window) {
    const bool withChest = window == Window::BagAndChest;
    _currWindow = window;
    _inventoryParent->SetAnchoredPosition({withChest ? kBesideChestX : 0, 0});
    _chestParent->SetActive(withChest);
    // Choosing the current tab again redraws its slots and brings the bag grid back if the quest
    // bag was showing. The index stays the same, so this cancels no move.
    if (withChest) _uiBagItem->ChangeTab(_uiBagItem->CurrTab());
    toolsParent->SetActive(!withChest);
    if (!withChest) ToolsWheelUIGrid::ShowOwnedTools(toolGrids);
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
    TovanelAdsManager::Instance()->ShowBanner();
}

} // namespace quellora
