/*
 * Turns authored quest chains into full quest definitions and answers questions about them. On
 * load each quest is laid over the defaults of its chain, and links and text ids that content left
 * out are filled in. From then on the definitions are only read here: progress and claims come
 * from the quest manager, gender and the tracked quest from the save slot. Several chain queries
 * take the first or last quest without a test, so they rely on a chain having at least one.
 */
#include "game/story/quests/quest_npc.h"

#include "engine/base/strings.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

REGISTER_ASSET(QuestNPCHolder);

void QuestNPC::Describe(Fields& fields) {
    fields.Required("QuestID", QuestID);
    fields.Value("MaxProgress", MaxProgress);
    fields.Value("objIconType", objIconType);
    fields.Value("objIconBuildItems", objIconBuildItems);
    fields.Value("customIconQuest", customIconQuest);
    fields.Value("questNameStringID", questNameStringID);
    fields.Value("questDescStringID", questDescStringID);
    fields.Value("hideProgress", hideProgress);
    fields.Value("questProgressedBySleeping", questProgressedBySleeping);
    fields.Value("isPlayStartQuestSFX", isPlayStartQuestSFX);
    fields.Value("isPlayFinishQuestSFX", isPlayFinishQuestSFX);
    fields.Value("minLevelRequirement", minLevelRequirement);
    fields.Value("laundryRankRequirement", laundryRankRequirement);
    fields.Value("availableTime", availableTime);
    fields.Value("showQuestOnQuestLog", showQuestOnQuestLog);
    fields.Value("showDetailsOnUpcomingQuest", showDetailsOnUpcomingQuest);
    fields.Value("questType", questType);
    fields.Value("showOnQuestLogWhenTheseQuestsDone", showOnQuestLogWhenTheseQuestsDone);
    fields.Value("hideBasedOnGender", hideBasedOnGender);
    fields.Value("showOnQuestLogIfPlayerGender", showOnQuestLogIfPlayerGender);
    fields.Value("availableOnPlatform", availableOnPlatform);
    fields.Value("autoClaimReward", autoClaimReward);
    fields.Value("rewardsMobile", rewardsMobile);
    fields.Value("statBuffOnComplete", statBuffOnComplete);
    fields.Value("markableType", markableType);
    fields.Value("markableList", markableList);
    fields.Value("NextQuestID", NextQuestID);
}

// An empty list counts as met, and so does an empty id within it. Where there is no quest manager,
// IsClaimed is false and any real id fails.
bool QuestNPC::IsQuestsNeededCompleted() const {
    return std::all_of(showOnQuestLogWhenTheseQuestsDone.begin(), showOnQuestLogWhenTheseQuestsDone.end(),
                       [](const std::string& id) { return id.empty() || QuestManager::IsClaimed(id); });
}

bool QuestNPC::IsLaundryRankRequirementMet() const {
    const LaundryTierSystem* ranks = LaundryTierSystem::Existing();
    // Without a tier system the player counts as being on rank 1, so requirements of 0 and 1 pass
    // and 2 fails.
    return ranks ? ranks->IsLaundryTierAchieved(laundryRankRequirement) : laundryRankRequirement <= 1;
}

bool QuestNPC::IsGenderPlayerSuitable() const {
    return !hideBasedOnGender ||
           OfflineDataManager::Instance()->slot.gender == static_cast<int>(showOnQuestLogIfPlayerGender);
}

bool QuestNPC::IsQuestAvailableTime() const {
    if (availableTime == QuestAvailableTime::AllTheTime) return true;
    const DayNightManager* clock = DayNightManager::Existing();
    // Without a clock, a quest that is bound to day or night counts as out of its time.
    if (!clock) return false;

    // The phase follows a jump of the hour a frame late, so either of them will do.
    const bool isDayHour =
        clock->timeOfDay >= clock->dayStartsNightEnds && clock->timeOfDay < clock->nightStartsDayEnds;
    // Say day runs from 6 to 18 and the hour jumps from 20 to 8 while IsNight still answers true.
    // The hour test lets a daytime quest pass at once, and for that moment a nighttime quest
    // passes too.
    if (availableTime == QuestAvailableTime::DaytimeOnly) return !clock->IsNight() || isDayHour;
    return availableTime == QuestAvailableTime::NighttimeOnly && (clock->IsNight() || !isDayHour);
}

std::vector<Sprite> QuestNPC::GetQuestIcons() const {
    std::vector<Sprite> icons;
    switch (objIconType) {
    case QuestObjectiveIconType::Lp: return {GameManager::Instance()->GetSpriteCurrency(MoneyType::Lp)};
    case QuestObjectiveIconType::Crystal: return {GameManager::Instance()->GetSpriteCurrency(MoneyType::Crystal)};
    case QuestObjectiveIconType::CustomIcons: return customIconQuest;
    case QuestObjectiveIconType::Items:
        // A missing item keeps its place, so that its slot stays empty rather than the rest moving up.
        for (const BuildItem* item : objIconBuildItems) icons.push_back(item ? item->ItemSprite() : Sprite());
        break;
    case QuestObjectiveIconType::None: break;
    }
    return icons;
}

std::string QuestNPC::GetItemNamesString(std::optional<Language> language) const {
    // The first item decides whether there is a text at all. Later gaps are just left out: Soap, a
    // missing item and Bucket give "Soap, Bucket".
    if (objIconType != QuestObjectiveIconType::Items || objIconBuildItems.empty() || !objIconBuildItems[0]) return {};
    std::vector<std::string> names;
    for (const BuildItem* item : objIconBuildItems) {
        if (item) names.push_back(item->DisplayName(language));
    }
    return Join(names, ", ");
}

void QuestNPCHolder::Describe(Fields& fields) {
    fields.Required("questChainStringID", questChainStringID);
    fields.Value("questChainDescStringID", questChainDescStringID);
    fields.Value("questChainIcon", questChainIcon);
    fields.Value("everyQuest", everyQuest);
    fields.Required("questNPCs", authoredQuests);
}

void QuestNPCHolder::OnLoad() {
    // The chain's id keeps its case here, unlike the quest ids below, which are put in lower case.
    if (questChainDescStringID.empty()) questChainDescStringID = questChainStringID + "-desc";
    for (std::size_t i = 0; i < authoredQuests.Size(); ++i) {
        Data merged = everyQuest;
        merged.CopyOrigin(authoredQuests.At(i));
        // The defaults are already in place and the quest's own entries go over them, so a quest
        // needs to state only what differs.
        MergeData(merged, authoredQuests.At(i));
        // This reference is good only until the next emplace_back, which may move the quests.
        QuestNPC& quest = questNPCs.emplace_back(FromData<QuestNPC>(merged));

        // For quests A, B and C without links, A gets B, B gets C, and C keeps its empty default.
        // A NextQuestID given by the quest or by the chain's defaults is left as it is.
        if (!merged.Has("NextQuestID") && i + 1 < authoredQuests.Size()) {
            quest.NextQuestID = authoredQuests.At(i + 1)["QuestID"].Text();
        }
        // The quest id "Story0-14" gives the text id "story0-14-name", so the text library needs
        // its key in lower case.
        if (quest.questNameStringID.empty()) quest.questNameStringID = ToLower(quest.QuestID) + "-name";
        if (quest.questDescStringID.empty()) quest.questDescStringID = ToLower(quest.QuestID) + "-desc";
    }
}

// Goes over the merged quests rather than the authored data, so text ids that were derived on load
// are checked as well as written ones.
void QuestNPCHolder::CheckContent() {
    LanguageLibraryManager::CheckId(questChainStringID, *this);
    LanguageLibraryManager::CheckId(questChainDescStringID, *this);
    for (const QuestNPC& quest : questNPCs) {
        LanguageLibraryManager::CheckId(quest.questNameStringID, *this);
        LanguageLibraryManager::CheckId(quest.questDescStringID, *this);
        for (const RewardData& reward : quest.Rewards()) reward.Check(*this);
    }
}

bool QuestNPCHolder::IsQuestChainStarted() const {
    return QuestManager::Instance()->IsQuestStarted(questNPCs.front().QuestID);
}

// Only the last quest is asked. Unclaimed quests before it do not hold the chain open.
bool QuestNPCHolder::IsQuestChainCompleted() const { return QuestManager::IsClaimed(questNPCs.back().QuestID); }

// The conditions of the first quest stand for the whole chain; those of later quests play no part
// here.
bool QuestNPCHolder::IsFirstQuestAvailable() const {
    const QuestNPC& first = questNPCs.front();
    return first.showQuestOnQuestLog && first.IsLaundryRankRequirementMet() && first.IsPlatformAvailable() &&
           first.IsQuestsNeededCompleted() && first.IsGenderPlayerSuitable();
}

// The share of records that are claimed, whatever the progress of the others: 3 claimed out of 4
// give 0.75, even if the fourth is complete. Having no records gives 0 and so avoids a division by
// zero.
float QuestNPCHolder::GetChainCompletionPercentage() const {
    const QuestDataHolder* holder = QuestManager::Instance()->GetQuestDataHolder(questChainStringID);
    if (!holder || holder->QuestDatas.empty()) return 0;
    const std::vector<QuestData>& records = holder->QuestDatas;
    const auto claimed = std::count_if(records.begin(), records.end(), std::mem_fn(&QuestData::isClaimed));
    return static_cast<float>(claimed) / static_cast<float>(records.size());
}

bool QuestNPCHolder::IsQuestChainTracked() const {
    // The marker is compared with the first unclaimed quest, so one left on an already claimed
    // quest does not count. A finished chain gives null and is never tracked.
    const QuestData* current = QuestManager::Instance()->GetQuestDataOngoingProgress(questNPCs.front().QuestID);
    return current && current->QuestID == OfflineDataManager::Instance()->slot.playerMarkedQuestID;
}

std::vector<float> QuestNPCHolder::GetBuffPositions() const {
    std::vector<float> positions;
    for (std::size_t i = 0; i < questNPCs.size(); ++i) {
        if (questNPCs[i].statBuffOnComplete.empty()) continue;
        // Counted from 1, so that the last quest lies at 1: bonuses on quests 2 and 4 of 4 give
        // 0.5 and 1.
        positions.push_back(static_cast<float>(i + 1) / static_cast<float>(questNPCs.size()));
    }
    return positions;
}

// Skips the same quests as GetBuffPositions and keeps the same order, so an index means the same
// quest in both results. Change the two together.
std::vector<std::vector<QuestStatBuff>> QuestNPCHolder::GetBuffList() const {
    std::vector<std::vector<QuestStatBuff>> buffs;
    for (const QuestNPC& quest : questNPCs) {
        if (!quest.statBuffOnComplete.empty()) buffs.push_back(quest.statBuffOnComplete);
    }
    return buffs;
}

} // namespace quellora
