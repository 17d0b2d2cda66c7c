/*
 * Checks what a player sees of a boss's attacks and body: the floor zone that hurts whoever stands
 * in it, and the animation that blends his body and movement. Marker() and Boss() spawn what a
 * test needs and leave the player or the Animator in a fixture field, so the helper must run
 * before that field is used. The tests then move time on with Step() and RunFor(), with checks
 * placed shortly before and after the moment a value should change.
 */
#include "engine/animation/animator.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/entity.h"
#include "game/events/combat/animation_controller_boss.h"
#include "game/events/combat/aoe_target_visual.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class BossVisuals : public EngineTest {
protected:
    // Neither spawn gives a position, and the tests count on the player starting inside the
    // radius. The target is set here, before a zone is run.
    AOETargetVisual& Marker() {
        Entity* marker = Spawn("{use: events/combat/aoe_marker}");
        player = Spawn("{name: Player}");
        AOETargetVisual& visual = *marker->Get<AOETargetVisual>();
        visual.SetTarget(player);
        return visual;
    }

    // The "." stands for the spawned entity itself, so body is the very Animator that the
    // controller writes to, and a test can read the results there.
    AnimationControllerBoss& Boss() {
        Entity* boss = Spawn("{use: people/person, Animator: {controller: events/combat/boss_body}, "
                             "AnimationControllerBoss: {animator: ., skinnedMeshRenderer: Figure}}");
        body = boss->Get<Animator>();
        return *boss->Get<AnimationControllerBoss>();
    }

    Entity* player = nullptr;
    Animator* body = nullptr;
};

TEST_F(BossVisuals, AZoneTicksAtOnceAndEverySecondOfItsLifeWhileTheTargetIsInside) {
    AOETargetVisual& zone = Marker();
    int ticks = 0;
    bool disabled = false;
    zone.InitializeAOETarget(2);
    EXPECT_TRUE(zone.AOEVisual->IsActive());
    EXPECT_EQ(zone.AOEVisual->LocalScale(), Vec3(2));
    zone.ExecuteAOE(3, false, 0, true, [&] { disabled = true; });
    // Added after ExecuteAOE and still in time, because the first tick comes with the next frame
    // and not inside the call.
    zone.onTargetInsideAOE.Add(&zone, [&] { ++ticks; });

    Step();
    EXPECT_EQ(ticks, 1) << "the first tick comes in the first frame";
    RunFor(0.98f);
    EXPECT_EQ(ticks, 1);
    RunFor(0.04f);
    EXPECT_EQ(ticks, 2);
    // The tick due at 2 s falls while he stands here. With a radius of 2 and a distance of 2 it is
    // missed, which is why the count ends at 3 and not 4.
    player->SetPosition({2, 0, 0});
    RunFor(1);
    EXPECT_EQ(ticks, 2) << "exactly at the radius is outside";
    // Measured in three dimensions he would be about 5.3 m away; 1.9 m along the floor is what
    // puts him inside.
    player->SetPosition({1.9f, 5, 0});
    RunFor(0.9f);
    EXPECT_FALSE(disabled);
    RunFor(0.1f);
    EXPECT_TRUE(disabled);
    EXPECT_FALSE(zone.AOEVisual->IsActive());
    EXPECT_EQ(ticks, 3) << "back inside, where height does not count, the tick due as the life ends still comes";
    // The same zone is used again. Were the first listener still registered, the next tick would
    // add two and give 5.
    zone.InitializeAOETarget(2);
    zone.ExecuteAOE(1, false, 0, true, nullptr);
    zone.onTargetInsideAOE.Add(&zone, [&] { ++ticks; });
    Step();
    EXPECT_EQ(ticks, 4);
    RunFor(2);
    EXPECT_EQ(ticks, 4) << "the listener went with the use";
}

TEST_F(BossVisuals, ASecondUseDuringAZoneTakesOverWithoutItsListeners) {
    AOETargetVisual& zone = Marker();
    int first = 0, second = 0, firstEnded = 0;
    zone.InitializeAOETarget(2);
    zone.ExecuteAOE(5, false, 0, true, [&] { ++firstEnded; });
    zone.onTargetInsideAOE.Add(&zone, [&] { ++first; });
    RunFor(0.5f);
    zone.InitializeAOETarget(2);
    zone.ExecuteAOE(3, false, 0, true, nullptr);
    zone.onTargetInsideAOE.Add(&zone, [&] { ++second; });
    // The second zone ticks at 0, 1 and 2 s of its own life, so 3 in 2.5 s. A first loop still
    // running would add its own ticks to that count.
    RunFor(2.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3) << "one hurt a second, not two";
    // 4 s after the first use began its 5 s are not over, yet the zone is gone: the second use's 3
    // s decide. The replaced use never calls its end callback.
    RunFor(1);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_FALSE(zone.IsActive());
}

TEST_F(BossVisuals, AChargedStrikeFillsToFullThenStrikesOnceAndLastsOneSecondMore) {
    AOETargetVisual& zone = Marker();
    int strikes = 0;
    zone.InitializeAOETarget(1.5f);
    // An uneven depth, set before the charge, shows that the fill grows x and y from 0 to 1 and
    // leaves z alone.
    zone.chargingVisual->SetLocalScale({1, 1, 0.3f});
    zone.ExecuteAOE(1, true, 0.5f, false, nullptr);
    zone.onTargetInsideAOE.Add(&zone, [&] { ++strikes; });
    EXPECT_EQ(zone.chargingVisual->LocalScale(), Vec3(0, 0, 0.3f));
    RunFor(0.25f);
    EXPECT_NEAR(zone.chargingVisual->LocalScale().x, 0.5f, 0.04f);
    EXPECT_EQ(strikes, 0);
    RunFor(0.26f);
    EXPECT_EQ(zone.chargingVisual->LocalScale(), Vec3(1, 1, 0.3f));
    EXPECT_EQ(strikes, 1);
    // The strike came at about 0.5 s and the zone stays 1 s after it. This check is at 1.41 s, the
    // next at 1.56 s, on either side of the end at 1.5 s.
    RunFor(0.9f);
    EXPECT_TRUE(zone.AOEVisual->IsActive());
    RunFor(0.15f);
    EXPECT_FALSE(zone.AOEVisual->IsActive());
    EXPECT_EQ(strikes, 1);
}

TEST_F(BossVisuals, TheBuffedBodySwellsTo75AndBackAndTheOppositeBlendStartsFromItsOwnEnd) {
    AnimationControllerBoss& boss = Boss();
    boss.SetBuffedBody(true);
    // Half of the 1.5 s blend, so about half of 75. The wide tolerance leaves room for frame
    // steps.
    RunFor(0.75f);
    EXPECT_NEAR(boss.BuffedBodyWeight(), 37.5f, 8);
    boss.SetBuffedBody(false);
    Step();
    EXPECT_GT(boss.BuffedBodyWeight(), 70) << "the shrinking starts from 75";
    RunFor(1.5f);
    EXPECT_EQ(boss.BuffedBodyWeight(), 0);
    boss.SetBuffedBody(true);
    RunFor(1.6f);
    EXPECT_EQ(boss.BuffedBodyWeight(), 75);
    // Three requests have been made by now, and one entry is left: old tweens do not pile up in
    // the list.
    EXPECT_EQ(boss.activeTweens.size(), 1u);
}

TEST_F(BossVisuals, EveryBossWhosePotionSwellsHimHasABodyThatSwells) {
    // The part before the slash is the asset to spawn, the part after it the child that carries
    // the controller. Without a slash the spawned entity carries it itself.
    for (const char* boss : {"boss_a/Boss A", "boss_b/Boss B", "boss_c/Boss C", "boss_d/Boss D", "boss_popcorn"}) {
        SCOPED_TRACE(boss);
        const std::string_view path(boss);
        const auto slash = path.find('/');
        Entity* spawned = Spawn(fmt::format("{{use: events/combat/{}}}", path.substr(0, slash)));
        Entity* body = slash == std::string_view::npos ? spawned : spawned->FindChild(path.substr(slash + 1));
        SkinnedMeshRenderer& figure = *body->Get<AnimationControllerBoss>()->skinnedMeshRenderer;
        Step();
        // In one pose, slim and at the buffed weight: the skin moves out by up to 7 cm at full weight.
        figure.SetMorphWeight(AnimationControllerBoss::BUFFED_BODY_SHAPE, 0);
        // Baked with no Step() between this and the second bake; a moving pose would shift the
        // vertices too and spoil the comparison.
        const Mesh slim = figure.BakeMesh();
        figure.SetMorphWeight(AnimationControllerBoss::BUFFED_BODY_SHAPE, 0.75f);
        const Mesh buffed = figure.BakeMesh();
        // The loop below indexes both meshes by the size of the first, so the test must stop here
        // if they differ.
        ASSERT_EQ(slim.positions.size(), buffed.positions.size());
        float most = 0;
        for (size_t i = 0; i < slim.positions.size(); ++i)
            most = std::max(most, glm::length(buffed.positions[i] - slim.positions[i]));
        EXPECT_NEAR(most, 0.75f * 0.07f, 0.005f);
    }
}

TEST_F(BossVisuals, ABodyRequestStopsTheMoveBlendWhereItStands) {
    AnimationControllerBoss& boss = Boss();
    boss.SetMoveState(2);
    RunFor(0.35f);
    EXPECT_EQ(body->GetFloat("moveSpeed"), 2);
    boss.SetMoveState(0);
    RunFor(0.1f);
    const float stopped = body->GetFloat("moveSpeed");
    EXPECT_GT(stopped, 0.5f);
    EXPECT_LT(stopped, 2);
    boss.SetStunned(true);
    RunFor(0.5f);
    // Compared exactly: a blend that ran on for a single frame after the stun would show.
    EXPECT_EQ(body->GetFloat("moveSpeed"), stopped);
    EXPECT_TRUE(body->GetBool("isStunned"));

    boss.SetAttacking(true, 1);
    EXPECT_EQ(body->LayerWeight(1), 1);
    EXPECT_EQ(body->GetFloat("AttackType"), 1);
    boss.SetAttacking(false);
    EXPECT_EQ(body->LayerWeight(1), 0);
    EXPECT_FALSE(body->GetBool("isAttack"));
    // Stopping resets the flag and the layer weight but leaves the type at its last value.
    EXPECT_EQ(body->GetFloat("AttackType"), 1);

    EXPECT_EQ(boss.GetAnimationDuration("NPC Enemy Flinched"), 0.6f);
    EXPECT_EQ(boss.GetAnimationDuration("no such clip"), 0);
    EXPECT_EQ(boss.GetAnimationDuration(""), 0);
}

} // namespace
} // namespace quellora
