#pragma once

#include "engine/ui/sprite.h"
#include "game/items/tool_type.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class Button;
class Image;
class LanguageText;
class Rectangle;

/// A button that takes one tool into the hand, on the wheel or in the inventory.
class ToolsWheelUIGrid final : public Component {
public:
    /// Gives each of the manager's tools the grid at its index, and hides the grids of those that are not owned.
    /// Answers the grids that are shown.
    static std::vector<ToolsWheelUIGrid*> ShowOwnedTools(const std::vector<Ref<ToolsWheelUIGrid>>& grids);

    void Describe(Fields& fields) override;

    void RefreshUI(const Sprite& toolIcon, int idx, ToolTypeEnum toolType);
    void SetSelectedIndicator(bool active);

private:
    Ref<Button> btn;
    Ref<Image> toolIconImg;
    Ref<LanguageText> toolName;
    Ref<Entity> selectedIndicator;
};

/// The owned tools on a circle, and the empty hand in its middle.
class ToolsWheelUIScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;
    /// Puts the tool away. It does not close the screen, since dying calls it too.
    void OnClickHand();

private:
    void RefreshWheel();

    /// In the order of the manager's tools.
    std::vector<Ref<ToolsWheelUIGrid>> wheelGrids;
    Ref<Rectangle> wheelCenter;
    float gridDistanceFromCenter = 160;
};

} // namespace quellora
