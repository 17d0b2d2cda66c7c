#pragma once

#include "game/story/chapters/side/side_story_scene_instance.h"

namespace quellora {

class MeshRenderer;
class Material;

/// Christmas: a trigger, a letter and three timelines.
class QuestNatalSceneInstance final : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;

    void EnterTriggerQ2() { StartAndAutoCompleteQuest("story-natal-2"); }
    void InteractSuratQ7() { StartAndAutoCompleteQuest("story-natal-7"); }
    void StartTimelineQ2() { StartTimeline(timelineQ2, OnQ2CutsceneFinished); }
    void StartTimelineQ8() { StartTimeline(timelineQ8, OnQ8CutsceneFinished); }
    void StartTimelineQ9() { StartTimeline(timelineQ9, OnQ9CutsceneFinished); }
    void TimelineQ2Finished() { FinishTimeline(OnQ2CutsceneFinished); }
    void TimelineQ8Finished() { FinishTimeline(OnQ8CutsceneFinished); }
    void TimelineQ9Finished() { FinishTimeline(OnQ9CutsceneFinished); }

private:
    Ref<Entity> timelineQ2;
    Ref<Entity> timelineQ8;
    Ref<Entity> timelineQ9;
    Event<> OnQ2CutsceneFinished;
    Event<> OnQ8CutsceneFinished;
    Event<> OnQ9CutsceneFinished;
};

/// The comic book's basket and quests, which the black market shares.
inline constexpr StoryBasket kComicBasket{93, "comic-1", "comic-2"};

class QuestBlackMarketSceneInstance final : public BasketStorySceneInstance {
public:
    QuestBlackMarketSceneInstance() : BasketStorySceneInstance(kComicBasket) {}
};

class QuestComicBookSceneInstance final : public BasketStorySceneInstance {
public:
    QuestComicBookSceneInstance() : BasketStorySceneInstance(kComicBasket) {}

    void Describe(Fields& fields) override;
    void CheckReward() { CheckRewardOnce(questRewardToCheck, "handleRewardQuestComic"); }

private:
    Ref<BuildItem> questRewardToCheck;
};

/// The disc jockey. The day change brings its basket back.
class QuestDJDovrinSceneInstance final : public BasketStorySceneInstance {
public:
    QuestDJDovrinSceneInstance() : BasketStorySceneInstance({90, "djdovrin-7", "djdovrin-8"}) {}

    void Describe(Fields& fields) override;
    void CheckReward() { CheckRewardOnce(questRewardToCheck, "handleRewardQuestDovrin"); }

private:
    std::vector<Ref<BuildItem>> Q2CrateItems;
    Ref<BuildItem> questRewardToCheck;
    bool rightChoice = false;
};

/// The ghost.
class QuestKuntiSceneInstance final : public BasketStorySceneInstance {
public:
    QuestKuntiSceneInstance() : BasketStorySceneInstance({92, "missing-kunti-1", "missing-kunti-2"}) {}
};

/// The kid with black eyes, who calls the phone at the end.
class QuestMissingBlackEyedKidSceneInstance final : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;

    void StartTimelineQ1() { StartTimeline(timelineQ1, OnQ1CutsceneFinished); }
    void StartTimelineQ7() { StartTimeline(timelineQ7, OnQ7CutsceneFinished); }
    void TimelineQ1Finished() { FinishTimeline(OnQ1CutsceneFinished); }
    void TimelineQ7Finished() { FinishTimeline(OnQ7CutsceneFinished); }
    /// Hands out what the chain has to claim, once the bag has room.
    void CheckReward();

private:
    Ref<Entity> timelineQ1;
    Ref<Entity> timelineQ7;
    Event<> OnQ1CutsceneFinished;
    Event<> OnQ7CutsceneFinished;
};

/// The lost mascot.
class QuestMissingSmileySceneInstance final : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;

    void StartTimelineQ4() { StartTimeline(timelineQ4, OnQ4CutsceneFinished); }
    void StartTimelineQ10() { StartTimeline(timelineQ10, OnQ10CutsceneFinished); }
    void TimelineQ4Finished() { FinishTimeline(OnQ4CutsceneFinished); }
    void TimelineQ10Finished() { FinishTimeline(OnQ10CutsceneFinished); }

private:
    Ref<Entity> timelineQ4;
    Ref<Entity> timelineQ10;
    Event<> OnQ4CutsceneFinished;
    Event<> OnQ10CutsceneFinished;
};

/// The police: a basket first, then whatever is handed over moves the case on.
class QuestPoliceSceneInstance final : public BasketStorySceneInstance {
public:
    QuestPoliceSceneInstance() : BasketStorySceneInstance({91, "police-1", "police-2"}) {}

    void Describe(Fields& fields) override;

    void OnCheckingLaundryState(Entity* given) override;
    void StartTimelineQ3() { StartTimeline(timelineQ3, OnQ3CutsceneFinished); }
    void TimelineQ3Finished() { FinishTimeline(OnQ3CutsceneFinished); }

private:
    Ref<Entity> timelineQ3;
    Event<> OnQ3CutsceneFinished;
};

/// The riddle: the right answer leaves a gift. It also keeps the tutorial's state, as chapter 0 does.
class QuestSlendermanSceneInstance final : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;
    void InitializeStory(std::string questID) override;

    void OnSetChoice(bool isRight) { rightChoice = isRight; }
    void OnCheckingAnswer();

private:
    std::vector<Ref<BuildItem>> Q2CrateItems;
    Ref<Entity> slenderGift;
    bool rightChoice = false;
};

/// The spy, who wants the floor swept.
class QuestSpySceneInstance final : public SideStorySceneInstance {
public:
    static constexpr int kStainsToClean = 6;

    void Describe(Fields& fields) override;

    /// Counts the stains swept since the scene began.
    void CleaningStains();
    void StartTimelineQ8() { StartTimeline(timelineQ8, OnQ8CutsceneFinished); }
    void TimelineQ8Finished() { FinishTimeline(OnQ8CutsceneFinished); }
    void CheckReward() { CheckRewardOnce(questRewardToCheck, "handleRewardQuestSpy"); }

private:
    /// Follows the sweeping of the shop's stains.
    void OnStart() override;

    Ref<Entity> timelineQ8;
    Event<> OnQ8CutsceneFinished;
    Ref<BuildItem> questRewardToCheck;
    int _stainCleaned = 0;
};

/// The paint shop.
class QuestTokoCatSceneInstance final : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;

    void StartTimelineQ3() { StartTimeline(timelineQ3, OnQ3CutsceneFinished); }
    void TimelineQ3Finished() { FinishTimeline(OnQ3CutsceneFinished); }

private:
    Ref<Entity> timelineQ3;
    Event<> OnQ3CutsceneFinished;
};

/// The washers' union.
class QuestWarshUnionSceneInstance final : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;

    void StartTimelineQ2() { StartTimeline(timelineQ2, OnQ2CutsceneFinished); }
    void TimelineQ2Finished() { FinishTimeline(OnQ2CutsceneFinished); }
    void CheckReward() { CheckRewardOnce(questRewardToCheck, "handleRewardQuestBrantel"); }

private:
    Ref<Entity> timelineQ2;
    Event<> OnQ2CutsceneFinished;
    Ref<BuildItem> questRewardToCheck;
};

/// The clown who comes to work in the shop. Its reward shares the disc jockey's once-flag.
class QuestWorkingBadutSceneInstance final : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;
    void CheckReward() { CheckRewardOnce(questRewardToCheck, "handleRewardQuestDovrin"); }

private:
    Ref<BuildItem> questRewardToCheck;
};

/// Puts another material into one slot of a skinned mesh.
class ChangeMaterialScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void ChangeMaterial();

private:
    Ref<MeshRenderer> skinnedMeshRenderer;
    int index = 0;
    Ref<Material> materialToChange;
};

/// Receives the end signals of the story timelines, and hands each to its chapter. It stands on the timeline.
class TimelineSignalScript final : public Component {
public:
    void Describe(Fields& fields) override;
};

} // namespace quellora
