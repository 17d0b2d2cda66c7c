#pragma once

#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BaksoCustScript;
class BuildItem;

enum class StaffBaksoEnum {
    Idle,
    WalkToIdle,
    WalkToWaitPos,
    WaitForPlayerInteract,
    Cooking,
    WalkToCustomer,
    ServeCustomer,
    WalkToRack,
    TakingItemFromRack,
    WalkToBaksoCart,
    RestockingBaksoCart,
    WalkToPickable,
    TakingPickable,
    OffMap,
    Demo,
    /// The roles share it; nothing trips the cook.
    Slipped,
};

/// Runs the bakso stall: cooks at the cart for a seated customer and brings the bowl over. While the player cooks, it
/// waits at the side. It keeps to a customer only while the customer still counts on it.
class BaksoStaff final : public StaffRole<StaffBaksoEnum> {
public:
    static constexpr float _COOKING_DURATION = 7;
    static constexpr float _SERVING_CUSTOMER_DUR = 1;
    static constexpr float _DISTANCE_TO_CUSTOMER = 1.25f;
    static constexpr float _TAKING_RACK_DUR = 2;
    static constexpr float _RESTOCK_DUR = 1;

    BaksoStaff() { InitFSM(); }
    /// Asks the unlocked bakso staff, in the list's order, until one takes the customer.
    static void OfferCustomer();
    static std::vector<BaksoStaff*> Unlocked();
    void Describe(Fields& fields) override;

    bool isNPCWalking() const override { return false; }
    void EndShift() override;

    bool CheckAll() override;
    bool CheckForCustomerBakso();
    // TODO(DeliverySystem): CheckForRestock with the special upgrade: a delivered box of an ingredient from
    // GerobakBakso.GetAllEmptyStock (DeliverySystem.GetSpawnedStockItem), else a rack's (GetStorageRackBaksoStock).
    bool CheckForRestock() { return false; }
    /// The customer has what it needs, or has gone: the bowl on the way is dropped.
    void CancelWalkToCustomer();
    void OnPlayerInteractingCart();
    void BackToIdlePos();
    void SpawnMangkokBakso();

    float CookingDur() const { return _cookingDur; }
    BaksoCustScript* Customer() const { return customer; }

    Ref<Entity> waitForPlayerPos;

private:
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;
    Gait IdleGait() const override { return {}; }

    void CookingUpdate();
    void WalkToCustomerUpdate();
    void ServeCustomerUpdate();
    /// Whether the remembered customer still waits for this member's bowl.
    bool IsStillServing() const;
    void StopCooking();
    static bool IsPlayerAtCart();

    Ref<BuildItem> mangkokBakso;
    Ref<BaksoCustScript> customer;
    float _cookingDur = 3.5f;
    float _takingDur = 1;
    float _restockDur = 0.5f;
    bool isFsmBuilt = false;
};

} // namespace quellora
