#pragma once

#include "engine/scene/component.h"

namespace quellora {

class BuildItem;
class WasherDryerStaff;

/// The place at the counter where one customer leaves one dirty basket.
class DirtyLaundryTableScript final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The table takes over the basket object.
    void CustomerPutLaundry(Entity* basket);
    void TakeLaundry();

    // The reserving staff member arrives, reaches the basket, and is done.
    void StaffTakingLaundry();
    void StaffVisualTakeLaundry();
    void StaffDoneTakingLaundry();

    bool IsLaundryAvailable() const { return laundryBasket && !reservedStaff; }
    /// -1 without a basket.
    int CustNum() const;
    void ResetState();

    Ref<Entity> customerPos;
    Ref<Entity> dirtyLaundryPos;
    /// From the moment a customer is given the table until the basket leaves it.
    bool isReserved = false;
    Ref<Entity> laundryBasket;
    Ref<Entity> takeLaundryInteraction;
    Ref<Entity> staffPos;
    Ref<WasherDryerStaff> reservedStaff;

private:
    void OnCreate() override;
    void HandOverBasket();
    BuildItem* DefinitionOfBasket() const;
};

} // namespace quellora
