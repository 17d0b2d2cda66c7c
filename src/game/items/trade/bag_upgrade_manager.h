#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/items/item_price.h"

namespace quellora {

struct BagTierClass {
    void Describe(Fields& fields);

    int slotAddition = 0;
    /// Of reaching this tier.
    ItemPrice unlockPrice;
};

/// Enlarges the bag in paid steps. Tier 0 is the starting bag, and a bag never shrinks.
class BagUpgradeManager final : public SingletonSceneSpecific<BagUpgradeManager> {
public:
    void Describe(Fields& fields) override;

    void Load(int tier);
    int Save() const { return currTier; }

    bool UpgradeTier();
    bool IsMaxUpgraded() const { return currTier + 1 >= std::ssize(tiers); }
    int GetCurrTierBagSlotAmount() const { return SlotAmountOf(currTier); }
    int GetNextTierBagSlotAmount() const { return SlotAmountOf(currTier + 1); }
    /// Null at the last tier.
    const ItemPrice* GetNextTierPrice() const { return IsMaxUpgraded() ? nullptr : &tiers[currTier + 1].unlockPrice; }
    void RefreshBagSlotAmount();

private:
    int SlotAmountOf(int tier) const;

    std::vector<BagTierClass> tiers;
    int currTier = 0;
};

} // namespace quellora
