#pragma once

#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BaksoCustScript;
class BuildItem;
class GeneralStorageRackScript;
class PickablesScript;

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
    /// Takes a box that the cart refused to a free rack.
    WalkToPutRack,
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
    void BuySpecialUpgrade() override;

    bool CheckAll() override;
    bool CheckForCustomerBakso();
    /// With the special upgrade: a box of an ingredient that the cart lacks, delivered or on a rack.
    bool CheckForRestock();
    /// The rack's item was taken by the player on the way.
    void CancelWalkRack();
    void DoneTakingRack(const BuildItem& item, const std::string& prop);
    void DonePutItemRack();
    /// The player picked the delivered box up first.
    void CancelWalkPickable(const PickablesScript& pickable);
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
    void TakingRackUpdate();
    void TakingPickableUpdate();
    void RestockingUpdate();
    /// What the cart would not take goes onto a free rack, or else down where the cook stands.
    void KeepRefusedBox();
    void CarryCopy(const BuildItem& item, const std::string& prop);
    void ReleaseRack();
    /// Whether the remembered customer still waits for this member's bowl.
    bool IsStillServing() const;
    void StopCooking();
    static bool IsPlayerAtCart();

    Ref<BuildItem> mangkokBakso;
    Ref<BaksoCustScript> customer;
    Ref<GeneralStorageRackScript> storageRackTarget;
    Ref<PickablesScript> _pickableTarget;
    Ref<BuildItem> heldItemDefinition;
    float _cookingDur = 3.5f;
    float _takingDur = 1;
    float _restockDur = 0.5f;
    bool isFsmBuilt = false;
};

} // namespace quellora
