#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/progression/achievements/achievement_data.h"
#include "game/save/records/progress_records.h"

namespace quellora {

/// Counts towards the achievements, and reports the completed ones to the platform.
class AchievementManager final : public SingletonSceneSpecific<AchievementManager> {
public:
    /// AddAchievementProgress, where the scene has the manager.
    static void Credit(AchievementGroup group, int counter = 1);
    /// Credits the group of every rank from 2 to this one.
    static void CreditRanksUpTo(int rank);

    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Lost before the save is loaded. A large amount may carry the progress past the target.
    void AddAchievementProgress(AchievementGroup group, int counter);
    /// Grants the rewards of a complete achievement, once. False, with a notice, when its items do not fit the bag.
    bool Claim(const AchievementData& achievement);

    const std::vector<AchievementData>& Achievements() const { return listAchievementData; }
    /// Null before the save is loaded.
    SaveAchievementData* GetSaveData(std::string_view id);
    const AchievementData* GetAchievementDataFromSource(std::string_view id) const;
    int GetCurrAchievementProgress(std::string_view id);
    /// Those whose every achievement is claimed.
    int GetAchievementGroupCompletedAmount() const;
    /// Back to no progress. A claim stays claimed.
    void ResetAchievementProgress(std::string_view id);
    void ResetAchievementProgress(AchievementGroup group);

    /// Only the first call counts, as the manager outlives a change of scene.
    void Load(const std::vector<SaveAchievementData>& list);
    void Save() const;

private:
    void ReportIfComplete(std::size_t index) const;
    void ReportAgainIfComplete(std::size_t index) const;

    /// In the screen's order.
    std::vector<AchievementData> listAchievementData;
    /// One for each achievement, once loaded.
    std::vector<SaveAchievementData> saveAchievementData;
    bool _isLoad = false;
};

} // namespace quellora
