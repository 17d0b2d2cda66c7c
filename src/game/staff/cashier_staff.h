#pragma once

#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BuildItem;
class CustomerScript;
class LaundryStorageRackScript;
enum class LaundryBasketStateEnum;

enum class CashierStateEnum {
    Idle,
    WalkToRack,
    TakingLaundryRack,
    WalkToCust,
    GivingCust,
    WalkToIdle,
    OffMap,
    Demo,
    Slipped,
    WalkToCashier,
    ServeCustomerShop,
};

/// Hands the finished baskets from the racks to the customers waiting for them, who pay as they would the player.
/// With its special upgrade it also serves the mini shop's till.
class CashierStaff final : public StaffRole<CashierStateEnum> {
public:
    using StaffCashierStateEnum = CashierStateEnum;

    static constexpr float TAKING_LAUNDRY_RACK_DUR = 2;
    static constexpr float SERVING_CUST_SHOP_DUR = 3;
    static constexpr float GIVING_CUST_LAUNDRY_DUR = 1.5f;

    CashierStaff() { InitFSM(); }
    void Describe(Fields& fields) override;

    bool isNPCWalking() const override;
    void EndShift() override;
    /// The number of the customer whose basket is carried; -1 empty-handed.
    int CustNum() const { return custNum; }

    // Pollers: true when the work was taken. The till comes first.
    bool CheckAll() override;
    bool CheckForCustomerOnCashier();
    bool CheckStorageRack();

    // Hand-overs from the rack.
    void VisualTakeRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                        int buluHealth, int buluMaxHealth);
    void DoneTakingRack(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx,
                        int buluHealth, int buluMaxHealth);
    /// The player took the basket first.
    void CancelWalkRack();

    Ref<Entity> giveLaundryCustPos;
    float takingRackDur = 0;
    float servingCustShopDur = 0;
    float givingCustDur = 0;

private:
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;
    /// Empty-handed, in any of the walks.
    Gait IdleGait() const override { return {}; }

    void SpawnCopy(BuildItem* item, LaundryBasketStateEnum state, int basketNum, int pileVariantIdx, int buluHealth,
                   int buluMaxHealth);
    void RackArrival();
    void TakingUpdate();
    void CustomerArrival();
    void GivingUpdate();
    void TillArrival();
    void ServingUpdate();
    /// The customer in the done place with the carried basket's number, or null.
    static CustomerScript* WaitingCustomer(int number);

    Ref<LaundryStorageRackScript> storageRackTarget;
    int custNum = -1;
    Ref<CustomerScript> custTarget;
    bool hasTakenLaundry = false;
    bool isFsmBuilt = false;
};

} // namespace quellora
