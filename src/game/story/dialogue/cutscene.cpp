/*
 * Turns the authored data of a cut-scene into actions on the scene. The Describe methods bind
 * fields to content names, and Prepare spreads the settings of the whole cut-scene over its lines.
 * Enter and Leave place the characters who take part, while Apply and Reset put a gesture or a
 * look on one of them and take it off again. Prepare belongs before the lines are played, because
 * it writes the text id into dialogueData and fills the gaps from the speaker.
 */
#include "game/story/dialogue/cutscene.h"

#include "engine/render/camera.h"
#include "engine/scene/entity_tweens.h"
#include "game/core/collections.h"
#include "game/player/player_script.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/characters/npc_rig_system.h"
#include "game/story/givers/npc_controller_script.h"
#include "game/story/givers/npc_quest_utility.h"

namespace quellora {
namespace {

constexpr float kTurnSeconds = 0.25f;

// Drops the difference in height, so that angles are measured on the ground plane. The result is
// not normalised: its length is the horizontal distance.
Vec3 FlatOffset(const Entity& from, Vec3 to) { return (to - from.Position()) * Vec3(1, 0, 1); }

void TurnToFace(Entity& body, Vec3 point, float seconds) {
    const Vec3 offset = FlatOffset(body, point);
    // A point straight above or below gives no direction, so the body keeps its rotation.
    if (offset == Vec3(0)) return;
    // The yaw runs from +Z towards +X: an offset of (1, 0, 1) gives atan2(1, 1), which is 45
    // degrees. Pitch and roll become 0, so a tilted body ends upright.
    const Quat facing = FromEuler({0, glm::degrees(std::atan2(offset.x, offset.z)), 0});
    TweenRotation(&body, &body, facing, seconds).Eased(Ease::InOutQuad);
}

void CopyPose(Entity& moved, const Entity* to) {
    if (to) moved.SetPose(to->Position(), to->Rotation());
}

// Fills only what the line has left empty. Authored values win, and a second call on the same line
// adds nothing.
void FillInFromSpeaker(MultiNPCCutsceneDialogue& line, const DialogueSpeaker& speaker) {
    if (!line.dialogueData.NPCData) line.dialogueData.NPCData = speaker.NPCData;
    if (line.npcAnims.empty()) line.npcAnims.push_back({speaker.Get<NPCAnimatorControllerScript>(), line.mood});
    if (!line.mainCamTarget) line.mainCamTarget = speaker.face;
    // A single authored look, even one for another character, is enough to keep the default look
    // from being added.
    if (!line.npcLookAt.empty()) return;
    DialogueNPCLookAt& look = line.npcLookAt.emplace_back();
    look.npcRigSystem = speaker.Get<NPCRigSystem>();
    look.npcGameobject = speaker.GetEntity();
    // The defaults of the type already aim the head at the player; here the body joins in.
    look.bodyLookAt = true;
}

} // namespace

std::string CutsceneCamName(CutsceneCamSwitchTypeEnum type) {
    // The value of the enum is the index, so the order here must match it: Tween05s is 2 and gives
    // "Cam Cutscene Tween 0.5s". A new kind of change needs its name at the same place.
    static constexpr std::array kNames = {
        "Cam Cutscene Cut",      "Cam Cutscene Tween 0.25s", "Cam Cutscene Tween 0.5s", "Cam Cutscene Tween 0.75s",
        "Cam Cutscene Tween 1s", "Cam Cutscene Tween 2s",    "Cam Cutscene Tween 3s",   "Cam Cutscene Tween 5s"};
    return kNames.at(static_cast<std::size_t>(type));
}

void DialogueNPCAnim::Describe(Fields& fields) {
    fields.Value("npc", npc);
    fields.Value("animType", animType);
    fields.Value("notRandomAnim", notRandomAnim);
    fields.Value("specificAnimType", specificAnimType);
}

void DialogueNPCAnim::Apply() const {
    using enum DialogueNPCAnimTypeEnum;
    if (!npc) return;
    switch (animType) {
    // The flag goes in inverted, here and below: the default notRandomAnim of false arrives as
    // true.
    case Talking: npc->SetTalking(true, !notRandomAnim, specificAnimType); break;
    case Idle: npc->PlayIdleStanding(!notRandomAnim, specificAnimType); break;
    case Happy: npc->SetHappy(true, !notRandomAnim, specificAnimType); break;
    case Angry: npc->SetAngry(true, !notRandomAnim, specificAnimType); break;
    }
    // Both shapes are written for each type, so that no face is left over from an earlier gesture.
    // Idle clears both, Angry sets both, and Happy talks without the angry face.
    npc->SetBlendShapeTalking(animType != Idle);
    npc->SetBlendShapeAngry(animType == Angry);
}

void DialogueNPCAnim::Reset() const {
    if (!npc) return;
    npc->ResetAnimToDefaultIdleMoveState();
    npc->ResetAllBlendShapeStates();
}

void DialogueNPCLookAt::Describe(Fields& fields) {
    fields.Value("npcQuestUtil", npcQuestUtil);
    fields.Value("npcRigSystem", npcRigSystem);
    fields.Value("npcGameobject", npcGameobject);
    fields.Value("headLookAt", headLookAt);
    fields.Value("bodyLookAt", bodyLookAt);
    fields.Value("lookAtType", lookAtType);
    fields.Value("lookAtObject", lookAtObject);
}

bool DialogueNPCLookAt::operator==(const DialogueNPCLookAt& other) const {
    return npcQuestUtil == other.npcQuestUtil && npcRigSystem == other.npcRigSystem && lookAtType == other.lookAtType &&
           bodyLookAt == other.bodyLookAt && headLookAt == other.headLookAt && lookAtObject == other.lookAtObject;
}

// A quest character's own rig wins over npcRigSystem, which also serves when the quest utility has
// no rig.
NPCRigSystem* DialogueNPCLookAt::Rig() const {
    return npcQuestUtil && npcQuestUtil->npcLookRigScript ? npcQuestUtil->npcLookRigScript : npcRigSystem;
}

void DialogueNPCLookAt::Apply() const {
    // None actively releases the rig, so a look from an earlier line does not carry on.
    if (lookAtType == DialogueNPCLookAtTypeEnum::None) return Reset();
    NPCRigSystem* rig = Rig();
    const PlayerScript* player = PlayerScript::Existing();
    const bool atPlayer = lookAtType == DialogueNPCLookAtTypeEnum::Player;
    // Without a rig or a target nothing is touched, and the character keeps the look it had.
    if (!rig || (atPlayer ? !player : !lookAtObject)) return;

    // The body is chosen by the same test as in Rig(), so that the turned entity and the rig
    // belong together. Without a body only the turn is left out.
    if (Entity* body =
            npcQuestUtil && npcQuestUtil->npcLookRigScript ? npcQuestUtil->GetEntity() : npcGameobject.Get()) {
        const Vec3 point = atPlayer ? player->Position() : lookAtObject->Position();
        const Vec3 offset = FlatOffset(*body, point);
        const float limit = std::cos(glm::radians(ANGLE_LIMIT_FOR_NPC_TO_TURN));
        // Compares cosines without a division: the dot product is the distance times the cosine of
        // the angle. At 60 degrees the limit is 0.5, so for a point 4 units away a dot product of
        // 1 is below 2 and the body turns, while 3 is not. A zero offset compares 0 with 0 and
        // turns nothing.
        if (glm::dot(body->Forward(), offset) < limit * glm::length(offset)) TurnToFace(*body, point, kTurnSeconds);
    }
    rig->SetOnlyOneTarget(atPlayer ? player->mainCameras.at(0)->GetEntity() : lookAtObject.Get());
    // False engages the look, just as Reset passes true to release it. A part whose flag is off is
    // not released here.
    if (headLookAt) rig->RiggingHeadAnimation(false);
    if (bodyLookAt) rig->RiggingBodyAnimation(false);
}

void DialogueNPCLookAt::Reset() const {
    if (NPCRigSystem* rig = Rig()) rig->RiggingBodyHeadAnimation(true);
}

void MultiNPCCutsceneDialogue::Describe(Fields& fields) {
    fields.Value("dialogueStringID", dialogueStringID);
    fields.Value("speaker", speaker);
    fields.Value("mood", mood);
    fields.Value("dialogueData", dialogueData);
    fields.Value("npcAnims", npcAnims);
    fields.Value("npcLookAt", npcLookAt);
    fields.Value("mainCamTarget", mainCamTarget);
    fields.Value("mainCamLookAtTweenDur", mainCamLookAtTweenDur);
    fields.Value("staticCam", staticCam);
    fields.Value("prevCamToThisSwitchType", prevCamToThisSwitchType);
    fields.Value("options", options);
    fields.Value("nextDialogueID", nextDialogueID);
    fields.Value("showDialogue", showDialogue);
    fields.Value("duration", duration);
}

void Codec<MultiNPCCutsceneDialogue>::Read(Line& line, const Data& data, ReadContext& context) {
    // A map sets fields by name. Anything else is read as the text id, and the other fields keep
    // their values.
    if (data.IsMap()) return FieldsOf(line).Read(data, context);
    Codec<std::string>::Read(line.dialogueStringID, data, context);
}

void MultiNPCCutscenePos::Describe(Fields& fields) {
    fields.Value("NPC", NPC);
    fields.Value("npcGameobject", npcGameobject);
    fields.Value("cutscenePos", cutscenePos);
    fields.Value("donePos", donePos);
    fields.Value("rotateToPlayerAtStart", rotateToPlayerAtStart);
    fields.Value("rotateToPlayerTweenDur", rotateToPlayerTweenDur);
    fields.Value("isQuestNPC", isQuestNPC);
}

void MultiNPCCutscenePos::Enter() const {
    if (NPC) {
        NPC->SetActive(true);
        if (cutscenePos) NPC->TeleportNPC(*cutscenePos, {.interactionTrigger = false});
        // Starts the character with a released rig, so that the looks of the lines do not build on
        // an earlier one.
        if (NPCRigSystem* rig = NPC->LookRig()) {
            rig->disablePlayerDetection = false;
            rig->RiggingBodyHeadAnimation(true);
        }
    } else if (npcGameobject) {
        npcGameobject->SetActive(true);
        CopyPose(*npcGameobject, cutscenePos);
        const PlayerScript* player = PlayerScript::Existing();
        // The pose is copied first, because the turn is worked out from where the body stands now.
        if (rotateToPlayerAtStart && player) TurnToFace(*npcGameobject, player->Position(), rotateToPlayerTweenDur);
    }
}

void MultiNPCCutscenePos::Leave(bool afterStartingCutscene) const {
    // Without a donePos the character stays where the cut-scene left it.
    if (Entity* body = NPC ? NPC->GetEntity() : npcGameobject.Get()) CopyPose(*body, donePos);
    if (NPC && isQuestNPC && afterStartingCutscene) NPC->SetInteractionTriggerAndCanvas(true);
}

void MultiNPCCutsceneStuff::Describe(Fields& fields) {
    fields.Required("questID", questID);
    fields.Value("speaker", speaker);
    fields.Value("fade", fade);
    fields.Value("beginCutsceneFadeToBlackDur", opening.toBlack);
    fields.Value("beginCutsceneDelayAntarFade", opening.hold);
    fields.Value("beginCutsceneFadeInDur", opening.back);
    fields.Value("endCutsceneFadeToBlackDur", closing.toBlack);
    fields.Value("endCutsceneDelayAntarFade", closing.hold);
    fields.Value("endCutsceneFadeInDur", closing.back);
    fields.Value("NPCPositions", NPCPositions);
    fields.Value("playerCutscenePos", playerCutscenePos);
    fields.Value("playerDonePos", playerDonePos);
    fields.Value("allDialoguesCam", allDialoguesCam);
    fields.Value("allDialoguesCamSwitchType", allDialoguesCamSwitchType);
    fields.Value("dialogues", dialogues);
}

void MultiNPCCutsceneStuff::Prepare() {
    // The shorthand overrides the single times: a fade of 0.3 sets all six to 0.3.
    if (fade) opening = closing = {*fade, *fade, *fade};
    // Only an empty list receives the speaker. This also keeps a repeated call from adding a
    // second entry.
    if (speaker && NPCPositions.empty()) NPCPositions.emplace_back().NPC = speaker->Get<NPCControllerScript>();

    for (MultiNPCCutsceneDialogue& line : dialogues) {
        line.dialogueData.dialogueStringID = line.dialogueStringID;
        // A line with its own NPCData is not given the common speaker, and so gets no default
        // gesture, look or view from it either.
        if (!line.speaker && !line.dialogueData.NPCData) line.speaker = speaker;
        if (line.speaker) FillInFromSpeaker(line, *line.speaker);
        // Unlike the speaker's defaults, the common camera replaces the one that a line has set.
        if (allDialoguesCam) {
            line.staticCam = allDialoguesCam;
            line.prevCamToThisSwitchType = allDialoguesCamSwitchType;
        }
    }
}

int MultiNPCCutsceneStuff::IndexOf(std::string_view dialogueStringID) const {
    const auto* line = FindBy(dialogues, &MultiNPCCutsceneDialogue::dialogueStringID, dialogueStringID);
    // The found line lies inside the vector, so its distance from the start is the index: the
    // third line gives 2.
    return line ? static_cast<int>(line - dialogues.data()) : -1;
}

} // namespace quellora
