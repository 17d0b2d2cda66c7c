/*
 * Runs the dialogue box: lines wait in a queue, one is shown at a time, and a routine types its
 * text. AddQueueDialogue shows a line at once if the box is free. Input reaches
 * NextDialogueOrChooseOption, which completes the typing or passes the wish to go on to the
 * running cut-scene; NextDialogue then shows the next line or closes the box. _currDialogueData
 * tells whether a line is shown, and typing whether it is still being written. Answers have to be
 * set up before the typing ends, because that is the moment at which their buttons appear.
 */
#include "game/story/dialogue/dialogue_scene_instance.h"

#include <array>
#include <map>

#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/widget.h"
#include "game/core/game_input_manager.h"
#include "game/player/input/input_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/dialogue/quest_dialog_script.h"
#include "game/ui/localization/input_token.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {
namespace {

/// What opens a tag, and what closes it: a tag is typed in one step.
const std::map<char32_t, char32_t> DIALOGUE_STRING_ANIMATION_BYPASS_DICT = {{U'<', U'>'}};

/// The place behind the tags, if any, that stand at `position`. A "<" that is never closed is a letter.
std::size_t BehindTags(std::u32string_view text, std::size_t position) {
    // Loops because tags can follow one another: in "<b><i>A" position 0 moves to 3, then to 6,
    // and stops at the letter.
    while (position < text.size()) {
        const auto bypass = DIALOGUE_STRING_ANIMATION_BYPASS_DICT.find(text[position]);
        if (bypass == DIALOGUE_STRING_ANIMATION_BYPASS_DICT.end()) break;
        const std::size_t closer = text.find(bypass->second, position);
        if (closer == text.npos) break;
        position = closer + 1;
    }
    return position;
}

void OfferToGamepad(const Entity& button) {
    if (InputManager::IsGamepad()) button.Get<Widget>()->TakeFocus();
}

} // namespace

REGISTER_COMPONENT(DialogueSceneInstance);

void DialogueSceneInstance::Describe(Fields& fields) {
    fields.Required("_window", _window);
    fields.Required("nextDialogueButton", nextDialogueButton);
    fields.Required("characterNameTMP", characterNameTMP);
    fields.Required("dialogueTMP", dialogueTMP);
    fields.Required("characterImage", characterImage);
    fields.Required("portraitFrame", portraitFrame);
    fields.Required("dialogueWindowBG", dialogueWindowBG);
    fields.Value("notInUIDialogueBGColor", notInUIDialogueBGColor);
    fields.Value("inUIDialogueBGColor", inUIDialogueBGColor);
    fields.Value("dialogueItemColor", dialogueColors.item);
    fields.Value("dialogueNPCColor", dialogueColors.npc);
    fields.Value("dialogueNormalColor", dialogueColors.normal);
    fields.Value("dialogueImportantColor", dialogueColors.important);
    fields.Value("dialoguePlaceColor", dialogueColors.place);
    fields.Value("dialogueLpColor", dialogueColors.lp);
    fields.Value("dialogueCrystalColor", dialogueColors.crystal);
    fields.Value("_durationFadeInOut", _durationFadeInOut);
    fields.Required("dialogueOptionButtonsParent", dialogueOptionButtonsParent);
    fields.Value("dialogueOptionButtons", dialogueOptionButtons);
    fields.Required("continueInfo", continueInfo);
    fields.Operation("NextDialogueOrChooseOption", &DialogueSceneInstance::NextDialogueOrChooseOption);
    fields.Operation("ChooseDialogueOption", &DialogueSceneInstance::ChooseDialogueOption);
}

void DialogueSceneInstance::OnCreate() {
    SceneInstance::OnCreate();
    canvasGroup = Get<AlphaGroup>();
}

void DialogueSceneInstance::OnUpdate() {
    // A gamepad's button clicks the box already, and would count twice.
    if (!HasLine() || InputManager::IsGamepad()) return;
    // The key that opened the line must not also complete it.
    if (_window->alpha == 0) return;
    // A key that pressed the focused box has done its work already.
    if (nextDialogueButton->Get<Widget>()->HasFocus() && Service<MenuInput>().Submit()) return;
    const InputManager* input = InputManager::Instance();
    if (!input) return;
    // With answers on screen the key for the next line is not looked at, so a choice cannot be
    // passed over.
    if (dialogueOptionButtonsParent->IsActiveSelf()) return ChooseByNumberKey(*input);
    if (!input->nextDialogueAction->WasPressedThisFrame()) return;
    NextDialogueOrChooseOption();
    // The key also jumps or uses what is looked at, and the talk may have ended with it.
    Service<Input>().Consume(*input->nextDialogueAction);
}

void DialogueSceneInstance::ChooseByNumberKey(const InputManager& input) {
    const std::array keys{input.dialogue1SelectAction, input.dialogue2SelectAction, input.dialogue3SelectAction,
                          input.dialogue4SelectAction};
    // Ends with the shorter list, so with three buttons the fourth key does nothing. Buttons that
    // the line does not use are inactive and are passed over.
    for (std::size_t i = 0; i < keys.size() && i < dialogueOptionButtons.size(); ++i) {
        // Through the button, so that an answer sounds and shows the same however it is given.
        if (keys[i]->WasPressedThisFrame() && dialogueOptionButtons[i]->IsActiveSelf()) {
            // Not also a slot of the hotbar.
            Service<Input>().Consume(*keys[i]);
            return dialogueOptionButtons[i]->Get<Button>()->Click();
        }
    }
}

bool DialogueSceneInstance::IsDialogueActive() const { return _window->GetEntity()->IsActiveSelf(); }

void DialogueSceneInstance::AddQueueDialogue(DialogueData dialogue, const Substitutes& additionalSubstituteText,
                                             std::function<void()> onDialogueStart, std::function<void()> onDialogueEnd,
                                             std::function<void()> onQueueFullyDone) {
    if (onDialogueStart) dialogue.onDialogueStart.Add(this, std::move(onDialogueStart));
    if (onDialogueEnd) dialogue.onDialogueEnd.Add(this, std::move(onDialogueEnd));
    _currDialogueQueued.push_back(std::move(dialogue));
    // The substitutes serve only a line that is shown at once. One that has to wait is shown with
    // those given to NextDialogue.
    if (!HasLine()) ShowDialogue(additionalSubstituteText);
    if (onQueueFullyDone) onDialogueQueueFullyDone.Add(this, std::move(onQueueFullyDone));
}

DialogueSceneInstance::Substitutes DialogueSceneInstance::WithOwnSubstitutes(const Substitutes& additional) const {
    Substitutes all = dialogueColors.Substitutes();
    // The colours stand first, and ShowDialogue replaces in list order. A colour key that comes in
    // with an additional text is therefore not replaced any more.
    all.insert(all.end(), additional.begin(), additional.end());
    return all;
}

void DialogueSceneInstance::ShowDialogue(const Substitutes& additionalSubstituteText) {
    if (_currDialogueQueued.empty()) return;
    // The line becomes current before its start event is raised, so a listener that queues another
    // line finds the box taken and only appends.
    _currDialogueData = std::move(_currDialogueQueued.front());
    _currDialogueQueued.pop_front();

    if (_currDialogueData->NPCData) ShowSpeaker(*_currDialogueData->NPCData);
    const Language language = OfflineDataManager::Instance()->LanguageUsed();
    std::string text =
        ResolveInputToken(LanguageLibraryManager::GetText(_currDialogueData->dialogueStringID, language));
    for (const SubstituteText& substitute : WithOwnSubstitutes(additionalSubstituteText)) {
        text = ReplaceAll(text, substitute.KeyText, substitute.Text(language));
    }
    // Has to be set before the routine starts, because Type reads the text from this field, and
    // skipping needs it whole.
    _currFinalStringDialogueDisplayed = std::move(text);
    dialogueOptionButtonsParent->SetActive(false);
    typing = StartRoutine(Type());

    // Each line fades in from 0, even when the window was already visible; until the fade has
    // begun, OnUpdate takes no key.
    _window->SetAlpha(0);
    _window->SetActive(true);
    OfferToGamepad(*nextDialogueButton);
    _currDialogueData->onDialogueStart.Invoke();
    // Chosen anew for each line, since a panel may have opened or closed since the last one.
    dialogueWindowBG->SetColor(GameInputManager::Instance()->IsInUIPanel() ? inUIDialogueBGColor
                                                                           : notInUIDialogueBGColor);
    FadeWindow(1);
}

void DialogueSceneInstance::ShowSpeaker(const NPCIconData& speaker) {
    characterNameTMP->SetStringID(speaker.nameStringID);
    characterImage->SetSprite(speaker.iconNPC);
    portraitFrame->SetActive(static_cast<bool>(speaker.iconNPC));
}

Routine DialogueSceneInstance::Type() {
    // Cuts between code points and not bytes, so that a letter of several bytes is never shown in
    // half.
    const std::u32string text = DecodeUtf8(_currFinalStringDialogueDisplayed);
    for (std::size_t shown = 0; shown < text.size(); ++shown) {
        // "<b>Hi" first shows "<b>", then "<b>H"; the loop then ends at 5, and the call below it
        // shows the whole text.
        shown = BehindTags(text, shown);
        dialogueTMP->SetLiteral(EncodeUtf8(text.substr(0, shown)));
        co_await RealSeconds(TYPING_PER_LETTER_DELAY);
    }
    // A line typed to its end finishes the same way as a skipped one, so its answers appear in
    // both cases.
    SkipDialogueTypingAnimation();
}

void DialogueSceneInstance::SkipDialogueTypingAnimation() {
    // The field is already empty when the routine is stopped, so from here on the line counts as
    // typed.
    StopRoutine(std::exchange(typing, {}));
    dialogueTMP->SetLiteral(_currFinalStringDialogueDisplayed);
    if (!_isCurrentDialogueHaveDialogueOptions) return;
    dialogueOptionButtonsParent->SetActive(true);
    OfferToGamepad(*dialogueOptionButtons.at(0));
}

void DialogueSceneInstance::NextDialogue(const Substitutes& additionalSubstituteText) {
    // A routine still typing the old line would otherwise go on writing into the box.
    if (IsRunning(typing)) SkipDialogueTypingAnimation();
    if (!_currDialogueQueued.empty()) {
        // Raised while the old line is still current, because ShowDialogue overwrites it.
        if (HasLine()) _currDialogueData->onDialogueEnd.Invoke();
        return ShowDialogue(additionalSubstituteText);
    }

    // Emptied before the listeners run, so that a line queued by one of them is shown at once. Its
    // fade then takes the place of the closing one.
    _currDialogueData.reset();
    FadeWindow(0).OnComplete([this] { _window->SetActive(false); });
    // Last, and on a copy, because a listener may queue the next conversation.
    const Event<> done = onDialogueQueueFullyDone;
    onDialogueQueueFullyDone = {};
    done.Invoke();
}

Tween DialogueSceneInstance::FadeWindow(float alpha) {
    // Two fades at once would pull the same alpha in different directions. The new one is returned
    // so that the caller can attach what follows, as the closing of the box does.
    Cancel(_ltFadeInOut);
    const Tween fade = TweenAlpha(this, _window.Get(), alpha, _durationFadeInOut).RealTime();
    _ltFadeInOut = fade;
    return fade;
}

void DialogueSceneInstance::NextDialogueOrChooseOption() {
    if (IsRunning(typing)) return SkipDialogueTypingAnimation();
    // A tap goes on only when no answers are shown; those have to be chosen through
    // ChooseDialogueOption.
    if (currDialogueRunning && IsDialogueActive() && !dialogueOptionButtonsParent->IsActiveSelf()) {
        currDialogueRunning->SkipDialogue();
    }
}

void DialogueSceneInstance::ShowDialogueOptions(const std::vector<DialogueOption>& options,
                                                const Substitutes& additionalSubstituteText) {
    _isCurrentDialogueHaveDialogueOptions = true;
    if (options.size() > dialogueOptionButtons.size()) LogWarning("MORE THAN 4 DIALOGUE OPTIONS!");
    for (std::size_t i = 0; i < dialogueOptionButtons.size(); ++i) {
        // Two answers on four buttons fill the first two and hide the rest. Answers beyond the
        // last button are dropped after the warning.
        dialogueOptionButtons[i]->SetActive(i < options.size());
        if (i >= options.size()) continue;
        dialogueOptionButtons[i]->GetInChildren<LanguageText>()->SetStringIDText(
            options[i].textStringID, WithOwnSubstitutes(additionalSubstituteText));
    }
    continueInfo->SetActive(false);
}

void DialogueSceneInstance::HideDialogueOptions() {
    // The flag outlives the line, and ShowDialogue does not clear it. Without this call the next
    // line would bring the old answers up again.
    _isCurrentDialogueHaveDialogueOptions = false;
    dialogueOptionButtonsParent->SetActive(false);
    continueInfo->SetActive(true);
}

void DialogueSceneInstance::ChooseDialogueOption(int choice) {
    // Hidden before the cut-scene hears of the choice; the other way round, this could hide
    // answers that it had just brought up.
    dialogueOptionButtonsParent->SetActive(false);
    if (currDialogueRunning) currDialogueRunning->ChooseDialogueOption(choice);
}

void DialogueSceneInstance::FadeParent(bool isActive, float fadeDur) {
    // The whole box has its own tween id, so this stops only an earlier fade of the box and leaves
    // the fade of a line running.
    Cancel(parentLTID);
    parentLTID = TweenAlpha(this, canvasGroup.Get(), isActive ? 1 : 0, fadeDur).RealTime();
}

} // namespace quellora
