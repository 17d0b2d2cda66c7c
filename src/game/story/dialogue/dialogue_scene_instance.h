#pragma once

#include "game/core/scene_instance.h"
#include "game/story/dialogue/dialogue_data.h"
#include "game/story/quests/story_text_colors.h"

#include <deque>

namespace quellora {

class AlphaGroup;
class Image;
class InputManager;
class QuestDialogScript;

/// The dialogue box: it types one queued line at a time, in real time. The running cut-scene decides what comes next.
class DialogueSceneInstance final : public SceneInstance<DialogueSceneInstance> {
public:
    using Substitutes = LanguageText::Substitutes;

    /// Real seconds.
    static constexpr float TYPING_PER_LETTER_DELAY = 0.01f;

    void Describe(Fields& fields) override;

    /// Shows the line at once when no other is shown. The three callbacks hold for this one showing.
    void AddQueueDialogue(DialogueData dialogue, const Substitutes& additionalSubstituteText = {},
                          std::function<void()> onDialogueStart = {}, std::function<void()> onDialogueEnd = {},
                          std::function<void()> onQueueFullyDone = {});
    /// Ends the shown line, and shows the next or closes. The last line's end event is left to the cut-scene.
    void NextDialogue(const Substitutes& additionalSubstituteText = {});
    /// The player's tap: it completes the typing, or else asks the cut-scene to go on.
    void NextDialogueOrChooseOption();
    void SkipDialogueTypingAnimation();

    /// For the line that is about to be shown. They appear once it is typed.
    void ShowDialogueOptions(const std::vector<DialogueOption>& options, const Substitutes& additionalSubstituteText);
    void HideDialogueOptions();
    void ChooseDialogueOption(int choice);

    /// Fades the whole box, for lines without words.
    void FadeParent(bool isActive, float fadeDur);
    bool IsDialogueActive() const;
    bool HasLine() const { return _currDialogueData.has_value(); }

    Ref<QuestDialogScript> currDialogueRunning;
    Event<> onDialogueQueueFullyDone;

private:
    void OnCreate() override;
    void OnUpdate() override;
    /// While answers are shown, the keys 1 to 4 give them.
    void ChooseByNumberKey(const InputManager& input);

    Substitutes WithOwnSubstitutes(const Substitutes& additional) const;
    void ShowDialogue(const Substitutes& additionalSubstituteText);
    void ShowSpeaker(const NPCIconData& speaker);
    Routine Type();
    Tween FadeWindow(float alpha);

    Ref<AlphaGroup> _window;
    Ref<Entity> nextDialogueButton;
    Ref<LanguageText> characterNameTMP;
    Ref<LanguageText> dialogueTMP;
    Ref<Image> characterImage;
    /// Hidden for a speaker without a portrait.
    Ref<Entity> portraitFrame;
    Ref<Image> dialogueWindowBG;
    Color notInUIDialogueBGColor;
    Color inUIDialogueBGColor;
    StoryTextColors dialogueColors;
    float _durationFadeInOut = 0.2f;
    Ref<Entity> dialogueOptionButtonsParent;
    std::vector<Ref<Entity>> dialogueOptionButtons;
    Ref<Entity> continueInfo;

    Ref<AlphaGroup> canvasGroup;
    std::deque<DialogueData> _currDialogueQueued;
    std::optional<DialogueData> _currDialogueData;
    std::string _currFinalStringDialogueDisplayed;
    bool _isCurrentDialogueHaveDialogueOptions = false;
    RoutineId typing{};
    TweenId _ltFadeInOut{};
    TweenId parentLTID{};
};

} // namespace quellora
