/*
 * Plays whole fights between the player and bosses who throw bottles or cast a burning zone. Boss
 * spawns an arena that holds the boss, the projectile pool and the zone mark side by side, and
 * starts him; the other helpers look things up in that arena, so it has to be called first. The
 * tests then shorten his timers or set his damage to zero to bring on the one attack they want,
 * and wait for its effect on health, state or position.
 */
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/events/combat/boss_preman_category_b.h"
#include "game/events/combat/buff_manager.h"
#include "game/events/combat/projectile.h"
#include "game/items/tools/baseball_bat.h"
#include "game/player/health/player_health_system.h"
#include "game/save/offline_data_manager.h"
#include "support/by_hand.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using BossState = BossPremanCategoryA::BossState;

/// A throwing boss across the boss yard from the player.
class JourneyThrowers : public PlayerTest {
protected:
    BossPremanCategoryB& Boss(std::string_view which) {
        player.Teleport(Find("Boss Yard Spot"));
        player.Wait(0.2f);
        // A player who has been told how to fight: he throws nothing while the lesson is read.
        OfflineDataManager::Instance()->slot.genericSavedStringList.push_back("fight-lesson-mouse");
        // The doubled braces are fmt escapes, so for "b" the text becomes {use:
        // events/combat/boss_b}. He appears 5 m from the player along the z axis.
        arena = Spawn(fmt::format("{{use: events/combat/boss_{}}}", which), PlayerBody() + Vec3(0, 0, -5));
        boss = arena->Child(0)->Get<BossPremanCategoryB>();
        boss->InitializeEnemy(false);
        return *boss;
    }

    static Vec3 PlayerBody() { return PlayerHealthSystem::Existing()->Position(); }
    static int Health() { return static_cast<int>(PlayerHealthSystem::Existing()->HealthPoint()); }
    AOETargetVisual& Mark() { return *arena->FindChild("Zone Mark")->Get<AOETargetVisual>(); }
    // The first projectile under the active root that is still flying, or null when there is none.
    // Entities without a Projectile, and those whose flight is over, are passed over.
    Projectile* InFlight() {
        for (Entity* thrown : arena->FindChild("Projectiles/Active")->Children())
            if (Projectile* projectile = thrown->Get<Projectile>(); projectile && projectile->IsShooted())
                return projectile;
        return nullptr;
    }

    void RaiseTheBat() { quellora::RaiseTheBat(player); }

    Entity* arena = nullptr;
    BossPremanCategoryB* boss = nullptr;
};

TEST_F(JourneyThrowers, ABottleThrownAtThePlayerHitsHimForTheBossDamage) {
    BossPremanCategoryB& bossB = Boss("b");
    const int health = Health();
    player.WaitUntil([&] { return InFlight() != nullptr; }, "a throw", 5);
    // Health was read before the throw, so a hit at any moment after it shows up as a drop.
    player.WaitUntil([&] { return Health() < health; }, "the hit", 3);
    EXPECT_EQ(Health(), health - bossB.damage);
    player.Wait(0.1f);
    EXPECT_EQ(arena->FindChild("Projectiles/Pool")->ChildCount(), 2) << "back in the pool";
}

TEST_F(JourneyThrowers, AParriedBottleFliesBackAtFiveMetresASecondAndEndsAnInvincibilityThatRanOutMeanwhile) {
    BossPremanCategoryB& bossB = Boss("b");
    RaiseTheBat();
    // His potion wears off while the bottle flies back, so it ends only with the flinch that the bottle brings.
    bossB._buffCooldownTimer = 0.01f;
    // He has to be immune before the bottle leaves his hand, or its return would cost him health
    // and the check further down would fail.
    player.WaitUntil([&] { return bossB.invincible; }, "the potion", 4);
    player.WaitUntil([&] { return InFlight() != nullptr; }, "a throw", 6);
    Projectile* thrown = InFlight();
    Hand().TrySecondaryInteractPicable();
    player.WaitUntil([&] { return glm::length(Flat(thrown->Position() - PlayerBody())) < 0.75f; }, "the bottle near");
    Hand().TryInteractPickable();
    // The parried bottle may still count as flying for a moment, so the one sent back is known by
    // being a different object.
    player.WaitUntil([&] { return InFlight() && InFlight() != thrown; }, "the bottle sent back", 1);
    Projectile* back = InFlight();
    player.Wait(1);
    EXPECT_EQ(Time().Scale(), 1) << "the parry's slow motion is over";
    // At full time scale, 0.2 s at 5 m/s covers 1 m. Measured during the slow motion it would come
    // out shorter.
    const Vec3 from = back->Position();
    player.Wait(0.2f);
    EXPECT_NEAR(glm::length(Flat(back->Position() - from)), 1, 0.1f) << "5 m/s, less its climb";
    const int before = bossB.health;
    player.WaitUntil([&] { return bossB.CurrentState() == BossState::Flinched; }, "the bottle's return", 3);
    EXPECT_EQ(bossB.health, before) << "it came back while he was still immune, and flinched him all the same";
    // Cuts what is left of the immunity to 0.05 s, so that it runs out within the next 0.1 s,
    // while he is still flinching.
    bossB.buffManager->Find(BuffType::Invincibility)->_counter = 0.05f;
    player.Wait(0.1f);
    EXPECT_FALSE(bossB.invincible);
    EXPECT_TRUE(bossB._onBuffRemoved);
    player.WaitUntil([&] { return bossB.CurrentState() != BossState::Flinched; }, "the end of the flinch", 2);
    EXPECT_EQ(bossB.CurrentState(), BossState::Stunned) << "the invincibility's end was held for the flinch";
    EXPECT_FALSE(bossB._onBuffRemoved);
}

TEST_F(JourneyThrowers, TheZoneBottleBurnsOnceASecondWhereThePlayerStood) {
    BossPremanCategoryB& bossB = Boss("b");
    // With his own damage at zero, ordinary bottles cost nothing and every lost point comes from
    // the zone.
    bossB.damage = 0;
    bossB._canCastSkill = true;
    const int health = Health();
    player.WaitUntil([&] { return Mark().IsActive(); }, "the zone", 6);
    EXPECT_LT(glm::length(Flat(Mark().Position() - PlayerBody())), 0.3f);
    // Two and a half seconds take in the burns at 0, 1 and 2 s, so 3 times 6, or 18 points, are
    // gone.
    player.Wait(2.5f);
    EXPECT_EQ(Health(), health - 3 * 6);
    player.Teleport(PlayerBody() + Vec3(4, 0, 0));
    player.Wait(2);
    EXPECT_EQ(Health(), health - 3 * 6);
}

TEST_F(JourneyThrowers, TheCastersZoneFollowsHimAndBurnsOnAfterHisFall) {
    BossPremanCategoryB& bossD = Boss("d");
    bossD.damage = 0;
    bossD._canCastSkill = true;
    player.WaitUntil([&] { return Mark().IsActive(); }, "the zone", 8);
    EXPECT_LT(glm::length(Flat(Mark().Position() - bossD.Position())), 0.05f);
    bossD.TakeDamage(bossD.health);
    EXPECT_EQ(bossD.CurrentState(), BossState::Dead);
    // Read only after his death, so that the loss below cannot come from anything he did while
    // alive.
    const int health = Health();
    player.Teleport(bossD.Position() + Vec3(1, 0, 0));
    player.Wait(1.5f);
    EXPECT_LE(Health(), health - 5) << "it outlives him";
    player.Wait(6);
    EXPECT_FALSE(Mark().IsActive());
}

} // namespace
} // namespace quellora
