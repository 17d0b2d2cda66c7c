/*
 * Checks how an enemy's animation requests become Animator parameters, using a small controller
 * asset written in the constructor. Make() spawns the enemy and keeps its Animator in body; the
 * tests send requests, let time pass and read the parameters back. Most blends take a few frames,
 * so the checks look at values on the way as well as at the end.
 */
#include "engine/animation/animator.h"
#include "engine/scene/entity.h"
#include "game/events/combat/enemy_animation_controller.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class EnemyAnimation : public EngineTest {
protected:
    // The Attack layer is listed apart from the base states and is therefore layer 1 in the tests.
    // It starts at weight 0, so a weight of 1 can only come from a request.
    EnemyAnimation() {
        AddContent("fighter.asset", R"(
type: AnimatorController
bools: [isCombat, Attack, IsInDialogueState, Stunned, isChargingSkill]
floats: [IdleState, IdleType, CombatState, AttackType, ChargeSkillAnimType, SkillAnimType]
triggers: [Flinched, Dead, CastAbility]
clips: {NPC Enemy Flinched: {length: 0.6}, stand: {length: 1}}
states: {Stand: stand, Flinch: NPC Enemy Flinched}
layers: [{name: Attack, weight: 0, states: {Rest: ~}}]
)");
        AddContent(
            "face.asset",
            "{type: AnimatorController, bools: [isEyeClose, isAngry, isTalking, isSleeping], states: {Calm: ~}}");
    }

    // Without a face blendShapeAnim stays unset. Each call also moves body on to the newest enemy.
    EnemyAnimationController& Make(bool withFace) {
        Entity* enemy =
            Spawn(withFace ? "{Animator: {controller: fighter}, children: [{name: Face, Animator: {controller: "
                             "face}}], EnemyAnimationController: {animator: ., blendShapeAnim: Face}}"
                           : "{Animator: {controller: fighter}, EnemyAnimationController: {animator: .}}");
        body = enemy->Get<Animator>();
        return *enemy->Get<EnemyAnimationController>();
    }

    Animator* body = nullptr;
};

TEST_F(EnemyAnimation, ARequestCutsThePreviousTweensShortAndGoesOnFromWhereTheyStopped) {
    EnemyAnimationController& enemy = Make(false);
    enemy.PlayMoveAnim(true, true);
    RunFor(0.5f);
    EXPECT_EQ(body->GetFloat("IdleState"), 2);
    EXPECT_EQ(body->GetFloat("CombatState"), 1);

    enemy.PlayIdleAnim(true);
    RunFor(0.1f);
    const float halfway = body->GetFloat("CombatState");
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    enemy.PlayMoveAnim(true, true);
    Step();
    EXPECT_GT(body->GetFloat("CombatState"), halfway) << "turned back from where it stood, with no jump";
    // One frame may move the value only a little. A blend restarted from an end instead of from
    // `halfway` would break one of these two bounds.
    EXPECT_LT(body->GetFloat("CombatState"), halfway + 0.2f);
    RunFor(0.3f);
    EXPECT_EQ(body->GetFloat("CombatState"), 1);

    enemy.PlayMoveAnim(false, false);
    // No Step() comes before this check, so a tween would still show the old value.
    EXPECT_EQ(body->GetFloat("IdleState"), 1) << "the relaxed walk is set at once";
}

TEST_F(EnemyAnimation, StoppingAnAttackLeavesItsTypeTweeningOnAndSwitchesTheLayerOff) {
    EnemyAnimationController& enemy = Make(false);
    enemy.PlayAttackAnim(true);
    EXPECT_EQ(body->LayerWeight(1), 1);
    EXPECT_TRUE(body->GetBool("Attack"));
    RunFor(0.1f);
    enemy.StopAttackAnim();
    EXPECT_EQ(body->LayerWeight(1), 0);
    EXPECT_FALSE(body->GetBool("Attack"));
    // The attack stopped after 0.1 s, with its type still on the way to 1; the tween must finish
    // although the layer is off.
    RunFor(0.3f);
    EXPECT_EQ(body->GetFloat("AttackType"), 1);

    EXPECT_FLOAT_EQ(enemy.GetAnimationDuration("NPC Enemy Flinched"), 0.6f);
    EXPECT_EQ(enemy.GetAnimationDuration(""), 0);
    EXPECT_EQ(enemy.GetAnimationDuration("NPC Enemy"), 0) << "only the whole name";
}

TEST_F(EnemyAnimation, TheFaceFollowsOnlyWhereThereIsOne) {
    EnemyAnimationController& faceless = Make(false);
    // No check follows these two calls: the point is that they get through with no face to write
    // to.
    faceless.SetBlendShapeAngry(true);
    faceless.ResetAllBlendShapeStates();

    EnemyAnimationController& enemy = Make(true);
    // Looked up from body, which now belongs to the second enemy.
    const Animator& face = *body->GetEntity()->FindChild("Face")->Get<Animator>();
    enemy.SetBlendShapeEyeClosed(true);
    enemy.SetBlendShapeSleeping(true);
    EXPECT_TRUE(face.GetBool("isEyeClose"));
    EXPECT_TRUE(face.GetBool("isSleeping"));
    enemy.ResetAllBlendShapeStates();
    EXPECT_FALSE(face.GetBool("isEyeClose"));
    EXPECT_FALSE(face.GetBool("isSleeping"));
}

} // namespace
} // namespace quellora
