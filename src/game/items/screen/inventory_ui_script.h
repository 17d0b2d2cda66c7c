#pragma once

#include "game/ui/screens/ui_screen.h"

namespace quellora {

class Rectangle;
class ToolsWheelUIGrid;
class UIBagItemSlots;
class UIChestItemSlots;

/// The bag and the hand, alone or beside the open chest.
class InventoryUIScript final : public UIScreen {
public:
    enum class Window { Bag, BagAndChest };

    void Describe(Fields& fields) override;

    /// Before it is opened.
    void SetUIDisplay(Window window);
    Window CurrWindow() const { return _currWindow; }
    UIChestItemSlots* UIChestItem() const { return _uiChestItem; }

    void OpenMenu() override;
    void CloseMenu() override;
    void CloseUI() override;

private:
    Ref<Rectangle> _inventoryParent;
    Ref<Entity> _chestParent;
    Ref<UIBagItemSlots> _uiBagItem;
    Ref<UIChestItemSlots> _uiChestItem;
    Ref<Entity> toolsParent;
    /// In the order of the manager's tools.
    std::vector<Ref<ToolsWheelUIGrid>> toolGrids;
    Window _currWindow = Window::Bag;
};

} // namespace quellora
