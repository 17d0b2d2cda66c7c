/*
 * Lets a character chat again and again. An interaction puts the animator into its dialogue state,
 * makes the character unapproachable and starts a random starting cut-scene; when that is over,
 * EndChat takes both back, the second after a delay.
 */
#include "engine/animation/animator.h"
#include "game/story/dialogue/quest_dialog_script.h"
#include "game/story/givers/npc_quest_markers.h"
#include "game/story/givers/npc_quest_utility.h"

namespace quellora {

/// Someone who only chats: each talk plays one of their starting cut-scenes at random.
class NPCRepeatableDialogScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void InteractRepeatableDialogueNPC();

private:
    void OnStart() override;
    void SetApproachable(bool isApproachable);
    void EndChat();

    Ref<QuestDialogScript> dialogScript;
    Ref<NPCQuestUtility> questUtility;
    Ref<Animator> anim;
    bool showCanvas = false;
    float delayInteractableAfterDoneDialogue = 1;
};

REGISTER_COMPONENT(NPCRepeatableDialogScript);

void NPCRepeatableDialogScript::Describe(Fields& fields) {
    fields.Value("dialogScript", dialogScript);
    fields.Required("anim", anim);
    fields.Value("showCanvas", showCanvas);
    fields.Value("delayInteractableAfterDoneDialogue", delayInteractableAfterDoneDialogue);
    fields.Operation("InteractRepeatableDialogueNPC", &NPCRepeatableDialogScript::InteractRepeatableDialogueNPC);
}

void NPCRepeatableDialogScript::OnStart() {
    // A script set in content wins; the one on the same entity is only the fallback.
    if (!dialogScript) dialogScript = Get<QuestDialogScript>();
    questUtility = Get<NPCQuestUtility>();
    if (showCanvas) questUtility->canvas->SetQuestAvailable();
    questUtility->SetQuestCanvas(showCanvas);
}

void NPCRepeatableDialogScript::InteractRepeatableDialogueNPC() {
    anim->SetBool("IsInDialogueState", true);
    SetApproachable(false);
    const auto end = [this] { EndChat(); };
    // Both outcomes end the chat, since without a cut-scene nothing here would release the
    // character again.
    dialogScript->StartRandomStartingCutscene({.OnNoCutscene = end, .OnCutsceneFinish = end});
}

void NPCRepeatableDialogScript::EndChat() {
    anim->SetBool("IsInDialogueState", false);
    // The pose ends at once, but a new chat has to wait, one second by default.
    After(delayInteractableAfterDoneDialogue, [this] { SetApproachable(true); });
}

void NPCRepeatableDialogScript::SetApproachable(bool isApproachable) {
    // The canvas needs both flags, the trigger only one: a character without a canvas can still be
    // talked to.
    questUtility->SetQuestCanvas(showCanvas && isApproachable);
    questUtility->SetInteractionTrigger(isApproachable);
}

} // namespace quellora
