#pragma once

#include "engine/scene/component.h"
#include "game/items/tools/tool_targets.h"
#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

class BuildItem;
class Collider;
class ProductPriceTagCanvas;
class StockItemMovement;
struct ShopProduct;

/// One row of a shelf: up to 28 units of one product, or 15 of a large one on a single line.
class ShelfRow final : public Component {
public:
    static constexpr float ITEMTWEENDUR = 0.3f;
    static constexpr float MOVEHEIGHT = 0.45f;

    void Describe(Fields& fields) override;

    /// The player's stocking of one unit, which flies from the box.
    void AddItem(const BuildItem* item, Entity* itemObj);
    void StaffStartPuttingStock();
    void StaffDonePutStock();
    /// A restocker's put: no flight, and the restocker tests the room itself.
    void StaffPutStock(const BuildItem* item, Entity* obj);
    void TakeItem(int count);
    /// The first free position of the row's layout, or none.
    Entity* GetDisplayPos() const;
    void PutItemOnDisplay(Entity* itemObj);
    void SpawnItemOnDisplay(Entity* itemObj);
    void RemoveItemOnDisplay();
    void LoadRowContent(const BuildItem* item, int amount);
    void SyncItemCountAndDisplay();
    void EditProductPrice();
    void EnableStocking(bool enable) { _isStockingEnable = enable; }
    bool isProductCountSufficient(int count) const { return currentItemAmount >= count; }

    ShopProduct* Content() const { return content; }
    ProductPriceTagCanvas* PriceTag() const { return priceTagCanvas; }
    int CurrentItemAmount() const { return currentItemAmount; }
    bool IsStocking() const { return isStocking; }
    bool IsSingleLine() const { return _isSingleLine; }
    int MaxItemDisplay() const { return _isSingleLine ? 15 : 28; }
    bool ItemMaxed() const { return currentItemAmount >= MaxItemDisplay(); }

    Event<int> onItemValueChange;

protected:
    void OnCreate() override;

private:
    static int Capacity(const BuildItem& item);
    const std::vector<Ref<Entity>>& Layout() const {
        return _isSingleLine ? singleLineDisplayPos : doubleLineDisplayPos;
    }
    /// Unbinds the tag from a different product, when the row is empty; false when the row holds other units.
    bool ReleaseOtherProduct(const BuildItem& item);
    bool TakeProduct(const BuildItem& item);
    void FinishStocking();

    ShopProduct* content = nullptr;
    int currentItemAmount = 0;
    std::vector<Ref<Entity>> singleLineDisplayPos;
    std::vector<Ref<Entity>> doubleLineDisplayPos;
    Ref<ProductPriceTagCanvas> priceTagCanvas;
    Ref<StockItemMovement> itemAnimator;
    bool isStocking = false;
    bool _isStockingEnable = true;
    bool _isSingleLine = false;
    Ref<Collider> coll;
    ListenerId priceListener{};
};

/// What a held shop stock box acts on.
class ShelfRowInteract final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    /// A tool with a value has nothing to give a row.
    void Interacted(std::optional<int>) override {}
    void Interacted(const BuildItem* item, Entity* itemObj) { onInteract.Invoke(item, itemObj); }

    Ref<ShelfRow> shelfRow;
    /// Its row stocks what it is offered.
    Event<const BuildItem*, Entity*> onInteract;

protected:
    void OnCreate() override;
};

/// The price tag's interaction.
class ShelfRowChangePriceInteract final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;

    Ref<ShelfRow> shelfRow;

protected:
    void OnExecute() override;
};

} // namespace quellora
