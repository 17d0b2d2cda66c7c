#include "engine/scene/entity.h"
#include "game/events/combat/boss_fight_chain.h"
#include "game/events/combat/boss_preman_category_b.h"
#include "game/events/combat/thug_bosses.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/tools/tools_manager.h"
#include "game/player/health/player_health_system.h"
#include "game/player/player_script.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using Drink = BossPremanMinuman::BossState;

/// The chain of five fights in the park, played from the lane on the way from home, by the device of the run.
class JourneyFightChain : public PlayerTest, public testing::WithParamInterface<InputDevice> {
protected:
    static BossFightChain& Chain() { return *Find("Fight Chain").Get<BossFightChain>(); }
    static BossPremanMinuman& DrinkBoss() { return *Find("Fight Chain/Drink Boss").Get<BossPremanMinuman>(); }
    static PlayerHealthSystem& Health() { return *PlayerHealthSystem::Existing(); }
    static Entity& Mark(int fight) { return Find(fmt::format("Fight Chain/Start Mark {}", fight)); }
    static int RiceParcels() { return InventoryManager::Instance()->GetItemStock("nasi-bungkus"); }
    static bool OwnsTheBat() {
        return ToolsManager::Instance()->GetToolContainer(ToolTypeEnum::BaseballBat)->IsOwned();
    }

    /// From the lane beside the ring, a step into it.
    void StepIntoTheRing(int fight) {
        player.WalkTo(Mark(fight).Position() + Vec3(0, 0, -2.2f));
        player.Wait(0.3f);
        player.WalkTo(Mark(fight).Position());
        player.Wait(0.3f);
    }

    void TakeTheBatInHand() {
        player.Act("Tool Wheel", "Tools Button");
        player.Click("Bat Button");
        player.Wait(0.6f);
    }

    /// Swings at him and raises the bat against the blow that answers, until he falls; answers whether he did.
    bool BatDown(const BossBaseClass& boss, int swings) {
        for (int swing = 0; swing < swings && !boss.IsEnemyDead(); ++swing) {
            if (Health().IsDead()) return false;
            player.LookAt(boss.Position() + Vec3(0, 1.2f, 0));
            player.Act("Rotate Positive", "Use Button");
            player.Wait(0.6f);
            // Held up for its two seconds, so that the next press swings rather than parries.
            player.Act("Rotate Negative", "Other Use Button");
            player.Wait(2.1f);
        }
        return boss.IsEnemyDead();
    }
};

TEST_P(JourneyFightChain, ALostFightSendsItsBossBackToWaitAndAWonOneOpensTheNextWhichASaveKeeps) {
    player.device = GetParam();
    // On the lane from home lie the bat and food for the fights.
    const Entity& bat = Find("Found Bat");
    player.WalkTo(bat);
    player.LookAt(bat.Position());
    player.Act("Interact", "Interact Button");
    player.Wait(0.5f);
    ASSERT_TRUE(OwnsTheBat()) << "the bat on the way is taken for nothing";
    EXPECT_FALSE(bat.IsActive());
    const Entity& food = Find("Fight Chain/Rice Parcels");
    player.WalkTo(food);
    player.LookAt(food.Position());
    player.Act("Interact", "Interact Button");
    player.Wait(0.5f);
    EXPECT_EQ(RiceParcels(), 2);
    EXPECT_FALSE(food.IsActive()) << "once for each try";
    TakeTheBatInHand();

    EXPECT_TRUE(Mark(1).IsActive());
    EXPECT_FALSE(Mark(2).IsActive()) << "only the first fight is open";
    const Vec3 start = DrinkBoss().Position();
    StepIntoTheRing(1);
    BossPremanMinuman& boss = DrinkBoss();
    ASSERT_TRUE(boss.GetEntity()->IsActive()) << "the ring brings him out";
    EXPECT_EQ(Chain().FightUnderWay(), 0);
    EXPECT_FALSE(Mark(1).IsActive());

    // Lost: hurt once, he beats down a player near the end of his strength.
    player.Wait(1);
    BatDown(boss, 1);
    ASSERT_LT(boss.health, boss.maxHealth);
    Health().ReduceHealth(Health().HealthPoint() - 5, false);
    player.WaitUntil([] { return Health().IsDead(); }, "his blows", 20);
    EXPECT_EQ(boss.State(), Drink::Idle) << "he waits";
    EXPECT_EQ(boss.health, boss.maxHealth);
    EXPECT_LT(glm::length(Flat(boss.Position() - start)), 0.1f) << "back at his start";
    EXPECT_EQ(Chain().FightsWon(), 0);
    player.Wait(3);
    EXPECT_EQ(boss.State(), Drink::Idle) << "he goes on waiting beside the fallen player";
    player.WaitUntil([] { return PlayerScript::Existing()->IsCursorEnabled(); }, "the dead screen");
    player.Click("Wake up");
    player.Wait(3);
    EXPECT_TRUE(Mark(1).IsActive()) << "the fight can be tried again";
    EXPECT_TRUE(Find("Fight Chain/Rice Parcels").IsActive()) << "with food for the new try";

    // Won: back from the hospital, with the bat in hand again.
    player.Teleport(Mark(1).Position() + Vec3(0, 0, -3.5f));
    player.Wait(0.3f);
    TakeTheBatInHand();
    StepIntoTheRing(1);
    EXPECT_EQ(boss.State(), Drink::Targeting) << "the ring sets him on again";
    ASSERT_TRUE(BatDown(boss, 20)) << "his health is " << boss.health << ", the player's " << Health().HealthPoint();
    EXPECT_EQ(Chain().FightsWon(), 1);
    player.Wait(3.2f);
    EXPECT_FALSE(boss.GetEntity()->IsActive()) << "the beaten boss is gone after his despawn delay";
    EXPECT_TRUE(Mark(2).IsActive()) << "and the next fight opens";

    SaveAndRestart();
    EXPECT_EQ(Chain().FightsWon(), 1) << "what is won is saved";
    EXPECT_FALSE(Mark(1).IsActive());
    ASSERT_TRUE(Mark(2).IsActive());
    player.Teleport(Mark(2).Position() + Vec3(0, 0, -3.5f));
    player.Wait(0.3f);
    StepIntoTheRing(2);
    const auto& thrower = *Find("Fight Chain/Boss B Arena/Boss B").Get<BossPremanCategoryB>();
    EXPECT_TRUE(thrower.GetEntity()->IsActive());
    EXPECT_EQ(thrower.CurrentState(), BossPremanCategoryA::BossState::Targeting) << "the second fight is on";
}

INSTANTIATE_TEST_SUITE_P(, JourneyFightChain, testing::Values(InputDevice::Keyboard, InputDevice::Gamepad),
                         [](const auto& device) {
                             return device.param == InputDevice::Keyboard ? "ByKeyboard" : "ByGamepad";
                         });

/// The last fight of the chain, from a save in which four are won.
class FightChainEnd : public PlayerTest {};

TEST_F(FightChainEnd, WinningTheLastFightShowsTheEndScreenAndLeavesNoFightOpen) {
    OfflineDataManager::Instance()->SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, 4);
    SaveAndRestart();
    BossFightChain& chain = *Find("Fight Chain").Get<BossFightChain>();
    int completed = 0;
    chain.onChainComplete.Add(&chain, [&] { ++completed; });
    ASSERT_TRUE(Find("Fight Chain/Start Mark 5").IsActive());
    chain.StartFight();
    auto& boss = *Find("Fight Chain/Popcorn Boss").Get<BossPremanPopcorn>();
    ASSERT_EQ(boss.State(), BossPremanPopcorn::BossState::Targeting);
    boss.TakeDamage(boss.health);
    EXPECT_EQ(chain.FightsWon(), 5);
    EXPECT_TRUE(Find("Fight Chain/Fights Complete").IsActive());
    EXPECT_TRUE(player.Sees("The Street Is Yours"));
    chain.StartFight();
    EXPECT_EQ(chain.FightUnderWay(), -1) << "nothing is left to start";
    player.Wait(4.2f);
    EXPECT_FALSE(Find("Fight Chain/Fights Complete").IsActive());
    EXPECT_EQ(completed, 1);
    for (int fight = 1; fight <= 5; ++fight)
        EXPECT_FALSE(Find(fmt::format("Fight Chain/Start Mark {}", fight)).IsActive());

    // A count beyond the chain, as a damaged save may hold, opens nothing.
    OfflineDataManager::Instance()->SaveGenericFloatWithId(BossFightChain::WON_FIGHTS_ID, 99);
    SaveAndRestart();
    EXPECT_EQ(Find("Fight Chain").Get<BossFightChain>()->FightsWon(), 5);
}

} // namespace
} // namespace quellora
