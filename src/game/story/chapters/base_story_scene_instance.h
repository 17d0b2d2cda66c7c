#pragma once

#include "engine/scene/component.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/story/chapters/quest_execution.h"

namespace quellora {

class QuestDialogScript;
enum class TweenEaseType;

/// What one quest does to the world, and when.
struct QuestExecutions {
    void Describe(Fields& fields);

    std::string questID;
    /// The chapter has come to this quest, but the player's level is too low.
    QuestExecutionList levelNotMetExecution;
    /// The scene is set up with this quest current. Not run when the quest is reached in play.
    QuestExecutionList initializeQuest;
    /// After the starting cut-scene.
    QuestExecutionList startQuest;
    /// After the ending cut-scene, unless the next quest waits for a level.
    QuestExecutionList finishQuest;
    QuestExecutionList onDayStartExecution;
    QuestExecutionList onNightStartExecution;
    /// When the quest ends, and again at every later load.
    QuestExecutionList persistentAfterFinishExecution;
};

struct ObjectsDuringQuest {
    void Describe(Fields& fields);

    std::string questID;
    ObjectsToActivateDeactivate objects;
};

struct ObjectsActivateDeactivateAfterQuest {
    void Describe(Fields& fields);
    void ActivateDeactivateObjects(bool isQuestComplete) const;

    std::vector<Ref<Entity>> activateAfterQuest;
    std::vector<Ref<Entity>> deactivateAfterQuest;
};

/// A chapter: it keeps the scene in the state that its chain of quests has reached, and plays their cut-scenes.
/// It stands below the StoryReferenceManager, and a quest giver with its story id sets it going.
class BaseStorySceneInstance : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsStoryIDMatch(std::string_view id) const { return storyID == id; }
    /// The timeline that is playing, if any.
    Entity* CurrentActiveTimeline() const { return currentActiveTimeline.Get(); }
    /// Empty when the chapter is finished.
    const std::string& CurrQuestID() const { return currQuestID; }
    /// With the first unclaimed quest, or none. Only the first call counts.
    virtual void InitializeStory(std::string questID);

    void StartStartingCutscene(std::string cutsceneID);
    void StartEndingCutscene(std::string cutsceneID);
    void SkipDialogue();
    void ChooseDialogueOption(int choice);

    // The steps that chapters and content build a story from.
    void StartAndAutoCompleteQuest(std::string questID);
    void AutoCompleteQuest(std::string questID);
    void AddQuestProgress(std::string questID);
    void StartQuestAndCutscene(std::string questID);
    void ResetQuestProgress(std::string questID);
    /// Holds the player still. With the reset the quest can be triggered again.
    void TriggerEnterStartQuest(std::string questID, bool resetQuestProgress);
    void MarkNextQuestAfterEndingCutscene(std::string cutsceneID);
    void ActivateObjectsDuringQuest(std::string_view questID);
    void DeactivateAllObjectsDuringQuest();
    void ActivateObjectsAfterChapterComplete(bool isFinalQuestComplete);

    void SetPlayerCanMove(bool canMove);
    void SetPlayerLook(bool canLook);
    void SetHUD(bool isShown);
    void FreezePlayerAndCamera();
    void TeleportPlayer(Entity& to);
    void ShowPartCompleteImage();
    /// Only for rewards that came with the claim.
    void ShowRewardScreen(std::string_view questID);
    void ForceShowRewardScreen(std::string_view questID);
    void ShowPopUpNotice(std::string messageStringID);
    void ShowPopUpTutorial(std::string messageStringID);
    void PlayBGM(std::string_view bgmID);
    void PlaySceneBGM();
    void PauseBGM();
    /// In hours.
    void ChangeTime(float time);
    void SaveAllData();

protected:
    void OnCreate() override;
    void OnStart() override;
    bool IsInitialized() const { return isInitialized; }
    /// Sets the scene up again at that quest, as at a load.
    void ReinitializeStory(std::string questID);
    /// Adds one to a counted quest, and hands it in if that completes it. Answers whether it did.
    bool CountTowards(const std::string& questID);

    /// Runs `whenBlack` once the screen has faded to black, and fades back. The fade outlives the scene, so the step
    /// is dropped when the chapter has gone.
    void BehindFade(std::function<void()> whenBlack);
    void BehindFade(std::function<void()> whenBlack, TweenEaseType fadeOutType);
    /// Plays the copy of `timeline` at full black, or closes at once when there is none.
    void StartTimeline(const Ref<Entity>& timeline, Event<>& onFinished);
    /// The timeline's end: the scene comes back, and `onFinished` is raised a moment after the fade.
    void FinishTimeline(Event<>& onFinished);

private:
    using Moment = QuestExecutionList QuestExecutions::*;

    const QuestExecutions* EntryOf(std::string_view questID) const;
    /// A quest without an entry has nothing to run.
    void Run(const std::string& questID, Moment moment) const;
    void InitQuests();
    void DoQuestPersistentExecutions() const;
    void ExecuteAfterQuest(std::string endedQuestID, std::string nextQuestID);
    void WaitForLevel(const std::string& questID);
    void StopFollowingTheClock();
    void QuestLevelReachedListener(std::string questID);
    void OnDayStartEventCallback();
    void OnNightStartEventCallback();
    void OnQuestProgressedBySleepingListener(std::string questID);

    std::string storyID;
    std::vector<QuestExecutions> questExecutions;
    std::vector<Ref<Entity>> objectsToDeactivateOnInitialize;
    std::vector<ObjectsDuringQuest> objectsDuringQuest;
    ObjectsActivateDeactivateAfterQuest objectsAfterFinalQuest;

    std::string currQuestID;
    Ref<QuestDialogScript> dialogScript;
    Ref<Entity> currentActiveTimeline;
    bool isInitialized = false;
};

} // namespace quellora
