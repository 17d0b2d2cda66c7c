/*
 * Draws the head of a card group and passes its button presses on to the screen that hosts the
 * group. Whether questNpcHolder or laundryTier is set decides the path through the methods; with
 * neither, the header stands for the top rank. RefreshChain and RefreshRank boil the state down to
 * a Controls value, and Show applies all of it at once, so no button is left over from an earlier
 * state. Dimming runs apart from this, through SetInactiveStatus, which the group calls after a
 * sort.
 */
#include "engine/ui/image.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/save/offline_data_manager.h"
#include "game/story/journal/quest_card_group.h"
#include "game/story/journal/quest_display.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/map/map_screen_script.h"

namespace quellora {

REGISTER_COMPONENT(QuestCardGroupHeader);

void QuestCardGroupHeader::Describe(Fields& fields) {
    fields.Required("npcIcon", npcIcon);
    fields.Required("questName", questName);
    fields.Required("questDesc", questDesc);
    fields.Required("inactivePanel", inactivePanel);
    fields.Required("trackBtn", trackBtn);
    fields.Required("trackedIndicator", trackedIndicator);
    fields.Required("claimRewardBtn", claimRewardBtn);
    fields.Required("rewardClaimedIndicator", rewardClaimedIndicator);
    fields.Required("levelLockedPanel", levelLockedPanel);
    fields.Required("levelLockedText", levelLockedText);
    fields.Operation("OnClickShowHideBtn", &QuestCardGroupHeader::OnClickShowHideBtn);
    fields.Operation("OnClickTrackBtn", &QuestCardGroupHeader::OnClickTrackBtn);
    fields.Operation("OnClickUntrackBtn", &QuestCardGroupHeader::OnClickUntrackBtn);
    fields.Operation("OnClickClaimRewardBtn", &QuestCardGroupHeader::OnClickClaimRewardBtn);
}

void QuestCardGroupHeader::AssignCard(const QuestNPCHolder& holder, QuestCardGroup& group) {
    questCardGroup = &group;
    questNpcHolder = &holder;
    // The chain must hold at least one quest. The level of its first quest locks the whole chain.
    minLevelRequirement = holder.questNPCs.front().minLevelRequirement;
    if (holder.questChainIcon) npcIcon->SetSprite(holder.questChainIcon);
    questName->SetStringID(holder.questChainStringID);
    questDesc->SetStringID(holder.questChainDescStringID);
    RefreshHeader();
}

void QuestCardGroupHeader::AssignCard(int level, const LaundryTierContainer* tier, QuestCardGroup& group) {
    questCardGroup = &group;
    laundryLevel = level;
    laundryTier = tier;
    questName->SetStringIDText("challenge-rank-header", {{"{value}", std::to_string(level)}});
    // Without a tier RefreshHeader would find no source and draw nothing, so the top rank is drawn
    // directly.
    tier ? RefreshHeader() : ShowTopRank();
}

void QuestCardGroupHeader::RefreshHeader() {
    if (questNpcHolder) return RefreshChain();
    if (laundryTier) RefreshRank();
}

void QuestCardGroupHeader::RefreshChain() {
    // Below the required level the chain shows its lock and none of the controls, whatever its
    // rewards or tracking.
    if (ShowLevelLock(*levelLockedPanel, *levelLockedText, minLevelRequirement)) return Show({});

    const QuestManager& quests = *QuestManager::Instance();
    const QuestNPCHolder& chain = *questNpcHolder;
    const bool hasRewards = !quests.GetQuestRewards(chain, true, false).empty();
    const bool canClaim = hasRewards && quests.IsRewardAvailableToClaim(chain);
    // Completion is read as a fraction: a chain at 0.5 is ongoing, and one at 1 is finished and
    // can be neither tracked nor shown as tracked.
    const bool isOngoing = chain.GetChainCompletionPercentage() < 1;
    const bool isTracked = isOngoing && chain.IsQuestChainTracked();
    Show({.canTrack = isOngoing && !isTracked,
          .isTracked = isTracked,
          .canClaim = canClaim,
          .isClaimed = hasRewards && !canClaim});
}

void QuestCardGroupHeader::RefreshRank() {
    const LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    const bool isCurrent = laundryLevel == ranks.CurrRank();
    if (isCurrent && ranks.IsMaxLevel()) return ShowTopRank();

    const bool isXpFull = ranks.IsCurrLevelXpMaxed();
    // Only the current rank can lack experience, and then a message stands in for the count. Other
    // ranks show their count regardless, such as 3/3 for one that is passed.
    if (isCurrent && !isXpFull) {
        questDesc->SetStringID("challenge-rank-header-xp-not-maxed");
    } else {
        const int total = static_cast<int>(laundryTier->challenges.size());
        questDesc->SetLiteral(fmt::format("{}/{}", laundryTier->GetCompletedChallenges(), total));
    }
    levelLockedPanel->SetActive(laundryLevel > ranks.CurrRank());
    // Controls left out of the braces are false, so a passed rank shows only the claimed mark and
    // a later rank shows nothing but its lock.
    if (!isCurrent) return Show({.isClaimed = laundryLevel < ranks.CurrRank()});

    // The rank challenge shares the save's one marked id with the quests, so marking a quest there
    // ends the tracking of the rank. Both tracking controls wait for full experience, while
    // claiming goes by IsTierUpReady alone.
    const bool isMarked = OfflineDataManager::Instance()->slot.playerMarkedQuestID == MapScreenScript::kRankChallengeID;
    Show({.canTrack = isXpFull && !isMarked, .isTracked = isXpFull && isMarked, .canClaim = ranks.IsTierUpReady()});
}

void QuestCardGroupHeader::ShowTopRank() {
    questDesc->SetStringID("challenge-rank-header-max-level");
    // RefreshRank can come here before it has set the lock, so a cover from an earlier refresh has
    // to be taken off here.
    levelLockedPanel->SetActive(false);
    Show({});
}

void QuestCardGroupHeader::Show(const Controls& controls) {
    trackBtn->SetActive(controls.canTrack);
    trackedIndicator->SetActive(controls.isTracked);
    claimRewardBtn->SetActive(controls.canClaim);
    rewardClaimedIndicator->SetActive(controls.isClaimed);
}

void QuestCardGroupHeader::SetInactiveStatus() {
    // The answer comes from the statuses of the latest sort, so the group calls this at the end of
    // sorting. The top rank matches neither test and keeps its panel as it is.
    if (questNpcHolder) inactivePanel->SetActive(questCardGroup->IsQuestChainCompleted());
    if (laundryTier) inactivePanel->SetActive(questCardGroup->IsTierCompleted());
}

bool QuestCardGroupHeader::CanUnfold() const {
    if (questNpcHolder) return IsPlayerLevelMet(minLevelRequirement);
    if (!laundryTier) return false;
    // A passed rank can be unfolded at any time, the current one only while its challenges are
    // available, and a later one not at all.
    return questCardGroup->IsTierCompleted() ||
           (questCardGroup->IsCurrentTier() && LaundryTierSystem::Instance()->IsChallengesAvailable());
}

void QuestCardGroupHeader::OnClickShowHideBtn() {
    if (CanUnfold()) questCardGroup->ToggleQuestCardPanel();
}

void QuestCardGroupHeader::OnClickTrackBtn() {
    // The host is used without a test, so the group's Init must have been given one before a
    // button is pressed.
    if (questNpcHolder) return questCardGroup->questJournal->TrackQuest(*questNpcHolder);
    if (laundryTier) questCardGroup->questJournal->TrackChallenge();
}

void QuestCardGroupHeader::OnClickUntrackBtn() { questCardGroup->questJournal->UntrackBtn(); }

void QuestCardGroupHeader::OnClickClaimRewardBtn() {
    // The header only forwards the request and redraws nothing itself, so the new state appears
    // with the next RefreshHeader.
    if (questNpcHolder) return questCardGroup->questJournal->ClaimReward(*questNpcHolder);
    if (laundryTier) questCardGroup->questJournal->ClaimRank();
}

} // namespace quellora
