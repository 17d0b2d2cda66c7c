/*
 * Plays out fights between the player and a spawned enemy, and checks health, time scale, enemy
 * state and what the boss bar shows. The early tests, and the one on pausing, call AttackTarget
 * and DealDamage by hand, so the blow lands at a moment the test picks; the test of the thug's own
 * clips leaves the blows to the enemy and only waits for his states. Waits between calls are part
 * of each scenario, since blocks, parries and slow motion run out with time.
 */
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/label.h"
#include "game/events/combat/test_brawler.h"
#include "game/player/controller/ragdoll_controller.h"
#include "game/player/health/player_health_system.h"
#include "support/by_hand.h"
#include "support/player_test.h"

namespace quellora {
namespace {

/// A brawler a step in front of the player, in the town.
class JourneyFights : public PlayerTest {
protected:
    // The heavy chance is a percentage, so the default 0 gives normal blows and 100 heavy ones.
    // With the NavAgent disabled the enemy starts without walking, half a unit along world z from
    // the player.
    TestBrawler& Brawler(std::string_view stat, float heavyChance = 0) {
        Entity* enemy =
            Spawn(fmt::format("{{NavAgent: {{enabled: false}}, TestBrawler: {{stat: events/combat/enemies#{}, "
                              "nmAgent: ., heavyAttackChance: {}}}}}",
                              stat, heavyChance),
                  PlayerHealthSystem::Existing()->Position() + Vec3(0, 0, 0.5f));
        // Gives the new components a moment to run before a test calls into them.
        player.Wait(0.1f);
        return *enemy->Get<TestBrawler>();
    }

    static PlayerHealthSystem& Health() { return *PlayerHealthSystem::Existing(); }

    // The qualified name is needed: inside the class a bare RaiseTheBat would find this member,
    // which takes no argument.
    void RaiseTheBat() { quellora::RaiseTheBat(player); }
};

TEST_F(JourneyFights, ABlockedBlowTakesItsShareRoundedToEvenAndNeverKills) {
    // The bat lets 30 percent through: 8 gives 2.4 and 15 gives 4.5, which rounds to the even 4.
    TestBrawler& normal = Brawler("preman");
    normal.AttackTarget();
    RaiseTheBat();
    normal.DealDamage();
    EXPECT_EQ(Health().HealthPoint(), 98);

    TestBrawler& heavy = Brawler("preman", 100);
    heavy.AttackTarget();
    heavy.DealDamage();
    EXPECT_EQ(Health().HealthPoint(), 94);

    // Leaves 94 - 91 = 3, less than the 4 a blocked heavy blow takes, so the next blow would go
    // below zero without the floor of 1.
    Health().ReduceHealth(91, false);
    heavy.DealDamage();
    EXPECT_EQ(Health().HealthPoint(), 1) << "a blocked blow leaves the player standing";
    // Long enough for the block to end, so the same blow now counts in full.
    player.Wait(2.5f);
    heavy.DealDamage();
    EXPECT_EQ(Health().HealthPoint(), 0) << "an open one does not";
}

TEST_F(JourneyFights, AParryHurtsTheEnemyAndSlowsTimeAndALateOneTakesTheWholeBlow) {
    TestBrawler& enemy = Brawler("preman");
    enemy.AttackTarget();
    RaiseTheBat();
    Hand().TryInteractPickable();
    player.Wait(0.1f);
    // Only 0.1 s after the swing, this blow is parried: the player stays at 100 and the enemy
    // loses 10.
    enemy.DealDamage();
    EXPECT_EQ(enemy.health, 2) << "the bat's 10 comes back";
    EXPECT_EQ(Health().HealthPoint(), 100);
    EXPECT_FLOAT_EQ(Time().Scale(), 0.05f);
    player.Wait(1);
    EXPECT_EQ(Time().Scale(), 1);
    player.Wait(0.5f);

    Hand().TrySecondaryInteractPicable();
    player.Wait(0.3f);
    Hand().TryInteractPickable();
    // At 0.6 s after the swing the blow comes too late to be parried: 100 - 8 = 92, and the enemy
    // keeps his 2.
    player.Wait(0.6f);
    enemy.DealDamage();
    EXPECT_EQ(Health().HealthPoint(), 92);
    EXPECT_EQ(enemy.health, 2);
}

TEST_F(JourneyFights, TheBossBarShowsTheBossAndHisHealth) {
    TestBrawler& boss = Brawler("boss-c");
    const Entity& bar = Find("Boss Bar");
    EXPECT_EQ(bar.FindChild("Name")->Get<Label>()->Text(), "Curly Kribo");
    EXPECT_EQ(bar.FindChild("Bar/Numbers")->Get<Label>()->Text(), "100/100");
    boss.AttackTarget();
    boss.TakeDamage(25);
    EXPECT_EQ(bar.FindChild("Bar/Numbers")->Get<Label>()->Text(), "75/100");
    player.Wait(0.5f);
    EXPECT_GT(bar.Get<AlphaGroup>()->alpha, 0.9f);
}

TEST_F(JourneyFights, ABeatenThugFallsAsARagdollFromWhereHeStood) {
    Entity* thug = Instantiate(FindTemplate("events/combat/preman"));
    thug->SetPosition(Find("Thug Post Spot").Position());
    player.Wait(1);
    Entity& chest = *thug->FindChild("Figure/Hips/Chest");
    const float standing = chest.Position().y;
    EXPECT_GT(standing, 0.8f);

    // These three steps put the thug into his fall directly, with no blow struck.
    thug->Get<Animator>()->SetEnabled(false);
    thug->Get<EnemyBaseClass>()->hitBox->SetEnabled(false);
    thug->Get<RagdollController>()->SetRagdoll(true);
    player.Wait(2);
    // Read from the physics body, not from the entity as for the standing height.
    const Vec3 lying = chest.Get<Rigidbody>()->BodyPosition();
    EXPECT_LT(lying.y, 0.5f);
    EXPECT_LT(glm::length(Flat(lying - Find("Thug Post Spot").Position())), 1.2f) << "where the puff is played";
}

TEST_F(JourneyFights, AFightingEnemyComesIntoReachTurnedToThePlayerAndFollowsHim) {
    const Entity& post = Find("Thug Post Spot");
    player.Teleport(post.TransformPoint({0, 0, 5}));
    Entity* enemy = Spawn("{NavAgent: {enabled: false}, TestBrawler: {stat: events/combat/enemies#preman, nmAgent: .}}",
                          post.Position());
    auto& brawler = *enemy->Get<TestBrawler>();
    player.Wait(0.1f);
    // The target is set by hand before the attack starts, as the later checks measure against it.
    brawler.target = PlayerHealthSystem::Existing()->GetEntity();
    brawler.AttackTarget();
    player.Wait(3);
    EXPECT_TRUE(brawler.targetInRange);
    EXPECT_FALSE(brawler.nmAgent->IsEnabled()) << "he stands while in reach";
    const Vec3 toPlayer = Flat(brawler.target->Position() - enemy->Position());
    EXPECT_LT(Angle(enemy->Forward(), toPlayer), 25);

    player.WalkTo(post.TransformPoint({4, 0, 5}));
    // Short on purpose: he must be seen out of reach before he has caught up again.
    player.Wait(0.2f);
    EXPECT_FALSE(brawler.targetInRange);
    EXPECT_TRUE(brawler.nmAgent->IsEnabled());
    player.Wait(3);
    EXPECT_TRUE(brawler.targetInRange);
}

TEST_F(JourneyFights, TheThugsOwnClipsLandHisBlowsAndEndHisAttacks) {
    const Entity& post = Find("Thug Post Spot");
    player.Teleport(post.TransformPoint({0, 0, 0.65f}));
    Entity* thug = Spawn(R"(
use: events/combat/preman
EnemyPreman: ~
TestBrawler: {stat: events/combat/enemies#preman, animator: ., nmAgent: ., healthDisplay: Bar, heavyAttackChance: 0}
override: {Talk: {QuestDialogScript: ~}}
)",
                         post.Position());
    auto& brawler = *thug->Get<TestBrawler>();
    player.Wait(0.1f);
    brawler.target = PlayerHealthSystem::Existing()->GetEntity();
    brawler.AttackTarget();
    // DealDamage is never called here, so the health lost below comes from the enemy's own attack.
    player.WaitUntil([&] { return brawler.fsm.currentstate == EnemyBaseClass::EnemyState::Punching; }, "a punch", 4);
    const Animator& body = *thug->Get<Animator>();
    EXPECT_EQ(body.LayerWeight(1), 1);
    player.Wait(0.8f);
    EXPECT_EQ(Health().HealthPoint(), 92) << "the blow of a normal punch";
    player.Wait(0.3f);
    EXPECT_EQ(brawler.fsm.currentstate, EnemyBaseClass::EnemyState::Targeting);
    EXPECT_EQ(body.LayerWeight(1), 0);

    // The next attack is already drawn as normal, so the wait spans one more punch, 92 - 8 = 84,
    // before the heavy one takes 15 and leaves 69.
    brawler.heavyAttackChance = 100;
    player.WaitUntil([&] { return brawler.fsm.currentstate == EnemyBaseClass::EnemyState::HeavyPunching; },
                     "a heavy punch", 8);
    EXPECT_EQ(Health().HealthPoint(), 84) << "the attack drawn before the chance changed was a normal one";
    player.WaitUntil([&] { return brawler.fsm.currentstate == EnemyBaseClass::EnemyState::Targeting; }, "its end", 2);
    EXPECT_EQ(Health().HealthPoint(), 69);
}

TEST_F(JourneyFights, APauseDuringTheSlowMotionOfAParryKeepsTheGamePaused) {
    TestBrawler& enemy = Brawler("preman");
    enemy.AttackTarget();
    RaiseTheBat();
    Hand().TryInteractPickable();
    player.Wait(0.1f);
    enemy.DealDamage();
    // An assertion that stops the test, because without slow motion running the pause would prove
    // nothing.
    ASSERT_FLOAT_EQ(Time().Scale(), 0.05f);
    player.Press(Key::Escape);
    // Outlasts the slow motion, whose end must not set the scale back to 1 while the screen is
    // open.
    player.Wait(2);
    EXPECT_EQ(Time().Scale(), 0) << "the screen's pause holds";
    player.Press(Key::Escape);
    player.Wait(0.5f);
    EXPECT_EQ(Time().Scale(), 1);
}

} // namespace
} // namespace quellora
