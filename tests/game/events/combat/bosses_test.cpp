/*
 * Plays boss fights against a real player in the boss yard: the jump smash, the potion, the dash,
 * resets, death and the lesson on how to fight. BossA() or BossC() must come first in each test,
 * since they place the player, spawn the arena and fill the fields that ChargeNow() and Mark()
 * read. The tests then shorten the boss's own countdowns instead of forcing his states, and wait
 * until he reaches the state they look for.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/render/effects/particle_system.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/events/combat/boss_preman_category_a.h"
#include "game/events/combat/boss_preman_category_c.h"
#include "game/events/combat/how_to_fight.h"
#include "game/player/health/player_health_system.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/notices/popup_text_manager.h"
#include "game/ui/notices/top_popup_notifier.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using BossState = BossPremanCategoryA::BossState;

/// The punching boss a few steps from the player, in the boss yard.
class JourneyBosses : public PlayerTest {
protected:
    // Spawns the arena `metres` from the player along negative z and takes the boss from its first
    // child. Each call points arena and boss at the new spawn; references to an earlier boss stay
    // with that one.
    BossPremanCategoryA& BossA(float metres = 4, std::string_view which = "a") {
        player.Teleport(Find("Boss Yard Spot"));
        player.Wait(0.2f);
        // A player who has been told how to fight: the lesson would hold back his first blow.
        OfflineDataManager::Instance()->slot.genericSavedStringList.push_back("fight-lesson-mouse");
        arena = Spawn(fmt::format("{{use: events/combat/boss_{}}}", which), PlayerBody() + Vec3(0, 0, -metres));
        boss = arena->Child(0)->Get<BossPremanCategoryA>();
        // With false he takes up the fight at once. With true he is reset and waits for
        // AttackTarget(), which the reset tests rely on.
        boss->InitializeEnemy(false);
        return *boss;
    }
    // The cast is not checked at run time, so it holds only while the first child of the "c" arena
    // carries a BossPremanCategoryC.
    BossPremanCategoryC& BossC(float metres) { return static_cast<BossPremanCategoryC&>(BossA(metres, "c")); }

    static Vec3 PlayerBody() { return PlayerHealthSystem::Existing()->Position(); }
    static int Health() { return static_cast<int>(PlayerHealthSystem::Existing()->HealthPoint()); }
    AOETargetVisual& Mark() { return *arena->FindChild("Jump Mark")->Get<AOETargetVisual>(); }
    /// Starts the jump smash's charge at once.
    void ChargeNow() {
        // Nearly run out rather than a forced state, so his own update starts the skill. It needs
        // a boss whose countdowns are running: while he waits after a reset or the lesson holds
        // him, the charge would not come.
        boss->_skillTimer = 0.01f;
        player.WaitUntil([&] { return boss->CurrentState() == BossState::ChargingAbility; }, "the charge");
    }

    Entity* arena = nullptr;
    BossPremanCategoryA* boss = nullptr;
};

TEST_F(JourneyBosses, TheJumpMarkFollowsThePlayerUntilItsLastSecondAndHurtsOnlyWhoStaysInside) {
    BossPremanCategoryA& bossA = BossA();
    ChargeNow();
    const float health = Health();
    EXPECT_TRUE(Mark().AOEVisual->IsActive());
    player.Teleport(PlayerBody() + Vec3(1.5f, 0, 0));
    player.Wait(0.5f);
    EXPECT_LT(glm::length(Flat(Mark().Position() - PlayerBody())), 0.1f) << "it follows";
    // 0.5 + 1.7 = 2.2 s into the charge the mark has stopped following, so the 4 m step that comes
    // next leaves it behind.
    player.Wait(1.7f);
    const Vec3 held = Mark().Position();
    player.Teleport(PlayerBody() + Vec3(-4, 0, 0));
    player.Wait(0.6f);
    EXPECT_EQ(Mark().Position(), held) << "for its last second it stays put";
    EXPECT_EQ(Health(), health) << "the player ran out of it";
    player.WaitUntil([&] { return bossA.CurrentState() == BossState::Targeting; }, "the landing");
    EXPECT_LT(glm::length(Flat(bossA.Position() - held)), 0.3f) << "he lands on the circle";
    EXPECT_FALSE(Mark().AOEVisual->IsActive());

    ChargeNow();
    // Long enough for the charge and the landing, with the player standing still. The exact loss
    // of 25 also rules out a second hit.
    player.Wait(3.2f);
    EXPECT_EQ(Health(), health - 25) << "one who stays in it takes the smash once";
}

TEST_F(JourneyBosses, AfterHisPotionHeIsImmuneThenStunnedThenBackToTheFightAndTheNextPotion) {
    BossPremanCategoryA& bossA = BossA();
    bossA._buffCooldownTimer = 0.2f;
    player.WaitUntil([&] { return bossA.CurrentState() == BossState::ApplyBuff; }, "the potion");
    const int full = bossA.health;
    bossA.TakeDamage(5);
    EXPECT_EQ(bossA.health, full) << "nothing hurts him while he drinks";
    player.WaitUntil([&] { return bossA.CurrentState() == BossState::Targeting; }, "the drink's end");
    EXPECT_TRUE(bossA.invincible);
    EXPECT_TRUE(bossA.InvincibleFX->IsPlaying()) << "he glows";
    bossA.TakeDamage(5);
    // A punch on an immune boss still answers true: the answer says that it landed, not that it
    // hurt.
    EXPECT_TRUE(bossA.Punched(false));
    EXPECT_EQ(bossA.health, full);

    // The last argument is the longest wait in seconds, here enough for the immunity to run out by
    // itself.
    player.WaitUntil([&] { return bossA.CurrentState() == BossState::Stunned; }, "the stun", 7);
    EXPECT_FALSE(bossA.invincible);
    bossA.TakeDamage(5);
    EXPECT_EQ(bossA.health, full - 5);
    EXPECT_EQ(bossA.CurrentState(), BossState::Stunned) << "a stunned boss does not flinch";
    player.Wait(4.1f);
    EXPECT_NE(bossA.CurrentState(), BossState::Stunned);
    EXPECT_TRUE(bossA._onBuffCooldown);
    // He has been stunned for about 4 s, yet the countdown is within 0.5 s of full. It therefore
    // did not run down during the stun.
    EXPECT_NEAR(bossA._buffCooldownTimer, bossA.useBuffInterval, 0.5f);
}

TEST_F(JourneyBosses, AResetBossWaitsWithHisCountdownsHeldUntilHeIsCalled) {
    BossPremanCategoryA& bossA = BossA();
    bossA.TakeDamage(10);
    bossA.InitializeEnemy(true);
    EXPECT_EQ(bossA.health, bossA.maxHealth);
    // Longer than the potion's countdown and the longest skill countdown together, so either would
    // have gone off had it been running.
    player.Wait(bossA.useBuffInterval + bossA.skillTimerRange.y + 1);
    EXPECT_EQ(bossA.CurrentState(), BossState::Idle) << "he waits, neither drinking nor jumping";
    // Exactly equal: not even one frame was taken off while he waited.
    EXPECT_EQ(bossA._buffCooldownTimer, bossA.useBuffInterval);

    bossA.AttackTarget();
    player.Wait(1);
    EXPECT_NE(bossA.CurrentState(), BossState::Idle);
    EXPECT_LT(bossA._buffCooldownTimer, bossA.useBuffInterval);
}

TEST_F(JourneyBosses, WhileTheFightsLessonIsReadHeNeitherStrikesNorCastsUntilHeIsHitHimself) {
    BossPremanCategoryA& bossA = BossA(0.8f);
    // Must follow BossA(), which puts this flag in the list. With the flag there the lesson counts
    // as told and would not show.
    std::erase(OfflineDataManager::Instance()->slot.genericSavedStringList, "fight-lesson-mouse");
    TellHowToFightOnce();
    // Due at once, so only the lesson can be what keeps him from charging during the next 4 s.
    bossA._skillTimer = 0.01f;
    const int before = Health();
    player.Wait(4);
    // If the lesson had already gone, the two checks after it would prove nothing about its hold
    // on him.
    ASSERT_TRUE(IsTellingHowToFight());
    EXPECT_EQ(Health(), before);
    EXPECT_EQ(bossA.CurrentState(), BossState::Targeting) << "no blow and no skill yet";
    bossA.TakeDamage(1);
    player.WaitUntil([&] { return bossA.CurrentState() == BossState::ChargingAbility; }, "his skill once hit", 4);
}

TEST_F(JourneyBosses, BeatenWhileTheFightsLessonIsUpHeTakesTheLessonWithHim) {
    BossPremanCategoryA& bossA = BossA(0.8f);
    std::erase(OfflineDataManager::Instance()->slot.genericSavedStringList, "fight-lesson-mouse");
    TellHowToFightOnce();
    player.Wait(1);
    ASSERT_TRUE(IsTellingHowToFight());
    // Leaves him exactly one point, so the hit of 1 further down is the one that ends the fight.
    bossA.TakeDamage(bossA.health - 1);
    player.Wait(0.5f);
    EXPECT_TRUE(IsTellingHowToFight()) << "a hit that does not end the fight leaves it";
    bossA.TakeDamage(1);
    player.Wait(0.6f);
    EXPECT_FALSE(IsTellingHowToFight()) << "it slid out with the fight's end, well before its own time";
    // A reference to the live list, not a copy, so the count near the end of the test sees later
    // changes through it.
    const auto& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
    EXPECT_EQ(std::ranges::count(flags, "fight-lesson-mouse"), 1) << "read, it is not told again";

    // Behind other news, unread all through a fight won at once: the next fight tells it.
    BossPremanCategoryA& next = BossA(0.8f);
    // BossA() has just added the flag again, so it has to be taken out a second time.
    std::erase(OfflineDataManager::Instance()->slot.genericSavedStringList, "fight-lesson-mouse");
    // Holds the top notice for 5 s, so the lesson waits behind it and is still unread when the
    // boss falls about a second later.
    PopupTextManager::Existing()->topPopup->AddNotify({.textID = "fight-chain-won", .duration = 5});
    TellHowToFightOnce();
    player.Wait(1);
    next.TakeDamage(next.health);
    player.Wait(0.1f);
    EXPECT_FALSE(IsTellingHowToFight());
    EXPECT_EQ(std::ranges::count(flags, "fight-lesson-mouse"), 0);
    TellHowToFightOnce();
    EXPECT_TRUE(IsTellingHowToFight());
}

TEST_F(JourneyBosses, ABossResetInTheMiddleOfABlowOrOfHisPotionWaitsWhenItsClipEnds) {
    BossPremanCategoryA& bossA = BossA(0.8f);
    player.WaitUntil([&] { return bossA.CurrentState() == BossState::Punching; }, "a blow", 6);
    bossA.InitializeEnemy(true);
    // Lets the interrupted swing's clip run out. Its end normally leads him back into the fight,
    // and after a reset it must not.
    player.Wait(2);
    EXPECT_EQ(bossA.CurrentState(), BossState::Idle) << "the end of his swing does not set him on";

    bossA.AttackTarget();
    // Set after the reset, which fills this countdown up again.
    bossA._buffCooldownTimer = 0.01f;
    player.WaitUntil([&] { return bossA.CurrentState() == BossState::ApplyBuff; }, "the potion", 2);
    bossA.InitializeEnemy(true);
    player.Wait(3);
    EXPECT_EQ(bossA.CurrentState(), BossState::Idle) << "nor the end of his drink";
}

TEST_F(JourneyBosses, ABossKilledInTheAirFallsAndStaysDown) {
    BossPremanCategoryA& bossA = BossA(1);
    int deaths = 0;
    bossA.onDead.Add(&bossA, [&] { ++deaths; });
    ChargeNow();
    player.WaitUntil([&] { return bossA.Position().y > 3; }, "the leap");
    bossA.TakeDamage(bossA.health);
    // Read with no frame in between, so the fall to the floor has to happen inside TakeDamage()
    // itself.
    const Vec3 fell = bossA.Position();
    EXPECT_NEAR(fell.y, Mark().Position().y, 0.1f) << "he drops to the floor";
    player.Wait(1);
    // Called by hand as the end of the jump's clip, which may arrive after his death. It must
    // neither move him nor bring him out of Dead.
    bossA.OnSkillAnimationDone();
    player.Wait(1);
    EXPECT_EQ(bossA.CurrentState(), BossState::Dead);
    EXPECT_EQ(bossA.Position(), fell) << "the jump does not carry him on";
    EXPECT_FALSE(bossA.nmAgent->IsEnabled());
    EXPECT_FALSE(Mark().AOEVisual->IsActive());
    EXPECT_EQ(deaths, 1);
    bossA.TakeDamage(5);
    EXPECT_EQ(deaths, 1);
}

TEST_F(JourneyBosses, TheChargerDashesToWhereThePlayerStoodAndHitsHimOnlyIfHeIsStillNear) {
    BossPremanCategoryC& bossC = BossC(6);
    // Taken before the dash, which raises the agent's speed, so that the return to walking pace
    // can be checked afterwards.
    const float walking = bossC.nmAgent->speed;
    const int health = Health();
    ChargeNow();
    player.WaitUntil([&] { return bossC.CurrentState() == BossState::Charging; }, "the dash");
    EXPECT_EQ(bossC.nmAgent->speed, bossC._chargeSpeed);
    EXPECT_LT(glm::length(Flat(bossC.chargeDestinationPin->Position() - PlayerBody())), 0.1f);
    player.WaitUntil([&] { return bossC.CurrentState() != BossState::Charging; }, "the end of the dash", 3);
    EXPECT_EQ(Health(), health - 22);
    EXPECT_EQ(bossC.nmAgent->speed, walking);

    ChargeNow();
    player.WaitUntil([&] { return bossC.CurrentState() == BossState::Charging; }, "the second dash");
    // The pin was set when the dash began, so he still runs to the old place and ends 3 m from the
    // player, too far to hit.
    player.Teleport(PlayerBody() + Vec3(3, 0, 0));
    player.WaitUntil([&] { return bossC.CurrentState() != BossState::Charging; }, "the end of the second", 3);
    EXPECT_EQ(Health(), health - 22) << "he was no longer there";
}

TEST_F(JourneyBosses, ADashAtAPinOffTheFloorEndsWhereTheFloorEnds) {
    BossPremanCategoryC& bossC = BossC(3);
    ChargeNow();
    player.WaitUntil([&] { return bossC.CurrentState() == BossState::Charging; }, "the dash");
    // 12 m up there is no floor to reach, so arriving at the pin cannot be what ends the dash. The
    // wait fails after 3 s if he never stops.
    bossC.chargeDestinationPin->SetPosition(bossC.Position() + Vec3(3, 12, 0));
    player.WaitUntil([&] { return bossC.CurrentState() != BossState::Charging; }, "the end of the dash", 3);
    // After the dash he is after the player again, not the pin.
    EXPECT_EQ(bossC.target.Get(), PlayerHealthSystem::Existing()->GetEntity());
}

} // namespace
} // namespace quellora
