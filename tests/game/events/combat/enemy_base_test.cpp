/*
 * Runs the fight logic shared by enemies through a TestBrawler, with stats and animation clips
 * written in the constructor so that each expected time can be worked out. The tests set
 * targetInRange and call the animation callbacks by hand, which leaves the state changes to the
 * enemy's own timers. Hits count only once AttackTarget() has started the fight.
 */
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/combat/enemy_animation_controller.h"
#include "game/events/combat/test_brawler.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using State = EnemyBaseClass::EnemyState;

class EnemyBase : public EngineTest {
protected:
    EnemyBase() {
        AddContent("brawler.asset", "{type: EnemyStatConfiguration, healthPoint: 3, baseDamage: 15, heavyDamage: 25, "
                                    "attackInterval: 2, attackSpeed: 1.25}");
        AddContent("brawler_body.asset", R"(
type: AnimatorController
bools: [isCombat, Attack]
floats: [IdleState, IdleType, CombatState, AttackType]
triggers: [Flinched]
clips:
  stand: {length: 1, loop: true}
  NPC Enemy Flinched: {length: 0.6}
states: {Stand: stand, Flinch: NPC Enemy Flinched}
transitions: [{to: Flinch, when: Flinched, fade: 0}, {from: Flinch, to: Stand, after: 1}]
layers: [{name: Attack, weight: 0, states: {Rest: ~}}]
)");
        // A heavy chance of 0 keeps the attack draw from varying between runs; the last test
        // raises it to 100.
        brawler = Spawn(R"(
Animator: {controller: brawler_body}
EnemyAnimationController: {animator: .}
NavAgent: {enabled: false}
TestBrawler: {stat: brawler, animator: ., nmAgent: ., heavyAttackChance: 0}
)")
                      ->Get<TestBrawler>();
        Step();
    }

    TestBrawler* brawler = nullptr;
};

TEST_F(EnemyBase, ADeadEnemyIgnoresEveryLaterHitAndPunch) {
    brawler->TakeDamage(2);
    EXPECT_EQ(brawler->health, 3) << "not yet fighting";
    EXPECT_TRUE(brawler->Punched(false)) << "a punch always counts as a hit";
    EXPECT_EQ(brawler->health, 3);

    brawler->AttackTarget();
    brawler->Punched(false);
    EXPECT_EQ(brawler->health, 2);
    // 5 points against the 2 he has left: health stops at 0 and does not go below.
    brawler->TakeDamage(5);
    EXPECT_EQ(brawler->health, 0);
    EXPECT_EQ(brawler->deaths, 1);

    brawler->TakeDamage(4);
    brawler->Punched(false);
    EXPECT_EQ(brawler->health, 0);
    EXPECT_EQ(brawler->deaths, 1);
    EXPECT_EQ(brawler->fsm.currentstate, State::Dead);
}

TEST_F(EnemyBase, TheAttackWaitsForTheTargetInReachAndAnEnemyFlinchesOnlyAfterItsOwnBlow) {
    // The interval divided by the speed: 2 / 1.25 = 1.6 s.
    EXPECT_FLOAT_EQ(brawler->GetAttackTime(), 1.6f);
    brawler->AttackTarget();
    RunFor(3);
    EXPECT_EQ(brawler->fsm.currentstate, State::Targeting) << "a player out of reach is never attacked";

    brawler->TakeDamage(1);
    EXPECT_EQ(brawler->fsm.currentstate, State::Targeting) << "hit before its first blow, it does not flinch";
    brawler->targetInRange = true;
    // The 3 s spent out of reach do not count towards the attack. From here 1.5 s is short of 1.6
    // s, and the next 0.15 s goes past it.
    RunFor(1.5f);
    EXPECT_EQ(brawler->fsm.currentstate, State::Targeting);
    RunFor(0.15f);
    EXPECT_EQ(brawler->fsm.currentstate, State::Punching);

    // Stands in for the moment in the clip when the blow lands; from then on one hit can make him
    // flinch.
    brawler->OnPunchDealDamage();
    brawler->TakeDamage(1);
    EXPECT_EQ(brawler->fsm.currentstate, State::Flinched);
    // The flinch lasts as long as its clip, 0.6 s: at 0.55 s he is still in it, at 0.65 s he is
    // out.
    RunFor(0.55f);
    EXPECT_EQ(brawler->fsm.currentstate, State::Flinched);
    RunFor(0.1f);
    EXPECT_EQ(brawler->fsm.currentstate, State::Punching) << "back to the attack that the flinch cut short";
    brawler->OnAttackAnimDone();
    EXPECT_EQ(brawler->fsm.currentstate, State::Targeting);
    // One point was left, so without this the next hit would kill him instead of testing the
    // flinch.
    brawler->health = 3;
    brawler->TakeDamage(1);
    EXPECT_EQ(brawler->fsm.currentstate, State::Targeting) << "once between two blows";
}

TEST_F(EnemyBase, AHeavyAttackIsDrawnByItsChanceAndWithoutStatsTheAttackTimeIsOne) {
    brawler->heavyAttackChance = 100;
    brawler->AttackTarget();
    // No frame has passed, so the type is already drawn inside AttackTarget().
    EXPECT_EQ(brawler->attackType, 1);
    brawler->stat = nullptr;
    EXPECT_EQ(brawler->GetAttackTime(), 1);
}

} // namespace
} // namespace quellora
