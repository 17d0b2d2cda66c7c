#pragma once

#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BuildItem;
class CarpetCustomerScript;
class PowerWasherInteractableScript;

enum class CarpetStaffStateEnum {
    Idle,
    WalkToCust,
    WalkToPowerWasher,
    CleaningCarpet,
    WalkToIdle,
    OffMap,
    Demo,
    Slipped,
};

/// Runs the carpet room: takes a waiting customer's carpet, sprays it with the room's power washer for a while and
/// has the customer pay, then hangs the washer up again. Its special upgrade is the customer's: more patience and tip.
class CarpetStaff final : public StaffRole<CarpetStaffStateEnum> {
public:
    using StaffRestockStateEnum = CarpetStaffStateEnum;

    static constexpr float CLEANING_CARPET_DUR = 10;

    CarpetStaff() { InitFSM(); }
    void Describe(Fields& fields) override;

    bool isNPCWalking() const override;
    bool CheckAll() override;
    bool CheckCustCarpet();
    /// Shows the item in the hands; a power washer starts its jet and takes the hose's end.
    void SpawnHeldItem(BuildItem* itemToSpawn, const std::string& prop);
    /// Ends a cleaning at once, with whatever of it is still there, and leaves the map.
    void EndShift() override;

    float CleaningCarpetDur() const { return cleaningCarpetDur; }
    Entity* HeldItem() const { return heldLaundryBasket; }

private:
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;
    Gait IdleGait() const override { return {}; }

    void CustArrival();
    void PowerWasherArrival();
    void CleaningUpdate();
    /// Completes the carpet and has its customer pay, each only if still there, and hangs the washer up.
    void FinishCleaning();

    Ref<Entity> custPos;
    Ref<Entity> cleaningPos;
    float cleaningCarpetDur = CLEANING_CARPET_DUR;
    Ref<CarpetCustomerScript> targetCust;
    Ref<PowerWasherInteractableScript> targetPowerWasher;
    bool isFsmBuilt = false;
};

} // namespace quellora
