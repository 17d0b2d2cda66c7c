/*
 * Drives QuestManager through whole chains of quests and reads the outcome from the save slot, the
 * inventory, chapter scenes, activators and journal cards. The fixture writes the chains as
 * content, spawns a manager that lists them and hands it the saved records, so a test has to call
 * Load before it touches `quests`. From there the calls start, advance and claim quests by id, and
 * the listeners and scene objects that depend on the manager show what followed. Several tests
 * start from records of quests already claimed, which puts a chain midway without playing it.
 */
#include "engine/base/strings.h"
#include "game/core/data_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/base_story_scene_instance.h"
#include "game/story/journal/quest_card.h"
#include "game/story/quests/quest_manager.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class Quests : public EngineTest {
protected:
    /// Each chain is the YAML list of its quests.
    void Load(const std::vector<std::string>& chains, const std::vector<Quest_Data>& saved = {}) {
        Spawn("InventoryManager: {scenePermission: BlackList}");
        OfflineDataManager::Instance();
        Step();
        std::string list;
        for (std::size_t i = 0; i < chains.size(); ++i) {
            // The index serves both as the asset's name and as the chain's id, so the first chain
            // passed in is "chain0" in both roles; tests ask for it by that name.
            AddContent(
                fmt::format("chain{}.asset", i),
                fmt::format("{{type: QuestNPCHolder, questChainStringID: chain{}, questNPCs: {}}}", i, chains[i]));
            // Two chains give "chain0,chain1,"; YAML accepts a trailing comma in a bracketed list
            // and adds no empty entry for it.
            list += fmt::format("chain{},", i);
        }
        Spawn("{use: Managers/LevelXPManager, LevelXPManager: {scenePermission: BlackList}}");
        quests = Spawn(fmt::format("QuestManager: {{scenePermission: BlackList, _questNPCHolderList: [{}]}}", list))
                     ->Get<QuestManager>();
        quests->LoadQuestData(saved);
    }
    // Returns a reference into the live save slot, so each call reads the marker as it stands at
    // that moment.
    static std::string& Tracked() { return OfflineDataManager::Instance()->slot.playerMarkedQuestID; }
    static int Stools() { return InventoryManager::Instance()->GetItemStock("plastic-stool"); }

    Ref<QuestManager> quests;
};

TEST_F(Quests, CountOnlyBetweenTheirStartAndTheirCompletion) {
    // The record "gone" belongs to no quest in the chain. It must not come back out on saving,
    // which is why two records are expected below and not three.
    Load({"[{QuestID: a, MaxProgress: 3}, {QuestID: b}]"}, {{"gone", 1, true}});
    std::string heard;
    quests->OnQuestStart.Add(quests.Get(), [&] { heard += "start "; });
    quests->OnQuestFinish.Add(quests.Get(), [&] { heard += "finish "; });
    quests->OnAddProgress.Add(quests.Get(), [&] { heard += "progress "; });

    // Progress before the start is ignored, and so is the second start. The 5 passes the maximum
    // of 3, so the quest finishes, with the finish event heard before the progress event. The last
    // point comes after completion and raises nothing.
    quests->AddQuestProgress("a", 1);
    quests->StartQuest("a");
    quests->StartQuest("a");
    quests->AddQuestProgress("a", 5);
    quests->AddQuestProgress("a", 1);
    EXPECT_EQ(heard, "start finish progress ");

    quests->ClaimCompletedQuest("a");
    quests->ClaimCompletedQuest("unknown");
    // Asking with the id of a claimed quest leads on to the one the chain has reached.
    EXPECT_EQ(quests->GetQuestDataOngoingProgress("a")->QuestID, "b");
    quests->SaveQuestData();
    const std::vector<Quest_Data>& saved = OfflineDataManager::Instance()->slot.questDataList;
    ASSERT_EQ(saved.size(), 2u);
    // The overshoot is kept: 5 is neither cut to the maximum of 3 nor raised to 6 by the late
    // point. For b, -1 marks a quest not started, as distinct from 0, so claiming a has not
    // started b.
    EXPECT_EQ(saved[0].currProgress, 5);
    EXPECT_EQ(saved[1].currProgress, -1);
}

TEST_F(Quests, KeepRewardsThatDoNotFitTheBagAndGrantThemOnce) {
    Load({"[{QuestID: a, autoClaimReward: true, rewardsMobile: {RewardType: Item, RewardID: plastic-stool, "
          "RewardAmount: 2}},"
          " {QuestID: b, rewardsMobile: {RewardType: Item, RewardID: plastic-stool, RewardAmount: 1}}]"});
    InventoryManager& bag = *InventoryManager::Instance();
    // Filling the bag to one below its limit leaves too little room for the two stools. Expecting
    // 0 below also rules out handing over just the one that would fit.
    bag.AddItem(DataManager::Instance()->GetBuildItemData("potted-plant"),
                {.amount = bag.MaxItemAmount(InventoryTypeEnum::GlobalBag) - 1});

    // The claim succeeds without a start or progress, but the automatic reward finds no room, so
    // it stays available for a later attempt.
    quests->ClaimCompletedQuest("a");
    quests->ClaimAllAvailableQuestRewards("chain0");
    EXPECT_EQ(Stools(), 0);
    EXPECT_TRUE(quests->IsRewardAvailableToClaim("chain0"));

    // Taking out two plants makes room for three items. The next attempt grants a's two stools,
    // and claiming a again adds none. The total would be 3 if b's reward had come along, but b is
    // not claimed yet.
    bag.DestroyItem("potted-plant", InventoryTypeEnum::GlobalBag, ItemSourceChangeEnum::System, 2);
    quests->ClaimAllAvailableQuestRewards("chain0");
    quests->ClaimCompletedQuest("a");
    EXPECT_EQ(Stools(), 2);
    EXPECT_FALSE(quests->IsRewardAvailableToClaim("chain0"));
}

TEST_F(Quests, RefuseChainsThatRunInACircleAndKeepOnlyTheFirstDefinitionOfAnId) {
    ExpectError("\"a\" is defined twice");
    ExpectError("run in a circle");
    // In chain0, a names itself as next, which is not refused: the chain is kept, and a stays its
    // current quest even when claimed. In chain1 the second a is dropped while b remains. In
    // chain2, y leads back to x, so the whole chain is left out. That gives two chains and two
    // quests, a and b.
    Load({"[{QuestID: a, NextQuestID: a}]", "[{QuestID: a, MaxProgress: 4}, {QuestID: b}]",
          "[{QuestID: x}, {QuestID: y, NextQuestID: x}]"},
         {{"a", 1, true}});
    EXPECT_EQ(quests->QuestNPCHolderList().size(), 2u);
    EXPECT_EQ(quests->GetQuestDataOngoingProgress("a")->QuestID, "a");
    // The 1 is the default of the first definition, which states no maximum; the 4 of the second
    // must not overwrite it.
    EXPECT_EQ(quests->GetQuestData("a")->maxProgress, 1);
    EXPECT_EQ(quests->GetAllQuestDatas().size(), 2u);
    EXPECT_EQ(quests->GetQuestChainName("a"), "chain0");
}

TEST_F(Quests, SumTheLatestBonusOfEachChainAsSleepAdvancesIt) {
    Load({"[{QuestID: a, questProgressedBySleeping: true, statBuffOnComplete: {value: 5}},"
          " {QuestID: b, questProgressedBySleeping: true, statBuffOnComplete: {value: 8}}]",
          "[{QuestID: c, statBuffOnComplete: {value: 10}}]"},
         {{"c", 1, true}});
    // The total is read before each sleep. The claimed c gives 10; the first sleep completes a for
    // 10 + 5 = 15; the second completes b, whose 8 replaces the 5, for 18 and not 23. The third
    // finds nothing left to complete.
    for (const float total : {10.0f, 15.0f, 18.0f, 18.0f}) {
        EXPECT_EQ(quests->GetStatBuff(QuestStatBuffTypeEnum::MaxHP).at(0).value, total);
        quests->CompleteCurrentSleepQuests();
    }
}

TEST_F(Quests, MoveTheMarkerOnUnlessThePlayerTracksAnother) {
    Load({"[{QuestID: a}, {QuestID: b}, {QuestID: c, hideProgress: true}]", "[{QuestID: x}]"});
    quests->StartQuest("a");
    quests->MarkNextQuest("a", "b", true);
    EXPECT_EQ(Tracked(), "b");
    quests->MarkNextQuest("b", "c", true);
    quests->StartQuest("c");
    // Since c hides its progress, the marker is cleared rather than left on b.
    EXPECT_EQ(Tracked(), "");
    quests->MarkQuestChain("chain1");
    // The marker now sits on x in another chain, so a step from a to b must not pull it away.
    quests->MarkNextQuest("a", "b", true);
    EXPECT_EQ(Tracked(), "x");
}

TEST_F(Quests, HaveACopiedChapterReplayThePastAndHoldAtALevel) {
    Load({"[{QuestID: a}, {QuestID: b}, {QuestID: c, minLevelRequirement: 5}]"}, {{"a", 1, true}});
    // The chapter under test is a copy of the spawned one, and the lookups go through the copy's
    // children. Targets such as "Past" therefore have to resolve inside the copy and not in the
    // original.
    Entity* chapter = Instantiate(Spawn(R"yaml(
        BaseStorySceneInstance:
          storyID: story
          questExecutions:
            - {questID: a, initializeQuest: "Never:SetActive(true)", persistentAfterFinishExecution: "Past:SetActive(true)"}
            - questID: b
              initializeQuest: [{HaventStartedOrOnGoingExecution: {haventStartedExecution: "Now:SetActive(true)"}}]
              finishQuest: "Never:SetActive(true)"
            - {questID: c, levelNotMetExecution: "Gate:SetActive(true)", initializeQuest: "Gate:SetActive(false)"}
        children: [{name: Past, active: false}, {name: Now, active: false}, {name: Never, active: false}, {name: Gate, active: false}]
    )yaml"));
    const auto isOn = [&](const char* name) { return chapter->FindChild(name)->IsActive(); };
    BaseStorySceneInstance& story = *chapter->Get<BaseStorySceneInstance>();

    // Entering at b replays only what a leaves behind for good, which shows Past; a's own
    // initializeQuest would show Never. As b has not started, its haventStartedExecution shows
    // Now.
    story.InitializeStory("b");
    EXPECT_TRUE(isOn("Past") && isOn("Now"));
    // Completing b brings up c, which needs level 5. At level 4 the gate is shown; at 5 c is
    // initialized, and that switches the gate off. Never stays off throughout, so b's finishQuest
    // does not run on this path either.
    story.StartAndAutoCompleteQuest("b");
    quests->LeveledUpCheckQuest(4);
    EXPECT_TRUE(isOn("Gate"));
    quests->LeveledUpCheckQuest(5);
    EXPECT_FALSE(isOn("Gate"));
    EXPECT_FALSE(isOn("Never"));
}

TEST_F(Quests, GiveAndTakeItemsFallingBackToTheListForAnyTime) {
    Load({"[{QuestID: a}]"});
    Spawn(R"yaml(
        BaseStorySceneInstance:
          storyID: story
          questExecutions:
            questID: a
            initializeQuest:
              DayNightExecution:
                nightExecution: {AddRemoveItemExecution: {itemsToAdd: {itemID: plastic-stool, amount: 9}}}
                allOtherTimeExecution:
                  AddRemoveItemExecution:
                    itemsToAdd: [{itemID: unknown}, {itemID: plastic-stool, amount: 3}, {itemID: plastic-stool, addItemTo: QuestBag}]
                    itemsToRemove: {itemID: plastic-stool, amount: 2}
    )yaml")
        ->Get<BaseStorySceneInstance>()
        ->InitializeStory("a");
    // Adding 3 and then taking 2 leaves 1. The unknown item does not stop the entries after it,
    // and the night list, with its 9, is not used. The entry for the quest bag gives no amount and
    // puts nothing there.
    EXPECT_EQ(Stools(), 1);
    EXPECT_FALSE(InventoryManager::Instance()->HasItem("plastic-stool", InventoryTypeEnum::QuestBag));
}

TEST_F(Quests, SwitchObjectsOnceAnyOrAllOfThemAreClaimed) {
    Load({"[{QuestID: a}, {QuestID: b}]"});
    const auto watch = [](bool needsAll) {
        return Spawn(
                   fmt::format(
                       "{{children: [{{name: Lamp}}], QuestCompleteGameobjectActivator: {{checkMultipleQuests: true,"
                       " checkMultipleUsingAnd: {}, multipleQuestID: [a, b], objects: {{objectsToActivate: Lamp}}}}}}",
                       needsAll))
            ->Child(0);
    };
    // Both lamps watch a and b; they differ only in whether one claim is enough. Claiming b first
    // shows that the order within the chain does not matter.
    const Entity* any = watch(false);
    const Entity* all = watch(true);
    ASSERT_TRUE(RunUntil([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; }));
    Step(3);
    EXPECT_FALSE(any->IsActive());
    quests->ClaimCompletedQuest("b");
    EXPECT_TRUE(any->IsActive());
    EXPECT_FALSE(all->IsActive());
    quests->ClaimCompletedQuest("a");
    EXPECT_TRUE(all->IsActive());
}

TEST_F(Quests, ShowOnACardOnlyTheNextQuestOfOneThatShowsAsClaimed) {
    // A record holds the id, the progress and whether the quest was claimed. a2 has not started,
    // so it is Upcoming, while b2 with progress 0 has started and is Active; b1 counts as claimed
    // despite its -1. c1 waits for another quest, and d1 is claimed but kept off the log, so
    // neither shows as claimed and the quest after each stays Invisible.
    const std::vector<std::pair<std::string, std::string>> chains{
        {"[{QuestID: a1}, {QuestID: a2}, {QuestID: a3}]", "Inactive Upcoming Invisible"},
        {"[{QuestID: b1}, {QuestID: b2}]", "Inactive Active"},
        {"[{QuestID: c1, showOnQuestLogWhenTheseQuestsDone: elsewhere}, {QuestID: c2}]", "Invisible Invisible"},
        {"[{QuestID: d1, showQuestOnQuestLog: false}, {QuestID: d2}]", "Invisible Invisible"},
    };
    std::vector<std::string> definitions;
    for (const auto& [chain, statuses] : chains) definitions.push_back(chain);
    Load(definitions, {{"a1", 1, true}, {"b1", -1, true}, {"b2", 0, false}, {"d1", 1, true}});
    const QuestCard& cardTemplate = *Spawn("{use: story/journal/journal_card, active: false}")->Get<QuestCard>();

    for (std::size_t i = 0; i < chains.size(); ++i) {
        const auto cards =
            QuestCard::CreateForChain(*quests->QuestNPCHolderList().at(i), cardTemplate, Spawn("{}"), false);
        // The statuses are worked out once the whole chain has its cards, because a card's status
        // depends on how the one before it shows.
        QuestCard::UpdateChainStatuses(cards);
        std::vector<std::string> statuses;
        for (const QuestCard* card : cards) statuses.emplace_back(EnumName(card->CurrentStatus));
        EXPECT_EQ(Join(statuses, " "), chains[i].second) << chains[i].first;
    }
}

} // namespace
} // namespace quellora
