#include "game/core/clock/day_night_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/boss_preman_category_a.h"
#include "game/events/combat/enemy_spawner.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/tools/tools_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/health/player_health_system.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/story_journey.h"

namespace quellora {
namespace {

/// Chapter 1 from the save after the tutorial, by the device of the parameter.
class JourneyChapterOne : public StoryJourney, public testing::WithParamInterface<InputDevice> {
protected:
    void SetUp() override { player.device = GetParam(); }

    /// What a focused button answers to.
    void Confirm() {
        player.device == InputDevice::Gamepad ? player.Press(PadButton::South) : player.Press(Key::Enter);
    }
    void Interact() {
        player.Act("Interact", "Interaction 1");
        player.Wait(1);
    }

    void TalkToBima() {
        TalkTo("Mas Bima");
        CollectRewards();
    }
    /// The thug who stood guard by day is still at his post by night, beside Bima's watch: he is heard out first.
    void AnswerTheThug() {
        const SpawnerPreman& spawner = *Find("Thug Spawner").Get<SpawnerPreman>();
        if (!spawner.spawnedEnemy) return;
        const Entity& post = Find("Thug Spawner/Post");
        player.Teleport(post.TransformPoint({0, 0, 6}));
        player.Wait(0.2f);
        player.WalkTo(post.TransformPoint({0, 0, 3}));
        player.WaitUntil([] { return GameInputManager::Instance()->IsInDialogueCutscene(); }, "his demand", 20);
        HearOut();
        player.WaitUntil([&] { return spawner.spawnedUnit == nullptr; }, "the thug gone", 30);
    }
    /// A quest that hands in its rewards shows them.
    void CollectRewards() {
        for (int frames = 0; frames < 100 && !player.Sees("Collect"); ++frames) player.Frames();
        if (!player.Sees("Collect")) return;
        // The button takes the focus once every card is out.
        player.Wait(1.5f);
        Confirm();
        player.Wait(1);
        ASSERT_FALSE(player.Sees("Collect"));
    }

    static bool IsClaimed(std::string_view id) { return QuestManager::IsClaimed(id); }
    static BossPremanCategoryA& Boss() { return *Find("Fight Props/Boss A Arena/Boss A").Get<BossPremanCategoryA>(); }
    static PlayerHealthSystem& Health() { return *PlayerHealthSystem::Existing(); }

    /// From the first talk at the cart to the first night by the thugs' post.
    void PlayUpToTheNightWatch() {
        TalkToBima();
        ASSERT_TRUE(IsClaimed("Story1-1"));

        TalkToBima();
        PickupPlaceScript::Existing()->PutInHand(DataManager::Instance()->GetBuildItemData("plastic-stool"), "");
        Approach("Mas Bima");
        Interact();
        ASSERT_TRUE(QuestManager::Instance()->IsQuestComplete("Story1-2"));
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        StartInMainScene();
        TalkToBima();
        ASSERT_TRUE(IsClaimed("Story1-2"));

        const float money = GameManager::Instance()->GetCurrency(MoneyType::Lp);
        TalkToBima();
        Approach("Mas Bima");
        Interact();
        EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), money - 25);
        TalkToBima();
        ASSERT_TRUE(IsClaimed("Story1-3"));

        const Vec3 guardPost = Find("Bima Guard Post Spot").Position();
        TalkToBima();
        player.WaitUntil([] { return QuestManager::Instance()->IsQuestComplete("Story1-4"); }, "Bima at the guard post",
                         60);
        EXPECT_LT(glm::distance(Find("Mas Bima").Position(), guardPost), 1.f);
        TalkToBima();
        ASSERT_TRUE(IsClaimed("Story1-4"));

        // The chapter waits for the player's level, across a restart too. The XP comes by call: earning it by
        // serving would take a few days of the shop.
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        StartInMainScene();
        if (LevelXPManager::Instance()->currPlayerLevel < 3) {
            player.WaitFor("Come back at level 3", 5);
            player.Wait(2);
            Confirm();
            player.Wait(1);
            Approach("Mas Bima");
            Interact();
            EXPECT_FALSE(QuestManager::Instance()->IsQuestStarted("Story1-5"));
            while (LevelXPManager::Instance()->currPlayerLevel < 3) LevelXPManager::Instance()->AddXP(50, false);
            player.Wait(2);
        }
        // His reward is on the screen while the next step's line is said.
        TalkToBima();
        ASSERT_TRUE(IsClaimed("Story1-5"));
        ASSERT_TRUE(QuestManager::Instance()->IsQuestStarted("Story1-6")) << "the sleep follows at once";

        // By day a sleep lasts until nightfall.
        player.Teleport(Find("Bed"));
        player.Wait(0.5f);
        Interact();
        player.Wait(3);
        ASSERT_TRUE(IsClaimed("Story1-6"));
        ASSERT_TRUE(DayNightManager::Instance()->IsNight());
        EXPECT_LT(glm::distance(Find("Mas Bima").Position(), Find("Bima Watch Spot").Position()), 0.5f);
        AnswerTheThug();
    }

    /// The night talk, the food for the road and the boss's entrance, up to the first blow.
    void PlayUpToTheFight() {
        TalkToBima();
        ASSERT_TRUE(IsClaimed("Story1-7"));
        InventoryManager& inventory = *InventoryManager::Instance();
        const int inHand = inventory.GetItemStock("nasi-bungkus", InventoryTypeEnum::Hand);
        const int inBag = inventory.GetItemStock("nasi-bungkus");
        TalkToBima();
        ASSERT_TRUE(IsClaimed("Story1-8"));
        // His food for the road lies where a number key takes it up in the fight, not in the bag.
        EXPECT_EQ(inventory.GetItemStock("nasi-bungkus", InventoryTypeEnum::Hand), inHand + 2);
        EXPECT_EQ(inventory.GetItemStock("nasi-bungkus"), inBag);

        player.WaitUntil([] { return GameInputManager::Instance()->IsInTimelineCutscene(); }, "the boss's entrance", 3);
        player.WaitUntil([] { return !GameInputManager::Instance()->IsInTimelineCutscene(); }, "its end", 15);
        player.WaitUntil([] { return Boss().CurrentState() != BossPremanCategoryA::BossState::Idle; },
                         "the boss to come at the player", 5);
        EXPECT_LT(glm::distance(Find("Player").Position(), Find("Arena Player Spot").Position()), 1.5f);
    }

    /// Stands and takes his blows.
    void Lose() {
        player.LookAt(Boss().Position() + Vec3(0, 1.3f, 0));
        player.WaitUntil([] { return Health().IsDead(); }, "the boss's blows", 90);
        player.Wait(3);
        player.Click("Wake Button");
        player.Wait(4);
    }

    /// Takes the bat and swings at him until he is down.
    void Win() {
        player.WaitUntil([] { return !Find("Windows/Fade").IsActive(); }, "the fade to end", 5);
        player.Act("Tool Wheel", "Tools Button");
        player.Click("Bat Button");
        player.Wait(0.6f);
        for (int swings = 0; !Boss().IsEnemyDead(); ++swings) {
            ASSERT_LT(swings, 60) << "his health is " << Boss().health;
            ASSERT_FALSE(Health().IsDead()) << "his health is " << Boss().health;
            player.LookAt(Boss().Position() + Vec3(0, 1.3f, 0));
            player.Act("Rotate Positive", "Use Button");
            player.Wait(1.1f);
            if (Boss().IsEnemyDead()) break;
            player.Act("Rotate Negative", "Block Button");
            player.Wait(2.1f);
        }
    }
};

// From the coffee cart to the boss in his yard, lost to once and then beaten, and the chapter's end.
TEST_P(JourneyChapterOne, BimaLeadsThePlayerFromHisCartToTheBossAndTheChapterEnds) {
    StartInMainScene();
    ASSERT_TRUE(IsClaimed("Story0-15"));
    PlayUpToTheNightWatch();
    PlayUpToTheFight();

    Lose();
    EXPECT_FALSE(QuestManager::Instance()->IsQuestStarted("Story1-15"));
    EXPECT_EQ(Boss().health, Boss().maxHealth);
    EXPECT_EQ(Boss().CurrentState(), BossPremanCategoryA::BossState::Idle);
    EXPECT_LT(glm::distance(Boss().Position(), Find("Arena Boss Spot").Position()), 0.3f);
    player.Wait(3);
    EXPECT_EQ(Boss().CurrentState(), BossPremanCategoryA::BossState::Idle) << "he waits for the next try";

    // Back through the yard's gate.
    const Entity& gate = Find("Arena Entrance");
    player.Teleport(gate.TransformPoint({2, 0, -4}));
    player.Wait(0.5f);
    player.WalkTo(gate.Position(), 0.5f, [] { return Boss().CurrentState() != BossPremanCategoryA::BossState::Idle; });
    player.WaitUntil([] { return Boss().CurrentState() != BossPremanCategoryA::BossState::Idle; }, "the next try", 5);

    // The bat comes by call: buying it is the tools' own story.
    ToolsManager::Instance()->GetToolContainer(ToolTypeEnum::BaseballBat)->currTier = 0;
    ToolsManager::Instance()->GetToolContainer(ToolTypeEnum::BaseballBat)->RefreshToolInInventory();
    const float money = GameManager::Instance()->GetCurrency(MoneyType::Lp);
    Win();
    player.WaitFor("Chapter 1 complete", 5);
    EXPECT_TRUE(IsClaimed("Story1-15"));
    player.Wait(3);
    EXPECT_TRUE(player.Sees("Chapter 1 complete"));
    // Bima has the last word once the screen has gone.
    HearOut();
    CollectRewards();
    EXPECT_FALSE(player.Sees("Chapter 1 complete"));
    EXPECT_FALSE(GameInputManager::Instance()->IsInTimelineCutscene());
    EXPECT_FALSE(GameManager::Instance()->overrideBGM) << "the area's music is back";
    EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), money + 150);
    EXPECT_LT(glm::distance(Find("Mas Bima").Position(), Find("Bima Cart Spot").Position()), 0.5f);

    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    EXPECT_TRUE(IsClaimed("Story1-15"));
    EXPECT_FALSE(Find("Arena Entrance").IsActive()) << "the fight is over for good";
}

INSTANTIATE_TEST_SUITE_P(, JourneyChapterOne, testing::Values(InputDevice::Keyboard, InputDevice::Gamepad),
                         [](const auto& device) { return std::string(EnumName(device.param)); });

} // namespace
} // namespace quellora
