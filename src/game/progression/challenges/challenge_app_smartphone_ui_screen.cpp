/*
 * Runs the phone app that lists quest chains, shop ranks and daily challenges, and lets the player
 * track or claim them. Card groups are created once and from then on are only sorted, refreshed
 * and shown or hidden. Progress events and button presses lead to the same sorting methods, which
 * give each group a standing and then arrange the whole tab by it. Claims go to the quest, rank or
 * daily manager first, and the reward display follows only if that manager's answer shows that the
 * claim went through.
 */
#include "game/progression/challenges/challenge_app_smartphone_ui_screen.h"

#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/audio/audio_manager.h"
#include "game/phone/smartphone_system.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/challenges/task_cards.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/story/chapters/tutorial_ui_blocker_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

/// Where a group stands in its tab, from the top.
enum class Standing { Active, Waiting, LevelLocked, Completed, Hidden };
using Standings = std::multimap<Standing, QuestCardGroup*>;

/// The divider stands above the completed groups, when there are others above it.
void Arrange(const Standings& groups, Entity& divider) {
    // The map is ordered by standing, so this is the first completed group or, without one, the
    // first hidden group or the end. If it equals begin(), nothing stands above the completed
    // groups and the divider is switched off.
    const auto firstCompleted = groups.lower_bound(Standing::Completed);
    divider.SetActive(groups.contains(Standing::Completed) && firstCompleted != groups.begin());
    for (auto entry = groups.begin(); entry != groups.end(); ++entry) {
        if (entry == firstCompleted) divider.SetAsLastSibling();
        // Moving each entry to the end in map order leaves the siblings in that same order. An
        // active A, a completed B and a hidden C end up as A, divider, B, C. Groups of equal
        // standing keep the order in which they were added to the map.
        entry->second->GetEntity()->SetAsLastSibling();
        entry->second->SetActive(entry->first != Standing::Hidden);
    }
}

// The order of the tests matters, since the first match wins: an unavailable chain is hidden
// whatever else holds, and the level requirement is looked at only for a chain that is neither
// completed nor active.
Standing StandingOfChain(const QuestCardGroup& group) {
    if (!group.IsFirstQuestAvailable()) return Standing::Hidden;
    if (group.IsQuestChainCompleted()) return Standing::Completed;
    if (group.IsQuestChainActive()) return Standing::Active;
    return group.IsFirstQuestLevelRequirementMet() ? Standing::Waiting : Standing::LevelLocked;
}

// A rank that is neither current nor completed stays hidden, so the player does not see ranks
// still to come.
Standing StandingOfRank(const QuestCardGroup& group) {
    if (group.IsCurrentTier()) return Standing::Active;
    return group.IsTierCompleted() ? Standing::Completed : Standing::Hidden;
}

void GuideTo(TutorialUIBlockerIDEnum control) {
    if (QuestManager::InTutorial()) SmartphoneUIScript::Existing()->tutorialUIBlocker->ActivateBlocker(control);
}

void PlayClaimSound() { AudioManager::Instance()->PlaySFX("Claim Reward HP"); }

} // namespace

REGISTER_COMPONENT(ChallengeAppSmartphoneUiScreen);

void ChallengeAppSmartphoneUiScreen::Describe(Fields& fields) {
    using Self = ChallengeAppSmartphoneUiScreen;
    OpenClosePopUp::Describe(fields);
    fields.Required("menuPanel", menuPanel);
    fields.Required("tutorialPanel", tutorialPanel);
    fields.Required("rankChallengePanel", rankChallengePanel);
    fields.Required("dailyPanel", dailyPanel);
    fields.Required("dailyChallengeMenuBtn", dailyChallengeMenuBtn);
    fields.Required("questCardGroupTemplate", questCardGroupTemplate);
    fields.Required("questCardTemplate", questCardTemplate);
    fields.Required("allQuestCardParent", allQuestCardParent);
    fields.Required("allQuestCardDevider", allQuestCardDevider);
    fields.Required("allRankChallengeCardParent", allRankChallengeCardParent);
    fields.Required("allRankChallengeCardDevider", allRankChallengeCardDevider);
    fields.Required("dailyChallengeCardGroupHeader", dailyChallengeCardGroupHeader);
    fields.Required("rankUpAnim", rankUpAnim);
    fields.Required("rankUpText", rankUpText);
    fields.Required("rankUpOkBtn", rankUpOkBtn);
    fields.Value("redIndicator", redIndicator);
    fields.Required("redIndicatorTutorial", redIndicatorTutorial);
    fields.Required("redIndicatorChallenge", redIndicatorChallenge);
    fields.Operation("OnClickTutorialBtn", &Self::OnClickTutorialBtn);
    fields.Operation("OnClickRankChallengeBtn", &Self::OnClickRankChallengeBtn);
    fields.Operation("OnClickDailyBtn", &Self::OnClickDailyBtn);
    fields.Operation("OnClickRankUpOkBtn", &Self::OnClickRankUpOkBtn);
    fields.Operation("TrackDaily", &Self::TrackDaily);
    fields.Operation("UntrackBtn", &Self::UntrackBtn);
}

void ChallengeAppSmartphoneUiScreen::OnCreate() {
    BuildRankGroups();
    BuildQuestGroups();
    dailyChallengeCardGroupHeader->onClaim.Add(this, &ChallengeAppSmartphoneUiScreen::ClaimRewardDailyChallenge);
    // The events are subscribed to only if the manager exists at this moment. SortDailyCard makes
    // its own check on each call.
    if (auto* daily = DailyChallengeManager::Existing()) {
        daily->OnChallengeProgressed.Add(this, [this] { SortDailyCard(); });
        daily->OnResetTimeProgressed.Add(this, [this] { SortDailyCard(); });
    }
}

// The phone comes back with the page that was left open, and a quest pays by itself only after it has told of its
// claim.
void ChallengeAppSmartphoneUiScreen::OnEnable() { SortAllQuestCards(false); }

void ChallengeAppSmartphoneUiScreen::BuildRankGroups() {
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    const int topRank = static_cast<int>(ranks.tiers.size());
    for (int level = topRank; level >= 1; --level) {
        QuestCardGroup* group = Instantiate(questCardGroupTemplate, allRankChallengeCardParent.Get());
        // Levels count from 1 while tiers is indexed from 0, so tiers[level] is the entry after
        // this level's own. With three tiers, level 1 gets tiers[1], level 2 gets tiers[2], and
        // level 3 gets null because there is no further entry.
        group->Init(level, level < topRank ? &ranks.tiers[level] : nullptr, this);
        group->AddCards(*questCardTemplate);
        allRankChallengeCardGroupList.emplace_back(group);
    }
    // Progress and experience events fold the open rank groups. Tracking and claiming call the
    // sort with false instead, so the group being used stays open.
    const auto sort = [this] { SortChallengeCard(true); };
    ranks.OnChallengedProgressed.Add(this, sort);
    ranks.OnXpChanged.Add(this, sort);
}

void ChallengeAppSmartphoneUiScreen::BuildQuestGroups() {
    QuestManager& quests = *QuestManager::Instance();
    for (const QuestNPCHolder* chain : quests.QuestNPCHolderList()) {
        QuestCardGroup* group = Instantiate(questCardGroupTemplate, allQuestCardParent.Get());
        group->Init(*chain, this);
        group->AddCards(*questCardTemplate);
        allQuestCardGroupList.emplace_back(group);
    }
    // Starting, progressing and claiming a quest can each change a chain's standing, so all three
    // events sort the whole tab again.
    for (auto* changed : {&quests.OnQuestStart, &quests.OnAddProgress, &quests.OnQuestClaimed}) {
        changed->Add(this, [this] { SortAllQuestCards(true); });
    }
}

void ChallengeAppSmartphoneUiScreen::OpenMenu() {
    OpenClosePopUp::OpenMenu();
    // Each opening starts from the menu page, whichever page was left open. ShowPage also brings
    // the red dots up to date.
    OnClickBackBtn();
    GuideTo(TutorialUIBlockerIDEnum::PhoneChallengeTutorialBtn);
    dailyChallengeMenuBtn->SetActive(DailyChallengeManager::HasInstance() && DailyChallengeManager::HasFirstDayCome());
}

void ChallengeAppSmartphoneUiScreen::CloseMenu() {
    OpenClosePopUp::CloseMenu();
    CheckRedNotification();
}

void ChallengeAppSmartphoneUiScreen::BackBtnPressed() {
    // While the OK button is up, Back does nothing, so the rank-up screen has to be dismissed with
    // that button.
    if (rankUpOkBtn->IsActive()) return;
    // Back on the menu page closes the app; on any other page it returns to the menu page first.
    menuPanel->IsActiveSelf() ? CloseMenu() : OnClickBackBtn();
}

void ChallengeAppSmartphoneUiScreen::CheckRedNotification() {
    const bool hasQuests = QuestManager::Instance()->IsAnyQuestAvailable();
    const bool hasChallenges = LaundryTierSystem::Instance()->IsChallengesAvailable();
    // This indicator is registered as an optional field, hence the test. The two tab indicators
    // are required and are used directly.
    if (redIndicator) redIndicator->SetActive(hasQuests || hasChallenges);
    redIndicatorTutorial->SetActive(hasQuests);
    redIndicatorChallenge->SetActive(hasChallenges);
}

void ChallengeAppSmartphoneUiScreen::ShowPage(const Entity* page) {
    // Comparing each panel with the requested one switches the others off in the same pass, so no
    // two pages are visible together.
    for (Entity* each : {menuPanel, tutorialPanel, rankChallengePanel, dailyPanel}) each->SetActive(each == page);
    CheckRedNotification();
}

void ChallengeAppSmartphoneUiScreen::OnClickTutorialBtn() {
    ShowPage(tutorialPanel);
    SortAllQuestCards(true);
    GuideTo(TutorialUIBlockerIDEnum::PhoneTutorialClaimRewardBtn);
}

void ChallengeAppSmartphoneUiScreen::OnClickRankChallengeBtn() {
    // Ranks and daily challenges stay closed during the tutorial; the player gets a notice and the
    // current page does not change.
    if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
    ShowPage(rankChallengePanel);
    SortChallengeCard(true);
}

void ChallengeAppSmartphoneUiScreen::OnClickDailyBtn() {
    if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
    ShowPage(dailyPanel);
    SortDailyCard();
}

// Sorts the cards inside each group first, then the groups against one another. Passing true also
// folds each group's card panel.
void ChallengeAppSmartphoneUiScreen::SortChallengeCard(bool collapseCardGroup) {
    Standings standings;
    for (QuestCardGroup* group : allRankChallengeCardGroupList) {
        group->SortChallengeCard();
        group->header->RefreshHeader();
        if (collapseCardGroup) group->HideQuestCardPanel();
        standings.emplace(StandingOfRank(*group), group);
    }
    Arrange(standings, *allRankChallengeCardDevider);
}

void ChallengeAppSmartphoneUiScreen::SortAllQuestCards(bool collapseCardGroup) {
    Standings standings;
    for (QuestCardGroup* group : allQuestCardGroupList) {
        group->SortCard();
        group->header->RefreshHeader();
        if (collapseCardGroup) group->HideQuestCardPanel();
        standings.emplace(StandingOfChain(*group), group);
    }
    Arrange(standings, *allQuestCardDevider);
}

void ChallengeAppSmartphoneUiScreen::SortDailyCard() {
    if (DailyChallengeManager::HasInstance()) dailyChallengeCardGroupHeader->SortCard();
}

void ChallengeAppSmartphoneUiScreen::TrackQuest(const QuestNPCHolder& holder) {
    QuestManager::Instance()->MarkQuestChain(holder);
    SortAllQuestCards(false);
}

void ChallengeAppSmartphoneUiScreen::TrackChallenge() {
    // The map may not exist, in which case no marker is set, but the cards are still refreshed.
    if (auto* map = MapScreenScript::Existing()) map->SetMapMarkerForRankChallenge();
    SortChallengeCard(false);
}

void ChallengeAppSmartphoneUiScreen::TrackDaily() {
    if (auto* map = MapScreenScript::Existing()) map->SetMapMarkerForDailyChallenge();
    SortDailyCard();
}

void ChallengeAppSmartphoneUiScreen::UntrackBtn() {
    if (auto* map = MapScreenScript::Existing()) map->ClearMapMarker();
    // The marker may have belonged to a quest, a rank challenge or a daily challenge, so all three
    // lists are refreshed.
    SortAllQuestCards(false);
    SortChallengeCard(false);
    SortDailyCard();
}

void ChallengeAppSmartphoneUiScreen::ClaimReward(const QuestNPCHolder& holder) {
    QuestManager& quests = *QuestManager::Instance();
    // Remembered before the claim, because claiming may itself end the tutorial. The later steps
    // need the state in which the player pressed the button.
    const bool wasInTutorial = quests.isInTutorial;
    if (!wasInTutorial && holder.questChainStringID != "Story0")
        TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialGeneral);
    quests.ClaimAllAvailableQuestRewards(holder);
    SortAllQuestCards(false);
    if (wasInTutorial) SmartphoneSystem::Existing()->SetGuided(false);
    // What found no room in the bag must not be shown as received.
    if (quests.IsRewardAvailableToClaim(holder)) return;
    // During the tutorial the reward screen is left out, but the claim sound still plays.
    if (!wasInTutorial)
        SmartphoneUIScript::Existing()->OpenClaimRewardScreen(quests.GetQuestRewards(holder, false, false));
    PlayClaimSound();
}

void ChallengeAppSmartphoneUiScreen::ClaimRank() {
    TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialGeneral);
    // CheckTierUp decides whether the rank rises. On false neither the cards nor the rank-up
    // screen change.
    if (!LaundryTierSystem::Instance()->CheckTierUp()) return;
    SortChallengeCard(false);
    ShowRankUpScreen();
}

void ChallengeAppSmartphoneUiScreen::ShowRankUpScreen() {
    // The OK button stays hidden until the opening animation calls back; only then is it shown and
    // given focus, so the screen cannot be confirmed halfway through.
    rankUpOkBtn->SetActive(false);
    rankUpText->SetText(std::to_string(LaundryTierSystem::Instance()->CurrRank()));
    rankUpAnim->SetActive(true);
    rankUpAnim->AnimationOpen({}, {}, [this] {
        rankUpOkBtn->SetActive(true);
        rankUpOkBtn->Get<Widget>()->TakeFocus();
    });
    PlayClaimSound();
}

void ChallengeAppSmartphoneUiScreen::OnClickRankUpOkBtn() {
    rankUpOkBtn->SetActive(false);
    rankUpAnim->ButtonAnimationClose();
}

void ChallengeAppSmartphoneUiScreen::ClaimRewardDailyChallenge(DailyChallengeObjEnum obj) {
    // obj is captured by value because the callback may run after this method has returned. The
    // manager is asked again at that point, and a result of -1 means there is no longer anything
    // to claim, for example after a reset.
    TovanelAdsManager::Instance()->ShowRewarded(this, [this, obj] {
        const int paid = DailyChallengeManager::Instance()->ClaimCompletedChallengeReward(obj);
        if (paid <= 0) return;
        SmartphoneUIScript::Existing()->OpenClaimRewardScreen(
            {RewardData(RewardTypeEnum::Lp, static_cast<float>(paid))});
        SortDailyCard();
        PlayClaimSound();
    });
}

} // namespace quellora
