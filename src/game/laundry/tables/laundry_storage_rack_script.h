#pragma once

#include "engine/scene/component.h"

namespace quellora {

class CashierStaff;
class FoldingIronStaff;
class LaundryBasketPickableScript;
class WasherDryerStaff;

/// One place on a shelf, which holds a basket of any state until somebody carries it on.
class LaundryStorageRackScript final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsEmpty() const { return !laundryBasket; }
    bool IsAvailableForStaffFolding() const { return !reservedStaff && IsEmpty(); }
    /// -1 without a basket.
    int GetCurrLaundryNum() const;

    /// `item` is what the player holds.
    void PutLaundry(Entity* item);
    void TakeLaundry();

    void StaffStartPuttingOnLaundry() { HideInteractions(); }
    void StaffDonePutInLaundry(Entity* item);
    void StaffStartTakingLaundry() { HideInteractions(); }
    void StaffVisualTakeLaundry();
    void StaffDoneTakingLaundry();

    void ResetState();

    Ref<Entity> laundryPos;
    /// A display copy of what was stored.
    Ref<Entity> laundryBasket;
    Ref<LaundryBasketPickableScript> laundryBasketScript;
    Ref<Entity> giveItemInteraction;
    Ref<Entity> takeLaundryInteraction;
    Ref<Entity> staffPos;
    Ref<FoldingIronStaff> reservedStaff;
    Ref<Entity> staffCashierPos;
    Ref<CashierStaff> reservedStaffCashier;
    Ref<WasherDryerStaff> reservedStaffWasher;

private:
    void OnCreate() override { RefreshInteractions(); }
    void Store(const Entity& item);
    void Empty();
    void RefreshInteractions();
    void HideInteractions();
};

} // namespace quellora
