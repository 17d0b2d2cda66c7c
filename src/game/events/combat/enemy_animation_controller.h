#pragma once

#include "engine/scene/component.h"
#include "engine/timing/tween.h"

namespace quellora {

class Animator;

/// Turns an enemy's state changes into its body and face animators' parameters. The locomotion blends are eased
/// by short tweens, and every request cancels the tweens of the one before.
class EnemyAnimationController final : public Component {
public:
    static constexpr float BLEND_TREE_TWEEN_DUR = 0.25f;

    void Describe(Fields& fields) override;

    void CancelAllLT();
    void PlayIdleAnim(bool combat);
    void PlayMoveAnim(bool combat, bool runing);
    void PlayAttackAnim(bool isHeavyAttack);
    /// Leaves the attack type's tween running.
    void StopAttackAnim();
    void PlayFlincedAnim();
    void PlayDeadAnim();
    void PlayStunnedAnim(bool value);
    void PlayChargingSkillAnim(bool value, int animType);
    void PlaySkillAnimation(int animType);
    void SetAnimatorLayer(int idx, int weight);
    void SetInDialogue(bool value);
    /// Of the first clip of that name; 0 for none.
    float GetAnimationDuration(std::string_view animationName) const;

    // The face's; ignored without a face animator.
    void SetBlendShapeEyeClosed(bool value) { SetFace("isEyeClose", value); }
    void SetBlendShapeAngry(bool value) { SetFace("isAngry", value); }
    void SetBlendShapeTalking(bool value) { SetFace("isTalking", value); }
    void SetBlendShapeSleeping(bool value) { SetFace("isSleeping", value); }
    void ResetAllBlendShapeStates();

    Ref<Animator> animator;
    /// May be absent.
    Ref<Animator> blendShapeAnim;

private:
    void TweenParameter(std::string name, float to);
    void SetFace(std::string_view name, bool value);

    std::vector<TweenId> ltID;
};

} // namespace quellora
