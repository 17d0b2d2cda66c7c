/*
 * Ties the vending machines to unlocks, saves, day changes and restocking. Each container pairs a
 * machine with its tier and unlock state, and passes the tier's slot count on to the machine.
 * StartUp opens the machines whose feature is already unlocked, listens for the others, and then
 * lays the saved products and rows over that. The restock searches at the end all draw on
 * ActiveRows and return an empty target when nothing fits.
 */
#include "game/retail/vending/vending_machine_manager.h"

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine.h"
#include "game/save/offline_data_manager.h"
#include "game/save/records/business_records.h"

namespace quellora {

REGISTER_COMPONENT(VendingMachineManager);

namespace {

// A type other than Soda counts as Water, so a third machine type would need its own case here.
LaundryFeatureIDEnum FeatureOf(VendingMachineType type) {
    return type == VendingMachineType::Soda ? LaundryFeatureIDEnum::VendingMachineSoda
                                            : LaundryFeatureIDEnum::VendingMachineWater;
}

bool IsFeatureUnlocked(VendingMachineType type) {
    auto* upgrades = LaundryUpgradeManager::Existing();
    return upgrades && upgrades->IsFeatureUnlocked(FeatureOf(type));
}

// Compares item IDs, not pointers. A row that was never stocked has no product and so never
// matches; null entries in the stock are passed over.
bool InStock(const VendingMachineRow& row, const std::vector<const BuildItem*>& stock) {
    const BuildItem* item = row.ProductItem();
    return item && std::ranges::any_of(
                       stock, [item](const BuildItem* held) { return held && held->ItemID() == item->ItemID(); });
}

} // namespace

void VendingMachineTier::Describe(Fields& fields) {
    fields.Value("tier", tier);
    fields.Value("maxSlot", maxSlot);
    fields.Value("upgradePrice", upgradePrice);
}

void VendingMachineContainer::Describe(Fields& fields) {
    fields.Value("machine", machine);
    fields.Value("isUnlock", isUnlock);
    fields.Value("currentTier", currentTier);
    fields.Value("type", type);
    fields.Value("machineUnlockDesc", machineUnlockDesc);
    fields.Value("tierList", tierList);
    fields.Value("unlockLevelRequirement", unlockLevelRequirement);
}

// Looks for the entry's own `tier` number, not its index in the list.
const VendingMachineTier* VendingMachineContainer::GetTier(int number) const {
    for (const VendingMachineTier& entry : tierList) {
        if (entry.tier == number) return &entry;
    }
    return nullptr;
}

// A tier without an entry opens the machine with 0 slots. The container counts as unlocked even
// when it has no machine.
void VendingMachineContainer::UnlockMachine() {
    isUnlock = true;
    const VendingMachineTier* tier = GetTier(currentTier);
    if (machine) machine->UnlockVendingMachine(tier ? tier->maxSlot : 0);
}

// From tier 1 this moves to 2 and hands over the `maxSlot` of the entry numbered 2. Without such
// an entry the machine keeps the slots it has, unlike an unlock, which falls back to 0.
void VendingMachineContainer::UpgradeMachine() {
    if (IsMaxLevel()) return;
    ++currentTier;
    const VendingMachineTier* tier = GetTier(currentTier);
    if (machine) machine->UpdateMachineSlot(tier ? tier->maxSlot : machine->MaxRowSlot());
}

// Without a level manager the answer is no.
bool VendingMachineContainer::IsMachineCanBeUnlock() const {
    const auto* levels = LevelXPManager::Existing();
    return levels && levels->IsRequiredLevelMet(unlockLevelRequirement);
}

void VendingMachineManager::Describe(Fields& fields) {
    fields.Value("vendingMachine", vendingMachine);
    fields.Value("productManager", productManager);
    fields.Value("editProductPriceUI", editProductPriceUI);
}

void VendingMachineManager::OnCreate() {
    SceneInstance::OnCreate();
    GameManager::WaitUntilInitialize(this, [this] { StartUp(); });
}

bool VendingMachineManager::IsVendingMachineSodaUnlock() { return IsFeatureUnlocked(VendingMachineType::Soda); }

bool VendingMachineManager::IsVendingMachineWaterUnlock() { return IsFeatureUnlocked(VendingMachineType::Water); }

// A listener is added only for a feature that is still locked, so each machine is either opened
// here or waited for. The products are loaded before the machines, and prices are set after both,
// so that they start from the saved data.
void VendingMachineManager::StartUp() {
    auto* upgrades = LaundryUpgradeManager::Existing();
    if (IsVendingMachineSodaUnlock()) {
        UnlockVendingMachineSoda();
    } else if (upgrades) {
        sodaListener = upgrades->OnFeatureUnlocked.Add(this, &VendingMachineManager::CheckForVendingmachineSodaUnlock);
    }
    if (IsVendingMachineWaterUnlock()) {
        UnlockVendingMachineWater();
    } else if (upgrades) {
        waterListener =
            upgrades->OnFeatureUnlocked.Add(this, &VendingMachineManager::CheckForVendingmachineWaterUnlock);
    }
    const auto& slot = OfflineDataManager::Instance()->slot;
    if (productManager) productManager->Load(slot.vendingProductData);
    Load(slot.vendingMachineContentData);
    if (productManager) productManager->SetAllProductPrice();
    SyncUpgradeData();
}

// Pairs the lists by index: the first entry takes the feature's tier 0, whatever its own `tier`
// number says. Where the feature or tier is missing, the price from the content stays.
void VendingMachineManager::SyncUpgradeData() {
    auto* upgrades = LaundryUpgradeManager::Existing();
    if (!upgrades) return;
    for (VendingMachineContainer& container : vendingMachine) {
        const auto* feature = upgrades->GetFeature(FeatureOf(container.type));
        if (!feature) continue;
        for (std::size_t i = 0; i < container.tierList.size(); ++i) {
            if (const auto* tier = feature->GetTier(static_cast<int>(i)))
                container.tierList[i].upgradePrice = tier->upgradePrice;
        }
    }
}

VendingMachineContainer* VendingMachineManager::GetVendingMachine(VendingMachineType type) {
    for (VendingMachineContainer& container : vendingMachine) {
        if (container.type == type) return &container;
    }
    return nullptr;
}

// Prices are set before the machine opens. The first machine to open changes nothing for the
// spawner; once the other is open too, customers are sped up a single time, and
// `hasFastenCustSpawn` blocks repeats.
void VendingMachineManager::Unlock(VendingMachineType type) {
    if (productManager) productManager->SetAllProductPrice();
    if (VendingMachineContainer* container = GetVendingMachine(type)) container->UnlockMachine();
    const VendingMachineType other =
        type == VendingMachineType::Soda ? VendingMachineType::Water : VendingMachineType::Soda;
    const VendingMachineContainer* otherContainer = GetVendingMachine(other);
    if (!otherContainer || !otherContainer->isUnlock || hasFastenCustSpawn) return;
    hasFastenCustSpawn = true;
    if (auto* spawner = CustomerSpawnerScript::Existing()) spawner->FastenVendingMachineSpawn();
}

// Hears the unlock of every feature, so others are filtered out. Once its own has come the
// listener is removed, and the machine is not set up again by a later event.
void VendingMachineManager::CheckForVendingmachineSodaUnlock(LaundryFeatureIDEnum featureID) {
    if (featureID != LaundryFeatureIDEnum::VendingMachineSoda) return;
    UnlockVendingMachineSoda();
    if (auto* upgrades = LaundryUpgradeManager::Existing()) upgrades->OnFeatureUnlocked.Remove(sodaListener);
}

void VendingMachineManager::CheckForVendingmachineWaterUnlock(LaundryFeatureIDEnum featureID) {
    if (featureID != LaundryFeatureIDEnum::VendingMachineWater) return;
    UnlockVendingMachineWater();
    if (auto* upgrades = LaundryUpgradeManager::Existing()) upgrades->OnFeatureUnlocked.Remove(waterListener);
}

// Rows are stored by position, because Load matches them by index. A row without a product
// therefore still gets a record; leaving it out would shift the rows after it. An emptied row
// keeps its product and is saved with a count of 0.
std::vector<MachineContentData> VendingMachineManager::Save() const {
    std::vector<MachineContentData> records;
    for (const VendingMachineContainer& container : vendingMachine) {
        MachineContentData record{.machineType = static_cast<int>(container.type),
                                  .currentTier = container.currentTier,
                                  .isUnlock = container.isUnlock};
        if (container.machine) {
            for (const Ref<VendingMachineRow>& row : container.machine->machineRows) {
                const BuildItem* item = row ? row->ProductItem() : nullptr;
                record.content.push_back(item ? MachineRowData{item->ItemID(), row->CurrentItemCount}
                                              : MachineRowData{"", 0});
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Works in two passes: the first picks the record that counts for each container and notes which
// are unlocked, the second applies it. Containers are matched by the type of their machine, so one
// without a machine takes no record.
void VendingMachineManager::Load(const std::vector<MachineContentData>& records) {
    const auto containerOf = [this](const MachineContentData& record) -> VendingMachineContainer* {
        for (VendingMachineContainer& candidate : vendingMachine) {
            if (candidate.machine && static_cast<int>(candidate.machine->type) == record.machineType) return &candidate;
        }
        return nullptr;
    };
    // A machine given more than once takes its last record, unlocked when any of them is: set up once for each record,
    // it would show its drinks again beside those that it already shows, once for every copy.
    std::vector<std::pair<const VendingMachineContainer*, std::size_t>> lastRecord;
    std::vector<const VendingMachineContainer*> unlocked;
    // For example, with soda unlocked at tier 2, then water, then soda locked at tier 3, soda is
    // set up once, from the third record: tier 3, and unlocked because the first record said so.
    for (std::size_t index = 0; index < records.size(); ++index) {
        const VendingMachineContainer* container = containerOf(records[index]);
        if (!container) continue;
        const auto known = std::ranges::find(lastRecord, container, &decltype(lastRecord)::value_type::first);
        if (known == lastRecord.end()) {
            lastRecord.emplace_back(container, index);
        } else {
            known->second = index;
        }
        if (records[index].isUnlock && !Contains(unlocked, container)) unlocked.push_back(container);
    }
    for (std::size_t index = 0; index < records.size(); ++index) {
        const MachineContentData& record = records[index];
        VendingMachineContainer* container = containerOf(record);
        // A machine that this version does not have is left out.
        if (!container) continue;
        // Looks for this exact pair of container and index, which is there only for the
        // container's last record.
        if (std::ranges::find(lastRecord, std::pair<const VendingMachineContainer*, std::size_t>(container, index)) ==
            lastRecord.end())
            continue;
        // At least 1, so that the clamp's bounds stay in order when the tier list is empty. With
        // three tiers, a saved 7 becomes 3 and a saved 0 becomes 1.
        const int topTier = std::max(static_cast<int>(container->tierList.size()), 1);
        container->currentTier = std::clamp(record.currentTier, 1, topTier);
        // Follows the tier change, because UnlockMachine reads the slot count of `currentTier`. A
        // machine that its feature already opened in StartUp gets the slots of its saved tier this
        // way.
        if (Contains(unlocked, container)) container->UnlockMachine();
        // A machine that is still locked gets its tier but no stock.
        if (!container->isUnlock || !container->machine) continue;
        const auto& rows = container->machine->machineRows;
        // A short list leaves the rows after it as they are.
        for (std::size_t i = 0; i < rows.size() && i < record.content.size(); ++i) {
            const MachineRowData& data = record.content[i];
            if (data.contentItemID.empty() || !rows[i]) continue;
            const BuildItem* item = DataManager::Instance()->GetBuildItemData(data.contentItemID);
            // The item must be known to the game and also be one of the vending products;
            // otherwise the row stays as it is.
            if (!item || !productManager || !productManager->GetProduct(item->ItemID())) continue;
            rows[i]->LoadRowContent(item, data.amount);
        }
    }
}

// Locked machines are reset and collected from as well, since only a missing machine is skipped.
void VendingMachineManager::OnDayChange() {
    if (productManager) {
        productManager->OnDayChange();
        // A product never on show follows its cost basis at once, as it would at the next start.
        productManager->SetAllProductPrice();
    }
    for (VendingMachineContainer& container : vendingMachine) {
        if (!container.machine) continue;
        container.machine->ResetMachineQueue();
        container.machine->CollectMoney();
    }
}

// No type means the rows of all machines. The rows come in container order, then row order, and
// that order settles ties in the searches below.
std::vector<VendingTarget> VendingMachineManager::ActiveRows(std::optional<VendingMachineType> type) const {
    std::vector<VendingTarget> rows;
    for (const VendingMachineContainer& container : vendingMachine) {
        if (!container.machine || (type && container.type != *type)) continue;
        for (const Ref<VendingMachineRow>& row : container.machine->machineRows) {
            if (row && row->GetEntity()->IsActive()) rows.push_back({container.machine, row});
        }
    }
    return rows;
}

// Finds a row that has sold out of a product now in stock. A row that was never stocked has no
// product to match, so only the overload without stock can return it.
VendingTarget VendingMachineManager::GetEmptyRow(VendingMachineType type,
                                                 const std::vector<const BuildItem*>& availableStock) const {
    for (const VendingTarget& target : ActiveRows(type)) {
        if (InStock(*target.row, availableStock) && target.row->CurrentItemCount == 0) return target;
    }
    return {};
}

// Goes through all machines and picks the emptiest row that has room and whose product is in
// stock. With counts 4, 2 and 2 and six slots each, the second row wins, because an equal count
// does not replace it; a row with 2 items in 2 slots is full and passed over.
VendingTarget VendingMachineManager::GetLowestStockRow(const std::vector<const BuildItem*>& availableStock) const {
    VendingTarget lowest;
    int lowestCount = 99;
    for (const VendingTarget& target : ActiveRows(std::nullopt)) {
        const int count = target.row->CurrentItemCount;
        if (!InStock(*target.row, availableStock) || count >= lowestCount || count >= target.row->AvailableSlot)
            continue;
        lowestCount = count;
        lowest = target;
    }
    return lowest;
}

// Ignores the row's product, so this covers rows never stocked as well as rows that sold out of
// something else.
VendingTarget VendingMachineManager::GetEmptyRow(VendingMachineType type) const {
    for (const VendingTarget& target : ActiveRows(type)) {
        if (target.row->CurrentItemCount == 0) return target;
    }
    return {};
}

// Sold-out rows of a stocked product come first, then the lowest row with room, and only then, if
// the caller allows it, an empty row whatever its product was.
VendingTarget VendingMachineManager::Search(VendingMachineType type, const std::vector<const BuildItem*>& stock,
                                            bool anyEmptyRow) const {
    if (VendingTarget empty = GetEmptyRow(type, stock); empty.machine && empty.row) return empty;
    if (VendingTarget lowest = GetLowestStockRow(stock); lowest.machine && lowest.row) return lowest;
    if (!anyEmptyRow) return {};
    VendingTarget any = GetEmptyRow(type);
    return any.machine && any.row ? any : VendingTarget{};
}

// The same search for one item already chosen; a null item gives an empty target.
VendingTarget VendingMachineManager::GetShelfToRestock(const BuildItem* stock, VendingMachineType type,
                                                       bool restockEmptyShelfWithRandomItems) const {
    if (!stock) return {};
    return Search(type, {stock}, restockEmptyShelfWithRandomItems);
}

// Gathers the stock from the storage racks and from the deliveries. An item found in both is
// listed twice, which changes nothing, because InStock needs only one match.
VendingTarget VendingMachineManager::GetShelfToRestock(VendingMachineType type,
                                                       bool restockEmptyShelfWithRandomItems) const {
    std::vector<const BuildItem*> stock;
    if (const auto* racks = GeneralStorageRackManager::Existing()) stock = racks->GetAvailableVendingStock(type);
    if (auto* deliveries = DeliverySystem::Existing(); deliveries && productManager) {
        for (const Ref<BuildItem>& item : deliveries->GetAvailableStock(productManager->GetProductItemList()))
            stock.push_back(item);
    }
    // Without this, a caller that allows any empty row could be sent to one with nothing to put in
    // it.
    if (stock.empty()) return {};
    return Search(type, stock, restockEmptyShelfWithRandomItems);
}

} // namespace quellora
