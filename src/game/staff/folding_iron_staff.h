#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BuildItem;
class FoldingIroningTable;
class FoldingTableScript;
class IroningTableScript;
class LaundryStorageRackScript;

enum class FoldingIronStateEnum {
    Idle,
    WalkToFolding,
    Folding,
    WalkToRack,
    WaitOnRack,
    PutOnRack,
    WalkToIron,
    Ironing,
    WalkToIdle,
    OffMap,
    Demo,
    Slipped,
};

/// Irons the baskets waiting on the ironing tables, folds those on the folding tables, and sets every folded basket
/// on a rack for the counter. An ironed basket always goes on to a folding table.
class FoldingIronStaff final : public StaffRole<FoldingIronStateEnum> {
public:
    using StaffFoldingIronStateEnum = FoldingIronStateEnum;

    static constexpr float FOLDING_LAUNDRY_DUR = 5;
    static constexpr float IRONING_LAUNDRY_DUR = 6;
    static constexpr float PUTTING_LAUNDRY_ON_RACK_DUR = 1.5f;

    FoldingIronStaff() { InitFSM(); }
    void Describe(Fields& fields) override;

    bool isNPCWalking() const override;
    void Init() override;
    void EndShift() override;

    // Pollers: true when the work was taken. Ironing comes first.
    bool CheckAll() override;
    bool CheckIroningTable();
    bool CheckFoldingTable();

    // Hand-overs from the targets.
    void DoneIron(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth, int buluMaxHealth,
                  bool isDelivery);
    void DoneFolding(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth, int buluMaxHealth,
                     bool isIroned, bool isDelivery);
    void DonePutOnRack();
    /// A rack was emptied; it matters only to one who waits with a basket.
    void CheckEmptyRack(LaundryStorageRackScript* rack);

    // The player took the target over.
    void CancelWalkRack();
    void CancelWalkIroningTable();
    void CancelWalkFoldingTable();

    float foldingDur = 0;
    float ironingDur = 0;
    float puttingRackDur = 0;
    /// Shown while the NPC irons.
    ObjectsToActivateDeactivate objectsDuringIroning;

private:
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;

    /// The lint roller of the special upgrade takes the fur off; the fur that the copy keeps.
    int RollFur(int buluHealth);
    bool TargetFoldingTable();
    bool TargetRack(LaundryStorageRackScript* rack);
    void IdleUpdate();
    /// Carrying the basket to the table that `table` names, and `start` on it once there.
    State WalkToTable(std::function<FoldingIroningTable*()> table, std::function<void()> start);
    void TableArrival(FoldingIroningTable& table, const std::function<void()>& start);
    void IroningUpdate();
    void FoldingUpdate();
    void RackArrival();
    void PutOnRackUpdate();

    Ref<FoldingTableScript> foldingTableTarget;
    Ref<IroningTableScript> ironingTableTarget;
    Ref<LaundryStorageRackScript> storageRackTarget;
    bool isFsmBuilt = false;
    float secondsSinceRetry = 0;
};

} // namespace quellora
