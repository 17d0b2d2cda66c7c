#pragma once

#include "game/core/scene_instance.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/save/records/progress_records.h"

namespace quellora {

/// The shop's rooms and features: what is unlocked, buying more, and the cut-scene that follows.
class LaundryUpgradeManager final : public SceneInstance<LaundryUpgradeManager> {
public:
    /// The value of the feature's current tier, locked or not; `fallback` without a manager, feature or tier.
    static float CurrValue(LaundryFeatureIDEnum featureID, float fallback = 0);
    /// The index of that tier; 0 without a manager or feature.
    static int CurrTier(LaundryFeatureIDEnum featureID);

    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Null for an id that the table lacks. The pointers last as long as the manager.
    LaundryUpgradeRoomContainer* GetRoom(LaundryRoomIDEnum roomID);
    LaundryUpgradeFeatureContainer* GetFeature(LaundryFeatureIDEnum featureID);
    bool IsRoomUnlocked(LaundryRoomIDEnum roomID);
    bool IsFeatureUnlocked(LaundryFeatureIDEnum featureID);
    bool IsRoomReadyToUnlock(LaundryRoomIDEnum roomID);
    bool IsFeatureReadyToUnlock(LaundryFeatureIDEnum featureID);
    bool IsAllRoomsUnlocked() const;
    bool IsAllFeaturesUnlocked() const;

    /// These two only charge the price: the caller asks whether it is ready to unlock.
    bool UnlockRoom(LaundryRoomIDEnum roomID);
    bool UnlockFeature(LaundryFeatureIDEnum featureID);
    bool UpgradeFeature(LaundryFeatureIDEnum featureID);
    void UpgradeMinishopTimeline(int tier);
    /// A cut-scene's last cue calls it.
    void UnlockTimelineFinished();

    std::vector<std::string> Save() const;
    std::vector<LaundryFeatureSaveData> SaveFeatures() const;
    void Load(const std::vector<std::string>& unlockedRoomList);
    void LoadFeatures(const std::vector<LaundryFeatureSaveData>& unlockedList);
    /// Adds to a list of rooms that was lost those that the loaded features need, whose lesson has begun, in which one
    /// of the places in use lies (of placed furniture and machines, of hired staff), and that these rooms need in their
    /// turn: a room is never locked again.
    void AddRoomsInUse(std::vector<std::string>& rooms, const std::vector<Vec3>& placesInUse = {});
    /// The first quest of the lesson of each unlocked room and feature that has one.
    std::vector<std::string_view> LessonsOfWhatIsOpen() const;

    /// The first room is always unlocked.
    std::vector<LaundryUpgradeRoomContainer> unlockableRooms;
    std::vector<LaundryUpgradeFeatureContainer> unlockableFeatures;

    Event<LaundryRoomIDEnum> OnRoomUnlocked;
    Event<LaundryFeatureIDEnum> OnFeatureUnlocked;
    Event<LaundryFeatureIDEnum> OnFeatureUpgraded;

private:
    void RefreshUnlockedRoomObjects() const;
    void RefreshUnlockedFeatureObjects() const;
    void CheckAchievementAllUnlocked() const;
    void PlayFeatureTimeline(const LaundryUpgradeFeatureContainer& feature, const LaundryFeatureUpgradeTier* tier);
    void PlayTimeline(Ref<Entity> timeline);
    void SetCutsceneShown(bool shown);

    Ref<Entity> currActiveTimeline;
    const LaundryUpgradeRoomContainer* currentlyUpgradingRoom = nullptr;
    const LaundryUpgradeFeatureContainer* currentlyUpgradingFeature = nullptr;
    bool hasLoaded = false;
};

} // namespace quellora
