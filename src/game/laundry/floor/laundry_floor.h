#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "game/laundry/baskets/basket_properties.h"

namespace quellora {

class AutomaticWashingMachinePickableScript;
class CustomerScript;
class DirtyLaundryTableScript;
class DryingMachinePickableScript;
class Entity;
class FoldingTableScript;
class IroningTableScript;
class LaundryStorageRackScript;
class GenericAreaBoundaryScript;
class Material;
class WashingMachinePickableScript;
namespace events {
class EventChanceSpawnStains;
}

/// The half of the laundry manager that knows what stands in the shop, and answers customers' and staff's questions.
/// A query gives null when nothing qualifies, and reserves nothing.
class LaundryFloor {
public:
    using Washer = WashingMachinePickableScript;
    using Dryer = DryingMachinePickableScript;
    using CoinWasher = AutomaticWashingMachinePickableScript;

    void Describe(Fields& fields);

    void PlaceMachine(Washer* washer);
    void PlaceMachine(Dryer* dryer);
    void PlaceMachine(CoinWasher* washer);
    void PickupMachine(Washer* washer);
    void PickupMachine(Dryer* dryer);
    void PickupMachine(CoinWasher* washer);
    /// Every placed coin washer may work.
    bool IsAutoWasherWithinLimit(const CoinWasher*) const { return true; }
    void RecheckPlacedWashingMachineLimit();
    /// The washers made for just suits, sheets or costumes; 0 for any other type.
    int GetActiveWashingMachineNum(ClothesType type) const;
    const std::vector<Ref<CoinWasher>>& GetActiveAutoWasherList() const { return activeAutoWashingMachineList; }
    Entity* TutorialGetPlacedWasher() const;
    Entity* TutorialGetPlacedDryer() const;

    /// During a shift the shop keeps a washer and a dryer for each of these.
    int WasherDryerStaffCount() const;
    bool IsMachineEnoughToOpenLaundry() const;
    bool CanPickupWasher() const;
    bool CanPickupDryer() const;

    Washer* GetAvailableWashingMachineForStaff(ClothesType type) const;
    Washer* GetDoneWashingMachineForStaff() const;
    Dryer* GetAvailableDryingMachineForStaff() const;
    Dryer* GetDoneDryingMachineForStaff() const;

    DirtyLaundryTableScript* GetEmptyDirtyTable() const;
    /// The basket of the customer who came first. Numbers from 99 up are left to the player.
    DirtyLaundryTableScript* GetAvailableDirtyLaundryForStaff() const;
    // For putting a basket down: a table with a free place, or else a full one to wait at.
    FoldingTableScript* GetAvailableFoldingTableForWasherStaff() const;
    IroningTableScript* GetAvailableIroningTableForWasherStaff() const;
    FoldingTableScript* GetAvailableFoldingTableForFolderStaff() const;
    IroningTableScript* GetAvailableIroningTableForFolderStaff() const;
    // For working: a table where baskets wait and nobody else is busy.
    FoldingTableScript* GetFoldingTableForFoldingStaff() const;
    IroningTableScript* GetIroningTableForFoldingStaff() const;
    /// An empty rack other than that one. Only who has no target yet is sent to wait at a full one.
    LaundryStorageRackScript* GetAvailableStorageRackForStaff(const LaundryStorageRackScript* currRackTarget) const;
    LaundryStorageRackScript* GetStorageRackForCashier(int custNum) const;
    LaundryStorageRackScript* GetStorageRackForWasherDelivery() const;

    /// Draws up to that many points, until one is clear of the reserved ones.
    Vec3 GetDoneWaitingPos(int loopCounter) const;
    void ReserveDoneWaitingPos(Vec3 position, Ref<CustomerScript> cust);
    void UnreserveDoneWaitingPos(Ref<CustomerScript> cust);

    /// A served customer may leave stains in its room. Nothing in a shop without stains.
    void SpawnStain(Entity* customer);
    /// The share, 0 to 1, of the possible stains that are on the floor; 0 in a shop without stains.
    float GetPercentageKotorFromMaxPoint() const;

    /// Breaks at least a washer and a dryer. The top of the range is excluded.
    void DestroyMachineInLaundry(int minAmount, int maxAmount);

    /// Fixed for the scene's life, with those that an upgrade has yet to switch on. The order decides ties.
    std::vector<Ref<DirtyLaundryTableScript>> dirtyTableList;
    std::vector<Ref<FoldingTableScript>> foldingTableList;
    std::vector<Ref<IroningTableScript>> ironingTableList;
    std::vector<Ref<LaundryStorageRackScript>> storageRackList;

    /// Washers and dryers are listed fastest first, and otherwise in the order of placing.
    std::vector<Ref<Washer>> activeWashingMachineList;
    std::vector<Ref<Dryer>> activeDryingMachineList;
    std::vector<Ref<CoinWasher>> activeAutoWashingMachineList;

    /// The rooms' stains and the shop's hygiene; may be absent.
    Ref<events::EventChanceSpawnStains> spawnStainManager;

    /// Waiting customers face the way of the first area's top left marker.
    std::vector<Ref<GenericAreaBoundaryScript>> custDoneWaitingArea;

    Ref<Material> machinePlacedNotActiveIndicatorMat;
    Ref<Material> machineActiveButNotInUseIndicatorMat;
    Ref<Material> machineInUseIndicatorMat;
    Ref<Material> machineDoneIndicatorMat;

    /// Clothes were left in that coin washer, or are gone from it.
    Event<Entity*> OnBajuKetinggalan;
    Event<Entity*> OnBajuKetinggalanCleared;

protected:
    ~LaundryFloor() = default;

    /// For a new day.
    void ResetMachines();

private:
    void DescribeTables(Fields& fields);

    struct DoneWaitingPosReservation {
        Vec3 pos;
        Ref<CustomerScript> cust;
    };

    std::vector<DoneWaitingPosReservation> doneWaitingPosReservedList;
};

} // namespace quellora
