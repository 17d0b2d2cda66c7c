#pragma once

#include "game/items/item_properties.h"
#include "game/items/tools/held_tools.h"
#include "game/retail/products/shop_product.h"

namespace quellora {

class BuildItem;
class DeliveryCrateItemCanvasManager;

/// A box of one vending product's items. Held, it stocks the aimed machine row once at the press and then every
/// half second.
class VendingMachineStockBox final : public InteractablePickableWithAnimRaycastBaseClass, public IItemProperties {
public:
    static constexpr float _updateInterval = 0.5f;

    void Describe(Fields& fields) override;

    void Interact() override;
    void ReleaseInteract() override;
    void CheckRaycastAndInteract() override;
    /// The first item, which stays under the box until a row takes it.
    Entity* GetObjectToStore();
    void OpenBox();
    std::string GetItemProperties() override;
    void SetItemProperties(const std::string& text) override;

    int contentAmount() const;
    bool _IsBoxEmpty() const { return contentAmount() == 0; }
    bool IsBoxOpen() const { return _isBoxOpen; }
    bool isPressInteracting() const { return pressInteracting; }

    Ref<BuildItem> content;
    VendingMachineType type = VendingMachineType::Soda;
    Ref<Entity> itemContentRoot;
    std::vector<Ref<Entity>> itemContent;
    Ref<DeliveryCrateItemCanvasManager> iconManager;

protected:
    void OnCreate() override;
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
