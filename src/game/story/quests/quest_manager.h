#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/story/quests/quest_npc.h"
#include "game/story/quests/story_text_colors.h"

namespace quellora {

struct Quest_Data;

/// Owns the state of every quest and is the only way to change it.
///
/// An id that no chain defines never fails: look-ups give nothing, tests false, and changes do nothing.
/// Listeners may call back in, so the changes take their ids by value.
class QuestManager final : public SingletonSceneSpecific<QuestManager> {
public:
    // The two questions that everybody asks. Both are false where there is no manager.
    static bool InTutorial();
    static bool IsClaimed(std::string_view id);

    void Describe(Fields& fields) override;
    void CheckContent() override { RefuseBrokenChains(); }

    /// Only the first call counts, as the manager outlives a change of scene.
    void LoadQuestData(const std::vector<Quest_Data>& saved);
    /// Of a log that was not read whole: the quests of the chain that this one belongs to that the log no longer held
    /// count as claimed, for a chain that other records show that the player went through.
    void ClaimWhatTheLogLost(std::string_view questID);
    void SaveQuestData() const;

    const std::vector<Ref<QuestNPCHolder>>& QuestNPCHolderList() const { return _questNPCHolderList; }
    const QuestData* GetQuestData(std::string_view id) const;
    const QuestDataHolder* GetQuestDataHolder(std::string_view questChainId) const;
    std::vector<const QuestData*> GetAllQuestDatas() const;
    /// The first unclaimed quest from this one on; null when the chain is finished.
    const QuestData* GetQuestDataOngoingProgress(std::string_view id) const;
    const QuestNPC* GetQuestNPC(std::string_view id) const;
    const QuestNPCHolder* GetQuestChain(std::string_view questId) const;
    const QuestNPCHolder* FindChain(std::string_view questChainID) const;
    std::string GetQuestChainName(std::string_view id) const;
    std::string GetQuestNext(std::string_view id) const { return Read(id, &QuestNPC::NextQuestID); }
    /// -1 for an unknown quest.
    float GetMaxProgress(const QuestData& quest) const;
    std::vector<Sprite> GetQuestIcon(std::string_view id) const;
    std::string GetQuestDescriptionsStringID(std::string_view id) const {
        return Read(id, &QuestNPC::questDescStringID);
    }

    bool IsQuestStarted(std::string_view id) const;
    bool IsQuestComplete(std::string_view id) const;
    bool IsCompletedQuestClaimed(std::string_view id) const;
    bool IsQuestLevelRequirementMet(std::string_view id) const;
    bool IsQuestLevelRequirementMet(const QuestNPC& quest) const;
    bool IsQuestAvailableTime(std::string_view id) const;
    bool IsQuestProgressedBySleeping(std::string_view id) const {
        return Read(id, &QuestNPC::questProgressedBySleeping);
    }
    bool IsHideQuestProgress(std::string_view id) const { return Read(id, &QuestNPC::hideProgress); }
    bool IsQuestPlayStartSFX(std::string_view id) const { return Read(id, &QuestNPC::isPlayStartQuestSFX); }
    bool IsQuestPlayFinishSFX(std::string_view id) const { return Read(id, &QuestNPC::isPlayFinishQuestSFX); }
    /// Some listed chain is under way or has a reward to collect.
    bool IsAnyQuestAvailable() const;

    /// Also tracks the quest, even if it was started before.
    void StartQuest(std::string id);
    // These two act only between the start and the completion.
    void AddQuestProgress(std::string id, int val);
    void SetQuestProgressValue(std::string id, int val);
    /// Does not ask whether the quest is complete. Saves.
    void ClaimCompletedQuest(std::string id);
    void ResetQuestProgress(std::string_view id);
    /// Each chain advances by one quest at most.
    void CompleteCurrentSleepQuests();
    /// Called once for each level gained.
    void LeveledUpCheckQuest(int playerLevel);
    // Neither raises events nor grants anything.
    void SkipTutorial();
    void SkipAllQuests();
    void PlayQuestStartSFX(std::string_view questID) const;
    void PlayQuestFinishSFX(std::string_view questID) const;

    std::vector<RewardData> GetQuestRewards(std::string_view questID) const {
        return Read(questID, &QuestNPC::rewardsMobile);
    }
    std::vector<RewardData> GetQuestRewards(const QuestNPCHolder& chain, bool checkOnlyCompleted,
                                            bool checkUnclaimed) const;
    std::vector<RewardData> GetQuestRewards(std::string_view questChainID, bool checkOnlyCompleted,
                                            bool checkUnclaimed) const;
    bool IsRewardRedeemed(std::string_view questID) const;
    bool IsRewardAvailableToClaim(const QuestNPCHolder& chain) const;
    bool IsRewardAvailableToClaim(std::string_view questChainID) const;
    /// A quest whose items do not fit the bag keeps all its rewards for later.
    void ClaimAllAvailableQuestRewards(const QuestNPCHolder& chain);
    void ClaimAllAvailableQuestRewards(std::string_view questChainID);

    /// One total for each value type that is present.
    std::vector<QuestStatBuff> GetStatBuff(QuestStatBuffTypeEnum type) const;
    void CalculateTotalStatBuff();
    void CheckAndCalculateStatBuff(std::string_view questID);

    /// Stops tracking this quest: in any case, or only if it is out of its time. Answers whether it did.
    bool CheckClearQuestMarker(std::string_view id, bool clearEvenIfAllTheTime);
    void CheckClearAllQuestMarker();
    /// Moves the marker on, unless the player tracks something else.
    void MarkNextQuest(std::string prevQuestID, std::string nextQuestID, bool clearIfNextQuestIsEmpty);
    void MarkQuestChain(const QuestNPCHolder& chain);
    void MarkQuestChain(std::string_view questChainID);

    /// The first day is being taught: nothing is saved, and much is refused.
    bool isInTutorial = false;
    StoryTextColors questLogColors;
    StoryTextColors questHUDColors;

    // Each is raised with the quest's id.
    Event<std::string> OnQuestStart;
    Event<std::string> OnAddProgress;
    /// Complete, but not claimed yet.
    Event<std::string> OnQuestFinish;
    Event<std::string> OnQuestClaimed;
    Event<std::string> OnQuestCompletedBySleeping;
    Event<std::string> OnNewQuestLevelReached;
    Event<QuestStatBuffTypeEnum> OnTotalStatBuffChanged;

private:
    template <class T>
    T Read(std::string_view id, T QuestNPC::*field) const {
        const QuestNPC* quest = GetQuestNPC(id);
        return quest ? quest->*field : T{};
    }
    QuestData* Record(std::string_view id) { return const_cast<QuestData*>(GetQuestData(id)); }
    /// Drops, with an error, each chain that is empty, repeats an id or links in a circle.
    void RefuseBrokenChains();
    bool LinksInACircle(const QuestNPC& from) const;
    void Redeem(const QuestNPC& quest);
    void Track(const QuestNPC& quest);
    void ClearTracking();

    std::vector<Ref<QuestNPCHolder>> _questNPCHolderList;
    std::vector<QuestDataHolder> QuestDatas;
    std::vector<QuestStatBuff> totalStatBuff;
    bool hasLoadedSave = false;
    /// The quests that a damaged log held no entry for.
    std::vector<std::string> lostFromLog;
};

} // namespace quellora
