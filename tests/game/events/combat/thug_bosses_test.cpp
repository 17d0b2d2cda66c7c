/*
 * Runs two boss fights on the engine clock and checks the order of their states. The popcorn boss
 * goes round from fighting to the drink, to invincibility, to the stun and back, and the tests
 * break into that round with a reset, a parry and a death. His times are set to whole seconds in
 * the spawn text, so that waits can be reckoned against them. The drink boss is used for the plain
 * rules of parry, invincibility and death.
 */
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/combat/buff_manager.h"
#include "game/events/combat/thug_bosses.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using Popcorn = BossPremanPopcorn::BossState;

/// The popcorn boss drinks every 2 s of fighting, is invincible for 1 s and then stunned for 1 s.
class ThugBosses : public EngineTest {
protected:
    BossPremanPopcorn& PopcornBoss() {
        Entity* boss = Spawn("{use: events/combat/boss_popcorn, BuffManager: {buffList: [{type: Invincibility, "
                             "duration: 1}]}, BossPremanPopcorn: {useBuffInterval: 2, debuffStunnDuration: 1}}");
        Step();
        return *boss->Get<BossPremanPopcorn>();
    }

    /// Runs until he drinks, at most `seconds`; answers how long it took.
    float UntilHeDrinks(BossPremanPopcorn& boss, float seconds) {
        // The clock value stays a double until the subtraction, so narrowing the small difference
        // to float costs no useful precision.
        const double start = Time().Now();
        RunUntil([&] { return boss.State() == Popcorn::ApplyBuff; }, seconds);
        return static_cast<float>(Time().Now() - start);
    }
};

TEST_F(ThugBosses, ThePopcornBossDrinksIsInvincibleThenStunnedAndDrinksAgainOnlyAFullIntervalAfterTheStun) {
    BossPremanPopcorn& boss = PopcornBoss();
    boss.InitializeEnemy(false);
    EXPECT_EQ(boss.State(), Popcorn::Targeting);
    EXPECT_NEAR(UntilHeDrinks(boss, 3), 2, 0.05f);
    boss.TakeDamage(5);
    EXPECT_EQ(boss.health, boss.maxHealth) << "damage during the drink is ignored, even before the invincibility";

    RunUntil([&] { return boss.State() == Popcorn::Targeting; }, 4);
    EXPECT_TRUE(boss.invincible) << "the potion works once the drink is over";
    boss.TakeDamage(5);
    EXPECT_EQ(boss.health, boss.maxHealth);
    // The stun has to follow within 2 s, since the invincibility lasts 1 s from the end of the
    // drink.
    RunUntil([&] { return boss.State() == Popcorn::Stunned; }, 2);
    EXPECT_FALSE(boss.invincible);
    EXPECT_FALSE(boss.IsOnBuffCooldown()) << "no countdown while he drinks, glows or is dazed";
    boss.TakeDamage(5);
    EXPECT_EQ(boss.health, boss.maxHealth - 5);
    EXPECT_EQ(boss.State(), Popcorn::Stunned) << "a stunned boss does not flinch";

    RunUntil([&] { return boss.State() == Popcorn::Targeting; }, 2);
    // Counted from the moment he is back in Targeting, so time spent on the drink, the
    // invincibility or the stun must not shorten it.
    EXPECT_NEAR(UntilHeDrinks(boss, 3), 2, 0.05f) << "the next drink comes a full interval after the stun";
}

TEST_F(ThugBosses, AResetPopcornBossWaitsIdleUntilHeIsToldToAttack) {
    BossPremanPopcorn& boss = PopcornBoss();
    boss.InitializeEnemy(false);
    boss.TakeDamage(30);
    // With true he is healed and left in Idle; with false, as above, he goes straight to
    // Targeting.
    boss.InitializeEnemy(true);
    EXPECT_EQ(boss.health, boss.maxHealth);
    const float skillTimer = boss._skillTimer;
    // Three times the drink interval, so a countdown that kept running would have made him drink.
    RunFor(6);
    EXPECT_EQ(boss.State(), Popcorn::Idle) << "neither the potion nor the skill timer runs while he waits";
    EXPECT_EQ(boss._skillTimer, skillTimer);
    // The punch is thrown first and health is read after it, so this fails only if the punch is
    // accepted and also hurts him.
    EXPECT_FALSE(boss.Punched(false) && boss.health < boss.maxHealth) << "not punchable while waiting";

    // The end of a clip that the reset cut short leaves him waiting too.
    for (const char* moment : {"OnAttackAnimDone", "OnApplyBuffAnimDone"}) FindOperation(boss, moment).call(Data());
    EXPECT_EQ(boss.State(), Popcorn::Idle);

    boss.AttackTarget();
    EXPECT_EQ(boss.State(), Popcorn::Targeting);
    // A full interval from the call to attack: the 6 s of waiting do not count towards it.
    EXPECT_NEAR(UntilHeDrinks(boss, 3), 2, 0.05f);
}

TEST_F(ThugBosses, AnInvincibilityThatEndsInAFlinchStunsHimWhenTheFlinchIsOver) {
    BossPremanPopcorn& boss = PopcornBoss();
    boss.InitializeEnemy(false);
    UntilHeDrinks(boss, 3);
    RunUntil([&] { return boss.State() == Popcorn::Targeting; }, 4);
    // Uses up 0.8 s of his 1 s of invincibility. The parry then comes with 0.2 s left, and the 0.3
    // s after it carry him past the end while he is still flinching.
    RunFor(0.8f);
    boss.OnParried(10, 10);
    EXPECT_EQ(boss.State(), Popcorn::Flinched) << "a parry makes even an invincible boss flinch";
    EXPECT_EQ(boss.health, boss.maxHealth) << "but its damage is dropped";
    RunFor(0.3f);
    EXPECT_FALSE(boss.invincible);
    EXPECT_EQ(boss.State(), Popcorn::Flinched);
    RunUntil([&] { return boss.State() != Popcorn::Flinched; }, 1);
    EXPECT_EQ(boss.State(), Popcorn::Stunned) << "the stun that waited for the flinch";
    RunUntil([&] { return boss.State() == Popcorn::Targeting; }, 2);
    EXPECT_NEAR(UntilHeDrinks(boss, 3), 2, 0.05f) << "and the cycle goes on";
}

TEST_F(ThugBosses, APopcornBossKilledWhileInvincibleEndsWithNoBuffAndNoStun) {
    BossPremanPopcorn& boss = PopcornBoss();
    int deaths = 0;
    boss.onDead.Add(&boss, [&] { ++deaths; });
    boss.InitializeEnemy(false);
    UntilHeDrinks(boss, 3);
    RunUntil([&] { return boss.State() == Popcorn::Targeting; }, 4);
    ASSERT_TRUE(boss.invincible);
    // Called directly, because damage would be dropped while he is invincible.
    boss.OnDead();
    EXPECT_FALSE(boss.invincible);
    EXPECT_FALSE(boss.buffManager->Find(BuffType::Invincibility)->isActive());
    // Longer than the invincibility, the stun and the drink interval, so any of them still running
    // would have moved him out of Dead.
    RunFor(4);
    EXPECT_EQ(boss.State(), Popcorn::Dead);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(boss.hitBox->IsEnabled());
}

TEST_F(ThugBosses, TheDrinkBossFlinchesBeforeAParriedBlowHurtsHimAndStaysDeadAfterHisLastPunch) {
    Entity* entity = Spawn("{use: events/combat/boss_minuman}");
    Step();
    BossPremanMinuman& boss = *entity->Get<BossPremanMinuman>();
    int deaths = 0;
    boss.onDead.Add(&boss, [&] { ++deaths; });
    boss.InitializeEnemy(false);
    boss.OnParried(10, 10);
    EXPECT_EQ(boss.State(), BossPremanMinuman::BossState::Flinched);
    EXPECT_EQ(boss.health, boss.maxHealth - 10);
    // Waits out the flinch, so that the blows below meet him in ordinary fighting.
    RunUntil([&] { return boss.State() == BossPremanMinuman::BossState::Targeting; }, 2);

    // Set by hand, so the same blow of 500 can be tried with and without it: first nothing is
    // lost, then it kills.
    boss.invincible = true;
    boss.TakeDamage(500);
    EXPECT_EQ(boss.health, boss.maxHealth - 10);
    boss.invincible = false;
    boss.TakeDamage(500);
    EXPECT_EQ(boss.State(), BossPremanMinuman::BossState::Dead);
    // Time for a clip or flinch that was under way to finish; its end must neither revive him nor
    // report a second death.
    RunFor(2);
    EXPECT_EQ(boss.State(), BossPremanMinuman::BossState::Dead);
    EXPECT_EQ(deaths, 1);
}

} // namespace
} // namespace quellora
