/*
 * Counts progress towards the achievements, reports completed ones to the platform and pays out
 * claims. `Load` makes one record for each content entry in the same order, so an index means the
 * same achievement in both lists. Until it has run there are no records, and credits have no
 * effect. Completion is reported as soon as a credit reaches the maximum, while the rewards wait
 * for `Claim`.
 */
#include "game/progression/achievements/achievement_manager.h"

#include "game/core/collections.h"
#include "game/progression/achievements/mobile_achievement_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"

#include <set>

namespace quellora {

REGISTER_COMPONENT(AchievementManager);

void AchievementData::Describe(Fields& fields) {
    fields.Required("achievementID", achievementID);
    fields.Required("AchievementDescriptionID", AchievementDescriptionID);
    fields.Required("group", group);
    fields.Value("achievementMax", achievementMax);
    fields.Required("rewards", rewards);
    fields.Value("isHidden", isHidden);
    fields.Value("showHiddenWhenComplete", showHiddenWhenComplete);
    fields.Value("hideProgress", hideProgress);
}

void AchievementManager::Credit(AchievementGroup group, int counter) {
    // Without a manager in the scene the credit is dropped, so callers need not check for one.
    if (auto* self = Existing()) self->AddAchievementProgress(group, counter);
}

// Credits every rank reached, not just the newest: rank 4 credits `Rank2`, `Rank3` and `Rank4`,
// and rank 1 none. Repeated calls are fine, as full achievements take no more progress.
void AchievementManager::CreditRanksUpTo(int rank) {
    using enum AchievementGroup;
    int number = 2;
    for (const AchievementGroup group : {Rank2, Rank3, Rank4, Rank5, Rank6, Rank7, Rank8}) {
        if (number++ <= rank) Credit(group);
    }
}

void AchievementManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Required("listAchievementData", listAchievementData);
    // The lambda picks the overload that takes an id; the bare name would be ambiguous.
    fields.Operation("ResetAchievementProgress",
                     [this](std::string id) { ResetAchievementProgress(std::string_view(id)); });
}

void AchievementManager::CheckContent() {
    std::set<AchievementGroup> titled;
    for (const AchievementData& achievement : listAchievementData) {
        // `second` is true only for the first entry of a group, the one whose key serves as a
        // title.
        if (titled.insert(achievement.group).second) LanguageLibraryManager::CheckId(achievement.Key(), *this);
        LanguageLibraryManager::CheckId(achievement.AchievementDescriptionID, *this);
        for (const RewardData& reward : achievement.rewards) reward.Check(*this);
    }
}

void AchievementManager::AddAchievementProgress(AchievementGroup group, int counter) {
    for (std::size_t i = 0; i < saveAchievementData.size(); ++i) {
        int& progress = saveAchievementData[i].progress;
        // Skipping full achievements means that each is reported only by the credit that completes
        // it. Tiers count side by side: with maximums of 10 and 50, a credit of 10 completes the
        // first and leaves the second at 10. The last credit is not clamped, so 9 + 5 is stored as
        // 14.
        if (listAchievementData[i].group != group || progress >= listAchievementData[i].achievementMax) continue;
        progress += counter;
        ReportIfComplete(i);
    }
}

void AchievementManager::ReportIfComplete(std::size_t index) const {
    const SaveAchievementData& record = saveAchievementData[index];
    if (record.progress < listAchievementData[index].achievementMax) return;
    MobileAchievementManager::Instance()->UnlockAchievement(record.id);
}

void AchievementManager::ReportAgainIfComplete(std::size_t index) const {
    const SaveAchievementData& record = saveAchievementData[index];
    if (record.progress < listAchievementData[index].achievementMax) return;
    MobileAchievementManager::Instance()->ReportUnlockedAgain(record.id);
}

bool AchievementManager::Claim(const AchievementData& achievement) {
    SaveAchievementData* record = GetSaveData(achievement.Key());
    if (!record || record->claimed || record->progress < achievement.achievementMax) return false;
    // Checked before anything changes, so a refused claim can be repeated once there is room.
    if (!IsThereRoomFor(achievement.rewards)) {
        ShowForcedRefusal("popup-inventory-not-enough");
        return false;
    }
    // Marked before the rewards go out, so a second claim in the meantime is refused. The save
    // comes last, when both are done.
    record->claimed = true;
    for (const RewardData& reward : achievement.rewards) reward.ReceiveReward();
    OfflineDataManager::Instance()->SaveAllData({.saveToCloud = true});
    return true;
}

// Null for an unknown id, and for every id before `Load`.
SaveAchievementData* AchievementManager::GetSaveData(std::string_view id) {
    return FindBy(saveAchievementData, &SaveAchievementData::id, id);
}

const AchievementData* AchievementManager::GetAchievementDataFromSource(std::string_view id) const {
    const auto found = std::ranges::find(listAchievementData, id, &AchievementData::Key);
    return found == listAchievementData.end() ? nullptr : &*found;
}

int AchievementManager::GetCurrAchievementProgress(std::string_view id) {
    const SaveAchievementData* record = GetSaveData(id);
    return record ? record->progress : 0;
}

int AchievementManager::GetAchievementGroupCompletedAmount() const {
    std::map<AchievementGroup, bool> isAllClaimed;
    for (std::size_t i = 0; i < saveAchievementData.size(); ++i) {
        // A group starts as true when first met, and one unclaimed tier turns it false for good:
        // claimed, claimed, unclaimed does not count as completed.
        isAllClaimed.try_emplace(listAchievementData[i].group, true).first->second &= saveAchievementData[i].claimed;
    }
    return static_cast<int>(std::ranges::count_if(isAllClaimed, [](const auto& group) { return group.second; }));
}

// Only the count goes back. The claimed mark stays, so the rewards are not paid a second time.
void AchievementManager::ResetAchievementProgress(std::string_view id) {
    if (SaveAchievementData* record = GetSaveData(id)) record->progress = 0;
}

void AchievementManager::ResetAchievementProgress(AchievementGroup group) {
    for (std::size_t i = 0; i < saveAchievementData.size(); ++i) {
        if (listAchievementData[i].group == group) saveAchievementData[i].progress = 0;
    }
}

void AchievementManager::Load(const std::vector<SaveAchievementData>& list) {
    // Only the first call counts; another would append a second set of records and break the match
    // of indexes with the content list.
    if (std::exchange(_isLoad, true)) return;
    for (const AchievementData& achievement : listAchievementData) {
        // Led by the content, not the save: new achievements start at zero, and saved ids that the
        // content no longer has are dropped.
        const auto saved = std::ranges::find(list, achievement.Key(), &SaveAchievementData::id);
        saveAchievementData.push_back(saved == list.end() ? SaveAchievementData{.id = achievement.Key()} : *saved);
        // Again, in case the player was not signed in at the time; the log tells only of those unlocked in this game.
        if (saved != list.end()) ReportAgainIfComplete(saveAchievementData.size() - 1);
    }
}

void AchievementManager::Save() const {
    // Before `Load` the records are empty, and writing them would wipe the progress in the slot.
    if (_isLoad) OfflineDataManager::Instance()->slot.achievementDataList = saveAchievementData;
}

} // namespace quellora
