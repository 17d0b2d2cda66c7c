/*
 * Throws pooled projectiles at an entity that stands still or steps aside, and learns from the
 * callbacks given with each shot what became of them. The fixture gives one ProjectileManager two
 * plain projectiles and one area projectile, so a test that loops hands back what it took before
 * the next round. A test takes a projectile from the manager, shoots it, lets time pass with
 * RunFor and then reads what the callbacks counted. The counters are locals captured by reference,
 * so they have to outlive the flight.
 */
#include "engine/render/effects/particle_system.h"
#include "engine/scene/entity.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/events/combat/projectile.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class Projectiles : public EngineTest {
protected:
    Projectiles() {
        // Body starts inactive, so seeing it active proves that the shot turned it on. Miss
        // neither starts by itself nor loops, so it plays only if something starts it.
        AddContent("thrown", "{Projectile: {visual: Body, despawnParticle: Miss}, children: [{name: Body, active: "
                             "false}, {name: Miss, ParticleSystem: {playOnEnable: false, loop: false}}]}");
        AddContent("thrown_zone", "{AOEProjectile: {visual: Body}, children: [{name: Body, active: false}]}");
        manager = Spawn("{ProjectileManager: {activeRoot: Active, projectileRoot: Pool, aoeProjectileRoot: AreaPool}, "
                        "children: [{name: Active}, {name: Pool, children: [{use: thrown}, {use: thrown}]}, "
                        "{name: AreaPool, children: [{use: thrown_zone}]}]}")
                      ->Get<ProjectileManager>();
        from = Spawn("{name: Hand, position: [0, 1.5, 0]}");
        player = Spawn("{name: Player, position: [0, 0, 4]}");
    }

    ProjectileManager* manager = nullptr;
    Entity* from = nullptr;
    Entity* player = nullptr;
};

TEST_F(Projectiles, AThrowHitsOrMissesInTheGroundPlaneAndTellsOnlyItsLastThrower) {
    struct Case {
        const char* what;
        Vec3 player;
        // Where he is put once the shot is under way; the same as the start in the rows where he
        // stays.
        Vec3 sidestep;
        float rise;
        bool hits;
        // When the callback is due: silent until 0.1 s before, arrived by 0.02 s after. The first
        // row allows 0.65 to 0.77 s, which at speed 5 is 3.25 to 3.85 units, just short of the 4
        // units to his centre.
        float seconds;
    };
    const Case cases[] = {
        {"straight at him", {0, 0, 4}, {0, 0, 4}, 0.15f, true, 0.75f},
        {"over his head, within half a unit", {0, 0, 4}, {0, 0, 4}, 0.6f, true, 0.75f},
        {"standing at the hand", {0, 0, 0}, {0, 0, 0}, 0.15f, true, 0.02f},
        {"stepping aside", {0, 0, 4}, {2, 0, 4}, 0.15f, false, 2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->SetPosition(c.player);
        Projectile* thrown = manager->GetProjectile();
        EXPECT_EQ(thrown->GetEntity()->Parent()->Name(), "Active");
        int stale = 0, hits = 0, misses = 0;
        // The second shot replaces this one before any time passes, so these two callbacks must
        // never be heard.
        thrown->ShotProjectile([&] { ++stale; }, [&] { ++stale; }, *from, player, 10, 5, c.rise);
        thrown->ShotProjectile([&] { ++hits; }, [&] { ++misses; }, *from, player, 10, 5, c.rise);
        EXPECT_TRUE(thrown->visual->IsActive());
        player->SetPosition(c.sidestep);
        RunFor(c.seconds - 0.1f);
        EXPECT_EQ(hits + misses, 0);
        RunFor(0.12f);
        EXPECT_EQ(hits, c.hits ? 1 : 0);
        EXPECT_EQ(misses, c.hits ? 0 : 1);
        EXPECT_EQ(stale, 0);
        EXPECT_FALSE(thrown->visual->IsActive());
        if (!c.hits) {
            EXPECT_TRUE(thrown->despawnParticle->IsPlaying());
            EXPECT_NEAR(glm::length(Flat(thrown->Position() - from->Position())), 10, 0.1f);
        }
        // One more second shows that neither callback comes a second time.
        RunFor(1);
        EXPECT_EQ(hits + misses, 1);
        manager->ReturnProjectileToPool(*thrown->GetEntity());
    }
    EXPECT_TRUE(manager->HasProjectile());
}

TEST_F(Projectiles, AHitCallbackCanThrowAnotherAtOnce) {
    Projectile* thrown = manager->GetProjectile();
    Entity* boss = Spawn("{name: Boss, position: [0, 0, 0]}");
    Projectile* back = nullptr;
    bool bossHit = false;
    thrown->ShotProjectile(
        [&] {
            // Taken before the struck one goes back to the pool, so the two have to be different
            // objects.
            back = manager->GetProjectile();
            back->ShotProjectile([&] { bossHit = true; }, nullptr, *player, boss, 10, 5, 0.35f);
            manager->ReturnProjectileToPool(*thrown->GetEntity());
        },
        nullptr, *from, player, 10, 5, 0.15f);
    RunFor(0.8f);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, thrown) << "the struck one is still in use";
    EXPECT_TRUE(back->IsShooted());
    RunFor(0.8f);
    EXPECT_TRUE(bossHit);
}

TEST_F(Projectiles, AnAreaThrowLandsWhereHeStoodEvenInOneLongStepAndOpensAZoneThere) {
    Entity* markerEntity = Spawn("{position: [9, 0.05, 9], AOETargetVisual: {AOEVisual: Disc, chargingVisual: Fill}, "
                                 "children: [{name: Disc, active: false}, {name: Fill}]}");
    AOETargetVisual* zone = markerEntity->Get<AOETargetVisual>();
    for (const float speed : {5.0f, 100.0f}) {
        SCOPED_TRACE(speed);
        player->SetPosition({0, 0, 4});
        AOEProjectile* thrown = manager->GetAOEProjectile();
        int landed = 0, ticks = 0;
        thrown->ShotAOEProjectile(
            [&] {
                ++landed;
                manager->ReturnAOEProjectileToPool(*thrown->GetEntity());
            },
            [&] { ++ticks; }, 2, 3, player, *from, zone, speed);
        // He ends up about 1.41 units from where he stood: far enough to show that the marker does
        // not follow him, near enough for the zone to go on reaching him.
        player->SetPosition({1, 0, 5});
        // Four units along the ground take 0.8 s at speed 5 and 0.04 s at speed 100; each wait is
        // slightly longer.
        RunFor(speed > 10 ? 0.06f : 0.85f);
        EXPECT_EQ(landed, 1);
        EXPECT_FALSE(thrown->IsShooted());
        EXPECT_EQ(markerEntity->Position(), Vec3(0, 0.05f, 4)) << "where he stood, at the marker's own height";
        EXPECT_TRUE(manager->HasAOEProjectile());
        RunFor(2.5f);
        EXPECT_EQ(ticks, 3) << "at once and every second, as long as he stands within the radius";
        // The zone has to be finished before the round ends, because its tick callback refers to
        // this round's counter.
        RunFor(1);
        EXPECT_FALSE(zone->IsActive());
        EXPECT_EQ(ticks, 3);
    }
}

} // namespace
} // namespace quellora
