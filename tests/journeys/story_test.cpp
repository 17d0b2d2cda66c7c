/*
 * Plays through the story as a player would meet it: the tutorial with the banker, the friendship
 * with Mbah Sari, the neighbour's errand and a one-time find. Conversations run through the
 * simulated player, while some tutorial steps are reported straight to the scene instance in place
 * of the shop work behind them. Several tests then start the main scene again to see what the save
 * has kept. Whether the tutorial is played has to be set before the scene starts.
 */
#include "bake/yaml/yaml_reader.h"
#include "engine/animation/aim_constraint.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/player/hands/hand_skins.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/characters/npc_rig_system.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "support/story_journey.h"

namespace quellora {
namespace {

class JourneyStory : public StoryJourney {
protected:
    // Returns a reference into the save slot, so it shows the quest marked at the moment it is
    // read.
    static const std::string& Tracked() { return OfflineDataManager::Instance()->slot.playerMarkedQuestID; }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
};

TEST_F(JourneyStory, TheBankerOpensAndClosesTheFirstDay) {
    game.playsTutorial = true;
    StartInMainScene();
    EXPECT_EQ(Tracked(), "Story0-1");
    EXPECT_FALSE(Find("Mbah Sari/Offers").IsActive());
    TalkTo("Pak Wiryo");
    EXPECT_EQ(Tracked(), "Story0-2");
    // During the tutorial a save is refused, and the call reports that by returning false.
    EXPECT_FALSE(OfflineDataManager::Instance()->SaveAllData());

    // The laundry is handed back without ever having been on the rack.
    QuestTutorialSceneInstance& tutorial = *QuestTutorialSceneInstance::IfStepOpen("Story0-12");
    tutorial.GiveCustLaundryProgressQ12();
    // Two lessons pop up one after the other. Each gets four seconds to appear before it is
    // closed, or the second would still be in the way of "Collect".
    for (int lesson = 0; lesson < 2; ++lesson) {
        player.Wait(4);
        UIUtilityManager::Instance()->ClosePopUpWindow();
    }
    player.Wait(1);
    tutorial.ReadReportProgressQ13();
    QuestManager::Instance()->ClaimAllAvailableQuestRewards("Story0");
    player.Click("Collect");
    player.Wait(1);
    EXPECT_EQ(Money(), 300);
    TalkTo("Pak Wiryo");
    EXPECT_TRUE(Find("Mbah Sari/Offers").IsActive());

    // The second start finds the first day done: the tutorial is over, the next story is tracked
    // and the banker has moved to his place at the bank.
    StartInMainScene();
    EXPECT_FALSE(QuestManager::InTutorial());
    EXPECT_EQ(Tracked(), "tutorial-pc-1");
    EXPECT_TRUE(Near(Find("Pak Wiryo").Position(), Find("Bank Clerk Spot").Position()));

    QuestTutorialPcSceneInstance& pc = *QuestTutorialPcSceneInstance::IfStepOpen("tutorial-pc-1");
    pc.OpenPcProgressQ1();
    pc.BuyItemsProgressQ2();
    // The third step gets no call of its own: being in the pick-up area has to complete it.
    player.Teleport(Find("Pick-up Area").Position());
    player.Wait(0.5f);
    EXPECT_TRUE(QuestManager::IsClaimed("tutorial-pc-3"));
}

TEST_F(JourneyStory, TheBankerSeesThePlayersOwnHandsTakeTheKeyAndAgree) {
    game.playsTutorial = true;
    game.Launch();
    OfflineDataManager& store = *OfflineDataManager::Instance();
    // The slot is changed after the save has loaded, which would otherwise overwrite the values,
    // and before the main scene starts, so that the hands are built from them.
    player.WaitUntil([&] { return store.hasFinishedLoadSaveFile; }, "the save to load");
    store.slot.gender = 1;
    store.slot.handTypeIdx = 2;
    store.slot.skinColorIdx = 3;
    game.LoadScene("Main Scene");

    const Entity& shot = Find("Hand Shot");
    const Entity& root = Find("Hands Above The Box");
    EXPECT_FALSE(shot.IsActive());
    Approach("Pak Wiryo");
    player.Press(Key::E);
    // Skips through the talk until the shot with the hands begins. Twenty taps are the limit, so a
    // line that never comes ends in the failed check below and not in an endless loop.
    for (int taps = 0; taps < 20 && !shot.IsActive(); ++taps) {
        player.Press(Key::Space);
        player.Wait(0.3f);
    }
    ASSERT_TRUE(shot.IsActive()) << "the line about the key";
    ASSERT_EQ(root.ChildCount(), 1);
    Entity& hands = *root.Child(0);
    // The skin set above as index 3 must be the "deep" material here.
    EXPECT_EQ(hands.Get<MeshRenderer>()->GetMaterial(PlayerHandSkin::skinMaterialIdx),
              LoadAsset<Material>("player/hands/skins#deep"));
    EXPECT_EQ(hands.Layer(), 0) << "the cut-scene's camera leaves out the layer of the hands in play";
    const Animator& animator = *hands.Get<Animator>();
    // Gives the animator two frames to enter the state before it is asked.
    player.Frames(2);
    EXPECT_TRUE(animator.IsInState("Gesture2"));

    player.Click("Answer 1");
    player.Frames(2);
    EXPECT_TRUE(animator.IsInState("Gesture3"));
}

TEST_F(JourneyStory, MachinesPlacedBeforeTheLastCrateIsOpenedFinishTheirStep) {
    game.playsTutorial = true;
    StartInMainScene();
    QuestTutorialSceneInstance& tutorial = *QuestTutorialSceneInstance::IfStepOpen("Story0-1");
    tutorial.StartAndAutoCompleteQuest("Story0-1");
    // The order is the point: the first crate, then both machines, and the last crate after them.
    // Nothing is placed once step 3 begins, so the machines counted earlier have to finish it.
    tutorial.OpenCrateProgressQ2();
    tutorial.PlaceWasherDryerBeforeQ3();
    tutorial.PlaceWasherDryerBeforeQ3();
    tutorial.OpenCrateProgressQ2();
    EXPECT_TRUE(QuestManager::IsClaimed("Story0-3"));
    EXPECT_EQ(Tracked(), "Story0-4");
}

TEST_F(JourneyStory, TheCratesMarkerStaysOverACrateThatThePlayerShoves) {
    game.playsTutorial = true;
    StartInMainScene();
    TalkTo("Pak Wiryo");
    player.Wait(2);
    const Entity& crate = Find("Machine Crate");
    const Vec3 dropped = crate.Position();
    player.WalkTo(dropped);
    player.Wait(1);
    // Makes sure that the crate has really moved. If it had stayed, a marker that never follows
    // would pass the checks below as well.
    ASSERT_GT(glm::distance(crate.Position(), dropped), 0.5f) << "walking up to the crate shoves it";
    const Vec3 marker = Find("Crate Place").Position();
    // Height is not compared, just the place on the floor.
    EXPECT_NEAR(marker.x, crate.Position().x, 0.05f);
    EXPECT_NEAR(marker.z, crate.Position().z, 0.05f);
}

TEST_F(JourneyStory, MbahSariBecomesAFriendAcrossRestarts) {
    StartInMainScene();
    TalkTo("Mbah Sari");
    // Brings two plants with a save and a restart after each, so the second counts only if the
    // first was remembered.
    for (int plants = 0; plants < 2; ++plants) {
        PickupPlaceScript::Existing()->PutInHand(DataManager::Instance()->GetBuildItemData("potted-plant"), "");
        Approach("Mbah Sari");
        player.Press(Key::E);
        player.Wait(1);
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        StartInMainScene();
    }
    TalkTo("Mbah Sari");
    EXPECT_EQ(Money(), 50);

    StartInMainScene();
    TalkTo("Mbah Sari");
    Approach("Mbah Sari");
    player.Press(Key::E);
    player.Wait(1);
    // This visit costs 30 of the 50 earned before.
    EXPECT_EQ(Money(), 20);
    TalkTo("Mbah Sari");

    StartInMainScene();
    // Completes the quests that wait for a night's sleep, without playing the night.
    QuestManager::Instance()->CompleteCurrentSleepQuests();
    TalkTo("Mbah Sari");
    player.Click("Collect");
    player.WaitFor("/110");
    // The counter has to come back by itself after the restart, without another talk.
    StartInMainScene();
    player.WaitFor("/110");
}

TEST_F(JourneyStory, TheNeighbourChatsAgainAndWalksWhereSheIsSent) {
    StartInMainScene();
    // Else her head would turn for the player's nearness alone.
    Find("Bu Yati").Get<NPCRigSystem>()->SetPlayerDetection(true);
    // A reference, so that the wait below reads the weight afresh each time. A copy would stay at
    // 0.
    const float& headTurn = Find("Bu Yati").FindDescendant("Head")->Get<AimConstraint>()->weight;
    Approach("Bu Yati");
    EXPECT_EQ(headTurn, 0);
    player.Press(Key::E);
    player.WaitUntil([&] { return headTurn > 0.8f; }, "her head to turn", 3);
    HearOut();
    TalkTo("Bu Yati");

    // A small story made for this test: its quest sends her to the Warung Spot, and her arrival
    // switches on the child "Arrived", which the wait below looks for.
    Entity* errand = BuildEntity(ReadYaml(R"yaml(
        BaseStorySceneInstance:
          storyID: errand
          questExecutions:
            questID: friend-sari-1
            initializeQuest: {NPCMoveExecution: {npc: Bu Yati, moveToTrans: Warung Spot, onNPCArrivedExecution: "Arrived:SetActive(true)"}}
        children: [{name: Arrived, active: false}]
    )yaml",
                                          "test"));
    errand->Get<BaseStorySceneInstance>()->InitializeStory("friend-sari-1");
    player.WaitUntil([&] { return errand->Child(0)->IsActive(); }, "her to arrive");
    EXPECT_TRUE(Near(Find("Bu Yati").Position(), Find("Warung Spot").Position()));
}

TEST_F(JourneyStory, AOneTimeFindNeedsItsQuestAndBagRoomAndStaysTaken) {
    const auto place = [&] {
        StartInMainScene();
        // The lid starts switched off and appears once Story0-15 is done. It asks for 999 free
        // slots, more than the bag has, so its event, which would hide it, must not run. The loot
        // gives its item and then has the cache record that it was taken.
        BuildEntity(ReadYaml(R"yaml(
            name: Cache
            QuestDoneChecker: {checkOnStart: true, questToCheckIsCompleted: [Story0-15], gameobjectsToActivate: Lid}
            QuestUniqueInteractableChecker: {interactableID: cache, objectsToActivate: Loot}
            children:
              - name: Lid
                active: false
                OnTriggerEnterEventQuest: {needEmptyInventorySlot: 999, genericEvent: "Lid:SetActive(false)"}
              - name: Loot
                OnTriggerGetQuestItem: {itemsToAdd: {itemID: vase}, OnInteracted: "Cache:InteractAndDisableGameobjects"}
        )yaml",
                             "test"));
        // Gives the checkers a few frames to switch their objects on or off.
        player.Frames(3);
    };
    const auto part = [](std::string_view name) { return Find("Cache").FindChild(name); };
    place();
    part("Lid")->Get<TriggerEventBaseClass>()->Execute();
    // Covers two things at once: the finished quest has brought the lid up, and the lack of room
    // has kept it there.
    EXPECT_TRUE(part("Lid")->IsActive());
    part("Loot")->Get<TriggerEventBaseClass>()->Execute();
    EXPECT_TRUE(InventoryManager::Instance()->HasItem("vase", InventoryTypeEnum::QuestBag));
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    // Builds the same cache in a newly loaded scene. The loot stays away because the save knows
    // the ID "cache" as taken.
    place();
    EXPECT_FALSE(part("Loot")->IsActive());
}

} // namespace
} // namespace quellora
