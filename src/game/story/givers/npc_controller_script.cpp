/*
 * Walks, teleports and turns a quest character and switches what it offers the player.
 * MoveToTarget switches the offers off and starts the walk, OnUpdate steers until the goal is
 * near, and a short glide then takes the character exactly into place. Arrive, called when the
 * glide ends, switches on what the caller asked for and runs the callback. TeleportNPC sets place
 * and offers in one call, without Arrive. The switches go through questUtility and do nothing
 * without one.
 */
#include "game/story/givers/npc_controller_script.h"

#include "engine/navigation/nav_agent.h"
#include "engine/scene/entity_tweens.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/characters/npc_rig_system.h"
#include "game/story/dialogue/dialogue_scene_instance.h"
#include "game/story/givers/npc_quest_script.h"
#include "game/story/givers/npc_quest_utility.h"

namespace quellora {

REGISTER_COMPONENT(NPCControllerScript);

void NPCControllerScript::Describe(Fields& fields) {
    fields.Value("questUtility", questUtility);
    fields.Value("questScript", questScript);
    fields.Value("tweenToIdlePosDur", tweenToIdlePosDur);
    fields.Value("targetMinDist", targetMinDist);
    fields.Value("rotInPlaceDur", rotInPlaceDur);
    fields.Operation("StopMoving", &NPCControllerScript::StopMoving);
    fields.Operation("SetInteractionTriggerAndCanvas", &NPCControllerScript::SetInteractionTriggerAndCanvas);
    fields.Operation("ChangeGiveItemInteractible", &NPCControllerScript::ChangeGiveItemInteractible);
    fields.Operation("ChangePayMoneyInteractible", &NPCControllerScript::ChangePayMoneyInteractible);
    fields.Operation("SetRotInPlaceDur", [this](float dur) { rotInPlaceDur = dur; });
    fields.Operation("RotateInPlace", [this](Entity& like) { RotateInPlace(like); });
}

void NPCControllerScript::OnCreate() {
    constexpr int kGivesWayToAll = 99;
    nmAgent = Get<NavAgent>();
    anim = Get<NPCAnimatorControllerScript>();
    // A script set in the fields wins over one on the same entity. It may remain null.
    if (!questScript) questScript = Get<NPCQuestScript>();
    nmAgent->avoidancePriority = kGivesWayToAll;
    nmAgent->avoidsOthers = false;
}

NPCRigSystem* NPCControllerScript::LookRig() const {
    return questUtility ? questUtility->npcLookRigScript.Get() : nullptr;
}

void NPCControllerScript::SetState(NPCQuestControllerState value) {
    state = value;
    // The agent is on only during a walk, so it cannot pull against the glide or a teleport.
    nmAgent->SetEnabled(state == NPCQuestControllerState::Walk);
    if (state == NPCQuestControllerState::Walk) {
        anim->PlayWalking();
    } else {
        anim->PlayIdleStanding();
    }
}

void NPCControllerScript::MoveToTarget(Entity& target, NPCActivation reactivate, std::function<void()> onArrived) {
    // The glide that ends an earlier walk would arrive in this one's name.
    CancelTweens(this);
    // The entity is kept rather than its position, and OnUpdate reads it every frame, so a target
    // that moves is followed.
    idlePos = &target;
    SetState(NPCQuestControllerState::Walk);
    SetInteractionTriggerAndCanvas(false);
    ChangeGiveItemInteractible(false);
    ChangePayMoneyInteractible(false);
    // Detection is on during the walk whatever the caller asked for; Arrive sets the requested
    // value.
    if (NPCRigSystem* rig = LookRig()) rig->disablePlayerDetection = false;
    reactivation = reactivate;
    // A second call before arrival replaces this callback, and the earlier one is not run.
    // StopMoving does not run it either, since only Arrive does.
    toDoAfterArrive = std::move(onArrived);
}

void NPCControllerScript::OnUpdate() {
    if (state != NPCQuestControllerState::Walk) return;
    const Vec3 goal = idlePos->Position();
    nmAgent->SetDestination(goal);
    // Height is left out of the distance. With an offset of (0.1, 2, 0.2) the length is about
    // 0.22, below the default 0.3, so the character counts as near despite the 2 units of height.
    if (glm::length((goal - Position()) * Vec3(1, 0, 1)) >= targetMinDist) return;

    // Leaving Walk first makes this part run once per walk and turns the agent off before the
    // glide moves the entity.
    SetState(NPCQuestControllerState::Idle);
    TweenPosition(this, entity, goal, tweenToIdlePosDur).Eased(Ease::InOutSine);
    // Arrival hangs on the rotation alone, which is enough because both tweens have the same
    // duration.
    TweenRotation(this, entity, idlePos->Rotation(), tweenToIdlePosDur).Eased(Ease::InOutSine).OnComplete([this] {
        Arrive();
    });
}

void NPCControllerScript::Arrive() {
    // Talking is opened here only when no hand-over is asked for. The two refreshes below need a
    // questScript, so a hand-over may be requested only for a character that has one.
    if (reactivation.interactionTrigger && !reactivation.giveItemInteraction && !reactivation.payMoneyInteraction) {
        SetInteractionTriggerAndCanvas(true);
        if (questScript) questScript->RefreshMarkers();
    }
    if (reactivation.giveItemInteraction) questScript->RefreshCurrOngoingQuestGiveItem();
    if (reactivation.payMoneyInteraction) questScript->RefreshCurrOngoingQuestPayMoney();
    if (NPCRigSystem* rig = LookRig()) rig->disablePlayerDetection = reactivation.lookAtPlayerDetector;
    // The member is emptied before the call, so the callback may start another walk with its own
    // callback without losing it.
    if (const std::function<void()> next = std::exchange(toDoAfterArrive, {})) next();
}

void NPCControllerScript::TeleportNPC(const Entity& to, NPCActivation activate) {
    // Stops a glide under way, whose end would otherwise call Arrive and apply the offers of the
    // earlier walk.
    CancelTweens(this);
    SetState(NPCQuestControllerState::Idle);
    entity->SetPose(to.Position(), to.Rotation());
    if (activate.interactionTrigger && questScript) {
        // With a quest script the state of the quest decides whether the character can be talked
        // to, not the flag alone.
        questScript->RefreshCurrQuest();
    } else {
        SetInteractionTriggerAndCanvas(activate.interactionTrigger);
    }
    // These come after the refresh because switching a hand-over on must have the last word on the
    // talking trigger.
    ChangeGiveItemInteractible(activate.giveItemInteraction);
    ChangePayMoneyInteractible(activate.payMoneyInteraction);
    if (NPCRigSystem* rig = LookRig()) rig->disablePlayerDetection = activate.lookAtPlayerDetector;
}

void NPCControllerScript::RotateInPlace(const Entity& like, float dur) {
    TweenRotation(this, entity, like.Rotation(), dur).Eased(Ease::InOutCubic);
}

void NPCControllerScript::SetInteractionTriggerAndCanvas(bool isActive) {
    if (questUtility) questUtility->SetApproachable(isActive);
}

void NPCControllerScript::ChangeGiveItemInteractible(bool interactible) {
    if (!questUtility) return;
    questUtility->SetActiveGiveItemInteraction(interactible);
    // Works one way only: switching the hand-over off does not bring talking back, so the caller
    // has to do that.
    if (interactible) questUtility->SetInteractionTrigger(false);
}

void NPCControllerScript::ChangePayMoneyInteractible(bool interactible) {
    if (!questUtility) return;
    questUtility->SetActivePayMoneyInteraction(interactible);
    if (interactible) questUtility->SetInteractionTrigger(false);
}

void NPCControllerScript::SetDialogueText(const DialogueData& dialogues) {
    DialogueSceneInstance::Instance()->AddQueueDialogue(dialogues);
}

} // namespace quellora
