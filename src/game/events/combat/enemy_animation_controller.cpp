/*
 * Writes animator parameters for each request, such as idle, move, attack or skill. Locomotion
 * blends go through TweenParameter, which remembers its tweens in `ltID` so that the next idle,
 * move or attack request can cancel them before two tweens pull at the same parameter. One-off
 * reactions fire triggers, and lasting states set bools.
 */
#include "game/events/combat/enemy_animation_controller.h"

#include "engine/animation/animator.h"

namespace quellora {

REGISTER_COMPONENT(EnemyAnimationController);

namespace {

constexpr int kAttackLayer = 1;

} // namespace

void EnemyAnimationController::Describe(Fields& fields) {
    FighterAnimation::Describe(fields);
    fields.Operation("PlayIdleAnim", &EnemyAnimationController::PlayIdleAnim);
    fields.Operation("PlayAttackAnim", &EnemyAnimationController::PlayAttackAnim);
    fields.Operation("StopAttackAnim", &EnemyAnimationController::StopAttackAnim);
    fields.Operation("PlayFlincedAnim", &EnemyAnimationController::PlayFlincedAnim);
    fields.Operation("PlayDeadAnim", &EnemyAnimationController::PlayDeadAnim);
    fields.Operation("PlayStunnedAnim", &EnemyAnimationController::PlayStunnedAnim);
    fields.Operation("SetInDialogue", &EnemyAnimationController::SetInDialogue);
}

void EnemyAnimationController::CancelAllLT() {
    for (const TweenId id : ltID) Cancel(id);
    ltID = {};
}

void EnemyAnimationController::TweenParameter(std::string name, float to) {
    Animator* body = animator.Get();
    // The lambdas outlive this call, so they hold the name by value.
    ltID.push_back(TweenProperty(
        this, [body, name] { return body->GetFloat(name); }, to, BLEND_TREE_TWEEN_DUR,
        [body, name](float value) { body->SetFloat(name, value); }));
}

void EnemyAnimationController::PlayIdleAnim(bool combat) {
    CancelAllLT();
    animator->SetBool("isCombat", combat);
    if (combat) return TweenParameter("CombatState", 0);
    TweenParameter("IdleState", 0);
    TweenParameter("IdleType", 0);
}

void EnemyAnimationController::PlayMoveAnim(bool combat, bool runing) {
    CancelAllLT();
    // Out of combat the blend jumps without a tween: 1 for walking, 2 for running.
    if (!combat) return animator->SetFloat("IdleState", runing ? 2 : 1);
    TweenParameter("IdleState", 2);
    TweenParameter("CombatState", 1);
}

void EnemyAnimationController::PlayAttackAnim(bool isHeavyAttack) {
    CancelAllLT();
    // The attack layer gets 1 here and goes back to 0 in StopAttackAnim, so each attack needs both
    // calls.
    SetAnimatorLayer(kAttackLayer, 1);
    animator->SetBool("Attack", true);
    TweenParameter("AttackType", isHeavyAttack ? 1 : 0);
}

void EnemyAnimationController::StopAttackAnim() {
    SetAnimatorLayer(kAttackLayer, 0);
    animator->SetBool("Attack", false);
}

void EnemyAnimationController::PlayFlincedAnim() { animator->SetTrigger("Flinched"); }

void EnemyAnimationController::PlayDeadAnim() { animator->SetTrigger("Dead"); }

void EnemyAnimationController::PlayStunnedAnim(bool value) { animator->SetBool("Stunned", value); }

void EnemyAnimationController::PlayChargingSkillAnim(bool value, int animType) {
    // The type is written before the bool that starts the state, so that the blend does not begin
    // with the previous skill's type.
    animator->SetFloat("ChargeSkillAnimType", static_cast<float>(animType));
    animator->SetBool("isChargingSkill", value);
}

void EnemyAnimationController::PlaySkillAnimation(int animType) {
    // As with charging, the type has to be in place before the trigger fires.
    animator->SetFloat("SkillAnimType", static_cast<float>(animType));
    animator->SetTrigger("CastAbility");
}

void EnemyAnimationController::SetInDialogue(bool value) { animator->SetBool("IsInDialogueState", value); }

} // namespace quellora
