/*
 * Declares the challenge app's screen, which is both a popup and the host its quest cards call
 * back into. The cards reach it through the IQuestCardHost overrides, while the daily challenges
 * use methods of their own. Page changes go through ShowPage, and list changes through the sort
 * methods.
 */
#pragma once

#include "game/story/journal/quest_card_group.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class Label;
class TaskCardGroup;
enum class DailyChallengeObjEnum;

/// The phone's app for tracking and claiming: quest chains, the shop's rank, and the daily challenges.
class ChallengeAppSmartphoneUiScreen final : public OpenClosePopUp, public IQuestCardHost {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;
    void CloseMenu() override;
    void BackBtnPressed() override;
    void CheckRedNotification();

    // Back means the menu page, not the page visited before.
    void OnClickBackBtn() { ShowPage(menuPanel); }
    void OnClickTutorialBtn();
    void OnClickRankChallengeBtn();
    void OnClickDailyBtn();
    void OnClickRankUpOkBtn();

    void TrackQuest(const QuestNPCHolder& holder) override;
    void TrackChallenge() override;
    // Not part of the card host interface; it is registered as an operation in Describe instead.
    void TrackDaily();
    void UntrackBtn() override;
    void ClaimReward(const QuestNPCHolder& holder) override;
    void ClaimRank() override;
    void ClaimRewardDailyChallenge(DailyChallengeObjEnum obj);

private:
    using Groups = std::vector<Ref<QuestCardGroup>>;

    void OnCreate() override;
    void OnEnable() override;
    void BuildRankGroups();
    void BuildQuestGroups();
    void ShowPage(const Entity* page);
    // Pass false after an action on a card, so that the group the player is using stays open.
    void SortChallengeCard(bool collapseCardGroup);
    void SortAllQuestCards(bool collapseCardGroup);
    void SortDailyCard();
    void ShowRankUpScreen();

    Ref<Entity> menuPanel;
    /// The quests' tab.
    Ref<Entity> tutorialPanel;
    Ref<Entity> rankChallengePanel;
    Ref<Entity> dailyPanel;
    Ref<Entity> dailyChallengeMenuBtn;

    Ref<QuestCardGroup> questCardGroupTemplate;
    Ref<QuestCard> questCardTemplate;
    Ref<Entity> allQuestCardParent;
    Ref<Entity> allQuestCardDevider;
    Ref<Entity> allRankChallengeCardParent;
    Ref<Entity> allRankChallengeCardDevider;
    Ref<TaskCardGroup> dailyChallengeCardGroupHeader;
    // Filled once at creation; sorting changes the order of the entities on screen, not the order
    // of this list.
    Groups allQuestCardGroupList;
    /// From the top rank down.
    Groups allRankChallengeCardGroupList;

    Ref<AnimationOpenClose> rankUpAnim;
    Ref<Label> rankUpText;
    Ref<Entity> rankUpOkBtn;

    /// On the home screen's icon.
    Ref<Entity> redIndicator;
    Ref<Entity> redIndicatorTutorial;
    Ref<Entity> redIndicatorChallenge;
};

} // namespace quellora
