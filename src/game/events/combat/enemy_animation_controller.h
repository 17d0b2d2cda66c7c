#pragma once

#include "engine/timing/tween.h"
#include "game/events/combat/fighter_animation.h"

#include <vector>

namespace quellora {

/// Turns an enemy's state changes into its body and face animators' parameters. The locomotion blends are eased
/// by short tweens, and every request cancels the tweens of the one before.
class EnemyAnimationController final : public FighterAnimation {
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
    void SetInDialogue(bool value);

private:
    void TweenParameter(std::string name, float to);

    std::vector<TweenId> ltID;
};

} // namespace quellora
