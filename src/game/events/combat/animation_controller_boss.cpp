/*
 * Turns a boss's actions into animator parameters and a morph weight on its mesh. Requests to the
 * animator go through Body(), which first cancels the move-speed blend, so "moveSpeed" stays at
 * whatever value it had reached. The speed blend and the swelling of the body run over time; their
 * handles are kept by name in activeTweens, and each name is cancelled before a new tween is
 * registered under it.
 */
#include "game/events/combat/animation_controller_boss.h"

#include "engine/animation/animator.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace quellora {

REGISTER_COMPONENT(AnimationControllerBoss);

namespace {

constexpr int kAttackLayer = 1;

} // namespace

void AnimationControllerBoss::Describe(Fields& fields) {
    FighterAnimation::Describe(fields);
    fields.Value("skinnedMeshRenderer", skinnedMeshRenderer);
}

Animator& AnimationControllerBoss::Body() {
    CancelTween(MOVE_STATE_TWEEN_ID);
    return *animator;
}

// Appends without looking for the same id, so callers cancel that id first; otherwise two tweens
// would drive one value and CancelTween would stop only the older.
void AnimationControllerBoss::Register(std::string_view id, TweenId handle) {
    activeTweens.push_back({std::string(id), handle});
}

void AnimationControllerBoss::CancelTween(std::string_view id) {
    for (auto record = activeTweens.begin(); record != activeTweens.end(); ++record) {
        if (record->Id != id) continue;
        Cancel(record->tweenHandle);
        // Erasing invalidates the iterator, so the loop has to end here.
        activeTweens.erase(record);
        return;
    }
}

void AnimationControllerBoss::SetMoveState(float state) {
    Animator* body = &Body();
    // Body() has just stopped the previous blend and the getter reads the speed it left: stopped
    // at 1.2 on the way to 2, a request for 0 goes down from 1.2.
    Register(MOVE_STATE_TWEEN_ID, TweenProperty(
                                      this, [body] { return body->GetFloat("moveSpeed"); }, state, MOVE_STATE_DURATION,
                                      [body](float value) { body->SetFloat("moveSpeed", value); }));
}

void AnimationControllerBoss::SetFlinced() { Body().SetTrigger("Flinched"); }

void AnimationControllerBoss::SetAttacking(bool isAttacking, float attackType) {
    SetAttacking(isAttacking);
    // Uses the animator directly because the call above has already stopped the blend through
    // Body().
    animator->SetFloat("AttackType", attackType);
}

void AnimationControllerBoss::SetAttacking(bool isAttacking) {
    Animator& body = Body();
    body.SetLayerWeight(kAttackLayer, isAttacking ? 1 : 0);
    body.SetBool("isAttack", isAttacking);
}

void AnimationControllerBoss::SetStunned(bool isStunned) { Body().SetBool("isStunned", isStunned); }

void AnimationControllerBoss::UsePostion() { Body().SetTrigger("ApplyPotion"); }

void AnimationControllerBoss::SetChargingSkill(bool isChargingSkill) {
    Body().SetBool("isChargingSkill", isChargingSkill);
}

void AnimationControllerBoss::SetCastingSkill(bool isCastingSkill) { Body().SetBool("CastingSkill", isCastingSkill); }

void AnimationControllerBoss::PlayDeadAnim() { Body().SetTrigger("isDead"); }

void AnimationControllerBoss::PlayLandingAnim() { Body().SetTrigger("Landing"); }

void AnimationControllerBoss::SetJumpSmashAnim(bool isJumping) { Body().SetBool("JumpSmash", isJumping); }

void AnimationControllerBoss::SetChargeAnim(bool isCharge) { Body().SetBool("Charging", isCharge); }

void AnimationControllerBoss::SetBuffedBody(bool value) {
    // This method does not pass through Body(), so it stops the speed blend itself.
    CancelTween(MOVE_STATE_TWEEN_ID);
    CancelTween(BUFF_ANIM_TWEEN_ID);
    const float from = value ? 0 : BUFFED_BODY_WEIGHT;
    const float to = value ? BUFFED_BODY_WEIGHT : 0;
    Register(BUFF_ANIM_TWEEN_ID,
             TweenValue(this, from, to, BUFFED_BODY_DURATION, [this](float weight) { SetBodyShape(weight); }));
}

void AnimationControllerBoss::SetBodyShape(float weight) {
    // The mesh weighs its morphs from 0 to 1.
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetMorphWeight(BUFFED_BODY_SHAPE, weight / 100);
}

float AnimationControllerBoss::BuffedBodyWeight() const {
    // Reverses the division in SetBodyShape: a morph weight of 0.75 reads as 75.
    return skinnedMeshRenderer ? skinnedMeshRenderer->MorphWeight(BUFFED_BODY_SHAPE) * 100 : 0;
}

} // namespace quellora
