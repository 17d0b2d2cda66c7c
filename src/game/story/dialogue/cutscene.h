#pragma once

#include "game/story/dialogue/dialogue_data.h"

namespace quellora {

class NPCAnimatorControllerScript;
class NPCControllerScript;
class NPCQuestUtility;
class NPCRigSystem;

enum class DialogueNPCAnimTypeEnum { Talking, Idle, Happy, Angry };
enum class DialogueNPCLookAtTypeEnum { None, Player, Object };
enum class CutsceneCamSwitchTypeEnum { Cut, Tween025s, Tween05s, Tween075s, Tween1s, Tween2s, Tween3s, Tween5s };

/// The name under which the camera's blend table has that kind of change.
std::string CutsceneCamName(CutsceneCamSwitchTypeEnum type);

/// What one character does during a line.
struct DialogueNPCAnim {
    void Describe(Fields& fields);
    bool operator==(const DialogueNPCAnim&) const = default;
    void Apply() const;
    void Reset() const;

    Ref<NPCAnimatorControllerScript> npc;
    DialogueNPCAnimTypeEnum animType = DialogueNPCAnimTypeEnum::Talking;
    bool notRandomAnim = false;
    int specificAnimType = 0;
};

/// Where one character looks during a line.
struct DialogueNPCLookAt {
    /// Degrees. For what lies further round, the whole character turns.
    static constexpr float ANGLE_LIMIT_FOR_NPC_TO_TURN = 60;

    void Describe(Fields& fields);
    bool operator==(const DialogueNPCLookAt& other) const;
    void Apply() const;
    void Reset() const;

    /// A quest character; for any other, the two below.
    Ref<NPCQuestUtility> npcQuestUtil;
    Ref<NPCRigSystem> npcRigSystem;
    Ref<Entity> npcGameobject;
    bool headLookAt = true;
    bool bodyLookAt = false;
    DialogueNPCLookAtTypeEnum lookAtType = DialogueNPCLookAtTypeEnum::Player;
    Ref<Entity> lookAtObject;

private:
    NPCRigSystem* Rig() const;
};

/// One line of a cut-scene. In content a bare text id is a line with nothing else set.
struct MultiNPCCutsceneDialogue {
    void Describe(Fields& fields);

    /// Also the line's name in jumps.
    std::string dialogueStringID;
    /// Shorthand that fills in the name, the gesture, the look at the player and the view, where the line has none.
    Ref<DialogueSpeaker> speaker;
    DialogueNPCAnimTypeEnum mood = DialogueNPCAnimTypeEnum::Talking;

    DialogueData dialogueData;
    std::vector<DialogueNPCAnim> npcAnims;
    std::vector<DialogueNPCLookAt> npcLookAt;
    /// Where the player's view turns when there is no static camera.
    Ref<Entity> mainCamTarget;
    float mainCamLookAtTweenDur = 1;
    Ref<Entity> staticCam;
    CutsceneCamSwitchTypeEnum prevCamToThisSwitchType = CutsceneCamSwitchTypeEnum::Cut;
    std::vector<DialogueOption> options;
    /// Empty for the following line.
    std::string nextDialogueID;
    bool showDialogue = true;
    /// Above 0, the seconds after which it goes on by itself.
    float duration = 0;
};

template <>
struct Codec<MultiNPCCutsceneDialogue> {
    using Line = MultiNPCCutsceneDialogue;

    static void Read(Line& line, const Data& data, ReadContext& context);
    static Data Write(const Line& line) { return FieldsOf(line).Write(); }
    static void Copy(Line& to, const Line& from, const Remap& remap) { FieldsOf(to).CopyFrom(FieldsOf(from), remap); }
};

/// One character who takes part.
struct MultiNPCCutscenePos {
    void Describe(Fields& fields);
    void Enter() const;
    void Leave(bool afterStartingCutscene) const;

    Ref<NPCControllerScript> NPC;
    /// For one who is no quest character.
    Ref<Entity> npcGameobject;
    Ref<Entity> cutscenePos;
    Ref<Entity> donePos;
    bool rotateToPlayerAtStart = false;
    float rotateToPlayerTweenDur = 0.3f;
    /// Can be talked to again after a starting cut-scene.
    bool isQuestNPC = false;
};

/// Seconds to black, in the black and back. Without the first or the last there is no fade.
struct CutsceneFade {
    float toBlack = 0.5f;
    float hold = 0.5f;
    float back = 0.5f;
};

/// One cut-scene.
struct MultiNPCCutsceneStuff {
    void Describe(Fields& fields);
    /// Spreads what is set for the whole cut-scene over its lines. May be repeated.
    void Prepare();
    /// -1 when no line has that id.
    int IndexOf(std::string_view dialogueStringID) const;

    /// A quest's id, or any key that the caller uses.
    std::string questID;
    /// Speaks the lines that name nobody, and takes part without being listed.
    Ref<DialogueSpeaker> speaker;
    /// Shorthand for all six times of the two fades.
    std::optional<float> fade;
    CutsceneFade opening;
    CutsceneFade closing;
    std::vector<MultiNPCCutscenePos> NPCPositions;
    Ref<Entity> playerCutscenePos;
    Ref<Entity> playerDonePos;
    Ref<Entity> allDialoguesCam;
    CutsceneCamSwitchTypeEnum allDialoguesCamSwitchType = CutsceneCamSwitchTypeEnum::Cut;
    std::vector<MultiNPCCutsceneDialogue> dialogues;
};

} // namespace quellora
