#pragma once

#include "engine/base/object.h"
#include "engine/ui/sprite.h"
#include "game/core/scene_instance.h"
#include "game/items/item_price.h"

namespace quellora {

class BuildItem;
class ShelfRow;
class ShopCashier;
class ShopProductManager;
class ShoppingShelf;
enum class LaundryFeatureIDEnum;
struct ShelfContentData;
struct ShopProduct;

/// One shelf as the shop sells it.
struct ShelfContainer {
    void Describe(Fields& fields);

    void UnlockShelf();
    bool isShelfCanBeUnlock() const;

    Ref<ShoppingShelf> shelf;
    bool isDefault = false;
    bool isUnlock = false;
    Sprite shelfIcon;
    int shelfIndex = 0;
    std::string shelfNameID;
    /// These three come from the shop's upgrade tier at start.
    std::string shelfUnlockDesc;
    ItemPrice unlockPrice;
    int unlockLevelRequirement = 0;
    int laundryUpgradeTierIdx = 0;
};

/// Where a restocker should put stock: both none when nowhere.
struct ShelfTarget {
    ShoppingShelf* shelf = nullptr;
    ShelfRow* row = nullptr;
};

/// The mini shop: its shelves, its products and its day.
class ShopSystem final : public SceneInstance<ShopSystem> {
public:
    void Describe(Fields& fields) override;

    bool IsUnlock() const;
    void UnlockMiniShop();
    void CheckForUnlockedFeature(LaundryFeatureIDEnum id);
    void UnlockShelf(std::string_view shelfID);
    ShoppingShelf* FindShoppingShelf(const ShopProduct* product) const;
    ShelfTarget GetShelfToRestock(const BuildItem* stock, bool restockEmptyShelfWithRandomItems) const;
    ShelfTarget GetShelfToRestock(bool restockEmptyShelfWithRandomItems) const;
    void OnDayChange();
    std::vector<ShelfContentData> Save() const;
    void Load(const std::vector<ShelfContentData>& records);

    /// The till's desk, or none.
    ShopCashier* Cashier() const;

    std::vector<ShelfContainer> shoppingShelves;
    Ref<ShopProductManager> productManager;
    Ref<Entity> cashier;

protected:
    void OnCreate() override;

private:
    void StartUp();
    ShelfContainer* FindContainer(std::string_view shelfID);
    /// The three searches, in this order. Each passes over rows that are not in the scene or have no free place.
    ShelfTarget Search(const std::vector<const BuildItem*>& stock, bool anyEmptyRow) const;
    /// The first empty row set to a product in stock.
    ShelfTarget GetEmptyRow(const std::vector<const BuildItem*>& stock) const;
    /// The row of a product in stock with the fewest units, the first of equals; one of 99 or more never counts.
    ShelfTarget GetLowestStockRow(const std::vector<const BuildItem*>& stock) const;
    /// The first empty row, whatever it is set to.
    ShelfTarget GetEmptyRow() const;
    std::vector<ShelfTarget> RowsWithRoom() const;
};

} // namespace quellora
