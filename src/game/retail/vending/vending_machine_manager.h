#pragma once

#include "game/core/scene_instance.h"
#include "game/items/item_price.h"
#include "game/retail/products/shop_product.h"

namespace quellora {

class BuildItem;
class VendingMachine;
class VendingMachineProductManager;
class VendingMachineRow;
enum class LaundryFeatureIDEnum;
struct MachineContentData;

struct VendingMachineTier {
    void Describe(Fields& fields);

    int tier = 0;
    /// Places per row at this tier.
    int maxSlot = 0;
    /// The price of reaching it, which the feature's tier gives at start.
    ItemPrice upgradePrice;
};

/// A machine as the shop sells it, with its tiers.
struct VendingMachineContainer {
    void Describe(Fields& fields);

    void UnlockMachine();
    /// Once the price has been paid. Items in the rows stay.
    void UpgradeMachine();
    /// The tier of that number, or none.
    const VendingMachineTier* GetTier(int number) const;
    bool IsMaxLevel() const { return currentTier == static_cast<int>(tierList.size()); }
    bool IsMachineCanBeUnlock() const;

    Ref<VendingMachine> machine;
    bool isUnlock = false;
    int currentTier = 1;
    VendingMachineType type = VendingMachineType::Soda;
    std::string machineUnlockDesc;
    std::vector<VendingMachineTier> tierList;
    int unlockLevelRequirement = 0;
};

/// Where a restocker should put vending stock: both none when nowhere.
struct VendingTarget {
    VendingMachine* machine = nullptr;
    VendingMachineRow* row = nullptr;
};

/// The two vending machines: unlocking, tiers, their day and their save.
class VendingMachineManager final : public SceneInstance<VendingMachineManager> {
public:
    void Describe(Fields& fields) override;

    static bool IsVendingMachineSodaUnlock();
    static bool IsVendingMachineWaterUnlock();
    /// The first container of that type, or none.
    VendingMachineContainer* GetVendingMachine(VendingMachineType type);
    void UnlockVendingMachineSoda() { Unlock(VendingMachineType::Soda); }
    void UnlockVendingMachineWater() { Unlock(VendingMachineType::Water); }
    void CheckForVendingmachineSodaUnlock(LaundryFeatureIDEnum featureID);
    void CheckForVendingmachineWaterUnlock(LaundryFeatureIDEnum featureID);
    void SyncUpgradeData();

    std::vector<MachineContentData> Save() const;
    void Load(const std::vector<MachineContentData>& records);
    void OnDayChange();

    VendingTarget GetShelfToRestock(const BuildItem* stock, VendingMachineType type,
                                    bool restockEmptyShelfWithRandomItems) const;
    VendingTarget GetShelfToRestock(VendingMachineType type, bool restockEmptyShelfWithRandomItems) const;
    /// The first empty row of that type set to a product in stock.
    VendingTarget GetEmptyRow(VendingMachineType type, const std::vector<const BuildItem*>& availableStock) const;
    /// Of either type, the row of a product in stock with the fewest items, the first of equals; one of 99 or
    /// more, or a full one, never counts.
    VendingTarget GetLowestStockRow(const std::vector<const BuildItem*>& availableStock) const;
    /// The first empty row of that type, whatever its product.
    VendingTarget GetEmptyRow(VendingMachineType type) const;

    std::vector<VendingMachineContainer> vendingMachine;
    Ref<VendingMachineProductManager> productManager;
    Ref<Entity> editProductPriceUI;

protected:
    void OnCreate() override;

private:
    void StartUp();
    void Unlock(VendingMachineType type);
    VendingTarget Search(VendingMachineType type, const std::vector<const BuildItem*>& stock, bool anyEmptyRow) const;
    /// The rows in the scene, machine by machine.
    std::vector<VendingTarget> ActiveRows(std::optional<VendingMachineType> type) const;

    bool hasFastenCustSpawn = false;
    ListenerId sodaListener{};
    ListenerId waterListener{};
};

} // namespace quellora
