#pragma once

#include "game/core/scene_instance.h"
#include "game/items/item_price.h"
#include "game/laundry/prices/laundry_prices.h"

namespace quellora {

class CustomerShoeCleaning;
class ShoeCleaningMachine;
class WashingMachineShoePickableScript;
enum class LaundryFeatureIDEnum;

/// Where one shoe customer stands. A customer that is released frees it by itself.
class ShoeCleaningCustomerPos final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsUsed() const { return static_cast<bool>(customer); }
    void ResetPos() { customer = nullptr; }
    /// Where staff hand the pair over; the stand itself without one.
    Entity* StaffSpot() const { return staffSpot ? staffSpot.Get() : GetEntity(); }

    Ref<CustomerShoeCleaning> customer;
    Ref<Entity> staffSpot;
};

/// One machine pair for one tier of the business.
struct ShoeMachineTier {
    void Describe(Fields& fields);

    int tier = 1;
    Ref<Entity> machineTemplate;
    Ref<Entity> washerTemplate;
    ItemPrice price;
};

struct ShoeCleaningMachineContainer {
    void Describe(Fields& fields);

    /// The tier whose number is the business's tier + 1.
    const ShoeMachineTier* GetTier() const;

    std::string machineNameID;
    std::string machineUnlockDescID;
    std::vector<ShoeMachineTier> tiers;
};

/// The shoe corner: its stands, its two machines and its price.
class ShoeCleaningManager final : public SceneInstance<ShoeCleaningManager>, public IHasListPrice {
public:
    void Describe(Fields& fields) override;
    /// The board writes it at the laundry's usual factor, below what the customers pay.
    float ListPrice() const override { return cleaningCost; }

    static bool IsUnlocked();

    /// The first free stand, in list order.
    ShoeCleaningCustomerPos* GetCustomerPos() const;
    int GetPosIndex(const ShoeCleaningCustomerPos* pos) const;

    void SpawnMachine();
    /// The pairs inside go with the old machines.
    void UpgradeMachine();
    void UnlockShoeCleaning() { SpawnMachine(); }
    void CheckForUnlockedFeature(LaundryFeatureIDEnum id);

    ShoeCleaningMachine* Machine() const { return machine; }
    WashingMachineShoePickableScript* Washer() const { return washer; }

    /// Lp for one pair, before the customer's factor.
    float cleaningCost = 0;

private:
    void OnStart() override;
    void Init();

    std::vector<Ref<ShoeCleaningCustomerPos>> customerPosition;
    ShoeCleaningMachineContainer machineContainer;
    Ref<Entity> shoeCleaningMachinePos;
    Ref<Entity> washingMachinePos;

    Ref<ShoeCleaningMachine> machine;
    Ref<WashingMachineShoePickableScript> washer;
};

} // namespace quellora
