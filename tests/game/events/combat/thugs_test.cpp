/*
 * Plays the back alley thug from the player's side: walking up to him, hearing his demand, paying
 * or refusing, and fighting. The spawner keeps the thug and the state of his post, while
 * GameManager keeps the money and the flag that he is wild, so the tests check both as well as the
 * thug himself. MeetTheThug comes first in each of them and Answer takes the talk to its end. A
 * refusal alone starts a fight that ends at his leash; a punch makes him wild, which lifts the
 * leash until he dies, is removed or has beaten the player.
 */
#include "engine/base/strings.h"
#include "engine/physics/collider.h"
#include "engine/timing/clock.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/enemy_preman.h"
#include "game/events/combat/enemy_spawner.h"
#include "game/player/health/player_health_system.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

/// The thug of the back alley, by day.
class JourneyThugs : public PlayerTest {
protected:
    static SpawnerPreman& Spawner() { return *Find("Thug Spawner").Get<SpawnerPreman>(); }
    static GameManager& Wallet() { return *GameManager::Instance(); }
    static PlayerHealthSystem& Health() { return *PlayerHealthSystem::Existing(); }
    static const Entity& Post() { return Find("Thug Spawner/Post"); }

    // The reference is good only while he is spawned. After he has left, tests ask the spawner
    // instead.
    EnemyPreman& Thug() {
        player.WaitUntil([] { return Spawner().spawnedEnemy != nullptr; }, "a thug at his post");
        return *Spawner().spawnedEnemy;
    }

    /// Walks into his area and waits for his demand.
    EnemyPreman& MeetTheThug() {
        EnemyPreman& thug = Thug();
        // Set down outside his area and then walked in, because it is the entering that he
        // responds to.
        player.Teleport(Post().TransformPoint({0, 0, 6}));
        player.Wait(0.2f);
        player.WalkTo(Post().TransformPoint({0, 0, 3}));
        player.WaitUntil(
            [&] {
                return player.Sees("This street has a toll") || player.Sees("Nice little laundry") ||
                       player.Sees("Empty pockets");
            },
            "his demand", 20);
        return thug;
    }

    /// One punch of the fist at his chest.
    void Punch(const EnemyPreman& thug) {
        player.LookAt(thug.GetEntity()->Position() + Vec3(0, 1.3f, 0));
        player.Press(MouseButton::Left);
        // Lets the swing finish, so that the next press counts as a new punch.
        player.Wait(0.7f);
    }

    static bool IsWild() { return GameManager::Instance()->isPremanWild; }

    /// Goes through his lines to the answer, and tells whether the sum was named on the way.
    bool Answer(std::string_view answer, float sum) {
        bool named = false;
        player.WaitUntil(
            [&] {
                // Remembered from one poll to the next, since the line with the sum may be gone by
                // the time the answer appears.
                named = named || player.Sees(". " + FloatText(sum));
                if (player.Sees(answer)) {
                    player.Click(answer);
                    return true;
                }
                // Pressed only while the answer is not on screen, so the talk moves on but the
                // choice is made by the click.
                player.Press(Key::Space);
                return false;
            },
            answer);
        player.Wait(0.5f);
        return named;
    }
};

TEST_F(JourneyThugs, APaidThugLeavesByTheAlleyAndIsBackOnlyTheNextDay) {
    Wallet().SetCurrency(MoneyType::Lp, 500);
    EnemyPreman& thug = MeetTheThug();
    // Kept as a number, because the thug himself is gone later in the test.
    const float demanded = thug.RequestedPayAmount();
    EXPECT_TRUE(Answer("Fine, take it.", demanded)) << "the demand names its sum";
    EXPECT_EQ(Wallet().GetCurrency(MoneyType::Lp), 500 - demanded);
    player.WaitUntil([] { return Spawner().spawnedUnit == nullptr; }, "the thug gone", 30);
    EXPECT_EQ(Spawner().spawnState, 0);
    EXPECT_FALSE(Spawner().guardingArea->IsEnabled());

    // It is still the same day, so the post has to stay empty however long the player waits.
    player.Wait(5);
    EXPECT_EQ(Spawner().spawnedUnit, nullptr);
    DayNightManager::Instance()->timeOfDay = 22;
    player.Wait(0.5f);
    EXPECT_EQ(Spawner().spawnState, -1) << "night opens the post again";
    EXPECT_EQ(Spawner().spawnedUnit, nullptr) << "but nobody comes by night";
    DayNightManager::Instance()->timeOfDay = 8;
    // Waits for a new thug and fails if none comes by day.
    Thug();
    EXPECT_TRUE(Spawner().guardingArea->IsEnabled());
}

TEST_F(JourneyThugs, ARefusedThugFightsUpToHisLeashThenWalksBackHealsAndNextTimeFightsAtOnce) {
    EnemyPreman& thug = MeetTheThug();
    Answer("Not a coin.", thug.RequestedPayAmount());
    EXPECT_EQ(thug.State(), EnemyPreman::EnemyState::Targeting);
    EXPECT_FALSE(IsWild()) << "refused, he is not wild";
    // Set directly instead of by a punch, which would make him wild and let him ignore the leash.
    thug.isCombating = true;
    // Below his maximum, so that the healing at his post can be seen.
    thug.health = 7;

    // Out along the alley, away from the post: he follows as far as his leash.
    player.Teleport(Post().TransformPoint({16, 0, 1}));
    player.WaitUntil([&] { return thug.State() == EnemyPreman::EnemyState::WalkToSpawn; }, "him giving up", 20);
    // Measured as soon as he turns back, before the walk home shortens it.
    const float gaveUpAt = glm::length(Flat(thug.GetEntity()->Position() - Post().Position()));
    EXPECT_NEAR(gaveUpAt, 10, 0.3f);
    thug.TakeDamage(3);
    EXPECT_EQ(thug.health, 7) << "farther than 5 m from his post, a retreating thug takes nothing";

    player.WaitUntil([&] { return thug.State() == EnemyPreman::EnemyState::Idle; }, "him healed at his post", 40);
    EXPECT_EQ(thug.health, thug.maxHealth);
    EXPECT_LT(glm::length(Flat(thug.GetEntity()->Position() - Post().Position())), 0.3f);

    // Out of his area and in again on foot, as at the first meeting, so that only the earlier
    // fight can explain the different welcome.
    player.Teleport(Post().TransformPoint({0, 0, 6}));
    player.Wait(0.2f);
    player.WalkTo(Post().TransformPoint({0, 0, 3}));
    player.Wait(0.3f);
    EXPECT_EQ(thug.State(), EnemyPreman::EnemyState::Targeting) << "after a fight, no more talk";
    EXPECT_FALSE(player.Sees("toll") || player.Sees("Nice little laundry"));
}

TEST_F(JourneyThugs, WhileTheFightsLessonIsReadHeSquaresUpAndStrikesOnlyOnceHitHimself) {
    EnemyPreman& thug = MeetTheThug();
    Answer("Not a coin.", thug.RequestedPayAmount());
    const float before = Health().HealthPoint();
    // He is already in range by now, so it is the lesson and not the distance that holds back his
    // blow.
    player.Wait(2.5f);
    ASSERT_TRUE(player.Sees("How to fight"));
    EXPECT_TRUE(thug.targetInRange);
    EXPECT_EQ(Health().HealthPoint(), before) << "held while the lesson is read";
    Punch(thug);
    player.WaitUntil([&] { return Health().HealthPoint() < before; }, "his blow back", 6);
    EXPECT_TRUE(player.Sees("How to fight")) << "a punch ends his wait, not the lesson";
}

TEST_F(JourneyThugs, APunchMakesHimWildUntilHeIsBeatenByHandFallsAndVanishes) {
    Wallet().SetCurrency(MoneyType::Lp, 500);
    // This player has been told how to fight, which would hold back the refusal below.
    OfflineDataManager::Instance()->slot.genericSavedStringList.push_back("fight-lesson-mouse");
    EnemyPreman& thug = MeetTheThug();
    Answer("Not a coin.", thug.RequestedPayAmount());
    Punch(thug);
    EXPECT_TRUE(IsWild());
    EXPECT_EQ(thug.health, 11) << "each punch takes 1";

    int used = 0;
    // Placed 1.2 m from the player on the side away from the thug, so that looking at it does not
    // put the thug in the way.
    Entity& stool =
        *Spawn("{BoxCollider: {size: 0.4}, GenericInteractEventScript: {interactionNameStringID: interaction-use}}",
               Find("Player").Position() + Vec3(0, 1.2f, 0) +
                   glm::normalize(Flat(Find("Player").Position() - thug.GetEntity()->Position())) * 1.2f);
    stool.Get<GenericInteractEventScript>()->onInteract.Add(&stool, [&] { ++used; });
    player.LookAt(stool);
    player.Wait(0.3f);
    player.Press(Key::E);
    player.Wait(0.3f);
    EXPECT_TRUE(player.Sees("You can't do that right now."));
    EXPECT_EQ(used, 0) << "while he is wild, nothing can be used";

    player.Teleport(Post().TransformPoint({16, 0, 1}));
    // Long enough for him to follow well beyond the 10 m at which a thug who is not wild turns
    // back.
    player.Wait(8);
    EXPECT_TRUE(thug.targetInRange) << "a wild thug follows past his leash";
    EXPECT_GT(glm::length(Flat(thug.GetEntity()->Position() - Post().Position())), 14);

    // Back and forth through his area, as a chase goes.
    Spawner().OnPlayerSighted();
    Spawner().OnPlayerSighted();
    for (int punches = 0; thug.health > 0; ++punches) {
        // He has 11 points left and loses 1 for each punch that lands, so 30 tries leave room for
        // 19 misses before the test gives up.
        ASSERT_LT(punches, 30) << "his health is " << thug.health;
        ASSERT_FALSE(Health().IsDead());
        Punch(thug);
    }
    EXPECT_EQ(thug.State(), EnemyPreman::EnemyState::Dead);
    EXPECT_FALSE(IsWild()) << "his death ends the rampage";
    EXPECT_FALSE(GameInputManager::Instance()->OnStartDialogueCutscene.HasListener(&thug))
        << "a beaten thug hears no more cut-scenes";
    player.WaitUntil([] { return Spawner().spawnedUnit == nullptr; }, "the puff", 6);
    EXPECT_EQ(Spawner().spawnState, 0) << "gone for the day";
    // The same 500 that was set at the start.
    EXPECT_EQ(Wallet().GetCurrency(MoneyType::Lp), 500) << "beating him earns nothing";
}

TEST_F(JourneyThugs, ThePlayersDeathEndsTheRampageAndSendsHimBack) {
    EnemyPreman& thug = MeetTheThug();
    Answer("Not a coin.", thug.RequestedPayAmount());
    Punch(thug);
    ASSERT_TRUE(IsWild());
    // The player stands and takes his blows to the end.
    player.WaitUntil([] { return Health().IsDead(); }, "his blows", 90);
    EXPECT_FALSE(IsWild());
    // The shared flag and his own state are separate answers, and both have to be cleared.
    EXPECT_FALSE(thug.IsWild());
    player.WaitUntil([&] { return thug.State() == EnemyPreman::EnemyState::WalkToSpawn; }, "him walking back", 2);
}

TEST_F(JourneyThugs, AWildThugWhoIsTakenAwayEndsTheRampage) {
    EnemyPreman& thug = MeetTheThug();
    Answer("Not a coin.", thug.RequestedPayAmount());
    Punch(thug);
    ASSERT_TRUE(IsWild());
    // From here on the thug must not be touched through the reference; only the shared flag is
    // read.
    Spawner().DespawnEnemy();
    player.Wait(0.1f);
    EXPECT_FALSE(IsWild());
}

} // namespace
} // namespace quellora
