/*
 * Plays steps of side chapters through the calls their scenes make: laundry hand-overs, swept
 * stains, and timelines started and ended by name. The fixture loads one chain into a
 * QuestManager, and the chapter is spawned afterwards. A chapter's effect is then read back from
 * the manager as claimed quests or progress, or from the chapter itself. Fades and changes of
 * quest take time, so some tests step the engine before they check.
 */
#include "game/core/game_input_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/side/side_stories.h"
#include "game/story/quests/quest_manager.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class SideStories : public EngineTest {
protected:
    void Load(std::string_view chain, std::string_view quests) {
        OfflineDataManager::Instance();
        Step();
        AddContent("chain.asset",
                   fmt::format("{{type: QuestNPCHolder, questChainStringID: {}, questNPCs: {}}}", chain, quests));
        Spawn("{use: Managers/LevelXPManager, LevelXPManager: {scenePermission: BlackList}}");
        manager =
            Spawn("QuestManager: {scenePermission: BlackList, _questNPCHolderList: [chain]}")->Get<QuestManager>();
        manager->LoadQuestData({});
    }
    // Takes a quest through its whole life. The order matters, because progress counts only after
    // the start; one point is enough, as these quests keep the default maximum of 1.
    void Claim(const std::string& id) {
        manager->StartQuest(id);
        manager->AddQuestProgress(id, 1);
        manager->ClaimCompletedQuest(id);
    }

    Ref<QuestManager> manager;
};

TEST_F(SideStories, AfterTheBasketEachHandOverToThePoliceMovesTheCaseOnByOneStep) {
    Load("police", "[{QuestID: police-1}, {QuestID: police-2}, {QuestID: police-3}, {QuestID: police-4}, "
                   "{QuestID: police-5}, {QuestID: police-6}]");
    auto& chapter = *Spawn(R"yaml(
        QuestPoliceSceneInstance: {storyID: police, basketSpawnPos: ., basketToSpawn: laundry/baskets/items#basket-cloth-small}
    )yaml")
                         ->Get<QuestPoliceSceneInstance>();
    Claim("police-1");
    Entity* notABasket = Spawn("{name: Cap}");

    // With police-1 claimed the chapter waits for a basket, and a cap does not count as one.
    chapter.OnCheckingLaundryState(notABasket);
    EXPECT_FALSE(QuestManager::IsClaimed("police-2")) << "only a basket finishes the first hand-over";

    // Claiming police-2 directly stands in for handing over the basket. From here the kind of
    // object no longer matters: the cap claims police-3, and even a null hand-over moves the case
    // on. That last one claims police-6 while police-5 stays unclaimed, so a later claim does not
    // imply the earlier ones.
    Claim("police-2");
    chapter.OnCheckingLaundryState(notABasket);
    EXPECT_TRUE(QuestManager::IsClaimed("police-3"));
    EXPECT_FALSE(QuestManager::IsClaimed("police-4"));
    chapter.OnCheckingLaundryState(nullptr);
    EXPECT_TRUE(QuestManager::IsClaimed("police-6"));
    EXPECT_FALSE(QuestManager::IsClaimed("police-5"));
    EXPECT_TRUE(notABasket->IsActive()) << "what is handed over stays the player's";
}

TEST_F(SideStories, TheSixthSweptStainFinishesTheSpysStepAndLaterSweepsLeaveTheChapterWhereItIs) {
    Load("spy", "[{QuestID: spy-7}, {QuestID: spy-8}, {QuestID: spy-9}]");
    auto& chapter = *Spawn("QuestSpySceneInstance: {storyID: spy}")->Get<QuestSpySceneInstance>();
    int handedIn = 0;
    // Counts claims of quests in general, so a sweep that claimed something a second time would
    // show up in the total.
    manager->OnQuestClaimed.Add(manager.Get(), [&](std::string) { ++handedIn; });

    for (int stain = 0; stain < 5; ++stain) chapter.CleaningStains();
    EXPECT_FALSE(QuestManager::IsClaimed("spy-7"));
    chapter.CleaningStains();
    EXPECT_TRUE(QuestManager::IsClaimed("spy-7"));
    chapter.StartAndAutoCompleteQuest("spy-8");
    // The chapter's current quest is read after a step, once the change to spy-9 has gone through.
    Step();
    ASSERT_EQ(chapter.CurrQuestID(), "spy-9");

    chapter.CleaningStains();
    Step();
    EXPECT_EQ(chapter.CurrQuestID(), "spy-9");
    // The two claims are spy-7 from the sixth sweep and spy-8 from the direct call; the seventh
    // sweep adds none.
    EXPECT_EQ(handedIn, 2);
}

// The scene starts and ends a timeline step by names that carry its number; the finishing event follows the fade back.
TEST_F(SideStories, ATimelineStepAnswersToTheNamesOfItsNumberAndRaisesItsEventAfterTheFadeBack) {
    // A finished quest takes no more progress, so the maximum is set well above the three points
    // this test adds. With the default of 1, the count would stop after the first chapter.
    Load("tally", "[{QuestID: tally, MaxProgress: 99}]");
    manager->StartQuest("tally");
    // The ending method is not named alike in these chapters: step 9 ends with
    // "TimelineQ9Finished", but step 4 with "TimelineQ4Finish". `required` is spliced into the
    // component's YAML, so it carries its own trailing comma and can be empty.
    const struct {
        std::string_view chapter;
        int step;
        std::string_view finish;
        std::string_view required = "";
    } steps[] = {
        {"QuestNatalSceneInstance", 9, "Finished"},
        {"QuestMissingSmileySceneInstance", 10, "Finished"},
        {"QuestMoneyLaunderingSceneInstance", 4, "Finish", "moneyBag: laundry/baskets/items#basket-cloth-small,"},
    };
    int expected = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chapter);
        Entity* entity = Spawn(fmt::format(R"yaml(
            {}: {{storyID: {}, {} timelineQ{}: Clip, OnQ{}CutsceneFinished: AddQuestProgress(tally)}}
            children: [{{name: Clip, active: false}}]
        )yaml",
                                           step.chapter, step.chapter, step.required, step.step, step.step));
        const SideStorySceneInstance& chapter = *entity->Get<SideStorySceneInstance>();

        ASSERT_TRUE(entity->Call(fmt::format("StartTimelineQ{}", step.step)));
        RunFor(1);
        ASSERT_TRUE(chapter.CurrentActiveTimeline());
        EXPECT_TRUE(chapter.CurrentActiveTimeline()->IsActive());
        EXPECT_TRUE(GameInputManager::Instance()->IsInTimelineCutscene());
        // Starting the timeline must not raise the finishing event, so the tally still holds the
        // count of the chapters before: 0, then 1, then 2.
        EXPECT_EQ(manager->GetQuestData("tally")->CurrentProgress, expected);

        ASSERT_TRUE(entity->Call(fmt::format("TimelineQ{}{}", step.step, step.finish)));
        // The fade has to run out before the timeline is released and its event adds the point.
        RunFor(1);
        EXPECT_FALSE(chapter.CurrentActiveTimeline());
        EXPECT_FALSE(GameInputManager::Instance()->IsInTimelineCutscene());
        EXPECT_EQ(manager->GetQuestData("tally")->CurrentProgress, ++expected);
    }
}

} // namespace
} // namespace quellora
