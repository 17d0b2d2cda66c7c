#pragma once

#include "game/story/chapters/side/side_story_scene_instance.h"

namespace quellora {

class BuildItem;

/// Money laundering: bags are found, cleaned at the table, washed, and left in the mailbox of their colour, until it
/// is a daily duty. Gameplay reports its steps:
///
///     if (auto* story = QuestMoneyLaunderingSceneInstance::IfBetween(8)) story->PutMoneyBagOnWasherQ9();
class QuestMoneyLaunderingSceneInstance final : public SideStorySceneInstance {
public:
    /// "money-laundering-7" for 7.
    static std::string StepID(int step);
    static bool IsStepClaimed(int step);
    /// The chapter, while the step after `claimedStep` is the one open.
    static QuestMoneyLaunderingSceneInstance* IfBetween(int claimedStep);

    void Describe(Fields& fields) override;

    void StartTimelineQ4() { StartTimeline(timelineQ4, OnQ4CutsceneFinished); }
    void StartTimelineQ5() { StartTimeline(timelineQ5, OnQ5CutsceneFinished); }
    void TimelineQ4Finish() { FinishTimeline(OnQ4CutsceneFinished); }
    void TimelineQ5Finish() { FinishTimeline(OnQ5CutsceneFinished); }
    /// A dirty yellow bag into the quest bag.
    void GiveMoneyBagToPlayer();
    void OnMoneyBagPut() { StartAndAutoCompleteQuest(StepID(2)); }
    void SpawnMoneyBag();
    void InteractMoneyBagQ7() { StartAndAutoCompleteQuest(StepID(7)); }
    void CleanMoneyOnDeskQ8() { StartAndAutoCompleteQuest(StepID(8)); }
    void PutMoneyBagOnWasherQ9();
    void DeliverMoneyBagQ10() { StartAndAutoCompleteQuest(StepID(10)); }
    void WaitForSixDayQ11() { StartAndAutoCompleteQuest(StepID(11)); }
    void ShowPopupOnDoneQ12();

private:
    Ref<BuildItem> moneyBag;
    Ref<Entity> timelineQ4;
    Ref<Entity> timelineQ5;
    Event<> OnQ4CutsceneFinished;
    Event<> OnQ5CutsceneFinished;
};

} // namespace quellora
