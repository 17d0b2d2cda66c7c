#pragma once

#include "engine/base/asset.h"
#include "engine/ui/sprite.h"
#include "game/progression/rewards/reward_data.h"
#include "game/story/quests/quest_types.h"
#include "game/ui/localization/language.h"

namespace quellora {

class BuildItem;

/// The definition of one quest.
struct QuestNPC {
    void Describe(Fields& fields);

    /// Whether every prerequisite is claimed.
    bool IsQuestsNeededCompleted() const;
    bool IsLaundryRankRequirementMet() const;
    bool IsPlatformAvailable() const { return availableOnPlatform != QuestAvailablePlatformTypeEnum::Pc; }
    bool IsGenderPlayerSuitable() const;
    /// Decides only whether it is tracked: a quest can be played outside its time.
    bool IsQuestAvailableTime() const;
    std::vector<Sprite> GetQuestIcons() const;
    /// "Soap, Bucket", in the current language unless another is given.
    std::string GetItemNamesString(std::optional<Language> language = std::nullopt) const;
    const std::vector<RewardData>& Rewards() const { return rewardsMobile; }

    std::string QuestID;
    int MaxProgress = 1;
    QuestObjectiveIconType objIconType = QuestObjectiveIconType::None;
    std::vector<Ref<BuildItem>> objIconBuildItems;
    std::vector<Sprite> customIconQuest;
    std::string questNameStringID;
    std::string questDescStringID;
    /// No count is shown, and starting the quest does not track it.
    bool hideProgress = false;
    bool questProgressedBySleeping = false;
    bool isPlayStartQuestSFX = false;
    bool isPlayFinishQuestSFX = false;
    int minLevelRequirement = 0;
    /// Counted from 1.
    int laundryRankRequirement = 0;
    QuestAvailableTime availableTime = QuestAvailableTime::AllTheTime;
    bool showQuestOnQuestLog = true;
    bool showDetailsOnUpcomingQuest = false;
    QuestType questType = QuestType::MainQuest;
    std::vector<std::string> showOnQuestLogWhenTheseQuestsDone;
    bool hideBasedOnGender = false;
    Gender showOnQuestLogIfPlayerGender = Gender::Male;
    QuestAvailablePlatformTypeEnum availableOnPlatform = QuestAvailablePlatformTypeEnum::All;
    /// Otherwise the rewards wait to be collected on the phone.
    bool autoClaimReward = false;
    std::vector<RewardData> rewardsMobile;
    /// Replaces what earlier quests of the chain gave.
    std::vector<QuestStatBuff> statBuffOnComplete;
    QuestMarkableTypeEnum markableType = QuestMarkableTypeEnum::Markable;
    std::vector<QuestMarkableContainer> markableList;
    /// Empty for the last of a chain.
    std::string NextQuestID;
};

/// A chain: the quests of one character or story line, in the order of play. Never empty.
class QuestNPCHolder final : public Asset {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    bool IsQuestChainStarted() const;
    bool IsQuestChainCompleted() const;
    bool IsQuestChainActive() const { return IsQuestChainStarted() && !IsQuestChainCompleted(); }
    /// Whether the chain is listed at all. Level and time of day are no part of it.
    bool IsFirstQuestAvailable() const;
    /// From 0 to 1.
    float GetChainCompletionPercentage() const;
    bool IsQuestChainTracked() const;
    /// How far along the chain each entry of GetBuffList is earned, from 0 to 1.
    std::vector<float> GetBuffPositions() const;
    std::vector<std::vector<QuestStatBuff>> GetBuffList() const;

    /// The chain's key, and the text id of its name.
    std::string questChainStringID;
    std::string questChainDescStringID;
    Sprite questChainIcon;
    std::vector<QuestNPC> questNPCs;

private:
    void OnLoad() override;

    /// As authored: each quest is laid over `everyQuest`.
    Data everyQuest = Data::Map();
    Data authoredQuests;
};

} // namespace quellora
