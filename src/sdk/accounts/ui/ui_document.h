#pragma once

#include "engine/base/asset.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace quellora {
class Canvas;
class Rectangle;
} // namespace quellora

namespace quellora::velkor {

/// How the SDK's panel scales: to a reference resolution, by the width (match 0), the height (match 1) or between.
class VelkorPanelSettings final : public Asset {
public:
    void Describe(Fields& fields) override;

    /// A copy that the orientation monitor may change; the packaged asset stays as it was.
    std::shared_ptr<VelkorPanelSettings> Clone() const;

    Vec2 referenceResolution{800, 360};
    float match = 1;
    /// The canvas order of the panel, above every screen of the game; a document's drawing order is added to it.
    int order = 1200;
    /// The theme of the style classes, "sdk/VelkorTheme".
    std::string theme = "sdk/VelkorTheme";
};

/// Hosts one view document on the SDK's panel. The document's entity becomes a canvas of the panel's order plus
/// `sortingOrder`, with a panel box scaled to the reference resolution, and the view's root fills that box.
class UIDocument final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The root element of the view; null until a view is set.
    Entity* RootVisualElement() const { return root.Get(); }
    /// Copies the view document (a template) into the panel box.
    void SetVisualTreeAsset(const Entity* view);
    /// Puts the document on that panel; null is refused by the caller.
    void SetPanelSettings(std::shared_ptr<VelkorPanelSettings> settings);
    const std::shared_ptr<VelkorPanelSettings>& PanelSettings() const { return panelSettings; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);
    /// The panel's size in its own units, as last fitted.
    Vec2 PanelSize() const { return panelSize; }
    /// Fits the panel box to the screen now, as it is before each frame is laid out.
    void Fit();

private:
    void OnCreate() override;
    void OnLateUpdate() override { Fit(); }
    Entity* Box();

    std::shared_ptr<VelkorPanelSettings> panelSettings;
    int sortingOrder = 0;
    Ref<Entity> box;
    Ref<Entity> root;
    Vec2 panelSize{};
};

} // namespace quellora::velkor
