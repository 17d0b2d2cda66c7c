#pragma once

#include "engine/scene/component.h"
#include "game/businesses/bakso/bakso_ingredient.h"
#include "game/items/item_properties.h"

namespace quellora {

class Animator;
class BuildItem;
class DeliveryCrateItemCanvasManager;

/// A box of one ingredient for the bakso cart. Its properties say only whether it is open: "TRUE" or "FALSE".
///
/// Opening is for the eye: a closed box refills the cart as well.
class BaksoStockBox final : public Component, public IItemProperties {
public:
    void Describe(Fields& fields) override;

    std::string GetItemProperties() override { return _isBoxOpen ? "TRUE" : "FALSE"; }
    /// Opens a box that is in play, whatever the text says.
    void SetItemProperties(const std::string& text) override;
    void OpenBox();
    bool IsBoxOpen() const { return _isBoxOpen; }

    /// Whose picture labels the box.
    Ref<BuildItem> contentSprite;
    BaksoIngredient ingredientType = BaksoIngredient::Undefined;
    int stockCount = 0;

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<Animator> anim;
    Ref<DeliveryCrateItemCanvasManager> iconManager;
    bool _isBoxOpen = false;
};

} // namespace quellora
