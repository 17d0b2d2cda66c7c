/*
 * Plays short dialogues through a real dialogue box and checks how lines are typed, answered,
 * timed and ended. Each test starts with Play(), which spawns the box and an actor carrying the
 * given lines; taps and choices then go to the box, and `endings` counts how often the cutscene
 * finished.
 */
#include "game/core/game_input_manager.h"
#include "game/story/dialogue/dialogue_scene_instance.h"
#include "game/story/dialogue/quest_dialog_script.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class Dialogue : public EngineTest {
protected:
    void Play(std::string_view lines, LanguageText::Substitutes substitutes = {}) {
        box = Spawn("use: story/dialogue/box")->Get<DialogueSceneInstance>();
        // The doubled braces are literal braces for fmt; only the last placeholder is filled, with
        // `lines` as YAML.
        actor = Spawn(fmt::format("{{children: [{{name: Flag, active: false}}], QuestDialogScript: "
                                  "{{finishQuestMultiNPCCutscenes: {{questID: q~v, fade: 0, dialogues: {}}}}}}}",
                                  lines));
        actor->Get<QuestDialogScript>()->StartEndingCutscene(
            "q~v", {.OnCutsceneFinish = [this] { ++endings; }, .additionalSubstituteText = std::move(substitutes)});
    }
    Label& Line() const { return *box->GetEntity()->FindDescendant("Spoken Line")->Get<Label>(); }
    void Tap(int times = 1) const {
        while (times-- > 0) box->NextDialogueOrChooseOption();
    }

    Ref<DialogueSceneInstance> box;
    Ref<Entity> actor;
    int endings = 0;
};

TEST_F(Dialogue, TypesWholeLettersAndNeverHalfATagEvenWhenPaused) {
    Play("speaker-you", {{"You", "<b><#FF0000>é日</b>a<b"}});
    // Stopped game time must not stop the typing, which still advances with the frames.
    Service<Clock>().SetScale(0);
    std::vector<std::string> shown;
    // Keeps a text only when it differs from the last, so the list holds each stage once, however
    // many frames it lasted.
    for (int frame = 0; frame < 12; ++frame, Step()) {
        if (shown.empty() || shown.back() != Line().PlainText()) shown.push_back(Line().PlainText());
    }
    // Letters of several bytes appear whole and complete tags never show, while the unclosed `<b`
    // at the end is typed as plain letters.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "é", "é日", "é日a", "é日a<", "é日a<b"}));
}

TEST_F(Dialogue, WaitsForAnAnswerAndRaisesOnlyTheOneThatEnds) {
    Play(
        R"yaml([{dialogueStringID: speaker-you, options: {textStringID: speaker-you, nextDialogueID: speaker-sari, OnOptionSelected: "Flag:SetActive(true)"}},
                 speaker-yati,
                 {dialogueStringID: speaker-sari, options: {textStringID: speaker-you, OnOptionSelected: "Flag:SetActive(true)"}}])yaml");
    EXPECT_EQ(actor->Get<QuestDialogScript>()->CurrentQuestID(), "q");
    // Taps cannot get past a line that has options.
    Tap(3);
    EXPECT_EQ(Line().Text(), "You");
    box->ChooseDialogueOption(0);
    Tap(3);
    EXPECT_EQ(Line().Text(), "Mbah Sari");
    // Both options would raise the flag, but the first leads to another line, so its event stays
    // silent.
    EXPECT_FALSE(actor->FindChild("Flag")->IsActive());

    box->ChooseDialogueOption(0);
    EXPECT_TRUE(actor->FindChild("Flag")->IsActive());
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(GameInputManager::Instance()->IsInDialogueCutscene());
}

TEST_F(Dialogue, ATapCancelsALinesTimerAndCannotSkipASilentLine) {
    Play("[{dialogueStringID: speaker-you, duration: 1}, {dialogueStringID: speaker-sari, showDialogue: false}]");
    Tap(5);
    // Despite five taps the silent line holds: no ending at 4.8 seconds, one by 5.6.
    RunFor(4.8f);
    EXPECT_EQ(endings, 0);
    RunFor(0.8f);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(box->IsDialogueActive());
}

} // namespace
} // namespace quellora
