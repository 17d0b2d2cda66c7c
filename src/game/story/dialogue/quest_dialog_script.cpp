/*
 * Plays one conversation at a time by stepping an index through the lines of a cut-scene. Start
 * finds the cut-scene and stores the caller's request, Open stages it once the screen is black,
 * and PlayLine applies one line. A line is left by its timer, by a skip or by a choice, and all
 * three paths meet in GoTo, which plays another line or calls End; Close then undoes the staging
 * behind the closing fade. The prev members hold what the last line left in force, so that the
 * next line changes only the difference. The text box is shared with other scripts and records
 * which one is running.
 */
#include "game/story/dialogue/quest_dialog_script.h"

#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/footsteps/player_footsteps.h"
#include "game/player/controller/player.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/player/player_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/story/dialogue/dialogue_scene_instance.h"
#include "game/story/givers/npc_controller_script.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

// Marks a cut-scene without lines, so that Close raises no line-end event; 0 would mean a real
// line.
constexpr int kNoLine = -1;
constexpr float kEmptyCutsceneSeconds = 0.05f;
// For a line that shows no text and sets no duration. Such a line cannot be skipped, so without
// this timer the conversation would stay on it.
constexpr float kSilentLineSeconds = 5;
constexpr float kBoxFadeSeconds = 0.1f;
constexpr float kFirstTurnExtraDelay = 0.1f;

DialogueSceneInstance& Box() { return *DialogueSceneInstance::Instance(); }

/// Takes the player into a conversation or out of it.
void StagePlayer(bool isInCutscene, const Entity* place) {
    PlayerScript* player = PlayerScript::Existing();
    if (!player) return;
    // A null place leaves the player standing where they are; camera and footsteps are switched
    // all the same.
    if (place) player->TeleportPlayer(place->Position(), place->Euler());
    player->SetDialogueCam(isInCutscene);
    player->playerMovementScript->footsteps->isMuteAllFootsteps = isInCutscene;
}

} // namespace

REGISTER_COMPONENT(QuestDialogScript);

void QuestDialogScript::Describe(Fields& fields) {
    fields.Value("startingQuestMultiNPCCutscenes", startingQuestMultiNPCCutscenes);
    fields.Value("finishQuestMultiNPCCutscenes", finishQuestMultiNPCCutscenes);
    fields.Operation("PlayCutscene", [this](std::string id) { StartStartingCutscene(id); });
}

void QuestDialogScript::CheckContent() {
    for (const Cutscenes* list : {&startingQuestMultiNPCCutscenes, &finishQuestMultiNPCCutscenes}) {
        for (const Cutscene& cutscene : *list) {
            const auto checkJump = [&](const std::string& target) {
                if (target == DialogueOption::kEnd || cutscene.IndexOf(target) > 0) return;
                LogError("{}: cut-scene \"{}\" cannot jump to \"{}\"", DebugName(), cutscene.questID, target);
            };
            for (const MultiNPCCutsceneDialogue& line : cutscene.dialogues) {
                if (line.showDialogue) LanguageLibraryManager::CheckId(line.dialogueStringID, *this);
                if (!line.nextDialogueID.empty()) checkJump(line.nextDialogueID);
                for (const DialogueOption& option : line.options) {
                    LanguageLibraryManager::CheckId(option.textStringID, *this);
                    checkJump(option.nextDialogueID);
                }
            }
        }
    }
}

void QuestDialogScript::StartStartingCutscene(std::string_view cutsceneID, CutsceneRequest request) {
    Start(startingQuestMultiNPCCutscenes, cutsceneID, std::move(request));
}

void QuestDialogScript::StartEndingCutscene(std::string_view cutsceneID, CutsceneRequest request) {
    Start(finishQuestMultiNPCCutscenes, cutsceneID, std::move(request));
}

void QuestDialogScript::StartRandomStartingCutscene(CutsceneRequest request) {
    StartRandom(startingQuestMultiNPCCutscenes, std::move(request));
}

void QuestDialogScript::StartRandom(Cutscenes& list, CutsceneRequest request) {
    // In an empty list no id can match, so the caller gets OnNoCutscene and no random index is
    // drawn.
    Start(list, list.empty() ? "" : list[Random().Range(0, static_cast<int>(list.size()))].questID, std::move(request));
}

void QuestDialogScript::Start(Cutscenes& list, std::string_view cutsceneID, CutsceneRequest request) {
    Cutscene* cutscene = FindBy(list, &Cutscene::questID, cutsceneID);
    if (!cutscene) {
        if (request.OnNoCutscene) request.OnNoCutscene();
        return;
    }
    cutscene->Prepare();
    if (request.OnCutsceneStarts) request.OnCutsceneStarts();

    Box().currDialogueRunning = this;
    // Points into one of the two lists, and Close still uses it after the closing fade. Neither
    // list may be resized or reordered until then.
    currentMultiNPCCutsceneToComplete = cutscene;
    isStartingCutscene = &list == &startingQuestMultiNPCCutscenes;
    // An ending id "lostcat~2" is stored as "lostcat". Without a '~' find returns npos and substr
    // keeps the whole id; a starting id is never cut.
    currentCutsceneQuestIDToComplete = isStartingCutscene ? cutsceneID : cutsceneID.substr(0, cutsceneID.find('~'));
    onCutsceneDone = std::move(request.OnCutsceneFinish);
    currSubstituteTextList = std::move(request.additionalSubstituteText);
    // Keeps skips and choices out during the opening fade, while the line index is not yet that of
    // this cut-scene.
    isDialogueSkippable = false;
    // A timer left from an interrupted cut-scene would otherwise move this one on.
    Cancel(lineTimer);

    // Done before the fade rather than in Open, so that nobody can be approached while the screen
    // darkens.
    for (const MultiNPCCutscenePos& character : cutscene->NPCPositions) {
        if (character.NPC) character.NPC->SetInteractionTriggerAndCanvas(false);
    }
    Behind(cutscene->opening, false, [this] { Open(); });
}

// Without a fade the change runs inside this call. One missing half is enough for that: toBlack
// 0.5 with back 0 gives no fade, and hold is not used either.
void QuestDialogScript::Behind(const CutsceneFade& fade, bool isClosing, std::function<void()> change) {
    if (fade.toBlack <= 0 || fade.back <= 0) return change();
    UIUtilityManager::Instance()->FadeTransition({
        .onFadeInDone =
            [self = Ref<QuestDialogScript>(this), change] {
                // The fade can end after this component is gone, so the captured Ref is tested
                // before the change touches its members.
                if (self) change();
            },
        .fadeInDur = fade.toBlack,
        .fadeOutStartDelay = fade.hold,
        .fadeOutDur = fade.back,
        .fadeOutType = TweenEaseType::easeInCubic,
        .prioritizeInvoke = isClosing,
    });
}

void QuestDialogScript::Open() {
    const Cutscene& cutscene = *currentMultiNPCCutsceneToComplete;
    if (auto* screens = GameUIScreensManager::Existing()) screens->CloseCurrOpenedScreen();
    GameInputManager::Instance()->SetInDialogueCutscene(true);
    TovanelAdsManager::Instance()->HideBanner();
    if (auto* interactions = PlayerInteractScript::Existing()) interactions->ClearAllTriggerEvents();
    StagePlayer(true, cutscene.playerCutscenePos);
    for (const MultiNPCCutscenePos& character : cutscene.NPCPositions) character.Enter();

    if (cutscene.dialogues.empty()) {
        currCutsceneDialogueIdx = kNoLine;
        lineTimer = After(kEmptyCutsceneSeconds, [this] { End(); });
        return;
    }
    // Has to be read before PlayLine queues its own line, or it could not tell whether an earlier
    // one was still there. If so, the box is moved on, in the same order as in GoTo: queue first,
    // then NextDialogue.
    const bool interrupts = Box().HasLine();
    PlayLine(0);
    if (interrupts) Box().NextDialogue(currSubstituteTextList);
}

// Needs a running cut-scene and an index within its lines; Open and GoTo check both the empty list
// and the range.
void QuestDialogScript::PlayLine(int index) {
    currCutsceneDialogueIdx = index;
    const MultiNPCCutsceneDialogue& line = currentMultiNPCCutsceneToComplete->dialogues[index];
    if (line.options.empty()) {
        Box().HideDialogueOptions();
    } else {
        Box().ShowDialogueOptions(line.options, currSubstituteTextList);
    }
    Animate(line.npcAnims);
    Look(line.npcLookAt);
    AimCamera(line);
    Box().AddQueueDialogue(line.dialogueData, currSubstituteTextList);

    isDialogueSkippable = line.showDialogue;
    Box().FadeParent(line.showDialogue, line.showDialogue ? kBoxFadeSeconds : 0);
    // A shown line with duration 0 gets no timer and waits for the player. With duration 3 it goes
    // on after 3 seconds at the latest, and a silent line with duration 0 after 5.
    if (line.duration > 0 || !line.showDialogue) {
        lineTimer = After(line.duration > 0 ? line.duration : kSilentLineSeconds, [this] { GoOn(); });
    }
}

// If the last line had A and B and this one has B and C, A is reset, C is applied and B runs on
// without a restart. Resets come first so that they cannot undo an animation just applied. An
// empty list resets whatever is left.
void QuestDialogScript::Animate(const std::vector<DialogueNPCAnim>& anims) {
    for (const DialogueNPCAnim& anim : prevNpcAnims) {
        if (!Contains(anims, anim)) anim.Reset();
    }
    for (const DialogueNPCAnim& anim : anims) {
        if (!Contains(prevNpcAnims, anim)) anim.Apply();
    }
    prevNpcAnims = anims;
}

void QuestDialogScript::Look(const std::vector<DialogueNPCLookAt>& looks) {
    for (const DialogueNPCLookAt& look : prevNPCLookAt) {
        if (!Contains(looks, look)) look.Reset();
    }
    for (const DialogueNPCLookAt& look : looks) {
        if (!Contains(prevNPCLookAt, look)) StartRoutine(LookOnceEverybodyIsInPlace(look));
    }
    prevNPCLookAt = looks;
}

// The look is taken by value because the routine resumes after the caller's loop has ended. The
// wait keeps it from being applied in the middle of the placing that Open does just before the
// first line.
Routine QuestDialogScript::LookOnceEverybodyIsInPlace(DialogueNPCLookAt look) {
    co_await PhysicsStep();
    co_await EndOfFrame();
    look.Apply();
}

void QuestDialogScript::AimCamera(const MultiNPCCutsceneDialogue& line) {
    // A camera shared by two lines in a row stays on, so the view does not switch between them.
    if (prevStaticCam && prevStaticCam != line.staticCam) prevStaticCam->SetActive(false);
    prevStaticCam = line.staticCam;

    if (line.staticCam) {
        line.staticCam->SetName(CutsceneCamName(line.prevCamToThisSwitchType));
        line.staticCam->SetActive(true);
    } else if (line.mainCamTarget && Player::Instance()) {
        const Cutscene& cutscene = *currentMultiNPCCutsceneToComplete;
        // The turn waits for the opening fade only on the first line, and only if the player was
        // moved: with toBlack 0.5 it starts after 0.6 seconds. Later turns start at once.
        const bool wasJustPlaced = currCutsceneDialogueIdx == 0 && cutscene.playerCutscenePos;
        Player::Instance()->smoothLook->LookAt(line.mainCamTarget->Position(), line.mainCamLookAtTweenDur,
                                               wasJustPlaced ? cutscene.opening.toBlack + kFirstTurnExtraDelay : 0);
    }
}

void QuestDialogScript::SkipDialogue() {
    if (isDialogueSkippable) GoOn();
}

void QuestDialogScript::ChooseDialogueOption(int choice) {
    // The flag is true only between PlayLine and End, so past this test the cut-scene pointer and
    // the line index are valid.
    if (!isDialogueSkippable) return;
    const Cutscene& cutscene = *currentMultiNPCCutsceneToComplete;
    const std::vector<DialogueOption>& options = cutscene.dialogues[currCutsceneDialogueIdx].options;
    if (choice < 0 || choice >= std::ssize(options)) return;

    const DialogueOption& option = options[choice];
    // Raised only for an option that ends the conversation, and before GoTo does so; an option
    // that leads to another line does not raise it.
    if (option.nextDialogueID == DialogueOption::kEnd) option.OnOptionSelected.Invoke();
    GoTo(cutscene.IndexOf(option.nextDialogueID));
}

void QuestDialogScript::GoOn() {
    const Cutscene& cutscene = *currentMultiNPCCutsceneToComplete;
    const std::string& next = cutscene.dialogues[currCutsceneDialogueIdx].nextDialogueID;
    GoTo(next.empty() ? currCutsceneDialogueIdx + 1 : cutscene.IndexOf(next));
}

void QuestDialogScript::GoTo(int index) {
    // After a skip the old line's timer is still running and would cut the next line short.
    Cancel(lineTimer);
    if (Player* player = Player::Instance()) player->smoothLook->StopLookAtTween();

    // A jump back to the first line ends the cut-scene too.
    const bool goesOn = index > 0 && index < std::ssize(currentMultiNPCCutsceneToComplete->dialogues);
    // The new line is queued before NextDialogue turns the box to it; at the end nothing new is
    // queued.
    if (goesOn) PlayLine(index);
    Box().NextDialogue(currSubstituteTextList);
    if (!goesOn) End();
}

void QuestDialogScript::End() {
    // Another script may have taken over the box in the meantime, and its entry must stay.
    if (Box().currDialogueRunning == this) Box().currDialogueRunning = nullptr;
    const Cutscene* cutscene = std::exchange(currentMultiNPCCutsceneToComplete, nullptr);
    currentCutsceneQuestIDToComplete.clear();
    isDialogueSkippable = false;
    Animate({});
    Look({});

    // Taken along, since the next cut-scene may start before the fade is black.
    Behind(cutscene->closing, true,
           [this, cutscene, wasStarting = isStartingCutscene, lastLine = currCutsceneDialogueIdx,
            onFinish = std::exchange(onCutsceneDone, {})] { Close(*cutscene, wasStarting, lastLine, onFinish); });
}

void QuestDialogScript::Close(const Cutscene& cutscene, bool wasStarting, int lastLine,
                              const std::function<void()>& onFinish) {
    // The static camera is kept through End and released only here, so that the view does not jump
    // while the screen is still darkening.
    if (Entity* camera = std::exchange(prevStaticCam, nullptr)) camera->SetActive(false);
    GameInputManager::Instance()->SetInDialogueCutscene(false);
    TovanelAdsManager::Instance()->ShowBanner();
    StagePlayer(false, cutscene.playerDonePos);
    for (const MultiNPCCutscenePos& character : cutscene.NPCPositions) character.Leave(wasStarting);

    // Both calls come after the staging is undone. A handler may start the next cut-scene at once,
    // and with no opening fade that opens inside the call; the steps above would then undo its
    // staging.
    if (lastLine != kNoLine) cutscene.dialogues[lastLine].dialogueData.onDialogueEnd.Invoke();
    if (onFinish) onFinish();
}

} // namespace quellora
