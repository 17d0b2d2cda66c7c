/*
 * Plays the side stories through their turning points: baskets handed back, a missing person who
 * comes and flees, a riddle, phone calls and cut scenes. Most tests first bring the quests to a
 * certain step, act through the player or the story's own objects, and then read the outcome from
 * quest claims, stored values, the scene or the screen's pixels. Several save and start the main
 * scene again to see what survives a load. Scene objects are fetched again after such a start,
 * since the earlier ones belong to the scene that was left.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/templates.h"
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_properties.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/missing/missing_person_system.h"
#include "game/story/chapters/side/side_stories.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/story_journey.h"

namespace quellora {
namespace {

// Helpers for the side stories, shared with the riddle's parameterized fixture. They hold no
// state: the hand, the quests and the save are looked up at the time of the call, so they keep
// working after the scene has been started again.
class JourneySideStories : public StoryJourney {
protected:
    /// Puts a basket of that state and number into the hand, and offers it.
    void HandBasket(std::string_view name, const std::string& properties) {
        PickupPlaceScript& hand = *PickupPlaceScript::Existing();
        // A refused basket stays in the hand, so it is destroyed before the next one is put there.
        if (hand.GetCurrHeldItem()) hand.DestroyCurrHeldItem();
        hand.PutInHand(DataManager::Instance()->GetBuildItemData("basket-costume-small"), properties);
        player.Wait(0.3f);
        Approach(name);
        player.Press(Key::E);
        player.Wait(0.5f);
    }
    /// A game in which the chain is handed in up to that step, saved and loaded again.
    void StartAtStep(std::string_view chain, int lastClaimed) {
        StartInMainScene();
        QuestManager& quests = *QuestManager::Instance();
        // Goes through the chain in order: "djdovrin" with 7 claims djdovrin-1 to djdovrin-7,
        // which leaves djdovrin-8 as the next step. With 0 nothing is claimed.
        for (int step = 1; step <= lastClaimed; ++step) {
            const std::string id = fmt::format("{}-{}", chain, step);
            quests.StartQuest(id);
            quests.AddQuestProgress(id, 1);
            quests.ClaimCompletedQuest(id);
        }
        // The second start has to find the claims in the save. A failed assertion here returns
        // from this helper, not from the test that called it.
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        StartInMainScene();
    }
    // An empty hand reads as "none", which the tests use to see that a basket was taken.
    static std::string Held() { return ItemPropertiesOf(PickupPlaceScript::Existing()->GetCurrHeldItem(), "none"); }
};

TEST_F(JourneySideStories, TheCollectorTakesBackHisCostumesOnlyFoldedAndKeepsHisRewardOnce) {
    StartInMainScene();
    // The first talk claims comic-1 and also sets down the one basket at the spot.
    TalkTo("Mas Bayu");
    ASSERT_TRUE(QuestManager::IsClaimed("comic-1"));
    const Entity& spot = Find("Comic Basket Spot");
    ASSERT_EQ(spot.ChildCount(), 1);
    EXPECT_EQ(ItemPropertiesOf(spot.Child(0)), "0|93|0|0|0|false");

    // The first field is the basket's state and the second its number. State 2 is turned down as
    // unfinished, although the number 93 is right, and the basket stays in the hand unchanged.
    HandBasket("Mas Bayu", "2|93|0|0|0|false");
    player.WaitFor("That is not finished yet", 4);
    EXPECT_EQ(Held(), "2|93|0|0|0|false");
    // DJ Bram accepts state 3 further down, so here it is the number, 92 instead of 93, that
    // brings the refusal.
    HandBasket("Mas Bayu", "3|92|0|0|0|false");
    player.WaitFor("somebody else's laundry", 8);
    EXPECT_EQ(Held(), "3|92|0|0|0|false");

    HandBasket("Mas Bayu", "5|93|0|0|0|false");
    HearOut();
    EXPECT_TRUE(QuestManager::IsClaimed("comic-2"));
    EXPECT_EQ(Held(), "none");
    EXPECT_EQ(InventoryManager::Instance()->GetItemStock("framed-comic"), 1);

    // Sold off after the once-flag was set, the page does not come back.
    const std::vector<std::string>& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
    // A count of exactly one shows that the flag was stored, and not added twice.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "handleRewardQuestComic"), 1);
    // The page goes while the flag stays. After the load, that flag is what tells a reward already
    // given from one still owed, as the stock is zero in both cases.
    InventoryManager::Instance()->DestroyItem("framed-comic");
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    player.Wait(1);
    EXPECT_EQ(InventoryManager::Instance()->GetItemStock("framed-comic"), 0);
}

/// Of the pixels that the player sees about the middle of an element, how many are of that kind.
int PixelsAround(const Entity& element, const std::function<bool(Pixel)>& isOfKind) {
    // The element's position is projected into the captured picture, and a window of 81 by 17
    // pixels about it is counted, 1377 at most. A main camera has to exist, and the element should
    // be in its view.
    const Bitmap picture = Service<Graphics>().CaptureScreen();
    const Vec3 middle = Camera::Main()->WorldToScreenPoint(element.Position());
    int count = 0;
    for (int y = FloorToInt(middle.y) - 8; y <= FloorToInt(middle.y) + 8; ++y) {
        for (int x = FloorToInt(middle.x) - 40; x <= FloorToInt(middle.x) + 40; ++x) {
            // The bounds are tested first, so At() is not asked for a pixel outside the picture.
            // With the middle at x = 20 the window starts at -20, and just the columns from 0 to
            // 60 count.
            if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && isOfKind(picture.At(x, y))) ++count;
        }
    }
    return count;
}

// Looked up again on each call because the person comes and goes. It gives null while nobody is
// there, which the waits below rely on.
MissingPersonNPC* MissingPerson() { return Inspector::Find("Missing Person").GetInChildren<MissingPersonNPC>(); }

TEST_F(JourneySideStories, TheMissingPersonComesAShiftAfterThePosterIsReadFleesAndIsReplacedDaysLater) {
    StartInMainScene();
    MissingPersonSystem& missing = *MissingPersonSystem::Existing();
    ASSERT_GE(missing.CurrPersonIdx(), 0);
    LaundryManager& laundry = *LaundryManager::Instance();
    laundry.OpenShop();
    player.Wait(5);
    EXPECT_FALSE(missing.IsTimerCounting()) << "the poster is unread";
    laundry.EndShiftResetLaundry();

    // From the front, where the poster is read.
    const Entity& poster = Find("Missing Poster");
    // The offset is in the poster's own space, so the player lands 1.3 in front of it whichever
    // way it is turned.
    player.Teleport(poster.TransformPoint({0, 0, -1.3f}));
    player.Wait(0.5f);
    player.LookAt(poster.TransformPoint({0, 1.5f, 0}));
    player.Wait(0.5f);
    EXPECT_TRUE(player.Sees("MISSING")) << "the poster's heading, in the street";
    EXPECT_TRUE(player.Sees(missing.CurrPersonIdx() == 0 ? "Raka, 17" : "Pak Harjo, 71"));
    // Printed, and not hidden under the paper.
    const Entity& sheet = Find(missing.CurrPersonIdx() == 0 ? "Poster Raka" : "Poster Harjo");
    // The heading is found by its red pixels and the name by its dark ones: (200, 40, 40) counts
    // for the heading, (30, 30, 30) for the name, and white for neither. More than 20 of them
    // shows that the print can be seen.
    EXPECT_GT(PixelsAround(*sheet.FindDescendant("Heading"), [](Pixel p) { return p.r > 150 && p.g < 110; }), 20);
    EXPECT_GT(PixelsAround(*sheet.FindDescendant("Name"), [](Pixel p) { return p.r < 110 && p.g < 110; }), 20);
    player.Press(Key::E);
    player.WaitFor("Seen them?");
    player.Click("Close");
    player.Wait(1);
    EXPECT_TRUE(missing.HasInteractPoster());

    laundry.OpenShop();
    // Long enough to show whether waiting carries over. Ending the shift puts the timer back to 0;
    // had these 100 seconds been kept, the person would have come early in the next shift. There,
    // 110 seconds are not enough, and at most 15 more are.
    player.Wait(100);
    laundry.EndShiftResetLaundry();
    EXPECT_EQ(missing.Timer(), 0);
    laundry.OpenShop();
    player.Wait(110);
    EXPECT_FALSE(MissingPerson()) << "a new shift needs the whole wait again";
    player.WaitUntil([] { return MissingPerson() != nullptr; }, "the missing person to come", 15);
    EXPECT_TRUE(missing.HasSpawned());
    player.WaitUntil([] { return MissingPerson()->CurrState() == MissingPersonState::Idle; }, "them to stand", 90);

    // Coming within 1.5 of the person is what sets off the flight.
    player.Teleport(MissingPerson()->Position() + Vec3(1.5f, 0, 0));
    player.WaitUntil(
        [] { return !MissingPerson() || MissingPerson()->CurrState() == MissingPersonState::WalkToDespawn; },
        "them to flee", 3);
    EXPECT_FLOAT_EQ(MissingPerson()->NMAgent()->speed, 3);

    // Four days pass in this loop without a change. The fifth call, after the check, clears both
    // the visit and the reading of the poster.
    for (int day = 1; day < 5; ++day) missing.NextDay();
    EXPECT_TRUE(missing.HasSpawned());
    missing.NextDay();
    EXPECT_FALSE(missing.HasSpawned());
    EXPECT_FALSE(missing.HasInteractPoster());
    // The stored flag has to go too, or a loaded game would take the new poster as read.
    EXPECT_FALSE(
        Contains(OfflineDataManager::Instance()->slot.genericSavedStringList, "missingPersonHasInteractPoster"));
}

TEST_F(JourneySideStories, AStoredMissingPersonBeyondThePostersComesAsTheLastOneAndOneBelowNoneIsDrawnAgain) {
    StartInMainScene();
    // The posters have the indexes 0 and 1, so 7 lies beyond the last. It has to be saved before
    // the restart to be loaded.
    OfflineDataManager::Instance()->SaveGenericFloatWithId("missingPersonIdx", 7);
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    MissingPersonSystem& missing = *MissingPersonSystem::Existing();
    EXPECT_EQ(missing.CurrPersonIdx(), 7) << "kept, not drawn again";
    EXPECT_EQ(WhichActive({"Poster Raka", "Poster Harjo"}), "") << "no world poster shows it";
    // Unlike the posters in the street, this screen falls back to the last entry for an index that
    // is too high.
    GameUIScreensManager::Instance()->OpenMissingPersonScreen();
    player.Wait(1);
    EXPECT_EQ(WhichActive({"Missing Person Screen/Sheet/Raka", "Missing Person Screen/Sheet/Harjo"}),
              "Missing Person Screen/Sheet/Harjo");
    player.Click("Close");
    player.Wait(1);

    LaundryManager::Instance()->OpenShop();
    // Called directly, so neither the poster nor the long wait is needed.
    missing.SpawnNPC();
    player.WaitUntil([] { return MissingPerson() != nullptr; }, "the missing person to come", 5);
    EXPECT_EQ(MissingPerson()->GetEntity()->Name(), "Pak Harjo") << "the last template";
    // The fallback to the last template applies when the index is used, and leaves the stored 7 as
    // it is.
    EXPECT_FLOAT_EQ(OfflineDataManager::Instance()->LoadGenericFloatWithId("missingPersonIdx"), 7) << "not saved";
    LaundryManager::Instance()->EndShiftResetLaundry();

    // A negative index is not kept: a new one is drawn at the start. Either person may come up, so
    // the checks follow the result, which must also have replaced -2 in the save.
    OfflineDataManager::Instance()->SaveGenericFloatWithId("missingPersonIdx", -2);
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    const int idx = MissingPersonSystem::Existing()->CurrPersonIdx();
    ASSERT_TRUE(idx == 0 || idx == 1) << "-2 gave " << idx;
    EXPECT_EQ(WhichActive({"Poster Raka", "Poster Harjo"}), idx == 0 ? "Poster Raka" : "Poster Harjo");
    EXPECT_FLOAT_EQ(OfflineDataManager::Instance()->LoadGenericFloatWithId("missingPersonIdx"), idx);
}

TEST_F(JourneySideStories, TheDiscJockeysBasketComesBackEachMorningUntilItIsHandedInFolded) {
    StartAtStep("djdovrin", 7);
    const Entity& spot = Find("DJ Basket Spot");
    // The spot may already hold something after the load, so the checks compare with this count.
    const int before = spot.ChildCount();
    QuestDJDovrinSceneInstance& dj = *StoryReferenceManager::GetStoryInstance<QuestDJDovrinSceneInstance>();
    // Stands in for the passing of a night; the new basket is then the spot's last child.
    dj.RespawnLaundryBasketNextDay();
    player.Wait(1);
    ASSERT_EQ(spot.ChildCount(), before + 1);
    EXPECT_EQ(ItemPropertiesOf(spot.Child(spot.ChildCount() - 1)), "0|90|0|0|0|false");

    HandBasket("DJ Bram", "1|90|0|0|0|false");
    player.WaitFor("That is not finished yet", 4);
    HandBasket("DJ Bram", "3|90|0|0|0|false");
    HearOut();
    EXPECT_TRUE(QuestManager::IsClaimed("djdovrin-8"));
    EXPECT_EQ(Held(), "none");
    // Counted again after the hand-in, so that the same call as before can be seen to add nothing.
    const int after = spot.ChildCount();
    dj.RespawnLaundryBasketNextDay();
    player.Wait(1);
    EXPECT_EQ(spot.ChildCount(), after) << "no basket is owed any more";
}

TEST_F(JourneySideStories, TheMissingBoysCallEndsHisStoryAndItsRewardsAreCollectedOnceTheBagHasRoom) {
    StartAtStep("missing-kid", 6);
    SmartphonePhoneScreen& phone = *SmartphoneUIScript::Existing()->phonePanel;
    EXPECT_FALSE(phone.IsIncomingCallAvailable()) << "he rings as the game loads";
    // The call itself claims the seventh step; the rewards follow on their own and are waited for
    // below.
    phone.QuestKidCall();
    EXPECT_TRUE(QuestManager::IsClaimed("missing-kid-7"));
    player.WaitUntil([] { return !QuestManager::Instance()->IsRewardAvailableToClaim("missing-kid"); },
                     "his mother's thanks to be collected", 20);
    // A repeated call must leave the collected reward marked as redeemed.
    phone.QuestKidCall();
    EXPECT_TRUE(QuestManager::Instance()->IsRewardRedeemed("missing-kid-7"));
}

// The parameter says whether the right answer is given, and the test runs once for either value.
class JourneyRiddle : public JourneySideStories, public testing::WithParamInterface<bool> {};

TEST_P(JourneyRiddle, TheTallMansGiftAppearsOnlyForTheRightAnswer) {
    const bool right = GetParam();
    StartInMainScene();
    Approach("Pak Jangkung");
    player.Press(Key::E);
    player.WaitUntil([] { return GameInputManager::Instance()->IsInDialogueCutscene(); }, "the talk to begin", 3);
    // The choice is looked for before a press, so Space is not pressed once the answers are open.
    // Twenty taps 0.3 seconds apart give the talk about 6 seconds to get there.
    for (int taps = 0; taps < 20 && !Find("Answer 1").IsActive(); ++taps, player.Wait(0.3f)) player.Press(Key::Space);
    player.Click(right ? "Answer 1" : "Answer 2");
    player.Wait(2);
    // The gift depends on the answer, while the quest below is claimed in both cases.
    EXPECT_EQ(Find("Riddle Gift").IsActive(), right);
    EXPECT_TRUE(QuestManager::IsClaimed("riddle-1"));
    EXPECT_FALSE(QuestManager::InTutorial()) << "the first day is over, which the chapter keeps";
}

INSTANTIATE_TEST_SUITE_P(Answers, JourneyRiddle, testing::Bool());

TEST_F(JourneySideStories, WalkingUpToTheChristmasTreeFinishesItsStepBehindATimeline) {
    StartAtStep("story-natal", 1);
    ASSERT_TRUE(Find("Christmas Tree Sensor").IsActive());
    player.Teleport(Find("Christmas Tree Sensor").Position() + Vec3(0, 0, 1.5f));
    // The claim comes first, then the timeline, and the third step starts when that is over. The
    // waits follow this order, so the timeline is caught while it runs and must be gone after the
    // last one.
    player.WaitUntil([] { return QuestManager::IsClaimed("story-natal-2"); }, "the step to finish", 3);
    auto& chapter = *StoryReferenceManager::GetStoryInstance<QuestNatalSceneInstance>();
    player.WaitUntil([&] { return chapter.CurrentActiveTimeline() != nullptr; }, "the timeline", 5);
    player.WaitUntil([] { return QuestManager::Instance()->IsQuestStarted("story-natal-3"); }, "the next step", 15);
    EXPECT_FALSE(chapter.CurrentActiveTimeline());
    EXPECT_FALSE(GameInputManager::Instance()->IsInTimelineCutscene());
}

TEST_F(JourneySideStories, OnceTheClownHasAdvertisedEveryBusinessButTheRideGetsItsFirstCustomerASecondSooner) {
    using enum CustomerKind;
    constexpr std::array kinds{Counter, MiniShop, ShirtPrinting, Vending, Bakso, Ride, Shoes, Carpet};
    // The same draws both times, since the quests are not known before the spawner has drawn.
    const auto firstDelays = [&](int lastClaimed) {
        StartAtStep("working-badut", lastClaimed);
        const CustomerSpawnerScript& spawner = *CustomerSpawnerScript::Instance();
        std::vector<float> delays;
        // Stored in the order of kinds, so the same index means the same business in both runs.
        for (const CustomerKind kind : kinds) delays.push_back(spawner.SpawnDelayOf(kind));
        return delays;
    };
    const std::vector<float> before = firstDelays(1);
    const std::vector<float> after = firstDelays(2);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Claiming the second step takes one second off the first delay, so 9.4 would become 8.4,
        // a difference of 1; for Ride it stays 0. The narrow tolerance holds because both runs
        // draw the same numbers.
        EXPECT_NEAR(before[i] - after[i], kinds[i] == Ride ? 0 : 1, 1e-4) << "business " << EnumName(kinds[i]);
    }
}

TEST_F(JourneySideStories, TheScenesOwnCutScenesMoveTheMissingPersonThroughTheirOperations) {
    StartInMainScene();
    // Placed without a turn of its own, so the world directions in the checks below match those
    // laid out in the template.
    Entity& moves =
        *Instantiate(LoadTemplate("story/missing_person_moves"), Find("Shop Front Spot").Position(), Quat(1, 0, 0, 0));
    const auto part = [&](std::string_view name) -> Entity& { return *moves.FindChild(name); };
    MissingPersonNPC& person = *part("Person").Get<MissingPersonNPC>();
    NavAgent& agent = *person.NMAgent();

    // The checks fall at about 0.35, 0.85, 1.55 and 2.05 seconds after the template appears. The
    // waits are set to land between its operations, so a change in the template's timing has to be
    // matched here.
    player.Wait(0.35f);
    EXPECT_LT(glm::distance(person.Position(), part("Doorstep").Position()), 0.05f);
    // For directions of length one the dot product is 1 when they agree; the tolerance allows a
    // little under 3 degrees.
    EXPECT_NEAR(glm::dot(person.GetEntity()->Forward(), Vec3(0, 0, -1)), 1, 1e-3) << "with the place's rotation";
    // While the cut scene places the person, the agent has priority 99 and does not steer around
    // others. Both are undone by the last checks.
    EXPECT_EQ(agent.avoidancePriority, 99);
    EXPECT_FALSE(agent.avoidsOthers);

    player.Wait(0.5f);
    EXPECT_NEAR(glm::dot(person.GetEntity()->Forward(), Vec3(1, 0, 0)), 1, 1e-3) << "facing the lamp post";

    player.Wait(0.7f);
    EXPECT_TRUE(agent.IsEnabled());
    EXPECT_LT(glm::distance(agent.Destination(), part("Far End").Position()), 0.3f);
    EXPECT_FLOAT_EQ(agent.speed, 3) << "the route is run";
    part("Gone").Destroy();
    // Lets the removal of the corner take effect before the route is tried. The refused route must
    // not touch the destination already set.
    player.Frames();
    EXPECT_FALSE(person.SetNavPath(*part("Broken Route").Get<WalkingRoute>())) << "a route with a corner gone";
    EXPECT_LT(glm::distance(agent.Destination(), part("Far End").Position()), 0.3f) << "and the run goes on";

    player.Wait(0.5f);
    EXPECT_LT(agent.avoidancePriority, 99);
    EXPECT_TRUE(agent.avoidsOthers);
    player.WaitUntil([&] { return glm::distance(person.Position(), part("Far End").Position()) < 1; }, "the run", 6);
}

} // namespace
} // namespace quellora
