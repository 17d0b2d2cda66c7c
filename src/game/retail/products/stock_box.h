#pragma once

#include "game/items/item_properties.h"
#include "game/items/tools/held_tools.h"

namespace quellora {

class BuildItem;
class DeliveryCrateItemCanvasManager;

/// A box of one product's units, for a shop shelf or a vending machine. Held, it stocks the aimed row once at the
/// press and then every half second, and it writes itself as "empty|open|count".
class StockBox : public InteractablePickableWithAnimRaycastBaseClass, public IItemProperties {
public:
    static constexpr float _updateInterval = 0.5f;

    void Describe(Fields& fields) override;

    void Interact() override;
    void ReleaseInteract() override;
    /// The first unit, which stays under the box until its new owner moves it.
    Entity* GetObjectToStore();
    void OpenBox();
    std::string GetItemProperties() override;
    void SetItemProperties(const std::string& text) override;

    int contentAmount() const;
    bool _IsBoxEmpty() const { return contentAmount() == 0; }
    bool IsBoxOpen() const { return _isBoxOpen; }
    bool isPressInteracting() const { return pressInteracting; }

    Ref<BuildItem> content;
    Ref<Entity> itemContentRoot;
    std::vector<Ref<Entity>> itemContent;
    Ref<DeliveryCrateItemCanvasManager> iconManager;

protected:
    /// The box's label shows its product.
    void ShowContentIcon();
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override { _hasPressedThisFrame = false; }

private:
    bool pressInteracting = false;
    float _timer = 0;
    bool _hasPressedThisFrame = false;
    bool _isBoxOpen = false;
};

} // namespace quellora
