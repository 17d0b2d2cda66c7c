#pragma once

#include "game/story/dialogue/cutscene.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

/// What the caller of a cut-scene wants to hear, and what its texts' placeholders stand for.
struct CutsceneRequest {
    /// Inside the call, when there is such a cut-scene.
    std::function<void()> OnCutsceneStarts{};
    std::function<void()> OnNoCutscene{};
    /// When the player is free again, in the black of the closing fade.
    std::function<void()> OnCutsceneFinish{};
    LanguageText::Substitutes additionalSubstituteText{};
};

/// Plays conversations, each found by an id in one of two lists. It changes no quest: that is left to the caller.
class QuestDialogScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    void StartStartingCutscene(std::string_view cutsceneID, CutsceneRequest request = {});
    /// A quest may have several: "quest~variant".
    void StartEndingCutscene(std::string_view cutsceneID, CutsceneRequest request = {});
    void StartRandomStartingCutscene(CutsceneRequest request = {});

    // Both are ignored while the player may not go on.
    void SkipDialogue();
    void ChooseDialogueOption(int choice);

    /// Without the variant; empty when no cut-scene is running.
    const std::string& CurrentQuestID() const { return currentCutsceneQuestIDToComplete; }
    const std::vector<MultiNPCCutsceneStuff>& StartingCutscenes() const { return startingQuestMultiNPCCutscenes; }
    const std::vector<MultiNPCCutsceneStuff>& FinishingCutscenes() const { return finishQuestMultiNPCCutscenes; }

private:
    using Cutscene = MultiNPCCutsceneStuff;
    using Cutscenes = std::vector<Cutscene>;

    void Start(Cutscenes& list, std::string_view cutsceneID, CutsceneRequest request);
    void StartRandom(Cutscenes& list, CutsceneRequest request);
    /// At once, or in the black of the fade.
    void Behind(const CutsceneFade& fade, bool isClosing, std::function<void()> change);
    void Open();
    void PlayLine(int index);
    void Animate(const std::vector<DialogueNPCAnim>& anims);
    void Look(const std::vector<DialogueNPCLookAt>& looks);
    static Routine LookOnceEverybodyIsInPlace(DialogueNPCLookAt look);
    void AimCamera(const MultiNPCCutsceneDialogue& line);
    void GoOn();
    void GoTo(int index);
    void End();
    void Close(const Cutscene& cutscene, bool wasStarting, int lastLine, const std::function<void()>& onFinish);

    Cutscenes startingQuestMultiNPCCutscenes;
    Cutscenes finishQuestMultiNPCCutscenes;

    const Cutscene* currentMultiNPCCutsceneToComplete = nullptr;
    std::string currentCutsceneQuestIDToComplete;
    bool isStartingCutscene = false;
    std::function<void()> onCutsceneDone;
    LanguageText::Substitutes currSubstituteTextList;
    int currCutsceneDialogueIdx = 0;
    bool isDialogueSkippable = false;
    TweenId lineTimer{};

    // What the line before left in force.
    std::vector<DialogueNPCAnim> prevNpcAnims;
    std::vector<DialogueNPCLookAt> prevNPCLookAt;
    Ref<Entity> prevStaticCam;
};

} // namespace quellora
