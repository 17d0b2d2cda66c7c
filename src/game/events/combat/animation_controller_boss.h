#pragma once

#include "engine/timing/tween.h"
#include "game/events/combat/fighter_animation.h"

#include <string>
#include <vector>

namespace quellora {

class SkinnedMeshRenderer;

/// A running tween kept by name, so that it can be cancelled.
struct TweenRecord {
    std::string Id;
    TweenId tweenHandle{};
};

/// A boss's front to its animators: the boss names what it does, this turns it into parameters. Every request on the
/// body, but for the two read-outs, stops a move-speed blend where it stands.
class AnimationControllerBoss final : public FighterAnimation {
public:
    static constexpr const char* MOVE_STATE_TWEEN_ID = "movestate";
    static constexpr const char* BUFF_ANIM_TWEEN_ID = "buffanim";
    /// The body mesh's morph that swells the body, at 75 of 100 when buffed.
    static constexpr const char* BUFFED_BODY_SHAPE = "buffed";
    static constexpr float MOVE_STATE_DURATION = 0.35f;
    static constexpr float BUFFED_BODY_DURATION = 1.5f;
    static constexpr float BUFFED_BODY_WEIGHT = 75;

    void Describe(Fields& fields) override;

    /// Blends "moveSpeed" to the value: 0 stands, 2 runs.
    void SetMoveState(float state);
    void SetFlinced();
    void SetAttacking(bool isAttacking, float attackType);
    void SetAttacking(bool isAttacking);
    void SetStunned(bool isStunned);
    void UsePostion();
    void SetChargingSkill(bool isChargingSkill);
    void SetCastingSkill(bool isCastingSkill);
    void PlayDeadAnim();
    void PlayLandingAnim();
    void SetJumpSmashAnim(bool isJumping);
    void SetChargeAnim(bool isCharge);
    /// Swells the body to 75 or lets it back to 0 in a second and a half.
    void SetBuffedBody(bool value);
    /// The first running tween of that name, if any, stops and is forgotten.
    void CancelTween(std::string_view id);

    /// The swelling now, 0 to 75.
    float BuffedBodyWeight() const;

    /// May be absent.
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    std::vector<TweenRecord> activeTweens;

private:
    /// Every body request but the read-outs starts here.
    Animator& Body();
    void Register(std::string_view id, TweenId handle);
    void SetBodyShape(float weight);
};

} // namespace quellora
