#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;

/// What gameplay asks of a character's body and face. A reaction lasts until the next movement or pose.
///
/// Where a request takes `isRandom`, false plays the given variant and true plays a random one,
/// or the character's own fixed one if it has that.
class NPCAnimatorControllerScript final : public Component {
public:
    static constexpr float BLEND_TREE_TWEEN_DUR = 0.25f;

    void Describe(Fields& fields) override;

    void PlayIdleStanding(bool isRandom = true, int notRandomAnimType = 0);
    /// For a variant that was drawn: the carrying and the strike pose give way to their neighbours.
    void PlayIdleWaiting(int variant);
    void PlayIdleSitting(bool isRandom = true, float notRandomAnimType = 0);
    void PlayWalking(bool isRandom = true, int notRandomAnimType = 0);
    void PlayRunning(bool isRandom = true, int notRandomAnimType = 0);
    void PlayGrafitiAnim();
    void PlaySittingObstacle(int animType, bool isTweening);
    /// Characters have no clip for dying: those that are knocked out become ragdolls.
    void PlayDeadAnim(bool /*isRandom*/ = true, int /*notRandomAnimType*/ = 0) {}

    void SetTalking(bool isTalking, bool isRandom = true, int notRandomAnimType = 0);
    void SetHappy(bool isHappy, bool isRandom = true, int notRandomAnimType = 0);
    void SetAngry(bool isAngry, bool isRandom = true, int notRandomAnimType = 0);
    void SetInteracting(bool isInteracting, bool isRandom = true, int notRandomAnimType = 0);
    void SetInteractingSubType(float subtype);
    void ResetAnimToDefaultIdleMoveState();

    /// The clip raises "on-stand-up" when the character is on its feet again.
    void PlayFallAnim(bool value) { SetPose("isFalling", value); }
    void PlayStuckAnim(bool value) { SetPose("isStuck", value); }
    void PlayCustomerOnComputerAnim(bool value) { SetPose("isOnComputer", value); }
    void PlayInteractVendingMachineAnim(bool value) { SetPose("isInteractingVendingMachine", value); }
    void PlaySitEatingAnim(bool value) { SetPose("isSitEating", value); }
    void PlayRidingCoinOperatedMachineAnim(bool value) { SetPose("isRidingMachine", value); }
    void PlayOnCoinOperatedMachineAnim(bool value) { SetPose("isOnMachine", value); }

    void SetBlendShapeEyeClosed(bool isEyeClosed) { SetFace("isEyeClose", isEyeClosed); }
    void SetBlendShapeAngry(bool isAngry) { SetFace("isAngry", isAngry); }
    void SetBlendShapeTalking(bool isTalking) { SetFace("isTalking", isTalking); }
    void SetBlendShapeSleeping(bool isSleeping) { SetFace("isSleeping", isSleeping); }
    void ResetAllBlendShapeStates();

    /// In seconds; 0 when no clip has that name.
    float GetAnimationDuration(std::string_view animationName) const;
    void CancelAllLT();

    Ref<Animator> animController;
    /// For a hired hand: what the resting pose sits on, shown only while that pose plays.
    Ref<Entity> restSeat;

private:
    void OnCreate() override;

    void TweenParameter(std::string_view name, float to);
    /// Switches one reaction, and when it goes on the others off. Answers `isOn`.
    bool SwitchReaction(std::string_view reaction, bool isOn);
    void SetPose(std::string_view name, bool value);
    void SetFace(std::string_view name, bool value);
    void ShowRestSeat(bool isShown);

    bool notRandomStandingIdle = false;
    int standingIdleAnimType = 0;
    bool notRandomSittingIdle = false;
    int sittingIdleAnimType = 0;
    bool notRandomWalking = false;
    int walkingAnimType = 0;
    bool notRandomRunning = false;
    int runningAnimType = 0;
    Ref<Animator> blendShapeAnimator;
    std::vector<TweenId> ltID;
};

} // namespace quellora
