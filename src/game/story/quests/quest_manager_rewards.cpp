/*
 * Pays out the rewards of claimed quests and adds up the stat bonuses that they earn. Claiming and
 * adding up both walk a chain from its first quest and stop at the first unclaimed one, so a later
 * quest counts only when all before it are claimed. Which rewards were paid is noted by quest id
 * in the save slot, apart from the quest records. The bonus totals are a cache that is rebuilt
 * whole, and GetStatBuff only filters it.
 */
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/quests/quest_items.h"
#include "game/story/quests/quest_manager.h"

// What claimed quests give: their rewards and their stat bonuses.
namespace quellora {
namespace {

// An item reward takes one slot for each unit, so an amount of 3 needs 3 slots. Rewards of other
// types, and ids for which there is no build item, need none.
int SlotsNeeded(const std::vector<RewardData>& rewards) {
    int slots = 0;
    for (const RewardData& reward : rewards) {
        if (reward.RewardType != RewardTypeEnum::Item || !DataManager::Instance()->GetBuildItemData(reward.RewardID))
            continue;
        slots += static_cast<int>(reward.RewardAmount);
    }
    return slots;
}

} // namespace

bool QuestManager::IsRewardRedeemed(std::string_view questID) const {
    return Contains(OfflineDataManager::Instance()->slot.redeemedQuestRewardsList, questID);
}

void QuestManager::Redeem(const QuestNPC& quest) {
    // Room is asked for all items of the quest together and before anything is noted, so a refusal
    // leaves the quest unredeemed and a later claim can try again.
    if (IsRewardRedeemed(quest.QuestID) || !HasBagRoomOrTell(SlotsNeeded(quest.Rewards()))) return;
    // Noted first, because a reward can raise the level, and so claim again or save.
    OfflineDataManager::Instance()->slot.redeemedQuestRewardsList.push_back(quest.QuestID);
    for (const RewardData& reward : quest.Rewards()) reward.ReceiveReward(false);
}

std::vector<RewardData> QuestManager::GetQuestRewards(const QuestNPCHolder& chain, bool checkOnlyCompleted,
                                                      bool checkUnclaimed) const {
    std::vector<RewardData> rewards;
    for (const QuestNPC& quest : chain.questNPCs) {
        // An unclaimed quest ends the walk, while a redeemed one is only skipped, as later quests
        // may still be owed. Of claimed, claimed, open, claimed, the first two are collected.
        if (checkOnlyCompleted && !IsCompletedQuestClaimed(quest.QuestID)) break;
        if (checkUnclaimed && IsRewardRedeemed(quest.QuestID)) continue;
        rewards.insert(rewards.end(), quest.Rewards().begin(), quest.Rewards().end());
    }
    return rewards;
}

std::vector<RewardData> QuestManager::GetQuestRewards(std::string_view questChainID, bool checkOnlyCompleted,
                                                      bool checkUnclaimed) const {
    const QuestNPCHolder* chain = FindChain(questChainID);
    return chain ? GetQuestRewards(*chain, checkOnlyCompleted, checkUnclaimed) : std::vector<RewardData>();
}

bool QuestManager::IsRewardAvailableToClaim(const QuestNPCHolder& chain) const {
    return !GetQuestRewards(chain, true, true).empty();
}

bool QuestManager::IsRewardAvailableToClaim(std::string_view questChainID) const {
    return !GetQuestRewards(questChainID, true, true).empty();
}

void QuestManager::ClaimAllAvailableQuestRewards(const QuestNPCHolder& chain) {
    for (const QuestNPC& quest : chain.questNPCs) {
        if (!IsCompletedQuestClaimed(quest.QuestID)) break;
        // A quest that does not fit the bag does not end the loop: a later one that needs fewer
        // slots can still be paid.
        if (!quest.Rewards().empty()) Redeem(quest);
        CheckClearQuestMarker(chain.questNPCs.back().QuestID, true);
    }
    OfflineDataManager::Instance()->SaveAllData({.saveToCloud = true});
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-14")) tutorial->ClaimRewardProgressQ14();
}

void QuestManager::ClaimAllAvailableQuestRewards(std::string_view questChainID) {
    if (const QuestNPCHolder* chain = FindChain(questChainID)) ClaimAllAvailableQuestRewards(*chain);
}

std::vector<QuestStatBuff> QuestManager::GetStatBuff(QuestStatBuffTypeEnum type) const {
    std::vector<QuestStatBuff> totals = totalStatBuff;
    std::erase_if(totals, [type](const QuestStatBuff& buff) { return buff.type != type; });
    return totals;
}

void QuestManager::CalculateTotalStatBuff() {
    totalStatBuff.clear();
    for (const QuestNPCHolder* chain : _questNPCHolderList) {
        std::vector<QuestStatBuff> earned;
        for (const QuestNPC& quest : chain->questNPCs) {
            if (!IsCompletedQuestClaimed(quest.QuestID)) break;
            // Within a chain the latest claimed bonuses replace the earlier ones: if quest 1 gives
            // 10 and quest 3 gives 25, the chain earns 25, not 35.
            if (!quest.statBuffOnComplete.empty()) earned = quest.statBuffOnComplete;
        }
        for (const QuestStatBuff& buff : earned) {
            const auto total =
                std::find_if(totalStatBuff.begin(), totalStatBuff.end(), [&](const QuestStatBuff& other) {
                    return other.type == buff.type && other.valueType == buff.valueType;
                });
            // Between chains bonuses add up, but only where both type and value type match: 25
            // points and 10 points make 35, while a percentage of the same type gets an entry of
            // its own.
            if (total == totalStatBuff.end()) {
                totalStatBuff.push_back(buff);
            } else {
                total->value += buff.value;
            }
        }
    }
}

void QuestManager::CheckAndCalculateStatBuff(std::string_view questID) {
    const std::vector<QuestStatBuff> buffs = Read(questID, &QuestNPC::statBuffOnComplete);
    if (buffs.empty()) return;
    // The totals must be rebuilt before the events go out, so that a listener that calls
    // GetStatBuff reads the new values.
    CalculateTotalStatBuff();
    for (const QuestStatBuff& buff : buffs) OnTotalStatBuffChanged.Invoke(buff.type);
}

} // namespace quellora
