#include "game/core/clock/day_night_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/contoh_quest_scene_instance.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

class JourneyChapterOne : public GameTest {
protected:
    void Approach(std::string_view name) {
        const Entity& person = Find(name);
        player.Teleport(person.TransformPoint({0, 0, 1.8f}));
        player.Wait(0.5f);
        player.LookAt(person.Position() + Vec3(0, 1.4f, 0));
        player.Wait(0.5f);
    }
    /// Always gives the first answer.
    void HearOut() {
        const auto isTalking = [] { return GameInputManager::Instance()->IsInDialogueCutscene(); };
        player.WaitUntil(isTalking, "the talk to begin", 3);
        for (int taps = 0; taps < 60 && isTalking(); ++taps, player.Wait(0.3f)) {
            Find("Answer 1").IsActive() ? player.Click("Answer 1") : player.Press(Key::Space);
        }
        ASSERT_FALSE(isTalking());
        player.Wait(1.5f);
    }
    void TalkToBima() {
        Approach("Mas Bima");
        player.Press(Key::E);
        HearOut();
        CollectRewards();
    }
    /// A quest that hands in its rewards shows them.
    void CollectRewards() {
        for (int frames = 0; frames < 100 && !player.Sees("Collect"); ++frames) player.Frames();
        if (!player.Sees("Collect")) return;
        player.Press(Key::Enter);
        player.Wait(1);
    }
    static ContohQuestSceneInstance& Chapter() {
        return *StoryReferenceManager::GetStoryInstance<ContohQuestSceneInstance>();
    }
};

// From the coffee cart to the boss's yard: a hand-over, a payment, a walk, a level gate, a night's sleep, a night
// watch, each kept across a restart where it matters.
TEST_F(JourneyChapterOne, BimaLeadsThePlayerFromHisCartToTheNightWatch) {
    StartInMainScene();
    ASSERT_TRUE(QuestManager::IsClaimed("Story0-15"));
    TalkToBima();
    ASSERT_TRUE(QuestManager::IsClaimed("Story1-1"));

    TalkToBima();
    PickupPlaceScript::Existing()->PutInHand(DataManager::Instance()->GetBuildItemData("plastic-stool"), "");
    Approach("Mas Bima");
    player.Press(Key::E);
    player.Wait(1);
    ASSERT_TRUE(QuestManager::Instance()->IsQuestComplete("Story1-2"));
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    TalkToBima();
    ASSERT_TRUE(QuestManager::IsClaimed("Story1-2"));

    const float money = GameManager::Instance()->GetCurrency(MoneyType::Lp);
    TalkToBima();
    Approach("Mas Bima");
    player.Press(Key::E);
    player.Wait(1);
    EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), money - 25);
    TalkToBima();
    ASSERT_TRUE(QuestManager::IsClaimed("Story1-3"));

    const Vec3 guardPost = Find("Bima Guard Post Spot").Position();
    TalkToBima();
    player.WaitUntil([] { return QuestManager::Instance()->IsQuestComplete("Story1-4"); }, "Bima at the guard post",
                     60);
    EXPECT_LT(glm::distance(Find("Mas Bima").Position(), guardPost), 1.f);
    TalkToBima();
    ASSERT_TRUE(QuestManager::IsClaimed("Story1-4"));

    // The chapter waits for the player's level, across a restart too.
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    if (LevelXPManager::Instance()->currPlayerLevel < 3) {
        player.WaitFor("Come back at level 3", 5);
        player.Wait(2);
        player.Press(Key::Enter);
        player.Wait(1);
        Approach("Mas Bima");
        player.Press(Key::E);
        player.Wait(1);
        EXPECT_FALSE(QuestManager::Instance()->IsQuestStarted("Story1-5"));
        while (LevelXPManager::Instance()->currPlayerLevel < 3) LevelXPManager::Instance()->AddXP(50, false);
        player.Wait(2);
    }
    TalkToBima();
    ASSERT_TRUE(QuestManager::IsClaimed("Story1-5"));
    player.Wait(1);
    ASSERT_TRUE(QuestManager::Instance()->IsQuestStarted("Story1-6")) << "the sleep follows at once";

    QuestManager::Instance()->CompleteCurrentSleepQuests();
    player.Wait(2);
    ASSERT_TRUE(QuestManager::IsClaimed("Story1-6"));

    // By night Bima watches the thugs' post.
    DayNightManager::Instance()->timeOfDay = 21.5f;
    player.Wait(2);
    ASSERT_TRUE(DayNightManager::Instance()->IsNight());
    EXPECT_LT(glm::distance(Find("Mas Bima").Position(), Find("Bima Watch Spot").Position()), 0.5f);
    // TODO(BossPremanCategoryA): the night talk, the food and the timeline by input, then lose to the boss and
    // beat him, and see the complete screen.
}

} // namespace
} // namespace quellora
