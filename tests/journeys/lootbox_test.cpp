/*
 * Plays the loot box store end to end through a simulated player who presses keys, clicks and
 * waits, then checks the wallet, the orders, the bag and what is on screen. The fixture opens the
 * store from the phone and swaps in known cases, so prices and prizes can be checked exactly; the
 * lesson tests go in by the exclusive store or the kiosk and keep the store they find there. A
 * purchase is a click on a spin, then a Yes in its question, after which payment, delivery and the
 * reveal follow. The tests share the game's singletons, and several restart the game to see what
 * was saved. Others drive the reveal stage or the controller directly.
 */
#include "engine/animation/virtual_camera.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/timing/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_queries.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/lootbox/lootbox_controller.h"
#include "game/phone/lootbox/lootbox_store.h"
#include "game/progression/level/rating_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/by_hand.h"
#include "support/lessons.h"
#include "support/rewards_test.h"

namespace quellora {
namespace {

using Gachora::CaseConfig;
using Gachora::LootboxController;

/// The store opened from the phone, showing the cases of the tests' content: a fern that comes by delivery, and a vase
/// that goes into the bag.
class JourneyLootbox : public RewardsTest {
protected:
    // Dereferenced without a check, so the store must exist in the loaded scene before this or
    // Controller() is called.
    static GenericShopLootboxScript& Store() { return *GameUIScreensManager::Find<GenericShopLootboxScript>(); }
    static LootboxController& Controller() { return *Store().Controller(); }
    static float Wallet(MoneyType type) { return GameManager::Instance()->GetCurrency(type); }
    static int Bagged(std::string_view item) { return InventoryManager::Instance()->GetItemStock(item); }
    // One playing source among the music sources is enough. The tests use it to see the music stop
    // for a reveal and return with the store.
    static bool IsMusicPlaying() {
        return std::ranges::any_of(AudioManager::Instance()->AudioSourceBGMs(),
                                   [](const auto& source) { return source->IsPlaying(); });
    }
    static int CountInWorld(std::string_view item) {
        // Until it is picked up, a delivered item lies outside the placed items.
        return static_cast<int>(std::ranges::count_if(FindComponents<PickablesScript>(), [item](const auto* found) {
            // A pickable may have no item set, so that is checked before its ID is read.
            return found->itemToPlace && found->itemToPlace->ItemID() == item;
        }));
    }
    // Counts arrived orders as well as those on their way: after a restart the fern is still
    // counted here although its order has arrived.
    static int Ordered(std::string_view item) {
        return static_cast<int>(std::ranges::count_if(
            DeliverySystem::Instance()->Orders(), [item](const auto& order) { return order.item->ItemID() == item; }));
    }

    void SetUp() override {
        RewardsTest::SetUp();
        player.Wait(1);
    }

    // Goes in by the phone as a player would, then hands the open store the tests' own data. That
    // data outlasts leaving: reopening by the icon alone still shows the known cases.
    void OpenStore() {
        player.Press(Key::Tab);
        player.Click("Lucky Boxes Icon");
        player.Wait(0.3f);
        Store().OpenShop(LoadAsset<StoreData>("phone/known_cases_store").Get());
        player.Wait(0.2f);
    }

    // Yes is looked up inside the named panel, since the questions for one and for ten each have
    // their own. The outcome is not checked here, so the same helper serves purchases that are
    // refused.
    void Buy(std::string_view spin, std::string_view panel) {
        player.Click(spin);
        player.Click(*Find(panel).FindDescendant("Yes"));
        player.Wait(0.3f);
    }

    // Backs out by one Escape only. Where one screen lies within another, call it again for each.
    void Leave() {
        player.Press(Key::Escape);
        player.Wait(0.5f);
    }
};

TEST_F(JourneyLootbox, ASpinIsCheckedPaidRevealedAndKeptAfterARestart) {
    // Nine covers one spin at 5 but not ten, so a single balance serves both the refusal and the
    // sale, which leaves 9 - 5 = 4. The texts call this money golden tickets; MoneyType::Ticket is
    // a separate balance, which a spin raises to 2.
    GameManager::Instance()->SetCurrency(MoneyType::Crystal, 9);
    OpenStore();
    // Golden tickets come whole, beside the button as on the chips, and the button does not say it again.
    const std::string one = Find("Price One").Get<Label>()->Text();
    EXPECT_TRUE(one.ends_with(" 5")) << one;
    EXPECT_EQ(one.find("5.00"), std::string::npos) << one;
    EXPECT_EQ(Find("Spin One").FindDescendant("Text")->Get<Label>()->Text(), "Open a Garden parcel");
    Buy("Spin Ten", "Buy Ten");
    player.WaitFor("You do not have enough money.");
    EXPECT_EQ(Wallet(MoneyType::Crystal), 9);
    EXPECT_EQ(Ordered("hanging-fern"), 0);

    Buy("Spin One", "Buy One");
    // The money is taken and the order placed while the reveal is still running, so the prize does
    // not hang on the reveal being watched to its end.
    EXPECT_EQ(Wallet(MoneyType::Crystal), 4);
    EXPECT_EQ(Wallet(MoneyType::Ticket), 2);
    EXPECT_EQ(Ordered("hanging-fern"), 1);
    EXPECT_FALSE(Find("Lootbox Store").IsActive());
    EXPECT_FALSE(IsMusicPlaying());
    player.WaitFor("Hanging Fern");
    // A ceiling piece hangs from its top, so it is shown the other way up.
    const Entity* shown = Find("Lootbox Reveal").Get<Gachora::TimelineLootboxScript>()->SpawnedItem();
    ASSERT_TRUE(shown);
    // A half turn can be read as 180 or as -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::abs(shown->LocalEuler().z), 180, 0.1f);

    ClaimTheRevealedRewards(player);
    EXPECT_TRUE(IsMusicPlaying());
    // Claiming leads back to the open store, not to the street: music and Escape work again, but
    // time still stands and the HUD stays off until the store is left.
    EXPECT_EQ(Time().Scale(), 0);
    EXPECT_FALSE(GameInputManager::Instance()->isEscapeDisabled);
    EXPECT_TRUE(GameUIScreensManager::Instance()->IsHudDisabled());
    Leave();
    player.WaitUntil([] { return !GameUIScreensManager::Instance()->IsHudDisabled(); }, "the HUD", 3);
    player.WaitUntil([] { return CountInWorld("hanging-fern") == 1; }, "the fern at the pick-up area");

    SaveAndRestart();
    EXPECT_EQ(Wallet(MoneyType::Crystal), 4);
    EXPECT_EQ(Wallet(MoneyType::Ticket), 2);
    player.Wait(1);
    // It waits at the pick-up area, now in a crate, until it is picked up.
    ASSERT_EQ(Ordered("hanging-fern"), 1);
    // The order count asserted just before keeps front() from being called on an empty list.
    const DeliveryOrder& order = DeliverySystem::Instance()->Orders().front();
    EXPECT_TRUE(order.isArrived);
    EXPECT_TRUE(order.spawnedCrate || order.spawnedPickable);
}

TEST_F(JourneyLootbox, EveryPrizeOfTheShippedCasesShowsWholeInTheReveal) {
    // Seen through the reveal's shot on a 16:9 screen: each prize from its top to its foot, and left of the banner with
    // its name, which covers the right part of the picture from 70 % of the way across.
    auto& stage = *Find("Lootbox Reveal").Get<Gachora::TimelineLootboxScript>();
    const Entity& shot = *Find("Lootbox Reveal").FindDescendant("Shot");
    // Half the height of the picture at distance 1 from the shot. Dividing a point's y by its
    // depth times this gives -1 at the lower edge and 1 at the upper one, whatever the distance.
    // With a 60 degree view it is about 0.577, so a point 0.577 up at depth 2 lies at 0.5.
    const float halfHeight = std::tan(glm::radians(shot.Get<VirtualCamera>()->fieldOfView / 2));
    const float halfWidth = halfHeight * 16 / 9;
    for (const char* name : {"neighbourhood", "garden", "collector"}) {
        const auto shipped = LoadAsset<CaseConfig>(std::string("phone/lootbox/cases#") + name);
        // The list is built from the case's settings first, as ItemList() is read straight after.
        shipped->BuildItemList();
        ASSERT_FALSE(shipped->ItemList().empty()) << name;
        for (const RewardData* reward : shipped->ItemList()) {
            const BuildItem* item = DataManager::Instance()->GetBuildItemData(reward->RewardID);
            // Rewards without a build item or a model have nothing to measure on the stage, so
            // they are passed over.
            if (!item || !item->TemplateObject()) continue;
            SCOPED_TRACE(reward->RewardID);
            stage.SetTimeline(reward->itemRarity, item->TemplateObject());
            Entity* shown = stage.SpawnedItem();
            ASSERT_TRUE(shown);
            // Each limit starts at the far end of the opposite side, so the first corner measured
            // replaces all four.
            float top = -INFINITY, bottom = INFINITY, left = INFINITY, right = -INFINITY;
            for (const Renderer* part : shown->GetAllInChildren<Renderer>(true)) {
                const Bounds bounds = part->WorldBounds();
                // The three bits of the number choose the smaller or larger side on x, y and z.
                // Corner 5, binary 101, takes the largest x, the smallest y and the largest z.
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 at((corner & 1 ? bounds.max : bounds.min).x, (corner & 2 ? bounds.max : bounds.min).y,
                                  (corner & 4 ? bounds.max : bounds.min).z);
                    // In the shot's own space z is the depth, which the divisions below need. All
                    // eight corners are measured because perspective can make any of them the
                    // outermost in the picture.
                    const Vec3 seen = shot.InverseTransformPoint(at);
                    top = std::max(top, seen.y / (seen.z * halfHeight));
                    bottom = std::min(bottom, seen.y / (seen.z * halfHeight));
                    left = std::min(left, seen.x / (seen.z * halfWidth));
                    right = std::max(right, seen.x / (seen.z * halfWidth));
                }
            }
            // A limit of 0.95 leaves 2.5 % of the picture free at an edge. The right limit is the
            // banner's side: 70 % of the way across is 0.7 * 2 - 1 = 0.4.
            EXPECT_LE(top, 0.95f);
            EXPECT_GE(bottom, -0.95f);
            EXPECT_GE(left, -0.95f);
            EXPECT_LE(right, 0.4f);
            shown->Destroy();
            player.Frames();
        }
    }
}

TEST_F(JourneyLootbox, MoneyRevealedAfterAModelShowsItsPicture) {
    auto& stage = *Find("Lootbox Reveal").Get<Gachora::TimelineLootboxScript>();
    RewardData chair(RewardTypeEnum::SiLambat, 1);
    chair.RewardID = "rattan-chair";
    RewardData money(RewardTypeEnum::Lp, 100);
    // The stage is given the addresses of two locals, so both must live until the timeline has
    // been wound up at the end of the test.
    stage.SetTimelineReal({&chair, &money});
    player.Wait(0.2f);
    ASSERT_TRUE(stage.SpawnedItem());
    // Moves on from the first reward to the second. The assertion before it matters: without a
    // chair on the stage, its absence afterwards would prove nothing.
    stage.PlayTimeline2();
    player.Wait(0.2f);
    // The chair has gone with its turn, and the banner shows the money's picture in its place.
    EXPECT_FALSE(stage.SpawnedItem());
    EXPECT_FALSE(Find("Lootbox Reveal").FindDescendant("Picture")->Get<Icon>()->IsEmpty());
    stage.SkipTimeline();
    player.Wait(1.5f);
}

// Three slots are free, fewer than the ten that ten parcels need, so that purchase is refused
// whole: no vase arrives and nothing is paid. One parcel fits and costs 5 of the 100.
TEST_F(JourneyLootbox, ASpinNeedsAFreeSlotInTheBagForEachParcel) {
    FillBag();
    for (int slot = 0; slot < 3; ++slot) InventoryManager::Instance()->DestroyItem(slot);
    GameManager::Instance()->SetCurrency(MoneyType::Crystal, 100);
    OpenStore();
    player.Click("Neighbourhood parcel");
    Buy("Spin Ten", "Buy Ten");
    player.WaitFor("Your bag is full.");
    EXPECT_EQ(Wallet(MoneyType::Crystal), 100);
    EXPECT_EQ(Bagged("vase"), 0);

    Buy("Spin One", "Buy One");
    ClaimTheRevealedRewards(player);
    EXPECT_EQ(Wallet(MoneyType::Crystal), 95);
    EXPECT_EQ(Bagged("vase"), 1);
}

// Goes through an advert that cannot be shown, one closed early and one watched to its end. Only
// the last gives a prize, and the 7 crystals stay untouched throughout.
TEST_F(JourneyLootbox, TheAdvertSpinIsFreeAndOnlyForAnAdvertWatchedToItsEnd) {
    GameManager::Instance()->SetCurrency(MoneyType::Crystal, 7);
    OpenStore();
    Service<Adverts>().rewarded.failDisplay = true;
    player.Click("Free Spin");
    player.WaitFor("No advert is available");
    // Must be put back before the next click, or the advert closed early would never be shown and
    // the test would repeat its first case.
    Service<Adverts>().rewarded.failDisplay = false;
    player.Wait(0.3f);
    player.Click("Free Spin");
    CloseAdvertAfter(1);
    EXPECT_TRUE(IsMusicPlaying());
    EXPECT_EQ(Ordered("hanging-fern"), 0);
    EXPECT_TRUE(Find("Lootbox Store").IsActive());

    player.Wait(0.3f);
    player.Click("Free Spin");
    WatchAdvert();
    player.WaitFor("Hanging Fern");
    // A free spin costs no crystals but still brings the 2 tickets that a paid one does.
    EXPECT_EQ(Wallet(MoneyType::Crystal), 7);
    EXPECT_EQ(Wallet(MoneyType::Ticket), 2);
    // Skipping the reveal loses nothing: the store comes back and the fern is still delivered.
    player.Click(*Find("Reveal").FindDescendant("Skip"));
    player.WaitUntil([] { return Find("Lootbox Store").IsActive(); }, "the store", 5);
    EXPECT_TRUE(IsMusicPlaying());
    Leave();
    player.WaitUntil([] { return CountInWorld("hanging-fern") == 1; }, "the fern at the pick-up area");

    // A full bag refuses even the fern, which comes by delivery. The refusal precedes the advert,
    // so nobody watches one for a prize that cannot be given.
    FillBag();
    OpenStore();
    player.Click("Free Spin");
    player.WaitFor("Your bag is full.");
    EXPECT_FALSE(Service<Adverts>().IsCardShowing());
}

TEST_F(JourneyLootbox, ACaseWithNothingToDrawSellsNothing) {
    GameManager::Instance()->SetCurrency(MoneyType::Crystal, 50);
    OpenStore();
    CaseConfig empty;
    empty.itemPrice = {.moneyType = MoneyType::Crystal, .buyPriceProtected = 5};
    // The only group has no items and no chance, so a draw can find nothing. The price of 5 is
    // well within the 50 crystals, which leaves the draw as the reason for the failure.
    empty.probabilityGroups.push_back({.items = {}, .probability = 0});
    Controller().SetCase(&empty);
    // Set up ahead of the purchase, as the error comes during it.
    ExpectError("cannot draw");
    Buy("Spin One", "Buy One");
    player.WaitFor("Something went wrong.");
    // A failed draw must leave things as they were: nothing paid, no tickets given, Escape working
    // and the store still showing, where a good spin would have hidden it.
    EXPECT_EQ(Wallet(MoneyType::Crystal), 50);
    EXPECT_EQ(Wallet(MoneyType::Ticket), 0);
    EXPECT_FALSE(GameInputManager::Instance()->isEscapeDisabled);
    EXPECT_TRUE(Find("Lootbox Store").IsActive());
}

TEST_F(JourneyLootbox, TheStoreStartsAgainAtItsFirstCase) {
    OpenStore();
    player.Click("Collector");
    EXPECT_EQ(Store().SelectedCategory(), Store().Categories()[1]);
    const auto* chosen = Store().SelectedOption();
    // A second click on the category already chosen must keep the chosen option, not pick afresh.
    player.Click(*Store().Categories()[1]->GetEntity());
    EXPECT_EQ(Store().SelectedOption(), chosen);
    Leave();
    player.Press(Key::Tab);
    player.Click("Lucky Boxes Icon");
    player.Wait(0.3f);
    EXPECT_EQ(Store().SelectedCategory(), Store().Categories()[0]);
    EXPECT_EQ(Store().SelectedOption(), Store().Options()[0]);
    EXPECT_EQ(Controller().Case(), LoadAsset<CaseConfig>("phone/known_cases#fern").Get());
}

TEST_F(JourneyLootbox, AStripOpeningShowsEachRewardAndOnlyTheLastWithItsClaimButton) {
    OpenStore();
    // Opens three rewards straight from the controller, past the question and the payment. That is
    // why no fern has been ordered at the end, though rewards were shown.
    Controller().SetUpCase();
    Controller().OpenCase(3, 0.2f);
    Entity& panel = Find("Claim Panel");
    Entity& claim = *panel.FindDescendant("Claim");
    int passing = 0;
    bool wasOpen = false;
    bool isLast = false;
    player.WaitUntil(
        [&] {
            const bool isOpen = panel.IsActive();
            // The condition runs again and again while the panel stays open, so only the change
            // from closed to open counts. Three rewards give two openings without the claim
            // button, then one with it, which ends the wait.
            if (isOpen && !wasOpen) {
                if (claim.IsActive()) {
                    isLast = true;
                } else {
                    ++passing;
                }
            }
            wasOpen = isOpen;
            return isLast;
        },
        "the last reward", 12);
    EXPECT_EQ(passing, 2);
    EXPECT_EQ(Ordered("hanging-fern"), 0);
    player.Click(claim);
    player.Wait(0.5f);
    EXPECT_FALSE(panel.IsActive());
    EXPECT_TRUE(Find("Lootbox Store").IsActive());
}

TEST_F(JourneyLootbox, ASpecialOfTheExclusiveStoreIsSoldOnceAndKeptAfterARestart) {
    // The store's lesson, which has a test of its own, would keep it to the lucky boxes.
    for (int step = 1; step <= 3; ++step) {
        // Each step is started, filled and claimed in order, as playing the lesson would do.
        const std::string quest = fmt::format("tutorial-gacha-{}", step);
        QuestManager::Instance()->StartQuest(quest);
        QuestManager::Instance()->AddQuestProgress(quest, 1);
        QuestManager::Instance()->ClaimCompletedQuest(quest);
    }
    const auto openSpecials = [this] {
        player.Press(Key::Tab);
        player.Click("Exclusive Icon");
        player.Wait(0.3f);
        player.Click("Specials Tab");
    };
    const float rating = RatingManager::Instance()->currXPIncrease;
    // Ten covers the bell at 8 but not the blessing. The refused purchase comes first and must
    // leave all 10, so that the bell then leaves 2.
    GameManager::Instance()->SetCurrency(MoneyType::Crystal, 10);
    openSpecials();
    EXPECT_EQ(Find("Bell Special").FindDescendant("Price/Text")->Get<Label>()->Text(), "8.00");
    player.Click(*Find("Blessing Special").FindDescendant("Buy"));
    player.WaitFor("You do not have enough money.");
    EXPECT_EQ(Wallet(MoneyType::Crystal), 10);

    player.Click(*Find("Bell Special").FindDescendant("Buy"));
    EXPECT_EQ(Wallet(MoneyType::Crystal), 2);
    EXPECT_EQ(Slot().buyableUnlockedList, std::vector<std::string>{"2"});
    EXPECT_FLOAT_EQ(RatingManager::Instance()->currXPIncrease, rating + 0.3f);
    player.Click("Collect");
    EXPECT_TRUE(Find("Bell Special").FindChild("Sold Out")->IsActive());

    SaveAndRestart();
    player.Wait(0.5f);
    // Checked once after loading and again after the store is opened: the bonus must be kept, yet
    // neither loading nor showing the sold special may add another 0.3.
    EXPECT_FLOAT_EQ(RatingManager::Instance()->currXPIncrease, rating + 0.3f);
    openSpecials();
    EXPECT_TRUE(Find("Bell Special").FindChild("Sold Out")->IsActive());
    EXPECT_FALSE(Find("Blessing Special").FindChild("Sold Out")->IsActive());
    EXPECT_EQ(Wallet(MoneyType::Crystal), 2);
    EXPECT_FLOAT_EQ(RatingManager::Instance()->currXPIncrease, rating + 0.3f);
}

TEST_F(JourneyLootbox, LeavingTheStoreInTheMiddleOfItsLessonTakesTheSpotlightAwayAndLeavesTheGameFree) {
    player.Press(Key::Tab);
    player.Click("Exclusive Icon");
    player.Wait(0.3f);
    ASSERT_TRUE(Find("Lootbox Guide").IsActive());
    player.Click("Open Boxes");
    player.Wait(0.3f);
    ASSERT_TRUE(Find("Guide To Spin").IsActive());
    // Presses Escape until no screen is open, but at most three times, so a screen that will not
    // close fails the checks below instead of hanging the test.
    for (int i = 0; i < 3 && GameUIScreensManager::Instance()->CurrOpenScreen(); ++i) {
        player.Press(Key::Escape);
        player.Wait(0.5f);
    }
    EXPECT_FALSE(Find("Lootbox Guide").IsActive());
    // Opening the pause menu, saving and resuming all need clicks to get through, which a
    // spotlight left behind would block.
    player.Press(Key::Escape);
    player.Click("Pause Save");
    player.Click("Pause Resume");
    // Back in the store, the lesson shows the way again.
    player.Press(Key::Tab);
    player.Click("Exclusive Icon");
    player.Wait(0.3f);
    EXPECT_TRUE(Find("Guide To Boxes").IsActive());
}

TEST_F(JourneyLootbox, BackingOutOfTheLessonsQuestionAtTheKioskTakesItsSpotlightAwayUntilTheQuestionIsBack) {
    player.Press(Key::Tab);
    player.Click("Exclusive Icon");
    player.Wait(0.3f);
    // Opening the exclusive store is enough to claim the first step, so the lesson now waits at
    // the spin.
    Leave();
    ASSERT_TRUE(QuestManager::IsClaimed("tutorial-gacha-1"));
    // The kiosk in the street opens the lucky boxes alone, without the exclusive store around them.
    player.Teleport(Find("Kiosk"));
    Use("Kiosk");
    player.Wait(0.3f);
    player.Click("Spin One");
    const Entity& opening = *Find("Guide To Yes").FindChild("Opening");
    ASSERT_TRUE(opening.IsActive());
    for (int i = 0; i < 3 && GameUIScreensManager::Instance()->CurrOpenScreen(); ++i) Leave();
    EXPECT_FALSE(Find("Buy One").IsActiveSelf()) << "the question goes with the store";
    EXPECT_FALSE(opening.IsActive()) << "nothing left to point at";
    player.Press(Key::Escape);
    player.Click("Pause Save");
    player.Click("Pause Resume");
    // Asked again, the lesson points at the answer again and the free spin goes through. The kiosk is offered again
    // once the view has left it.
    player.LookAt(Find("Kiosk").Position() + Vec3(0, 20, 0));
    Use("Kiosk");
    player.Wait(0.3f);
    player.Click("Spin One");
    EXPECT_TRUE(opening.IsActive());
    player.Click(*Find("Buy One").FindDescendant("Yes"));
    player.Wait(0.3f);
    // The spin itself claims the second step, even when bought at the kiosk.
    EXPECT_TRUE(QuestManager::IsClaimed("tutorial-gacha-2"));
}

/// The lesson's hand and its line lie over no words but the lit button's own, at each of its steps and on screens of
/// several shapes. Only the taught window's words count, and not those that the question's window hides.
TEST_F(JourneyLootbox, TheLessonsHandAndLineLieOverNoOtherButtonsWords) {
    const auto expectClear = [](std::string_view guideName, std::string_view screen, Entity& lit, glm::ivec2 size) {
        Entity& guide = Find(guideName);
        ASSERT_TRUE(guide.IsActive()) << guideName;
        Entity* window = Find("Buy One").IsActive() ? Find("Buy One").FindDescendant("Window") : nullptr;
        // Rectangles are all measured within the guide, so they can be compared. Without a
        // question on screen this one stays empty and is not used.
        const Rect front = window ? Rectangle::Of(window).BoundsIn(&guide) : Rect{};
        for (const char* part : {"Pointer", "Hint"}) {
            const Rect at = Rectangle::Of(guide.FindDescendant(part)).BoundsIn(&guide);
            for (const VisibleText& shown : VisibleTexts()) {
                Entity* label = shown.label->GetEntity();
                // Leaves out words of other screens, and those of the lit button, which the hand
                // is there to point at.
                if (!label->IsChildOf(&Find(screen)) || label->IsChildOf(&lit)) continue;
                const Rect words = WordsIn(*shown.label, &guide);
                if (!words.Intersects(at)) continue;
                // The shared part runs from the larger minimum to the smaller maximum: words from
                // 100 to 200 and a hint from 150 to 300 share 150 to 200.
                const Rect both{glm::max(words.min, at.min), glm::min(words.max, at.max)};
                // The overlap is forgiven only if the question's window covers all of it and the
                // words are not the question's own.
                const bool hidden = window && !label->IsChildOf(&Find("Buy One")) && front.min.x <= both.min.x &&
                                    front.min.y <= both.min.y && both.max.x <= front.max.x && both.max.y <= front.max.y;
                EXPECT_TRUE(hidden) << guideName << " at " << size.x << "x" << size.y << ": the " << part
                                    << " lies over \"" << shown.text << "\"";
            }
        }
    };
    for (const glm::ivec2& size :
         {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(1000, 600), glm::ivec2(2400, 1080)}) {
        // Set before the start, so that the game comes up in this shape. Each round stops short of
        // Yes, as a bought spin is saved at once and the next round would not begin at the first
        // step.
        game.options.size = size;
        StartInMainScene();
        WaitForThePublisher();
        player.Wait(1);
        GameManager::Instance()->SetCurrency(MoneyType::Crystal, 9);
        player.Press(Key::Tab);
        player.Click("Exclusive Icon");
        player.Wait(1);
        expectClear("Guide To Boxes", "Exclusive Store", Find("Open Boxes"), size);
        player.Click("Open Boxes");
        player.Wait(1);
        expectClear("Guide To Spin", "Lootbox Store", Find("Spin One"), size);
        player.Click("Spin One");
        player.Wait(1);
        expectClear("Guide To Yes", "Lootbox Store", *Find("Buy One").FindDescendant("Yes"), size);
    }
}

TEST_F(JourneyLootbox, TheLessonStartsInTheExclusiveStoreSpinsOnceForFreeSavesAtOnceAndEndsWithThePrize) {
    const auto claimed = [] { return ClaimedSteps("tutorial-gacha", 3); };
    GameManager::Instance()->SetCurrency(MoneyType::Crystal, 9);
    player.Press(Key::Tab);
    player.Click("Exclusive Icon");
    player.Wait(0.3f);
    EXPECT_EQ(claimed(), "1");
    // A spotlight leaves one button to press at a time.
    const auto guiding = [] {
        // A guide counts only while the whole lesson shows too. Empty text means that nothing is
        // lit.
        for (const char* guide : {"Guide To Boxes", "Guide To Spin", "Guide To Yes"}) {
            if (Find(guide).IsActive() && Find("Lootbox Guide").IsActive()) return std::string(guide);
        }
        return std::string();
    };
    // Its line says why the rest waits, and stays on the screen wherever the lit button is.
    const auto hintIsOnScreen = [&guiding] {
        // Needs a lit guide, so each call follows a check of guiding().
        Entity& guide = Find("Lootbox Guide");
        const Rect screen = Rectangle::Of(&guide).LocalRect();
        const Rect hint = Rectangle::Of(Find(guiding()).FindDescendant("Hint")).BoundsIn(&guide);
        return hint.min.x >= screen.min.x && hint.min.y >= screen.min.y && hint.max.x <= screen.max.x &&
               hint.max.y <= screen.max.y;
    };
    EXPECT_EQ(guiding(), "Guide To Boxes");
    EXPECT_TRUE(hintIsOnScreen());
    // Nor does it cover the store's own words on what the boxes are.
    {
        Entity& guide = Find("Lootbox Guide");
        const Rect hint = Rectangle::Of(Find(guiding()).FindDescendant("Hint")).BoundsIn(&guide);
        const Rect words = Rectangle::Of(Find("Boxes Panel").FindDescendant("Hint")).BoundsIn(&guide);
        // Two rectangles overlap when each begins before the other ends on both axes. Edges that
        // only touch, such as 0 to 10 beside 10 to 20, do not count.
        EXPECT_FALSE(hint.min.x < words.max.x && words.min.x < hint.max.x && hint.min.y < words.max.y &&
                     words.min.y < hint.max.y);
    }
    player.Click("Open Boxes");
    player.Wait(0.3f);
    EXPECT_EQ(guiding(), "Guide To Spin");
    EXPECT_TRUE(hintIsOnScreen());
    player.Click("Spin One");
    EXPECT_EQ(guiding(), "Guide To Yes");
    EXPECT_TRUE(hintIsOnScreen());
    EXPECT_TRUE(player.Sees("Finish the lesson first: press the lit button.")) << "the shades say what they are";
    EXPECT_TRUE(player.Sees("Free: your first lucky box takes no golden tickets."));
    player.Screenshot("/tmp/lootbox_lesson.png");
    // Answered here rather than through Buy(), because the checks above look at the question while
    // it is still open.
    player.Click(*Find("Buy One").FindDescendant("Yes"));
    player.Wait(0.3f);
    EXPECT_EQ(guiding(), "");
    EXPECT_EQ(claimed(), "1 2");
    EXPECT_EQ(Wallet(MoneyType::Crystal), 9) << "the lesson's spin is free";
    ClaimTheRevealedRewards(player);
    // The third step waits for the prize to be claimed; buying the spin claimed only the second.
    EXPECT_EQ(claimed(), "1 2 3");
    Leave();
    Leave();

    // Saved as it was bought: a restart without saving keeps the free spin spent.
    StartInMainScene();
    player.Wait(1);
    EXPECT_TRUE(QuestManager::IsClaimed("tutorial-gacha-2"));
    // The test set these 9 crystals and never saved them itself, so finding them here shows that
    // the purchase stored the wallet too.
    EXPECT_EQ(Wallet(MoneyType::Crystal), 9);
    player.Press(Key::Tab);
    player.Click("Exclusive Icon");
    player.Wait(0.3f);
    player.Click("Open Boxes");
    player.Wait(0.3f);
    player.Click("Spin One");
    EXPECT_FALSE(player.Sees("Free: your first lucky box takes no golden tickets.")) << "the next one is not free";
    player.Click(*Find("Buy One").FindDescendant("Yes"));
    player.Wait(0.3f);
    // Only a drop is asked for: this journey never swaps in the tests' store, so it does not rest
    // on the known price of 5.
    EXPECT_LT(Wallet(MoneyType::Crystal), 9) << "the next one is paid for";
}

} // namespace
} // namespace quellora
