/*
 * Binds the dialogue types to their names in content, and registers the speaker's asset and
 * component.
 */
#include "game/story/dialogue/dialogue_data.h"

#include "game/ui/localization/language_library_manager.h"

namespace quellora {

REGISTER_ASSET(NPCIconData);
REGISTER_COMPONENT(DialogueSpeaker);

void NPCIconData::Describe(Fields& fields) {
    fields.Required("nameStringID", nameStringID);
    fields.Value("iconNPC", iconNPC);
}

void NPCIconData::CheckContent() { LanguageLibraryManager::CheckId(nameStringID, *this); }

void DialogueSpeaker::Describe(Fields& fields) {
    fields.Required("NPCData", NPCData);
    fields.Value("face", face);
}

void DialogueData::Describe(Fields& fields) {
    // The id is not required here, because Prepare copies it in from the cut-scene line.
    fields.Value("dialogueStringID", dialogueStringID);
    fields.Value("NPCData", NPCData);
    fields.Value("onDialogueStart", onDialogueStart);
    fields.Value("onDialogueEnd", onDialogueEnd);
}

void DialogueOption::Describe(Fields& fields) {
    fields.Required("textStringID", textStringID);
    // An answer that leaves this out keeps kEnd, and so ends the cut-scene.
    fields.Value("nextDialogueID", nextDialogueID);
    fields.Value("OnOptionSelected", OnOptionSelected);
}

} // namespace quellora
