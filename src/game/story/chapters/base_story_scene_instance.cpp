/*
 * Runs one story chapter: it tracks the current quest, fires the executions configured for that
 * quest's moments and switches the scene objects tied to it. InitializeStory sets the chapter up,
 * waits for a level or replays lasting results, depending on the quest it is given. From there
 * StartStartingCutscene opens a quest and StartEndingCutscene closes it; the latter's callback
 * advances currQuestID and hands over to the next quest through ExecuteAfterQuest. An empty
 * currQuestID stands for a finished chapter. Progress and claims live in QuestManager, while
 * Describe exposes many of the methods as operations that can be called by name.
 */
#include "game/story/chapters/base_story_scene_instance.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/dialogue/quest_dialog_script.h"
#include "game/story/givers/npc_quest_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

// Leaves a short gap between restoring the scene and invoking the finish event, so listeners meet
// the scene and player already switched back.
constexpr float kTimelineFinishedEventDelay = 0.05f;

QuestManager& Quests() { return *QuestManager::Instance(); }

// Pass false before a timeline plays and true after it. The input flag is the inverse, so hiding
// the scene turns cutscene input on. The story and player objects may be absent and are then
// skipped.
void ShowSceneAroundTimeline(bool isShown) {
    if (auto* story = StoryReferenceManager::Existing()) story->SetObjectDuringTimeline(isShown);
    if (auto* player = PlayerScript::Existing()) player->SetObjectDuringTimeline(isShown);
    GameInputManager::Instance()->SetInTimelineCutscene(!isShown);
}

void ShowText(PopUpWindowTypeEnum type, std::string messageStringID) {
    UIUtilityManager::Instance()->ShowPopUpWindow(type, {{.contentStringID = std::move(messageStringID)}}, {}, true);
}

} // namespace

REGISTER_COMPONENT(BaseStorySceneInstance);

// List the entries in quest order. InitQuests replays those placed before the current one, and
// DoQuestPersistentExecutions stops at the first unclaimed one, so a misplaced entry changes which
// lasting results are replayed.
void QuestExecutions::Describe(Fields& fields) {
    fields.Required("questID", questID);
    fields.Value("levelNotMetExecution", levelNotMetExecution);
    fields.Value("initializeQuest", initializeQuest);
    fields.Value("startQuest", startQuest);
    fields.Value("finishQuest", finishQuest);
    fields.Value("onDayStartExecution", onDayStartExecution);
    fields.Value("onNightStartExecution", onNightStartExecution);
    fields.Value("persistentAfterFinishExecution", persistentAfterFinishExecution);
}

void ObjectsDuringQuest::Describe(Fields& fields) {
    fields.Required("questID", questID);
    fields.Value("objects", objects);
}

void ObjectsActivateDeactivateAfterQuest::Describe(Fields& fields) {
    fields.Value("activateAfterQuest", activateAfterQuest);
    fields.Value("deactivateAfterQuest", deactivateAfterQuest);
}

// True switches the first list on and the second off; false does the reverse. The second list is
// applied last, so an object present in both ends up off for true and on for false.
void ObjectsActivateDeactivateAfterQuest::ActivateDeactivateObjects(bool isQuestComplete) const {
    SetAllActive(activateAfterQuest, isQuestComplete);
    SetAllActive(deactivateAfterQuest, !isQuestComplete);
}

void BaseStorySceneInstance::Describe(Fields& fields) {
    using Self = BaseStorySceneInstance;
    fields.Required("storyID", storyID);
    fields.Value("currQuestID", currQuestID);
    fields.Value("questExecutions", questExecutions);
    fields.Value("objectsToDeactivateOnInitialize", objectsToDeactivateOnInitialize);
    fields.Value("objectsDuringQuest", objectsDuringQuest);
    fields.Value("objectsAfterFinalQuest", objectsAfterFinalQuest);

    fields.Operation("StartStartingCutscene", &Self::StartStartingCutscene);
    fields.Operation("StartEndingCutscene", &Self::StartEndingCutscene);
    fields.Operation("SkipDialogue", &Self::SkipDialogue);
    fields.Operation("ChooseDialogueOption", &Self::ChooseDialogueOption);
    fields.Operation("StartAndAutoCompleteQuest", &Self::StartAndAutoCompleteQuest);
    fields.Operation("AutoCompleteQuest", &Self::AutoCompleteQuest);
    fields.Operation("AddQuestProgress", &Self::AddQuestProgress);
    fields.Operation("StartQuestAndCutscene", &Self::StartQuestAndCutscene);
    fields.Operation("ResetQuestProgress", &Self::ResetQuestProgress);
    fields.Operation("MarkNextQuestAfterEndingCutscene", &Self::MarkNextQuestAfterEndingCutscene);
    fields.Operation("ActivateObjectsDuringQuest", &Self::ActivateObjectsDuringQuest);
    fields.Operation("DeactivateAllObjectsDuringQuest", &Self::DeactivateAllObjectsDuringQuest);
    fields.Operation("ActivateObjectsAfterChapterComplete", &Self::ActivateObjectsAfterChapterComplete);
    fields.Operation("SetPlayerCanMove", &Self::SetPlayerCanMove);
    fields.Operation("SetPlayerLook", &Self::SetPlayerLook);
    fields.Operation("SetHUD", &Self::SetHUD);
    fields.Operation("FreezePlayerAndCamera", &Self::FreezePlayerAndCamera);
    fields.Operation("TeleportPlayer", &Self::TeleportPlayer);
    fields.Operation("ShowPartCompleteImage", &Self::ShowPartCompleteImage);
    fields.Operation("ShowRewardScreen", &Self::ShowRewardScreen);
    fields.Operation("ForceShowRewardScreen", &Self::ForceShowRewardScreen);
    fields.Operation("ShowPopUpNotice", &Self::ShowPopUpNotice);
    fields.Operation("ShowPopUpTutorial", &Self::ShowPopUpTutorial);
    fields.Operation("PlayBGM", &Self::PlayBGM);
    fields.Operation("PlaySceneBGM", &Self::PlaySceneBGM);
    fields.Operation("PauseBGM", &Self::PauseBGM);
    fields.Operation("ChangeTime", &Self::ChangeTime);
    fields.Operation("SaveAllData", &Self::SaveAllData);
    // This name and the next are aliases: they reach the same handlers as ShowPopUpNotice and
    // ShowPopUpTutorial.
    fields.Operation("ShowPopUpNoticeMobileOnly", &Self::ShowPopUpNotice);
    fields.Operation("ShowPopUpTutorialMobileOnly", &Self::ShowPopUpTutorial);
    // The operation takes just a quest ID, so the lambda fixes the second argument to false and
    // the quest keeps its progress on this route.
    fields.Operation("TriggerEnterStartQuest", [this](std::string questID) { TriggerEnterStartQuest(questID, false); });
}

// The cutscene and dialogue methods use dialogScript without a null check, so it has to be in
// place before the first of them is called.
void BaseStorySceneInstance::OnCreate() { dialogScript = entity->GetOrAdd<QuestDialogScript>(); }

void BaseStorySceneInstance::OnStart() {
    if (auto* quests = QuestManager::Existing()) {
        quests->OnQuestCompletedBySleeping.Add(this, &BaseStorySceneInstance::OnQuestProgressedBySleepingListener);
    }
}

// Only the first call has an effect: after InitializeStory("a"), a call with "b" returns at once
// and currQuestID stays "a". ReinitializeStory is the way to set the chapter up again.
void BaseStorySceneInstance::InitializeStory(std::string questID) {
    if (std::exchange(isInitialized, true)) return;
    currQuestID = std::move(questID);
    // Quest givers and quest objects are switched off first, so each branch below starts from the
    // same state and turns on just what it needs.
    for (NPCQuestScript* giver : entity->GetAllInChildren<NPCQuestScript>(true)) giver->SetActive(false);
    SetAllActive(objectsToDeactivateOnInitialize, false);
    DeactivateAllObjectsDuringQuest();

    if (currQuestID.empty()) {
        // The chapter is finished, so the lasting results of all its quests are replayed without
        // asking whether each was claimed.
        for (const QuestExecutions& entry : questExecutions)
            entry.persistentAfterFinishExecution.Executes({storyID, ""});
    } else if (Quests().IsQuestLevelRequirementMet(currQuestID)) {
        InitQuests();
        ActivateObjectsDuringQuest(currQuestID);
    } else if (EntryOf(currQuestID)) {
        // The quest belongs to this chapter but its level is not reached yet; setup resumes in
        // QuestLevelReachedListener.
        WaitForLevel(currQuestID);
    } else {
        // No entry here matches the quest, so there is nothing to wait for and just the results of
        // claimed quests are restored.
        DoQuestPersistentExecutions();
    }
}

void BaseStorySceneInstance::ReinitializeStory(std::string questID) {
    isInitialized = false;
    InitializeStory(std::move(questID));
}

// Returns null for an ID without an entry. The pointer refers into questExecutions, which
// InitQuests relies on when it walks up to it, so it must not be kept across a change to that
// vector.
const QuestExecutions* BaseStorySceneInstance::EntryOf(std::string_view questID) const {
    return FindBy(questExecutions, &QuestExecutions::questID, questID);
}

// The moment is a pointer to one of the QuestExecutions members, which lets a single lookup serve
// all of them. A quest without an entry does nothing.
void BaseStorySceneInstance::Run(const std::string& questID, Moment moment) const {
    if (const QuestExecutions* entry = EntryOf(questID)) (entry->*moment).Executes({storyID, questID});
}

void BaseStorySceneInstance::InitQuests() {
    if (const QuestExecutions* current = EntryOf(currQuestID)) {
        // Walks the array up to, but not including, the current entry. With entries A, B, C and C
        // current, the lasting results of A and B run, and then C is initialized.
        for (const QuestExecutions* entry = questExecutions.data(); entry != current; ++entry) {
            entry->persistentAfterFinishExecution.Executes({storyID, currQuestID});
        }
        current->initializeQuest.Executes({storyID, currQuestID});
    } else {
        DoQuestPersistentExecutions();
    }

    // Unsubscribing first keeps one subscription per event when this runs again, for example after
    // ReinitializeStory; otherwise the day and night executions could run twice.
    StopFollowingTheClock();
    if (auto* clock = DayNightManager::Existing()) {
        clock->OnDayStartEvent.Add(this, &BaseStorySceneInstance::OnDayStartEventCallback);
        clock->OnNightStartEvent.Add(this, &BaseStorySceneInstance::OnNightStartEventCallback);
    }
}

void BaseStorySceneInstance::StopFollowingTheClock() {
    if (auto* clock = DayNightManager::Existing()) {
        clock->OnDayStartEvent.Remove(this);
        clock->OnNightStartEvent.Remove(this);
    }
}

// A finished chapter stops listening to the clock at its next change.
void BaseStorySceneInstance::OnDayStartEventCallback() {
    if (currQuestID.empty()) return DayNightManager::Instance()->OnDayStartEvent.Remove(this);
    Run(currQuestID, &QuestExecutions::onDayStartExecution);
}

void BaseStorySceneInstance::OnNightStartEventCallback() {
    if (currQuestID.empty()) return DayNightManager::Instance()->OnNightStartEvent.Remove(this);
    Run(currQuestID, &QuestExecutions::onNightStartExecution);
}

// Stops at the first unclaimed quest instead of skipping it: with A claimed, B unclaimed and C
// claimed, only A's results run.
void BaseStorySceneInstance::DoQuestPersistentExecutions() const {
    for (const QuestExecutions& entry : questExecutions) {
        if (!Quests().IsCompletedQuestClaimed(entry.questID)) return;
        entry.persistentAfterFinishExecution.Executes({storyID, currQuestID});
    }
}

// The quest must already be in currQuestID, because the listener compares against it. Both callers
// ensure this. The clock is dropped so that day and night executions do not run for a quest that
// is not open yet.
void BaseStorySceneInstance::WaitForLevel(const std::string& questID) {
    Run(questID, &QuestExecutions::levelNotMetExecution);
    StopFollowingTheClock();
    // A chapter that is set up again keeps one listener.
    Quests().OnNewQuestLevelReached.Remove(this);
    Quests().OnNewQuestLevelReached.Add(this, &BaseStorySceneInstance::QuestLevelReachedListener);
}

void BaseStorySceneInstance::QuestLevelReachedListener(std::string questID) {
    // The event also reports other quests; ignoring them leaves the listener in place until the
    // awaited one arrives.
    if (questID != currQuestID) return;
    Quests().OnNewQuestLevelReached.Remove(this);
    InitQuests();
    ActivateObjectsDuringQuest(currQuestID);
}

// A quest completed by sleeping goes straight to its ending; this path adds no progress and makes
// no claim of its own.
void BaseStorySceneInstance::OnQuestProgressedBySleepingListener(std::string questID) {
    if (questID == currQuestID) StartEndingCutscene(questID);
}

// The cutscene ID doubles as the quest ID. One callback serves both outcomes, so a quest without a
// starting cutscene still runs its startQuest execution and sound. The ID is captured by value
// because the callback can run after this method returns.
void BaseStorySceneInstance::StartStartingCutscene(std::string cutsceneID) {
    const auto start = [this, cutsceneID] {
        Run(cutsceneID, &QuestExecutions::startQuest);
        Quests().PlayQuestStartSFX(cutsceneID);
    };
    dialogScript->StartStartingCutscene(cutsceneID, {.OnNoCutscene = start, .OnCutsceneFinish = start});
}

void BaseStorySceneInstance::StartEndingCutscene(std::string cutsceneID) {
    const auto finish = [this, cutsceneID] {
        // Advance first: the steps below read the new value. If "q1" ends and "q2" follows,
        // currQuestID becomes "q2", the reward shown is for "q1", and ExecuteAfterQuest receives
        // both. An empty result marks the chapter as finished.
        currQuestID = Quests().GetQuestNext(cutsceneID);
        ShowRewardScreen(cutsceneID);
        Quests().PlayQuestFinishSFX(cutsceneID);
        ExecuteAfterQuest(cutsceneID, currQuestID);
    };
    dialogScript->StartEndingCutscene(cutsceneID, {.OnNoCutscene = finish, .OnCutsceneFinish = finish});
}

void BaseStorySceneInstance::ExecuteAfterQuest(std::string endedQuestID, std::string nextQuestID) {
    if (!nextQuestID.empty() && !Quests().IsQuestLevelRequirementMet(nextQuestID)) {
        // The next quest is still locked, so the ended quest's lasting results run and the
        // handover stops here. The next quest's objects are switched on once its level is reached.
        Run(endedQuestID, &QuestExecutions::persistentAfterFinishExecution);
        return WaitForLevel(nextQuestID);
    }
    // The objects change before the finishQuest execution, which can therefore still adjust the
    // new set. After the last quest the ID is empty, and without an entry for it all quest objects
    // go off.
    ActivateObjectsDuringQuest(nextQuestID);
    Run(endedQuestID, &QuestExecutions::finishQuest);
    Run(endedQuestID, &QuestExecutions::persistentAfterFinishExecution);
    MarkNextQuestAfterEndingCutscene(endedQuestID);
}

void BaseStorySceneInstance::SkipDialogue() { dialogScript->SkipDialogue(); }

void BaseStorySceneInstance::ChooseDialogueOption(int choice) { dialogScript->ChooseDialogueOption(choice); }

void BaseStorySceneInstance::StartAndAutoCompleteQuest(std::string questID) {
    Quests().StartQuest(questID);
    AutoCompleteQuest(questID);
}

// Adds a single step, then claims and ends the quest without asking whether that step completed
// it; CountTowards is the variant that checks.
void BaseStorySceneInstance::AutoCompleteQuest(std::string questID) {
    AddQuestProgress(questID);
    Quests().ClaimCompletedQuest(questID);
    StartEndingCutscene(questID);
}

void BaseStorySceneInstance::AddQuestProgress(std::string questID) { Quests().AddQuestProgress(questID, 1); }

// Returns true on the call that completes the quest. A fresh quest that needs three steps gives
// false, false, then true, and the third call also claims it and starts its ending.
bool BaseStorySceneInstance::CountTowards(const std::string& questID) {
    AddQuestProgress(questID);
    if (!Quests().IsQuestComplete(questID)) return false;
    Quests().ClaimCompletedQuest(questID);
    StartEndingCutscene(questID);
    return true;
}

void BaseStorySceneInstance::StartQuestAndCutscene(std::string questID) {
    Quests().StartQuest(questID);
    StartStartingCutscene(questID);
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

void BaseStorySceneInstance::ResetQuestProgress(std::string questID) {
    Quests().ResetQuestProgress(questID);
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

// Control is taken from the player before the ending starts and is not given back here; that takes
// later calls to SetPlayerCanMove and SetPlayerLook with true. The reset comes last because
// completing the quest adds progress.
void BaseStorySceneInstance::TriggerEnterStartQuest(std::string questID, bool resetQuestProgress) {
    SetPlayerCanMove(false);
    SetPlayerLook(false);
    StartAndAutoCompleteQuest(questID);
    if (resetQuestProgress) ResetQuestProgress(questID);
}

// Records currQuestID as the successor, so call it after the ending callback has advanced that
// field. Any earlier, and the quest would be marked as its own successor.
void BaseStorySceneInstance::MarkNextQuestAfterEndingCutscene(std::string cutsceneID) {
    Quests().MarkNextQuest(cutsceneID, currQuestID, true);
}

void BaseStorySceneInstance::ActivateObjectsDuringQuest(std::string_view questID) {
    const ObjectsDuringQuest* entry = FindBy(objectsDuringQuest, &ObjectsDuringQuest::questID, questID);
    // Switching everything off has to come first: an object shared by two quests' entries would
    // otherwise be turned on and then off again.
    DeactivateAllObjectsDuringQuest();
    if (entry) entry->objects.ActivateDeactivateObjects(true);
}

void BaseStorySceneInstance::DeactivateAllObjectsDuringQuest() {
    for (const ObjectsDuringQuest& entry : objectsDuringQuest) entry.objects.DeactivateAllObjects();
}

void BaseStorySceneInstance::ActivateObjectsAfterChapterComplete(bool isFinalQuestComplete) {
    objectsAfterFinalQuest.ActivateDeactivateObjects(isFinalQuestComplete);
}

void BaseStorySceneInstance::SetPlayerCanMove(bool canMove) {
    if (auto* player = PlayerScript::Existing()) player->SetPlayerCanMove(canMove);
}

void BaseStorySceneInstance::SetPlayerLook(bool canLook) {
    if (auto* player = PlayerScript::Existing()) player->SetLook(canLook);
}

// The flag is inverted: hiding the HUD means entering the dialogue cutscene state.
void BaseStorySceneInstance::SetHUD(bool isShown) { GameInputManager::Instance()->SetInDialogueCutscene(!isShown); }

void BaseStorySceneInstance::FreezePlayerAndCamera() {
    SetPlayerCanMove(false);
    SetPlayerLook(false);
    SetHUD(false);
}

void BaseStorySceneInstance::TeleportPlayer(Entity& to) {
    if (auto* player = PlayerScript::Existing()) player->TeleportPlayer(to.Position(), to.Euler(), true, false);
}

void BaseStorySceneInstance::ShowPartCompleteImage() { StoryReferenceManager::Instance()->ShowPartCompleteImage(); }

// An unknown quest gives null and shows nothing. ForceShowRewardScreen skips these checks and
// needs only a non-empty reward list.
void BaseStorySceneInstance::ShowRewardScreen(std::string_view questID) {
    const QuestNPC* quest = Quests().GetQuestNPC(questID);
    // Rewards that found no room in the bag are still waiting on the phone.
    if (quest && quest->autoClaimReward && Quests().IsRewardRedeemed(questID)) ForceShowRewardScreen(questID);
}

void BaseStorySceneInstance::ForceShowRewardScreen(std::string_view questID) {
    const std::vector<RewardData> rewards = Quests().GetQuestRewards(questID);
    if (rewards.empty()) return;
    if (auto* screens = GameUIScreensManager::Existing()) screens->OpenRewardScreen(rewards);
}

void BaseStorySceneInstance::ShowPopUpNotice(std::string messageStringID) {
    ShowText(PopUpWindowTypeEnum::Notice, std::move(messageStringID));
}

void BaseStorySceneInstance::ShowPopUpTutorial(std::string messageStringID) {
    ShowText(PopUpWindowTypeEnum::Tutorial, std::move(messageStringID));
}

void BaseStorySceneInstance::PlayBGM(std::string_view bgmID) { AudioManager::Instance()->PlayBGM(bgmID, 1, true); }

void BaseStorySceneInstance::PlaySceneBGM() { GameManager::Instance()->PlaySceneBGM(); }

void BaseStorySceneInstance::PauseBGM() { AudioManager::Instance()->PauseBGM(); }

void BaseStorySceneInstance::ChangeTime(float time) { DayNightManager::Instance()->timeOfDay = time; }

void BaseStorySceneInstance::SaveAllData() { OfflineDataManager::Instance()->SaveAllData(); }

void BaseStorySceneInstance::BehindFade(std::function<void()> whenBlack) {
    BehindFade(std::move(whenBlack), TweenEaseType::easeInCubic);
}

// The callback runs when the 0.5 fade-in is done, and the fade-out waits 1 before it starts, so
// scene changes made in the callback stay hidden.
void BaseStorySceneInstance::BehindFade(std::function<void()> whenBlack, TweenEaseType fadeOutType) {
    UIUtilityManager::Instance()->FadeTransition({
        .onFadeInDone =
            [owner = Ref<Component>(this), whenBlack = std::move(whenBlack)] {
                // This component can be destroyed during the fade-in. The callbacks passed in
                // capture a raw this, so the reference is checked before they run.
                if (owner) whenBlack();
            },
        .fadeInDur = 0.5f,
        .fadeOutStartDelay = 1,
        .fadeOutDur = 1,
        .fadeInType = TweenEaseType::easeInSine,
        .fadeOutType = fadeOutType,
    });
}

void BaseStorySceneInstance::StartTimeline(const Ref<Entity>& timeline, Event<>& onFinished) {
    // Without a timeline the finish path runs directly, so whatever waits for onFinished still
    // continues. When one does play, this method does not invoke the event; FinishTimeline has to
    // be called for that.
    if (!timeline) return FinishTimeline(onFinished);
    BehindFade([this, timeline] {
        ShowSceneAroundTimeline(false);
        // A timeline that is still present is removed first, so one instance exists at a time and
        // the pointer to the old one is not lost.
        if (currentActiveTimeline) currentActiveTimeline->Destroy();
        currentActiveTimeline = Instantiate(timeline, timeline->Position(), timeline->Rotation());
        currentActiveTimeline->SetActive(true);
    });
}

// The event is captured by reference and used only after the fade and a further delay, so it must
// outlive both; a member of this component fits, a local does not.
void BaseStorySceneInstance::FinishTimeline(Event<>& onFinished) {
    BehindFade([this, &onFinished] {
        ShowSceneAroundTimeline(true);
        // Null when the finish path was entered without a timeline having been started.
        if (currentActiveTimeline) currentActiveTimeline->Destroy();
        currentActiveTimeline = nullptr;
        After(kTimelineFinishedEventDelay, [&onFinished] { onFinished.Invoke(); });
    });
}

} // namespace quellora
