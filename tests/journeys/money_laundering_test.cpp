/*
 * Plays the money laundering side quest from a chosen step through the deliveries, the change of
 * day and the cut, and checks the bags, the flags and the money. StartAtStep hands in the earlier
 * steps, saves and loads the main scene again, so each test that uses it begins from a restored
 * game. Post then delivers without walking, by putting a bag into the hand and calling the box's
 * trigger. The last test also walks and presses keys, to show that the bags, the table and the cut
 * can be reached.
 */
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_properties.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/side/quest_money_laundering_scene_instance.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/money/money_laundry_system.h"
#include "game/story/quests/quest_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

// The helpers dereference the quest's system and the player's hand unchecked, so they need the
// main scene to be loaded first.
class JourneyMoneyLaundering : public GameTest {
protected:
    /// A game in which the chain is handed in up to that step, saved and loaded again.
    void StartAtStep(int lastClaimed, float savedCounter = -1) {
        StartInMainScene();
        QuestManager& quests = *QuestManager::Instance();
        // Steps are started, filled and claimed in order from 1. With 9 the first nine are handed
        // in, which leaves the tenth, the delivery, to be played.
        for (int step = 1; step <= lastClaimed; ++step) {
            const std::string id = QuestMoneyLaunderingSceneInstance::StepID(step);
            quests.StartQuest(id);
            quests.AddQuestProgress(id, 1);
            quests.ClaimCompletedQuest(id);
        }
        // A negative counter writes nothing, which is not the same as saving 0: the tests rely on
        // the difference between a counter never saved and one that starts at zero.
        if (savedCounter >= 0)
            OfflineDataManager::Instance()->SaveGenericFloatWithId("money-laundering-quest-done", savedCounter);
        // A failed ASSERT leaves only this helper, not the test that called it. The second start
        // is then skipped.
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        StartInMainScene();
    }
    static MoneyLaundrySystem& System() { return *MoneyLaundrySystem::Existing(); }
    static int BagsLeft() { return System().Spawner()->SpawnedMoneyBag(); }
    /// Puts a bag of that state and colour into the hand and offers it to the box.
    void Post(std::string_view box, MoneyBagState state, MailboxColorCode colour) {
        PickupPlaceScript& hand = *PickupPlaceScript::Existing();
        // A refused bag stays in the hand, so it is removed before the next one is put there.
        if (hand.GetCurrHeldItem()) hand.DestroyCurrHeldItem();
        hand.PutInHand(DataManager::Instance()->GetBuildItemData("money-bag"), MoneyBag::PropertiesOf(state, colour));
        player.Wait(0.2f);
        // Calls the trigger itself, so where the player stands does not matter.
        Find(box).Get<OnTriggerGiveItem>()->CheckAndGiveItem();
        player.Wait(0.2f);
    }
    /// Taps through whatever Bang Jarot has to say.
    void HearOut() {
        const auto isTalking = [] { return GameInputManager::Instance()->IsInDialogueCutscene(); };
        // Stops after 60 taps, about 18 seconds of waiting, so a talk that never ends fails the
        // check below instead of hanging the test.
        for (int taps = 0; taps < 60 && isTalking(); ++taps, player.Wait(0.3f)) player.Press(Key::Space);
        ASSERT_FALSE(isTalking());
        player.Wait(1);
    }
    static bool Holding() { return PickupPlaceScript::Existing()->GetCurrHeldItem() != nullptr; }
    static bool HasDailyFlag(std::string_view flag) {
        return Contains(OfflineDataManager::Instance()->slot.dailyStringList, flag);
    }
};

TEST_F(JourneyMoneyLaundering, DuringTheDeliveryStepOnlyTheBagsOwnBoxTakesItAndAfterwardsAWrongBoxCostsMachines) {
    StartAtStep(9);
    auto& story = *StoryReferenceManager::GetStoryInstance<QuestMoneyLaunderingSceneInstance>();
    story.SpawnMoneyBag();
    const int bags = BagsLeft();
    ASSERT_GE(bags, 2);
    ASSERT_LE(bags, 4);
    for (const Ref<MoneyBag>& bag : System().Spawner()->SpawnedBags()) EXPECT_EQ(bag->State(), MoneyBagState::Dirty);

    // Two refusals with different reasons: here the colour is right and the state wrong, next the
    // state is right and the colour wrong. Neither may cost the bag or count as a delivery.
    Post("Green Mailbox", MoneyBagState::Cleaned, MailboxColorCode::Green);
    player.WaitFor("Only washed bags");
    EXPECT_TRUE(Holding());
    Post("Green Mailbox", MoneyBagState::Washed, MailboxColorCode::Red);
    player.WaitFor("Wrong box", 5);
    EXPECT_TRUE(Holding());
    EXPECT_EQ(BagsLeft(), bags);

    // The posted bags are made for the hand, yet each accepted one lowers the number of bags left.
    // The later loops, which run until BagsLeft is 0, depend on that.
    for (int left = bags; left > 0; --left) Post("Red Mailbox", MoneyBagState::Washed, MailboxColorCode::Red);
    EXPECT_FALSE(Holding());
    EXPECT_TRUE(System().IsFinsihLaundering);
    EXPECT_TRUE(HasDailyFlag(MoneyLaundrySystem::HAS_DONE_MONEY_LAUNDERING_TODAY));
    player.WaitUntil([] { return QuestManager::IsClaimed("money-laundering-10"); }, "the delivery step", 5);
    HearOut();

    // Now every box takes a bag, and a wrong one is remembered for the morning.
    story.SpawnMoneyBag();
    // The same mismatch of box and colour that was refused above is accepted now that the delivery
    // step is claimed.
    Post("Yellow Mailbox", MoneyBagState::Washed, MailboxColorCode::Red);
    EXPECT_FALSE(Holding());
    EXPECT_TRUE(System().HasWrongDelivery);
    while (BagsLeft() > 0) Post("Red Mailbox", MoneyBagState::Washed, MailboxColorCode::Red);
    // Called directly instead of sleeping through the night. It tells of the wrong box and clears
    // both marks for the new day, and it takes the counter from -1 to 0.
    System().OnDayChange();
    player.WaitFor("into the wrong box", 8);
    EXPECT_FALSE(System().HasWrongDelivery);
    EXPECT_FALSE(System().IsFinsihLaundering);
    EXPECT_EQ(System().FinishCounter(), 0) << "a counter that was never saved starts below nothing";
}

TEST_F(JourneyMoneyLaundering, TheSixthCountedDayEndsTheDutyAndAfterTheCutAFinishedDayLeavesOneStackThatIsKept) {
    // The counter is saved as 0, so five changes of day bring it to 5 and claim nothing. The sixth
    // brings it to 6 and ends the duty.
    StartAtStep(10, 0);
    for (int day = 1; day <= 5; ++day) System().OnDayChange();
    EXPECT_FALSE(QuestManager::IsClaimed("money-laundering-11"));
    System().OnDayChange();
    player.WaitUntil([] { return QuestManager::IsClaimed("money-laundering-11"); }, "the week to count", 5);

    StartAtStep(12);
    // No stack may lie there before the last bag is delivered; otherwise the check after the loop
    // would prove nothing.
    ASSERT_FALSE(System().Spawner()->SpawnedStack());
    while (BagsLeft() > 0) Post("Green Mailbox", MoneyBagState::Washed, MailboxColorCode::Green);
    ASSERT_TRUE(System().Spawner()->SpawnedStack());

    // A restart on the same day lays the stack out again, until it is taken.
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    ASSERT_TRUE(System().Spawner()->SpawnedStack());
    EXPECT_EQ(BagsLeft(), 0) << "a finished day brings no new bags";
    // The cut varies between 60 and 120, so the amount is measured as a difference and used again
    // after the restart.
    const float before = GameManager::Instance()->GetCurrency(MoneyType::Lp);
    System().Spawner()->SpawnedStack()->OnInteract();
    EXPECT_FALSE(OfflineDataManager::Instance()->IsSaveRequired()) << "the money went into the save with the flag";
    const float paid = GameManager::Instance()->GetCurrency(MoneyType::Lp) - before;
    EXPECT_GE(paid, 60);
    EXPECT_LE(paid, 120);
    EXPECT_FALSE(System().Spawner()->SpawnedStack());

    // Taking it saved the money with the flag, so neither is lost or doubled by a restart.
    StartInMainScene();
    EXPECT_FLOAT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), before + paid);
    EXPECT_FALSE(System().Spawner()->SpawnedStack());
}

TEST_F(JourneyMoneyLaundering, TheStartingBagNeverTakesTheSlotOfSomethingInTheQuestBag) {
    StartInMainScene();
    InventoryManager& inventory = *InventoryManager::Instance();
    BuildItem* plant = DataManager::Instance()->GetBuildItemData("potted-plant");
    // The plant goes on purpose into the slot number the hand has selected, the one a careless
    // gift would overwrite.
    const int selected = PickupPlaceScript::Existing()->CurrSelectedItemIdx();
    ASSERT_TRUE(inventory.AddItemToSlot(plant, selected, "", InventoryTypeEnum::QuestBag));

    StoryReferenceManager::GetStoryInstance<QuestMoneyLaunderingSceneInstance>()->GiveMoneyBagToPlayer();
    EXPECT_TRUE(inventory.GetItemRuntime(selected, InventoryTypeEnum::QuestBag)->Holds("potted-plant"));
    EXPECT_EQ(inventory.GetItemStock("money-bag", InventoryTypeEnum::QuestBag), 1);
    for (const ItemDataRuntime& each : inventory.GetListInventory(InventoryTypeEnum::QuestBag)) {
        // The properties are the state and the colour joined by a bar: 0 stands for dirty and 2
        // for yellow.
        if (each.Holds("money-bag")) EXPECT_EQ(each.ItemProperties, "0|2") << "a dirty yellow bag";
    }
}

TEST_F(JourneyMoneyLaundering, ANewShopkeeperWalksToTheBagsTheTableAndTheCutWithTheSideRoomStillShut) {
    StartAtStep(6);
    ASSERT_TRUE(Find("SmallBottomRoom Closed").IsActive()) << "a shop that has bought no room yet";
    ASSERT_FALSE(System().Spawner()->SpawnedBags().empty());
    player.Teleport(Find("Shop Front Spot"));

    // Walks instead of teleporting, so the test fails if the shut side room lies between the
    // shop's front and the bag.
    player.WalkTo(*System().Spawner()->SpawnedBags().front()->GetEntity());
    player.Press(Key::F);
    player.WaitUntil([] { return QuestManager::IsClaimed("money-laundering-7"); }, "the bag to be picked up", 3);
    HearOut();
    ASSERT_TRUE(Holding());

    const Entity& table = Find("Money Table");
    player.WalkTo(table);
    player.Press(Key::E);
    player.Wait(0.5f);
    EXPECT_FALSE(Holding());
    // An empty hand alone could also mean a lost bag, so the table's place is checked for exactly
    // one child.
    EXPECT_EQ(table.FindDescendant("Top Place")->ChildCount(), 1) << "the bag lies on the table";

    StartAtStep(12);
    while (BagsLeft() > 0) Post("Green Mailbox", MoneyBagState::Washed, MailboxColorCode::Green);
    ASSERT_TRUE(System().Spawner()->SpawnedStack());
    // The stack has to outlast this call, since the player walks to it and takes the cut from it
    // below.
    System().Spawner()->CleanAllSpawnedMoney(); // as if carried off one by one
    const float before = GameManager::Instance()->GetCurrency(MoneyType::Lp);
    player.Teleport(Find("Shop Front Spot"));
    player.WalkTo(*System().Spawner()->SpawnedStack()->GetEntity());
    player.Press(Key::E);
    player.Wait(0.5f);
    EXPECT_GE(GameManager::Instance()->GetCurrency(MoneyType::Lp) - before, 60) << "the cut was taken";
}

} // namespace
} // namespace quellora
