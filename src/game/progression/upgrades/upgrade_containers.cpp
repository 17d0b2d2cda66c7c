/*
 * Describes the data of rooms, features and feature tiers to the field system and answers whether
 * they may be bought. The rank tests go to LaundryTierSystem and the room tests to
 * LaundryUpgradeManager, so the containers keep no copy of that progress. Feature tiers are looked
 * up by index, and their scene objects follow isUnlocked and currTier.
 */
#include "game/progression/upgrades/upgrade_containers.h"

#include "game/core/utility/generic_area_boundary_script.h"

#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"

namespace quellora {

void LaundryUnlockable::Describe(Fields& fields) {
    fields.Value("unlockPrice", unlockPrice);
    fields.Value("laundryRankRequirement", laundryRankRequirement);
    fields.Value("requiredRoomsUnlockedToUnlock", requiredRoomsUnlockedToUnlock);
    fields.Value("reqRoomsUnlockedDescStringID", reqRoomsUnlockedDescStringID);
    fields.Value("unlockTimeline", unlockTimeline);
    fields.Value("afterUnlockPlayerTeleportPos", afterUnlockPlayerTeleportPos);
    fields.Value("isUnlocked", isUnlocked);
}

bool LaundryUnlockable::IsLevelRequirementMet() const {
    return LaundryTierSystem::Instance()->IsLaundryTierAchieved(laundryRankRequirement);
}

bool LaundryUnlockable::IsRequiredRoomsUnlocked() const {
    // An empty list counts as met, so an unlockable without required rooms depends on its rank
    // alone.
    return std::ranges::all_of(requiredRoomsUnlockedToUnlock, [](LaundryRoomIDEnum id) {
        return LaundryUpgradeManager::Instance()->IsRoomUnlocked(id);
    });
}

void LaundryUpgradeRoomContainer::Describe(Fields& fields) {
    // Describe is not virtual here and this one hides the base's, so the shared fields are missing
    // unless the base is called by name.
    LaundryUnlockable::Describe(fields);
    fields.Required("roomID", roomID);
    fields.Value("roomDescStringID", roomDescStringID);
    fields.Value("objectsAfterRoomUnlocked", objectsAfterRoomUnlocked);
    fields.Value("area", area);
}

std::string LaundryUpgradeRoomContainer::NameID() const { return fmt::format("blueprint-{}", EnumName(roomID)); }

void LaundryFeatureUpgradeTier::Describe(Fields& fields) {
    fields.Value("upgradePrice", upgradePrice);
    fields.Value("genericValue", genericValue);
    fields.Value("tierDescStringID", tierDescStringID);
    fields.Value("laundryRankRequirement", laundryRankRequirement);
    fields.Value("objectsActiveOnTier", objectsActiveOnTier);
    fields.Value("upgradeTimeline", upgradeTimeline);
}

bool LaundryFeatureUpgradeTier::IsLevelRequirementMet() const {
    return LaundryTierSystem::Instance()->IsLaundryTierAchieved(laundryRankRequirement);
}

void LaundryUpgradeFeatureContainer::Describe(Fields& fields) {
    LaundryUnlockable::Describe(fields);
    fields.Required("featureID", featureID);
    fields.Value("isDefaultUnlocked", isDefaultUnlocked);
    fields.Value("featureDescStringID", featureDescStringID);
    fields.Value("featureIcon", featureIcon);
    fields.Value("currTier", currTier);
    fields.Value("tiers", tiers);
    fields.Value("objectsAfterFeatureUnlocked", objectsAfterFeatureUnlocked);
}

std::string LaundryUpgradeFeatureContainer::NameID() const { return fmt::format("blueprint-{}", EnumName(featureID)); }

const LaundryFeatureUpgradeTier* LaundryUpgradeFeatureContainer::GetTier(int index) const {
    // The signed size lets -1 compare correctly and fall out as null. The pointer leads into the
    // vector, so it must not be kept across a change to tiers.
    return index >= 0 && index < std::ssize(tiers) ? &tiers[index] : nullptr;
}

void LaundryUpgradeFeatureContainer::RefreshUnlockedTierObjects() const {
    for (int tier = 0; tier < std::ssize(tiers); ++tier) {
        // When unlocked, tiers up to the current one are switched on and later ones are left
        // untouched: with currTier 1 of three tiers, 0 and 1 are activated and 2 is skipped. When
        // locked, the tier test is bypassed and the whole list is switched off.
        if (!isUnlocked || tier <= currTier) tiers[tier].objectsActiveOnTier.ActivateDeactivateObjects(isUnlocked);
    }
}

} // namespace quellora
