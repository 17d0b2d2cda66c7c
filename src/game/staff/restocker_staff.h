#pragma once

#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BuildItem;
class GeneralStorageRackScript;
class PickablesScript;
class ShelfRow;
class ShopRestockBox;
class ShoppingShelf;
class VendingMachine;
class VendingMachineRow;
class VendingMachineStockBox;
enum class VendingMachineType;

enum class RestockerStateEnum {
    Idle,
    WalkToPickable,
    WalkToRack,
    TakingRack,
    WalkToShopShelf,
    WaitShopShelf,
    RestockingShop,
    WalkToPrinting,
    RestockingPrinting,
    WalkToVending,
    WaitVending,
    RestockingVending,
    WalkBackToRack,
    WaitRack,
    PuttingBackToRack,
    WalkToIdle,
    OffMap,
    Demo,
    Slipped,
};

/// Keeps the side businesses supplied from the stock room: shop boxes onto the shelves, ink into the printer, and
/// loose deliveries to a row or a rack. The racks and rows call it; it reserves the rack that it goes to.
class RestockerStaff final : public StaffRole<RestockerStateEnum> {
public:
    using StaffRestockStateEnum = RestockerStateEnum;

    static constexpr float TAKING_RACK_DUR = 2;
    static constexpr float RESTOCK_SHELF_DUR = 0.5f;
    static constexpr float RESTOCK_PRINTING_DUR = 1.5f;
    static constexpr float RESTOCK_VENDING_DUR = 0.5f;
    static constexpr float PUTTING_BACK_RACK_DUR = 2;
    static constexpr float DIST_TO_PICKABLE = 1.875f;
    /// A row in use is looked at again this often.
    static constexpr float WAIT_ROW_SECONDS = 3;

    RestockerStaff() { InitFSM(); }
    void Describe(Fields& fields) override;

    bool isNPCWalking() const override;
    void Init() override;
    void StartShift() override;
    void EndShift() override;
    void ToggleIsResting() override;

    // Pollers: true when the work was taken.
    bool CheckAll() override;
    bool CheckPrinting();
    bool CheckShopShelves();
    /// With the special upgrade: the soda machines, then the water machines.
    bool CheckVending();
    bool CheckPickableToStorage();

    // Call-backs of the racks and the deliveries.
    void DoneTakingRack(const BuildItem& item, const std::string& prop);
    void DonePutItemRack();
    void NotifyEmptyRack(GeneralStorageRackScript& empty);
    void CancelWalkRack();
    void CancelWalkPickable(const PickablesScript& pick);
    void ToggleRestockEmptyShelfWithRandomItems();
    bool RestockEmptyShelfWithRandomItems() const { return restockEmptyShelfWithRandomItems; }

    void SpawnHeldItem(const BuildItem& itemToSpawn, const std::string& prop);
    void DespawnHeldItem();

    Entity* HeldItem() const { return heldLaundryBasket; }
    ShopRestockBox* HeldShopStock() const { return heldShopStock; }
    GeneralStorageRackScript* StorageRackTarget() const { return storageRackTarget; }
    ShelfRow* TargetShelfRow() const { return targetShelfRow; }

    Ref<Entity> restockingPrintingPos;
    float takingRackDur = 0;
    float restockShelfDur = 0;
    float restockPrintingDur = 0;
    float restockVendingDur = 0;
    float puttingBackRackDur = 0;

private:
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;
    Gait IdleGait() const override { return {}; }
    std::string OptionFlag() const;

    void Reserve(GeneralStorageRackScript* rack);
    void Release();
    /// Where the held item goes next; `fromRack` sends a box that no row wants back to that rack.
    void Route(bool fromRack);
    void PutAway();
    void RetargetShelf();
    void StopStockingRow();
    bool CheckVending(VendingMachineType type);
    /// Walks to the rack that holds a box for the row, else to a delivered box of its product left loose.
    bool FetchStock(GeneralStorageRackScript* rack, const BuildItem* product);
    void RetargetVending();
    void VendingArrival();
    void WaitVendingUpdate();
    void RestockVendingUpdate();
    void StartStockingMachine();

    void PickableUpdate();
    void RackArrival();
    void TakingUpdate();
    void ShelfArrival();
    void WaitShelfUpdate();
    void RestockShopUpdate();
    void PrintingArrival();
    void RestockPrintingUpdate();
    void BackToRackArrival();
    void PuttingBackUpdate();
    /// Ends a put that the shift interrupts and keeps what was carried: on an empty rack, or on the floor.
    void KeepCarriedStock();

    Ref<GeneralStorageRackScript> storageRackTarget;
    Ref<PickablesScript> pickableTarget;
    Ref<ShoppingShelf> targetShopShelf;
    Ref<ShelfRow> targetShelfRow;
    Ref<ShopRestockBox> heldShopStock;
    Ref<VendingMachine> targetVending;
    Ref<VendingMachineRow> targetVendingRow;
    Ref<VendingMachineStockBox> heldVendingBox;
    Ref<BuildItem> heldItemDefinition;
    /// A box from the pick-up area on its way to a rack, told of once it lies there.
    bool tellsWhenOnTheRack = false;
    bool restockEmptyShelfWithRandomItems = false;
    bool isStockingRow = false;
    int itemToCheck = 0;
    bool isFsmBuilt = false;
};

} // namespace quellora
