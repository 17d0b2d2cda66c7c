#pragma once

#include "engine/scene/component.h"

namespace quellora {

class NavAgent;
class NPCAnimatorControllerScript;
class NPCQuestScript;
class NPCQuestUtility;
class NPCRigSystem;
struct DialogueData;

enum class NPCQuestControllerState { Idle, Walk };

/// What a quest character offers once it is in its new place.
struct NPCActivation {
    bool interactionTrigger = true;
    bool giveItemInteraction = false;
    bool payMoneyInteraction = false;
    /// Becomes the rig's `disablePlayerDetection`: true STOPS the character turning to the player.
    bool lookAtPlayerDetector = false;
};

/// Walks and places a quest character for the story.
class NPCControllerScript final : public Component {
public:
    void Describe(Fields& fields) override;

    NPCQuestControllerState State() const { return state; }
    /// Nobody can talk to it on the way.
    void MoveToTarget(Entity& target, NPCActivation reactivate = {}, std::function<void()> onArrived = {});
    void StopMoving() { SetState(NPCQuestControllerState::Idle); }
    void TeleportNPC(const Entity& to, NPCActivation activate = {});
    void RotateInPlace(const Entity& like) { RotateInPlace(like, rotInPlaceDur); }
    void RotateInPlace(const Entity& like, float dur);

    void SetInteractionTriggerAndCanvas(bool isActive);
    // Switching either on switches talking off.
    void ChangeGiveItemInteractible(bool interactible);
    void ChangePayMoneyInteractible(bool interactible);
    /// Queues one line outside any cut-scene.
    void SetDialogueText(const DialogueData& dialogues);
    /// Null when it has none.
    NPCRigSystem* LookRig() const;

    Ref<NPCQuestUtility> questUtility;
    /// Null for someone who only chats.
    Ref<NPCQuestScript> questScript;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void SetState(NPCQuestControllerState value);
    void Arrive();

    float tweenToIdlePosDur = 0.4f;
    float targetMinDist = 0.3f;
    float rotInPlaceDur = 0.5f;

    NPCQuestControllerState state = NPCQuestControllerState::Idle;
    Ref<NavAgent> nmAgent;
    Ref<NPCAnimatorControllerScript> anim;
    Ref<Entity> idlePos;
    NPCActivation reactivation;
    std::function<void()> toDoAfterArrive;
};

} // namespace quellora
