/*
 * Plays the end of the first chapter in a small scene built from YAML: the boss fight, its loss
 * and retry, and the screen that closes the chapter. SetUp registers the quest content, starts two
 * counter quests and only then initializes the story, because the last quest's executions add
 * progress to those counters. The tests call the chapter directly, let time run across its fades
 * and read back which children are active, which quests are claimed and how often each event came.
 */
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/contoh_quest_scene_instance.h"
#include "game/story/quests/quest_manager.h"
#include "support/engine_test.h"

#include "engine/platform/analytics.h"

namespace quellora {
namespace {

// The chapter's finale, with a counter quest that the last quest's executions add to, so that each run shows.
class ChapterOne : public EngineTest {
protected:
    void SetUp() override {
        // The save data manager is created first and gets one frame to start before anything else
        // is spawned.
        OfflineDataManager::Instance();
        Step();
        // Content has to be registered before the quest manager is spawned, which asks for both
        // holders by name.
        AddContent("chapter1.asset", R"yaml({type: QuestNPCHolder, questChainStringID: Story1,
            questNPCs: [{QuestID: Story1-8}, {QuestID: Story1-15}]})yaml");
        // A maximum of 99 is far above what the tests add, so the counters do not fill up while
        // they are being read.
        AddContent("tally.asset", R"yaml({type: QuestNPCHolder, questChainStringID: tally,
            questNPCs: [{QuestID: setups, MaxProgress: 99}, {QuestID: mornings, MaxProgress: 99}]})yaml");
        Spawn("{use: Managers/LevelXPManager, LevelXPManager: {scenePermission: BlackList}}");
        quests = Spawn("QuestManager: {scenePermission: BlackList, _questNPCHolderList: [chapter1, tally]}")
                     ->Get<QuestManager>();
        quests->LoadQuestData({});
        // Both counters must be started before InitializeStory below, which already adds the first
        // step to `setups`.
        quests->StartQuest("setups");
        quests->StartQuest("mornings");
        clock = DayNightManager::Instance();
        // The children start as they are outside the fight: Fence, Props and Trash off, Bima on.
        // The boss's onDead is wired to the chapter's BossQ16Dies, so killing him takes the same
        // path as the direct call in the first test.
        Entity* root = Spawn(R"yaml(
            name: Chapter One
            ContohQuestSceneInstance:
              storyID: Story1
              objectsDuringBossFightQ16: {objectsToActivate: [Fence], objectsToDeactivate: [Bima]}
              bossQ16: Boss A
              bossBossFightQ16Pos: Boss Spot
              bossFightQ16Stuff: Props
              trashAreaBossFightQ16: Trash
              chapterCompleteImage: Complete
              chapterCompleteDur: 2
              questExecutions:
                - {questID: Story1-15, initializeQuest: AddQuestProgress(setups), onDayStartExecution: AddQuestProgress(mornings)}
            children:
              - {name: Fence, active: false}
              - {name: Bima}
              - {name: Boss Spot, position: [2, 0, -3], rotation: [0, 90, 0]}
              - name: Props
                active: false
                children:
                  - name: Arena
                    use: events/combat/boss_a
                    position: [0, 0, -5]
                    override:
                      Boss A: {BossPremanCategoryA: {InitializeOnEnable: true, onDead: "Chapter One:BossQ16Dies"}}
              - {name: Trash, active: false}
              - {name: Complete, active: false}
        )yaml");
        chapter = root->Get<ContohQuestSceneInstance>();
        boss = root->FindChild("Props")->FindChild("Arena")->FindChild("Boss A")->Get<BossPremanCategoryA>();
        chapter->OnBossQ16Dies.Add(chapter.Get(), [this] { ++bossDeaths; });
        chapter->OnChCompleteFinished.Add(chapter.Get(), [this] { ++screensClosed; });
        // Comes last, when the counters run and the listeners are attached.
        chapter->InitializeStory("Story1-15");
    }
    Entity* Child(std::string_view name) const { return chapter->GetEntity()->FindChild(name); }
    int Progress(std::string_view id) const { return quests->GetQuestData(id)->CurrentProgress; }

    Ref<QuestManager> quests;
    Ref<ContohQuestSceneInstance> chapter;
    Ref<BossPremanCategoryA> boss;
    DayNightManager* clock = nullptr;
    int bossDeaths = 0;
    int screensClosed = 0;
};

TEST_F(ChapterOne, BeatingTheBossHandsTheLastQuestInOnceAndSwitchesTheArenaBack) {
    chapter->StartBossFightQ16(false);
    EXPECT_TRUE(Child("Fence")->IsActive());
    EXPECT_FALSE(Child("Bima")->IsActive());
    EXPECT_TRUE(Child("Props")->IsActive());
    EXPECT_TRUE(Child("Trash")->IsActive());
    EXPECT_TRUE(GameManager::Instance()->overrideBGM);
    // 0.6 seconds is just past the half second for which the trash stays.
    RunFor(0.6f);
    EXPECT_FALSE(Child("Trash")->IsActive()) << "the trash is in the arena for its first half second";

    int claims = 0;
    // The comparison adds 1 for the last quest and 0 for any other, so other claims do not disturb
    // the count.
    quests->OnQuestClaimed.Add(quests.Get(), [&](std::string id) { claims += id == "Story1-15"; });
    EXPECT_EQ(boss->CurrentState(), BossPremanCategoryA::BossState::Targeting) << "the fight sets him on";
    boss->TakeDamage(boss->health);
    // A hit on a boss who is already dead, which must not report his death again.
    boss->TakeDamage(5);
    // Two looks at the fade: after 0.3 seconds the quest is still open, after 0.6 it is claimed.
    RunFor(0.3f);
    EXPECT_FALSE(QuestManager::IsClaimed("Story1-15")) << "the quest is handed in at full black";
    RunFor(0.3f);
    EXPECT_TRUE(QuestManager::IsClaimed("Story1-15"));
    // A second telling by hand raises the event again, hence two deaths below, but the quest must
    // stay claimed just once.
    chapter->BossQ16Dies();
    RunFor(0.6f);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(bossDeaths, 2) << "his death is told once, the second telling is the direct call";
    EXPECT_FALSE(chapter->IsBossFightRunning());
    EXPECT_FALSE(Child("Fence")->IsActive());
    EXPECT_TRUE(Child("Bima")->IsActive());
    EXPECT_FALSE(Child("Props")->IsActive());
}

// Each death sets the last quest up again; the chapter must still follow the clock once, not once per death.
TEST_F(ChapterOne, DyingInTheFightSetsTheLastQuestUpAgainAndKeepsOneListenerToTheClock) {
    // The one set-up so far came from InitializeStory.
    ASSERT_EQ(Progress("setups"), 1);
    for (int death = 0; death < 3; ++death) {
        chapter->StartBossFightQ16(false);
        // Started by hand in each round, so that the check below shows the death taking the quest
        // back.
        quests->StartQuest("Story1-15");
        // He is hurt and moved off his spot first; otherwise the checks on health, position and
        // rotation would pass without any reset.
        boss->TakeDamage(7);
        boss->GetEntity()->SetPosition({9, 0, 9});
        chapter->BossFightPlayerDies();
        EXPECT_EQ(boss->health, boss->maxHealth);
        EXPECT_EQ(boss->CurrentState(), BossPremanCategoryA::BossState::Idle) << "he waits for the next try";
        EXPECT_EQ(boss->Position(), Child("Boss Spot")->Position());
        EXPECT_LT(glm::length(boss->GetEntity()->Euler() - Child("Boss Spot")->Euler()), 0.01f);
        EXPECT_FALSE(quests->IsQuestStarted("Story1-15"));
        EXPECT_FALSE(Child("Props")->IsActive());
        EXPECT_TRUE(Child("Fence")->IsActive()) << "the arena stays closed for the next try";
        EXPECT_FALSE(chapter->IsBossFightRunning());
    }
    // One more set-up by direct call: 1 from the start, 3 from the deaths and this one make 5.
    chapter->InitializeQ16();
    EXPECT_EQ(Progress("setups"), 5);

    // One morning must count once. With a listener left over from each of the five set-ups the
    // progress would be 5.
    clock->OnDayStartEvent.Invoke();
    EXPECT_EQ(Progress("mornings"), 1);
}

TEST_F(ChapterOne, TheCompleteScreenHoldsThePlayerInTheCutsceneAndThenGivesTheAreaMusicBack) {
    Service<Analytics>().Initialize();
    chapter->AddAnalytics();
    // Stops the test here if nothing was recorded, because back() on an empty list is undefined.
    ASSERT_FALSE(Service<Analytics>().DesignEvents().empty());
    EXPECT_EQ(Service<Analytics>().DesignEvents().back(), "Quest:Chapter1:Completed");

    chapter->ShowChapterComplete();
    // The waits add up from the call: 0.05 seconds is before the cutscene begins and 0.15 after
    // it, at 0.65 the picture is up, at 3.05 it still stands, and at 3.25 it has closed.
    RunFor(0.05f);
    EXPECT_FALSE(GameInputManager::Instance()->IsInTimelineCutscene()) << "it waits a tenth of a second";
    RunFor(0.1f);
    EXPECT_TRUE(GameInputManager::Instance()->IsInTimelineCutscene());
    RunFor(0.5f);
    EXPECT_TRUE(Child("Complete")->IsActive());
    EXPECT_TRUE(GameManager::Instance()->overrideBGM);
    RunFor(2.4f);
    EXPECT_TRUE(Child("Complete")->IsActive()) << "the screen stays for its duration and the next fade";
    EXPECT_EQ(screensClosed, 0);
    // Closing must do everything together: hide the picture, raise the event once, release the
    // music override and leave the cutscene.
    RunFor(0.2f);
    EXPECT_FALSE(Child("Complete")->IsActive());
    EXPECT_EQ(screensClosed, 1);
    EXPECT_FALSE(GameManager::Instance()->overrideBGM);
    EXPECT_FALSE(GameInputManager::Instance()->IsInTimelineCutscene());
}

} // namespace
} // namespace quellora
