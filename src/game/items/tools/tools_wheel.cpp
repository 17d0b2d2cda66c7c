/*
 * Pairs the tools manager's list with a fixed set of buttons by index and spreads the shown ones
 * over a circle. The wheel is filled when its screen opens, so icons, marks and positions date
 * from that moment. A click asks the hand to switch and then reads the hand's slot back, and the
 * tool's HUD follows that answer.
 */
#include "game/items/tools/tools_wheel.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "game/items/item_data.h"
#include "game/items/tools/tools_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(ToolsWheelUIGrid);
REGISTER_COMPONENT(ToolsWheelUIScreen);

// Grids past the end of the tool list are hidden like those of unowned tools, and tools past the
// last grid get no button.
std::vector<ToolsWheelUIGrid*> ToolsWheelUIGrid::ShowOwnedTools(const std::vector<Ref<ToolsWheelUIGrid>>& grids) {
    const std::vector<ToolsContainerClass>& tools = ToolsManager::Instance()->toolsList;
    std::vector<ToolsWheelUIGrid*> shown;
    for (size_t i = 0; i < grids.size(); ++i) {
        ToolsWheelUIGrid& grid = *grids[i];
        const BuildItem* item = i < tools.size() ? tools[i].GetCurrTool() : nullptr;
        grid.SetActive(item != nullptr);
        if (!item) continue;
        grid.RefreshUI(item->ItemSprite(), tools[i].slotIdx, tools[i].typeEnum);
        grid.SetSelectedIndicator(PickupPlaceScript::Existing()->CurrSelectedItemIdx() == tools[i].slotIdx);
        shown.push_back(&grid);
    }
    return shown;
}

void ToolsWheelUIGrid::Describe(Fields& fields) {
    fields.Required("btn", btn);
    fields.Required("toolIconImg", toolIconImg);
    fields.Value("toolName", toolName);
    fields.Value("selectedIndicator", selectedIndicator);
}

void ToolsWheelUIGrid::RefreshUI(const Sprite& toolIcon, int idx, ToolTypeEnum toolType) {
    toolIconImg->SetSprite(toolIcon);
    if (toolName) toolName->SetStringID(std::string(EnumName(toolType)));
    // The handler holds the slot and type of an earlier refresh. It is dropped first, or reopening
    // the wheel would add another one beside it.
    btn->onClick.Remove(this);
    btn->onClick.Add(this, [idx, toolType] {
        PickupPlaceScript& hand = *PickupPlaceScript::Existing();
        hand.TrySwitchItem(idx, true, false);
        GameUIScreensManager& screens = *GameUIScreensManager::Instance();
        screens.CloseCurrOpenedScreen();
        // The hand refuses while it holds something that cannot be put away.
        if (hand.CurrSelectedItemIdx() == idx) screens.ActivateToolHUD(toolType);
    });
}

void ToolsWheelUIGrid::SetSelectedIndicator(bool active) {
    if (selectedIndicator) selectedIndicator->SetActive(active);
}

void ToolsWheelUIScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("wheelGrids", wheelGrids);
    fields.Required("wheelCenter", wheelCenter);
    fields.Value("gridDistanceFromCenter", gridDistanceFromCenter);
    fields.Operation("OnClickHand", &ToolsWheelUIScreen::OnClickHand);
}

void ToolsWheelUIScreen::OpenMenu() {
    UIScreen::OpenMenu();
    RefreshWheel();
}

// The circle is divided by the number of shown grids, so hidden ones leave no gap. With four shown
// and a distance of 160, the first sits at offset (0, 160) and the second, at 90 degrees, at (160,
// 0). With none shown the loop does not run, so nothing is divided by zero.
void ToolsWheelUIScreen::RefreshWheel() {
    const std::vector<ToolsWheelUIGrid*> activeGrids = ToolsWheelUIGrid::ShowOwnedTools(wheelGrids);
    for (size_t k = 0; k < activeGrids.size(); ++k) {
        const float angle = glm::radians(360.0f * float(k) / float(activeGrids.size()));
        const Vec2 offset = Vec2(std::sin(angle), std::cos(angle)) * gridDistanceFromCenter;
        Rectangle::Of(activeGrids[k]).SetAnchoredPosition(wheelCenter->AnchoredPosition() + offset);
    }
}

// Slot 0 stands for the empty hand here.
void ToolsWheelUIScreen::OnClickHand() {
    PickupPlaceScript::Existing()->TrySwitchItem(0, true, true);
    GameUIScreensManager::Instance()->SetHotbar(true);
    GameUIScreensManager::Instance()->DeactivateAllToolHUDs();
}

} // namespace quellora
