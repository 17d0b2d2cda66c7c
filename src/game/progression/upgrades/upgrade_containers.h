#pragma once

#include "engine/ui/sprite.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/items/item_price.h"

namespace quellora {

class GenericAreaBoundaryScript;

/// Saves hold these names.
enum class LaundryRoomIDEnum {
    Default,
    BigRoom,
    PrintingRoom,
    SmallLeftRoom,
    SmallBottomRoom,
    AutomaticLaundryTopRoom,
    AutomaticLaundryBottomRoom,
    StockStorageRoom,
    CarpetCleaning,
};

/// Saves hold these numbers.
enum class LaundryFeatureIDEnum {
    MiniShop,
    PrintingBaju,
    Delivery,
    VendingMachineSoda,
    VendingMachineWater,
    GerobakBakso,
    IroningTable,
    FoldingTable,
    LaundryDetergent,
    LaundrySoftener,
    LaundryBasketSmall,
    LaundryShelfLaundry,
    DirtyTable,
    LaundryBasketMed,
    LaundryBasketLarge,
    ShoeCleaning,
    CarpetCleaning,
    Toilet,
};

/// The feature of the baskets of size 0, 1 or 2.
inline LaundryFeatureIDEnum BasketFeature(int size) {
    using enum LaundryFeatureIDEnum;
    return size == 0 ? LaundryBasketSmall : size == 1 ? LaundryBasketMed : LaundryBasketLarge;
}

/// What rooms and features have in common: bought once, behind a rank and other rooms.
struct LaundryUnlockable {
    void Describe(Fields& fields);

    bool IsLevelRequirementMet() const;
    bool IsRequiredRoomsUnlocked() const;
    bool IsReadyToUnlock() const { return IsLevelRequirementMet() && IsRequiredRoomsUnlocked(); }

    ItemPrice unlockPrice;
    int laundryRankRequirement = 0;
    std::vector<LaundryRoomIDEnum> requiredRoomsUnlockedToUnlock;
    std::string reqRoomsUnlockedDescStringID;
    /// The cut-scene, which is copied and switched on. A template, or an inactive entity that stands where it plays.
    Ref<Entity> unlockTimeline;
    Ref<Entity> afterUnlockPlayerTeleportPos;
    bool isUnlocked = false;
};

struct LaundryUpgradeRoomContainer : LaundryUnlockable {
    void Describe(Fields& fields);

    std::string NameID() const;

    LaundryRoomIDEnum roomID{};
    std::string roomDescStringID;
    ObjectsToActivateDeactivate objectsAfterRoomUnlocked;
    /// Where the room lies: what stands or works there shows the room in use.
    Ref<GenericAreaBoundaryScript> area;
};

struct LaundryFeatureUpgradeTier {
    void Describe(Fields& fields);

    bool IsLevelRequirementMet() const;

    /// The price of reaching this tier.
    ItemPrice upgradePrice;
    /// Its meaning depends on the feature; see docs/economy.md.
    float genericValue = 0;
    std::string tierDescStringID;
    int laundryRankRequirement = 0;
    /// They stay on at later tiers.
    ObjectsToActivateDeactivate objectsActiveOnTier;
    Ref<Entity> upgradeTimeline;
};

struct LaundryUpgradeFeatureContainer : LaundryUnlockable {
    void Describe(Fields& fields);

    std::string NameID() const;
    bool IsMaxUpgrade() const { return currTier >= std::ssize(tiers) - 1; }
    int GetCurrUpgradeIdx(bool add1ForDisplayUI = false) const { return currTier + (add1ForDisplayUI ? 1 : 0); }
    /// Null where there is no such tier.
    const LaundryFeatureUpgradeTier* GetTier(int index) const;
    const LaundryFeatureUpgradeTier* GetCurrUpgradeTier() const { return GetTier(currTier); }
    const LaundryFeatureUpgradeTier* GetNextUpgradeTier() const {
        return currTier < 0 ? nullptr : GetTier(currTier + 1);
    }
    void RefreshUnlockedTierObjects() const;

    LaundryFeatureIDEnum featureID{};
    bool isDefaultUnlocked = false;
    std::string featureDescStringID;
    Sprite featureIcon;
    int currTier = 0;
    /// Tier 0 is the state at the unlock.
    std::vector<LaundryFeatureUpgradeTier> tiers;
    ObjectsToActivateDeactivate objectsAfterFeatureUnlocked;
};

} // namespace quellora
