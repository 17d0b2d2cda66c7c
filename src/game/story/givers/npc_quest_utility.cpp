/*
 * Switches the parts through which a quest character is met and marked: the talk trigger, the two
 * hand-over interactions, the canvas and the map icon. The methods work on references that may be
 * empty and test them before use, so a character can carry any subset of the parts. Nothing is
 * remembered here: the state lives in the parts, and the latest call wins.
 */
#include "game/story/givers/npc_quest_utility.h"

#include "game/player/interaction/generic_triggers.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/story/characters/npc_rig_system.h"
#include "game/story/givers/npc_quest_markers.h"
#include "game/story/givers/npc_quest_script.h"

namespace quellora {

REGISTER_COMPONENT(NPCQuestUtility);

void NPCQuestUtility::Describe(Fields& fields) {
    fields.Value("interactionTrigger", interactionTrigger);
    fields.Value("canvas", canvas);
    fields.Value("giveItemInteraction", giveItemInteraction);
    fields.Value("payMoneyInteraction", payMoneyInteraction);
    fields.Value("mapIcon", mapIcon);
    fields.Value("npcLookRigScript", npcLookRigScript);
    fields.Operation("SetQuestCanvas", &NPCQuestUtility::SetQuestCanvas);
    fields.Operation("SetMapIcon", &NPCQuestUtility::SetMapIcon);
    fields.Operation("SetEmptyInventorySlotRequired", &NPCQuestUtility::SetEmptyInventorySlotRequired);
}

void NPCQuestUtility::SetInteractionTrigger(bool isActive) {
    if (interactionTrigger) interactionTrigger->SetActive(isActive);
}

void NPCQuestUtility::SetActiveGiveItemInteraction(bool isActive) {
    if (giveItemInteraction) giveItemInteraction->SetActive(isActive);
}

void NPCQuestUtility::SetActivePayMoneyInteraction(bool isActive) {
    if (payMoneyInteraction) payMoneyInteraction->SetActive(isActive);
}

void NPCQuestUtility::SetEmptyInventorySlotRequired(int required) {
    // The talk component is looked up anew at each call, so a trigger entity without one is passed
    // over just like a missing trigger.
    auto* talk = interactionTrigger ? interactionTrigger->Get<OnTriggerEnterNPCQuest>() : nullptr;
    if (talk) talk->needEmptyInventorySlot = required;
}

void NPCQuestUtility::SetQuestCanvas(bool isActive) {
    if (canvas) canvas->SetActive(isActive);
}

void NPCQuestUtility::SetMapIcon(bool isActive) {
    if (!mapIcon) return;
    mapIcon->SetActive(isActive);
    // Switching on also puts the offer look back, so a call with true after MarkInProgress
    // replaces the progress mark.
    if (isActive) mapIcon->SetQuestAvailable();
}

void NPCQuestUtility::SetApproachable(bool isActive) {
    SetInteractionTrigger(isActive);
    SetQuestCanvas(isActive);
    SetMapIcon(isActive);
}

void NPCQuestUtility::MarkAvailable() {
    if (canvas) canvas->SetQuestAvailable();
    SetMapIcon(true);
}

void NPCQuestUtility::MarkInProgress(const std::string& questID) {
    if (canvas) canvas->SetQuestOnProgress(questID);
    if (!mapIcon) return;
    // Switched on directly, because SetMapIcon(true) would first mark the icon as a quest on
    // offer.
    mapIcon->SetActive(true);
    mapIcon->SetQuestOnProgress(questID);
}

} // namespace quellora
