/*
 * Keeps the shop's shelves: unlocks them, saves and loads their rows, and answers two kinds of
 * search over them. Customers ask for a shelf that offers a product, and restocking asks for a row
 * with room for the stock at hand. StartUp waits for the game manager, then opens the shop if its
 * feature is unlocked, or listens for that, before it loads the saved rows. Containers hold the
 * unlock state, while the rows hold product and count, so each search reads the rows afresh.
 */
#include "game/retail/minishop/shop_system.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/scene/entity.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_cashier.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/save/offline_data_manager.h"
#include "game/save/records/business_records.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"

namespace quellora {

REGISTER_COMPONENT(ShopSystem);

void ShelfContainer::Describe(Fields& fields) {
    fields.Value("shelf", shelf);
    fields.Value("isDefault", isDefault);
    fields.Value("isUnlock", isUnlock);
    fields.Value("shelfIcon", shelfIcon);
    fields.Value("shelfIndex", shelfIndex);
    fields.Value("shelfNameID", shelfNameID);
    fields.Value("laundryUpgradeTierIdx", laundryUpgradeTierIdx);
}

void ShelfContainer::UnlockShelf() {
    isUnlock = true;
    if (shelf) shelf->UnlockShelf();
}

// Compares against the rank that StartUp copies from the upgrade tier, so the answer means little
// before that. False while there is no rank system.
bool ShelfContainer::isShelfCanBeUnlock() const {
    const auto* ranks = LaundryTierSystem::Existing();
    return ranks && ranks->IsLaundryTierAchieved(unlockLevelRequirement);
}

void ShopSystem::Describe(Fields& fields) {
    fields.Value("shoppingShelves", shoppingShelves);
    fields.Value("productManager", productManager);
    fields.Value("cashier", cashier);
}

void ShopSystem::OnCreate() {
    SceneInstance::OnCreate();
    GameManager::WaitUntilInitialize(this, [this] { StartUp(); });
}

void ShopSystem::StartUp() {
    // Either the shop opens now or a listener waits for the feature. Opening comes before Load,
    // because Load fills only unlocked containers and the default shelf may owe its unlocking to
    // this step.
    if (IsUnlock()) {
        UnlockMiniShop();
    } else if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        upgrades->OnFeatureUnlocked.Add(this, &ShopSystem::CheckForUnlockedFeature);
    }
    const auto& slot = OfflineDataManager::Instance()->slot;
    // Product data is loaded before the rows that refer to the products, and prices are set again
    // once both are in place.
    if (productManager) productManager->Load(slot.minishopProductData);
    Load(slot.minishopShelfContentData);
    if (productManager) productManager->SetAllProductPrice();
    auto* upgrades = LaundryUpgradeManager::Existing();
    const auto* feature = upgrades ? upgrades->GetFeature(LaundryFeatureIDEnum::MiniShop) : nullptr;
    for (ShelfContainer& container : shoppingShelves) {
        const auto* tier = feature ? feature->GetTier(container.laundryUpgradeTierIdx) : nullptr;
        // A container whose tier is not found keeps the price, rank and description it already
        // has.
        if (!tier) continue;
        container.unlockPrice = tier->upgradePrice;
        container.unlockLevelRequirement = tier->laundryRankRequirement;
        container.shelfUnlockDesc = tier->tierDescStringID;
    }
}

ShopCashier* ShopSystem::Cashier() const { return cashier ? cashier->Get<ShopCashier>() : nullptr; }

bool ShopSystem::IsUnlock() const {
    auto* upgrades = LaundryUpgradeManager::Existing();
    return upgrades && upgrades->IsFeatureUnlocked(LaundryFeatureIDEnum::MiniShop);
}

void ShopSystem::UnlockMiniShop() {
    if (productManager) productManager->SetAllProductPrice();
    if (cashier) cashier->SetActive(true);
    // Opens only the first container marked as default; any later one so marked stays as it is.
    for (ShelfContainer& container : shoppingShelves) {
        if (!container.isDefault) continue;
        container.UnlockShelf();
        break;
    }
}

void ShopSystem::CheckForUnlockedFeature(LaundryFeatureIDEnum id) {
    if (id != LaundryFeatureIDEnum::MiniShop) return;
    UnlockMiniShop();
    // The shop opens once, so the listener is dropped after the first match. Other features return
    // above and leave it in place.
    if (auto* upgrades = LaundryUpgradeManager::Existing()) upgrades->OnFeatureUnlocked.Remove(this);
}

// The pointer leads into shoppingShelves and holds only while that vector is not resized.
// Containers without a shelf are never matched.
ShelfContainer* ShopSystem::FindContainer(std::string_view shelfID) {
    for (ShelfContainer& container : shoppingShelves) {
        if (container.shelf && container.shelf->ShelfID == shelfID) return &container;
    }
    return nullptr;
}

void ShopSystem::UnlockShelf(std::string_view shelfID) {
    ShelfContainer* container = FindContainer(shelfID);
    if (!container) return;
    container->UnlockShelf();
    // Belongs to an unlock during play. Load calls the container's own UnlockShelf, so restoring a
    // save does not advance the upgrade a second time.
    if (auto* upgrades = LaundryUpgradeManager::Existing())
        upgrades->UpgradeMinishopTimeline(container->laundryUpgradeTierIdx);
    StaffManager::AskUnlocked<RestockerStaff>(StaffTypeEnum::Restocker, [](RestockerStaff& restocker) {
        restocker.CheckAll();
        return false;
    });
}

ShoppingShelf* ShopSystem::FindShoppingShelf(const ShopProduct* product) const {
    std::vector<ShoppingShelf*> candidates;
    for (const ShelfContainer& container : shoppingShelves) {
        if (!container.isUnlock || !container.shelf) continue;
        for (const Ref<ShelfRow>& row : container.shelf->shelfRows) {
            // A shelf is added once for each matching row, which weights the draw. If shelf A has
            // two rows of the product and shelf B one, A is chosen two times in three.
            if (row && row->Content() == product && row->CurrentItemAmount() > 0) candidates.push_back(container.shelf);
        }
    }
    if (candidates.empty() || !product) return nullptr;
    return candidates[Random().Range(0, static_cast<int>(candidates.size()))];
}

namespace {

// Matches by the item's address, so the stock list must point to the same item objects as the
// products do. A row without a product is never in stock.
bool InStock(const ShelfRow& row, const std::vector<const BuildItem*>& stock) {
    const ShopProduct* product = row.Content();
    return product && product->product && std::ranges::find(stock, product->product.Get()) != stock.end();
}

} // namespace

// Collects active rows with a free display position, in shelf order. The container's isUnlock is
// not tested here; the row's entity being active decides.
std::vector<ShelfTarget> ShopSystem::RowsWithRoom() const {
    std::vector<ShelfTarget> rows;
    for (const ShelfContainer& container : shoppingShelves) {
        if (!container.shelf) continue;
        for (const Ref<ShelfRow>& row : container.shelf->shelfRows) {
            if (row && row->GetEntity()->IsActive() && row->GetDisplayPos()) rows.push_back({container.shelf, row});
        }
    }
    return rows;
}

// Finds a row that has sold out but is still bound to a product in stock. A row with no product
// does not qualify, as InStock refuses it.
ShelfTarget ShopSystem::GetEmptyRow(const std::vector<const BuildItem*>& stock) const {
    for (const ShelfTarget& target : RowsWithRoom()) {
        if (InStock(*target.row, stock) && target.row->CurrentItemAmount() == 0) return target;
    }
    return {};
}

ShelfTarget ShopSystem::GetLowestStockRow(const std::vector<const BuildItem*>& stock) const {
    ShelfTarget lowest;
    // Starts above the 28 units that a row can hold, so the first suitable row is accepted. The
    // comparison is strict, so counts of 5, 3 and 3 give the second row.
    int lowestCount = 99;
    for (const ShelfTarget& target : RowsWithRoom()) {
        const int count = target.row->CurrentItemAmount();
        if (!InStock(*target.row, stock) || target.row->ItemMaxed() || count >= lowestCount) continue;
        lowestCount = count;
        lowest = target;
    }
    return lowest;
}

// Unlike the overload with a stock list, this accepts an empty row whatever product it is bound
// to, or none.
ShelfTarget ShopSystem::GetEmptyRow() const {
    for (const ShelfTarget& target : RowsWithRoom()) {
        if (target.row->CurrentItemAmount() == 0) return target;
    }
    return {};
}

// Tries a sold-out row of a stocked product first, then the lowest row of one, and only then any
// empty row, if the caller allows it. A half-full row of the right product is thus topped up
// before a new row is started.
ShelfTarget ShopSystem::Search(const std::vector<const BuildItem*>& stock, bool anyEmptyRow) const {
    if (ShelfTarget empty = GetEmptyRow(stock); empty.row) return empty;
    if (ShelfTarget lowest = GetLowestStockRow(stock); lowest.row) return lowest;
    return anyEmptyRow ? GetEmptyRow() : ShelfTarget{};
}

ShelfTarget ShopSystem::GetShelfToRestock(const BuildItem* stock, bool restockEmptyShelfWithRandomItems) const {
    if (!stock) return {};
    return Search({stock}, restockEmptyShelfWithRandomItems);
}

// Pools the stock from the storage racks and from deliveries. An item found in both appears twice,
// which does no harm, as the list is only searched for membership.
ShelfTarget ShopSystem::GetShelfToRestock(bool restockEmptyShelfWithRandomItems) const {
    std::vector<const BuildItem*> stock;
    if (const auto* racks = GeneralStorageRackManager::Existing()) stock = racks->GetAvailableShopStock();
    if (auto* deliveries = DeliverySystem::Existing(); deliveries && productManager) {
        for (const Ref<BuildItem>& item : deliveries->GetAvailableStock(productManager->GetProductItemList()))
            stock.push_back(item);
    }
    // Without this, the last resort in Search could name an empty row when there is nothing to put
    // in it.
    if (stock.empty()) return {};
    return Search(stock, restockEmptyShelfWithRandomItems);
}

void ShopSystem::OnDayChange() {
    if (productManager) {
        productManager->OnDayChange();
        // A product never on show follows its cost basis at once, as it would at the next start.
        productManager->SetAllProductPrice();
    }
    for (ShelfContainer& container : shoppingShelves) {
        if (!container.shelf) continue;
        // The line is cleared before the row contents are synchronised, and the till's line is
        // cleared after all shelves.
        container.shelf->ResetShelfQueue();
        container.shelf->SyncShelfContent();
    }
    if (ShopCashier* till = Cashier()) till->ResetCustomerQueue();
}

std::vector<ShelfContentData> ShopSystem::Save() const {
    std::vector<ShelfContentData> records;
    for (const ShelfContainer& container : shoppingShelves) {
        ShelfContentData record{.shelfID = container.shelf ? container.shelf->ShelfID : std::string(),
                                .isUnlock = container.isUnlock};
        if (container.shelf) {
            for (const Ref<ShelfRow>& row : container.shelf->shelfRows) {
                const ShopProduct* product = row ? row->Content() : nullptr;
                if (product && product->product) {
                    record.content.push_back({product->product->ItemID(), row->CurrentItemAmount()});
                } else {
                    // A row without a product still takes a place, because Load matches rows by
                    // index. Rows of A, nothing and B are saved as three entries, so B returns to
                    // the third row.
                    record.content.push_back({"", 0});
                }
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

void ShopSystem::Load(const std::vector<ShelfContentData>& records) {
    for (const ShelfContentData& record : records) {
        ShelfContainer* container = FindContainer(record.shelfID);
        if (!container) continue;
        // A record can open a shelf but not close one: the default shelf stays open even if its
        // record says locked.
        if (record.isUnlock) container->UnlockShelf();
        if (!container->isUnlock || !container->shelf) continue;
        const auto& rows = container->shelf->shelfRows;
        // Stops at the shorter of the two, so a save with fewer or more rows than the shelf has
        // now still loads the rows they share.
        for (std::size_t i = 0; i < rows.size() && i < record.content.size(); ++i) {
            const ShelfRowData& data = record.content[i];
            if (data.contentItemID.empty() || !rows[i]) continue;
            const BuildItem* item = DataManager::Instance()->GetBuildItemData(data.contentItemID);
            // An item that the game data no longer knows is skipped, and the other rows still
            // load.
            if (item) rows[i]->LoadRowContent(item, data.amount);
        }
    }
}

} // namespace quellora
