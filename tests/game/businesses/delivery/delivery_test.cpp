/*
 * Plays the laundry delivery service through a running shop, from the ringing phone to the
 * driver's ride home with the pay. The fixture unlocks the service and claims its tutorial quests,
 * and its helpers act as the player: answering the call, pressing at the motorbike, holding
 * baskets, replying in the courier chat. Tests follow the driver's state, which moves on with game
 * time, so they wait for a state before they act on it. An order is called, accepted, handed to
 * the driver, fetched, unloaded, given back folded and paid, and a test that starts midway goes
 * through the earlier steps first.
 */
#include <map>
#include <optional>
#include <set>

#include "engine/render/camera.h"
#include "engine/render/frame/draw_queue.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_painting.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/businesses/delivery/delivery_laundry_pc_ui_screen.h"
#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/delivery/delivery_laundry_ui_status_panel.h"
#include "game/core/clock/day_night_manager.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/inventory/item_data_runtime.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/phone/smartphone_chat_screen.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/staff/staff_manager.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/obtain_left_notifier_script.h"
#include "support/by_hand.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using Step = DeliveryLaundryStaff::StaffDeliveryStateEnum;

// Shared fixture for a shop with delivery unlocked. The accessors look the game's singletons up at
// each call, so they are usable once SetUp has built the shop. Being static, they can also be
// called from lambdas that capture nothing.
class JourneyLaundryDelivery : public ShopTest {
protected:
    // The base SetUp comes first because the lines after it use the managers of a running game.
    // The unlock is asserted, since a fatal failure here makes googletest skip the test body. The
    // quests come last, and claimedSteps decides how far the lesson is already done.
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 20000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::Delivery));
        player.Wait(0.5f);
        for (int step = 1; step <= claimedSteps; ++step) Claim(step);
    }

    // Takes one tutorial quest through start, progress and claim, in that order. A single unit of
    // progress is what each step is given before the claim. A quest that was claimed earlier is
    // left alone, so calling this twice for a step does nothing more.
    static void Claim(int step) {
        const std::string quest = fmt::format("tutorial-delivery-laundry-{}", step);
        if (QuestManager::IsClaimed(quest)) return;
        QuestManager::Instance()->StartQuest(quest);
        QuestManager::Instance()->AddQuestProgress(quest, 1);
        QuestManager::Instance()->ClaimCompletedQuest(quest);
    }
    static bool IsClaimed(int step) {
        return QuestManager::IsClaimed(fmt::format("tutorial-delivery-laundry-{}", step));
    }

    static DeliveryLaundrySystem& Service() { return *DeliveryLaundrySystem::Instance(); }
    static DeliveryLaundryStaff& Driver() { return *Service().Staff(); }
    static SmartphonePhoneScreen& Phone() { return *SmartphoneUIScript::Existing()->phonePanel; }
    static SmartphoneChatScreen& Chat() { return *SmartphoneUIScript::Existing()->appChatPanel; }
    static bool HasNote() {
        return ObtainLeftNotifierScript::Instance()->IsNotifyExist(PermanentNotifyID::DeliveryNote);
    }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }

    void OpenShift() { Shop().StartShift(); }

    // Waits until the driver is in exactly this state, and passes at once if he already is. The
    // default limit covers a walk; callers that wait across a ride add DurationOtw, which grows
    // with the order's distance.
    void AwaitDriver(Step state, float seconds = kWalkSeconds) {
        player.WaitUntil([&] { return Driver().State() == state; }, EnumName(state), seconds);
    }

    /// Waits for the ring, answers it on the phone and gives the answer, 1 to accept or 2 to reject.
    void AnswerTheCall(int answer) { AnswerTheDeliveryCall(player, answer); }

    /// From the motorbike's side towards the shop.
    void LookAtFromTheSide(const Entity& target) {
        // The player stands 1.5 units to the target's left and looks at a point 0.9 above its
        // origin. The short wait lets the game notice what is being looked at before a key is
        // pressed or a prompt is read.
        player.WalkTo(target.Position() - target.Right() * 1.5f);
        player.LookAt(target.Position() + Vec3(0, 0.9f, 0));
        player.Wait(0.2f);
    }
    // One interaction with the driver: it takes a dirty basket, gives a finished one or hands the
    // order over, depending on the driver's state and on what the player holds. The wait lets the
    // result show before the caller checks it.
    void PressAt(const Entity& target) {
        LookAtFromTheSide(target);
        player.Press(Key::E);
        player.Wait(0.4f);
    }

    /// A finished basket of this order, as it would come off the folding table.
    void HoldFinished(BuildItem* basket, std::string_view props = "3|999500|0|0|0|true") {
        // Puts the basket straight into the selected hand slot, without washing anything. The
        // first field of the default properties is 3, a folded basket, and the last is true, one
        // that belongs to a delivery. Tests pass other values to get baskets the driver must not
        // take.
        InventoryManager::Instance()->AddItemToSlot(basket, Hand().CurrSelectedItemIdx(), std::string(props),
                                                    InventoryManager::Type::Hand);
        player.Wait(0.2f);
    }

    // Compares icons by entity name, as the option holds a spawned icon and the request its own.
    // An option without an icon, or a moment without a request, counts as not right.
    static bool IsRightAnswer(const PhoneDeliveryAskingDirectionOptionsUi& option) {
        const Entity* icon = option.CurrSpawnedIcon();
        return icon && Service().CurrReq() && icon->Name() == Service().CurrReq()->chatQuestionIcon->Name();
    }

    /// On the phone's courier chat, the right picture or a wrong one.
    void AnswerTheDriverIfAsked(bool right) {
        // Whether the driver asks can differ from order to order, so a ride without a question
        // passes through here untouched.
        if (Driver().State() != Step::AskingDirection) return;
        player.Press(Key::Tab);
        player.Wait(0.6f);
        player.Click("Chat Icon");
        player.Click("Courier Entry");
        player.Wait(0.3f);
        // Clicks the first option whose rightness matches the argument and stops, as one click is
        // the answer. With right set to false, that is the first of the wrong pictures.
        for (const auto& option : Chat().DeliveryAskingDirectionOptions()) {
            if (IsRightAnswer(*option) != right) continue;
            player.Click(*option->GetEntity());
            break;
        }
        // The phone is put away again, because the callers go on to walk and press at things in
        // the shop. These two waits add up to 0.9 seconds, during which the ride already goes on.
        player.Wait(0.3f);
        player.Press(Key::Tab);
        player.Wait(0.6f);
    }

    /// Takes an order and waits until the driver is back with the dirty baskets.
    void FetchAnOrder() {
        // The order of the steps matters: the call needs an open shift, and the driver leaves only
        // after the accepted order is handed to him. The wait for the end of OnOtwPosPickup stops
        // either at the question or on the way back, and the question has to be answered or the
        // ride stands still.
        OpenShift();
        AnswerTheCall(1);
        PressAt(*Driver().GetEntity());
        AwaitDriver(Step::OnOtwPosPickup);
        player.WaitUntil([] { return Driver().State() != Step::OnOtwPosPickup; }, "the turn", Driver().DurationOtw());
        AnswerTheDriverIfAsked(true);
        AwaitDriver(Step::IdleWaitLaundry, Driver().DurationOtw() + kWalkSeconds);
    }

    /// The lesson's steps that are over before the test begins.
    int claimedSteps = 10;
};

/// Before the lesson's question, which the driver always asks.
class JourneyLaundryDeliveryLesson : public JourneyLaundryDelivery {
protected:
    // The constructor runs before SetUp, so the smaller number is in place when the quests are
    // claimed. Steps 5 and 6 stay open and are claimed during the ride with the question.
    JourneyLaundryDeliveryLesson() { claimedSteps = 4; }
};

// The whole order from ring to pay. Distance and basket count are drawn by the game, so the test
// reads them and works out the duration, the price and the number of baskets from them instead of
// expecting fixed values.
TEST_F(JourneyLaundryDelivery, ThePhoneRingsTenSecondsIntoTheShiftAndAnAcceptedOrderIsFetchedWashedAndPaidDouble) {
    OpenShift();
    const float opened = Time().Now();
    // IsIncomingCallAvailable is true while the phone is free to receive a call, so its turning
    // false is the ring.
    player.WaitUntil([] { return !Phone().IsIncomingCallAvailable(); }, "the first call", 12);
    EXPECT_NEAR(Time().Now() - opened, 10, 0.1f) << "the first call comes ten seconds after the unlock";
    EXPECT_TRUE(Service().IsCalling());
    const int km = Service().currOrderDeliveryDistance;
    const int baskets = Service().currOrderBasketAmt;
    EXPECT_GE(km, 2);
    EXPECT_LE(km, 6);
    EXPECT_GE(baskets, 1);
    EXPECT_LE(baskets, 3) << "the first tier carries three at most";
    EXPECT_EQ(std::ssize(Service().CurrOrderedLaundryBasketList()), baskets);

    AnswerTheCall(1);
    ASSERT_TRUE(Service().IsInOrder());
    EXPECT_FALSE(Service().IsCalling());
    EXPECT_EQ(Driver().State(), Step::ReadyAccOrder);
    EXPECT_TRUE(HasNote()) << "the note to hand the order over";
    // Worked out while the order exists, since it is gone by the time the money comes. At 4 km and
    // 1.50 per km the way adds 6 to the basket price, and the sum is then doubled.
    const float expected = (Service().GetCurrBasketPrice() + Service().CurrPrice() * static_cast<float>(km)) * 2;
    EXPECT_FLOAT_EQ(Service().CurrPrice(), 1.5f);
    // There and back at 10 km/h, in game minutes of half a second.
    EXPECT_FLOAT_EQ(Driver().DurationOtw(), 2.0f * static_cast<float>(km) / 10 * 0.5f * 60);

    PressAt(*Driver().GetEntity());
    EXPECT_EQ(Driver().State(), Step::WalkToOtwPosPickup);
    EXPECT_FALSE(HasNote());
    EXPECT_TRUE(Find("Phone Button/Badge").IsActive()) << "the courier's badge";
    AwaitDriver(Step::OnOtwPosPickup);
    EXPECT_GT(glm::length(Driver().Position() - Find("Rider Parking Spot").Position()), 30) << "out of town";
    player.WaitUntil([] { return Driver().State() != Step::OnOtwPosPickup; }, "the turn", Driver().DurationOtw());
    AnswerTheDriverIfAsked(true);
    AwaitDriver(Step::IdleWaitLaundry, Driver().DurationOtw() + kWalkSeconds);
    EXPECT_LT(glm::length(Driver().Position() - Find("Rider Parking Spot").Position()), 1.3f);
    EXPECT_EQ(Find("Basket Counter/Dirty/Count").Get<Label>()->Text(), fmt::format("x{}", baskets));

    // The baskets one by one, each into an empty hand.
    for (int taken = 0; taken < baskets; ++taken) {
        PressAt(*Driver().GetEntity());
        ASSERT_NE(Hand().GetCurrHeldItem(), nullptr) << "basket " << taken;
        const ItemDataRuntime* held =
            InventoryManager::Instance()->GetItemRuntime(Hand().CurrSelectedItemIdx(), InventoryManager::Type::Hand);
        EXPECT_TRUE(held->ItemProperties.starts_with("0|999")) << held->ItemProperties;
        EXPECT_TRUE(held->ItemProperties.ends_with("|0|0|0|true")) << held->ItemProperties;
        // Presses again with the hand still full and expects the count not to move. The last
        // basket is left out, as there is no further one to take: with three baskets this runs
        // twice, expecting 1 and then 2, and with one basket not at all.
        if (taken + 1 < baskets) {
            PressAt(*Driver().GetEntity());
            EXPECT_EQ(Driver().CurrDirtyBasketTaken(), taken + 1) << "a full hand takes no second basket";
        }
        // Empties the hand, without which the next press would take nothing.
        Hand().DestroyCurrHeldItem();
    }
    EXPECT_FALSE(Driver().IsDirtyBasketAvailable());

    // A dirty one, as it was fetched, is not offered to the driver, nor is a plain one; the folded ones are, and are
    // taken whatever their number.
    for (const char* unfinished : {"0|999500|0|0|0|true", "2|999500|0|0|0|true", "3|12|0|0|0|false"}) {
        HoldFinished(Service().CurrOrderedLaundryBasketList()[0].basketBuildItem, unfinished);
        LookAtFromTheSide(*Driver().GetEntity());
        EXPECT_FALSE(player.Sees("Give the basket")) << unfinished;
        player.Press(Key::E);
        player.Wait(0.4f);
        EXPECT_EQ(Driver().CurrDoneBasketGiven(), 0);
        Hand().DestroyCurrHeldItem();
    }
    // Read before the first basket is given, so that the difference at the end holds both the pay
    // and the tip.
    const float before = Money();
    for (int given = 0; given < baskets; ++given) {
        HoldFinished(Service().CurrOrderedLaundryBasketList()[given].basketBuildItem);
        LookAtFromTheSide(*Driver().GetEntity());
        EXPECT_TRUE(player.Sees("Give the basket")) << "basket " << given;
        PressAt(*Driver().GetEntity());
        EXPECT_EQ(Hand().GetCurrHeldItem(), nullptr) << "basket " << given;
    }
    EXPECT_EQ(Driver().State(), Step::WalkToOtwDeliver);
    // The limit covers the walk out, the ride and the walk back, as the money is checked once the
    // driver is idle again.
    AwaitDriver(Step::Idle, Driver().DurationOtw() + 2 * kWalkSeconds);
    EXPECT_FALSE(Service().IsInOrder());
    // What is left of the gain after the computed pay is the tip. Doubling makes it an even number
    // between 10 and 28: a tip of 7 arrives as 14.
    const float tip = Money() - before - expected;
    EXPECT_GE(tip, 10) << "a tip of 5 to 14, doubled";
    EXPECT_LE(tip, 28);
    EXPECT_EQ(static_cast<int>(tip) % 2, 0);
    EXPECT_FLOAT_EQ(Today(LaundryStatTypeEnum::DeliveryMoneyGained), expected);
    EXPECT_FLOAT_EQ(Today(LaundryStatTypeEnum::DeliveryTipGained), tip);
    EXPECT_FALSE(Find("Phone Button/Badge").IsActive());
}

/// The rider's helmet once hid the basket counter from a player beside the motorbike to take a basket.
TEST_F(JourneyLaundryDelivery, TheBasketCounterIsDrawnInSightAboveTheRiderOnEveryMotorbike) {
    FetchAnOrder();
    const Entity& driver = *Driver().GetEntity();
    Entity& counter = Find("Basket Counter");
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(fmt::format("tier {}", tier));
        if (tier > 1) {
            // Raises the tier directly, without the cost or rank of a real upgrade. The motorbike
            // has to be refreshed by hand afterwards to show the new tier.
            ++LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::Delivery)->currTier;
            Driver().RefreshVisualMotor();
        }
        // Brings the player to the spot and the view direction used for taking a basket, which is
        // the view the camera is read from below.
        PressAt(driver);
        Hand().DestroyCurrHeldItem();
        std::optional<Bounds> rider;
        for (const Renderer* part : driver.FindDescendant("Rider")->GetAllInChildren<Renderer>()) {
            // The box starts from the first part's own bounds, so it encloses the rider alone and
            // is not stretched to the world's origin.
            if (!rider) rider = part->WorldBounds();
            rider->Include(part->WorldBounds());
        }
        ASSERT_TRUE(rider);
        // Where the counter is drawn as the player's view shows it.
        const View view = Camera::Main()->MakeView(16.0f / 9);
        DrawQueue queue(view, 1);
        queue.Add(*counter.Get<WorldCanvasRenderer>());
        float lowest = INFINITY, highestOnScreen = -INFINITY;
        // Starts out false for an empty queue, so a counter that draws nothing cannot count as
        // drawn on top. After that, a single list with a depth test is enough to turn it false.
        bool drawnOverWhatIsNearer = !queue.lists.empty();
        for (const ListDraw& draw : queue.lists) {
            drawnOverWhatIsNearer = drawnOverWhatIsNearer && !draw.list.depthTest;
            for (const DrawVertex& vertex : draw.list.Vertices()) {
                const Vec4 world = draw.list.transform * Vec4(vertex.position, 1);
                const Vec4 clip = view.viewProjection * world;
                lowest = std::min(lowest, world.y);
                // A vertex with w of zero or less lies behind the camera, where the division would
                // give a meaningless height. After the division, 1 is the upper edge of the view.
                if (clip.w > 0) highestOnScreen = std::max(highestOnScreen, clip.y / clip.w);
            }
        }
        ASSERT_LT(lowest, INFINITY) << "the counter is not drawn";
        // Either way keeps the counts readable: they are drawn without a depth test, so the helmet
        // cannot cover them, or their lowest vertex is above the rider's highest point.
        EXPECT_TRUE(drawnOverWhatIsNearer || lowest > rider->max.y) << "the counts behind the rider's head";
        EXPECT_LE(highestOnScreen, 1) << "the counter cut off at the top of the view";
    }
}

TEST_F(JourneyLaundryDelivery, ARejectedCallLeavesTheDriverParkedAndTheNextCallComesAFullDelayLater) {
    OpenShift();
    AnswerTheCall(2);
    EXPECT_FALSE(Service().IsInOrder());
    EXPECT_EQ(Driver().State(), Step::Idle);
    EXPECT_FALSE(HasNote());
    // Taken after the dialogue, so the measured time is shorter than the full delay. The check
    // below allows 15 seconds for that, and the wait has 30 seconds to spare.
    const float hungUp = Time().Now();
    player.WaitUntil([] { return !Phone().IsIncomingCallAvailable(); }, "the next call",
                     Service().DeliverySpawnDelay() + 30);
    // The delay counts from the ring, and the dialogue took a few seconds of it.
    EXPECT_GT(Time().Now() - hungUp, Service().DeliverySpawnDelay() - 15);
}

TEST_F(JourneyLaundryDelivery, NobodyCallsWhileAGraffitiShowsAndTheCallComesOnceItIsScrubbedOff) {
    auto* graffiti = events::EventManager::Existing()->GetEvent<events::EventBocahGrafiti>();
    ASSERT_NE(graffiti, nullptr);
    graffiti->ActivateGrafiti();
    ASSERT_TRUE(graffiti->IsGrafitiOn());
    OpenShift();
    // Waits out a whole delay and five seconds more, time enough for a call if the graffiti did
    // not hold it back.
    player.Wait(Service().DeliverySpawnDelay() + 5);
    EXPECT_TRUE(Phone().IsIncomingCallAvailable()) << "no call past the graffiti";
    graffiti->GrafitiCleared();
    player.WaitUntil([] { return !Phone().IsIncomingCallAvailable(); }, "the call", Service().DeliverySpawnDelay() + 5);
}

TEST_F(JourneyLaundryDelivery, TheDayChangeDropsAnOrderWithItsNoteAndWithoutPay) {
    OpenShift();
    AnswerTheCall(1);
    ASSERT_TRUE(HasNote());
    const float before = Money();
    // The order was accepted but never handed to the driver, so its note is still up when the day
    // changes. The reset has to clear the order, its basket count and the note together, and the
    // money must not move.
    Service().ResetNextDay();
    EXPECT_FALSE(Service().IsInOrder());
    EXPECT_FALSE(HasNote()) << "the note of an order that is gone";
    EXPECT_EQ(Service().currOrderBasketAmt, 0);
    EXPECT_FLOAT_EQ(Money(), before);
}

// The question stops the ride at 0.4 of its duration, and a wrong answer sets the timer back to
// 0.125. In a ride of 24 seconds that is from 9.6 back to 3 seconds.
TEST_F(JourneyLaundryDeliveryLesson, AWrongWayCostsTheTipAndTakesTheDriverBackToAnEighthOfTheRide) {
    OpenShift();
    AnswerTheCall(1);
    PressAt(*Driver().GetEntity());
    AwaitDriver(Step::OnOtwPosPickup);
    player.WaitUntil([] { return Driver().State() == Step::AskingDirection; }, "the question", Driver().DurationOtw());
    EXPECT_NEAR(Driver().Timer(), 0.4f * Driver().DurationOtw(), 0.05f);
    EXPECT_EQ(Driver().GetStatus(), 0);
    EXPECT_TRUE(Chat().DeliveryHasAskedDirection());
    // Three different pictures, one of them the customer's.
    std::set<std::string> shown;
    int right = 0;
    for (const auto& option : Chat().DeliveryAskingDirectionOptions()) {
        ASSERT_NE(option->CurrSpawnedIcon(), nullptr);
        shown.insert(option->CurrSpawnedIcon()->Name());
        right += IsRightAnswer(*option);
    }
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(right, 1);
    // A second passes without an answer and the timer has to be where it was, which shows the ride
    // is halted and not merely slow.
    player.Wait(1);
    EXPECT_NEAR(Driver().Timer(), 0.4f * Driver().DurationOtw(), 0.05f) << "the ride waits for the answer";
    player.WaitFor("Sometimes the driver gets lost");
    player.Click("OK");

    AnswerTheDriverIfAsked(false);
    EXPECT_EQ(Driver().State(), Step::OnOtwPosPickup);
    // The phone takes a moment to go away after the answer.
    EXPECT_GE(Driver().Timer(), 0.125f * Driver().DurationOtw());
    // The 1.5 seconds of room are for the 0.9 seconds that the helper waits after its click, while
    // the timer is running again.
    EXPECT_LT(Driver().Timer(), 0.125f * Driver().DurationOtw() + 1.5f);
    EXPECT_FALSE(Service().answeredCorrectly);
    EXPECT_TRUE(Chat().DeliveryHasAnswered());
    EXPECT_TRUE(IsClaimed(5));
    EXPECT_TRUE(IsClaimed(6));
}

// The errand is known on both sides: the driver holds the washer as reserved, and the washer is in
// a state of walking to him. Ending either one's shift has to undo both, or one side would go on
// waiting for the other.
TEST_F(JourneyLaundryDelivery, AWasherHandsErrandToTheDriverEndsWithEitherShift) {
    StaffManager::Instance()->UnlockStaff("washer", true, true);
    auto* washer = StaffManager::Instance()->GetUnlockedStaff<WasherDryerStaff>(StaffTypeEnum::WasherDryer);
    ASSERT_NE(washer, nullptr);
    washer->isUpgraded = true;
    FetchAnOrder();
    // A new shift, so that nothing else is in its hands.
    washer->EndShift();
    washer->StartShift();
    ASSERT_TRUE(washer->CheckAll());
    EXPECT_EQ(washer->CurrState(), WasherDryerStaff::State::WalkToTakeDeliveryMotor);
    EXPECT_EQ(Driver().reservedWasherDryerStaff.Get(), washer);

    washer->EndShift();
    EXPECT_EQ(Driver().reservedWasherDryerStaff.Get(), nullptr) << "no hand would come for the driver again";
    washer->StartShift();
    // Takes the errand a second time, so that now the driver's shift can be the one that ends.
    ASSERT_TRUE(washer->CheckAll());
    Driver().EndShift();
    Driver().StartShift();
    EXPECT_EQ(Driver().reservedWasherDryerStaff.Get(), nullptr) << "the new day starts with the driver free";
    EXPECT_EQ(washer->CurrState(), WasherDryerStaff::State::WalkToIdle) << "the hand gave the errand up";
}

TEST_F(JourneyLaundryDelivery, AFinishedBasketOnItsWayToADriverWhoLeftGoesBackOnARack) {
    StaffManager::Instance()->UnlockStaff("washer", true, true);
    auto* washer = StaffManager::Instance()->GetUnlockedStaff<WasherDryerStaff>(StaffTypeEnum::WasherDryer);
    ASSERT_NE(washer, nullptr);
    FetchAnOrder();
    const int baskets = Driver().OrderBasketCount();
    for (int taken = 0; taken < baskets; ++taken) {
        PressAt(*Driver().GetEntity());
        Hand().DestroyCurrHeldItem();
    }
    // With no dirty basket left on the motorbike, a finished basket is the remaining errand for
    // the washer.
    ASSERT_FALSE(Driver().IsDirtyBasketAvailable());
    // One finished basket on a rack for the hand to bring, the others from the player.
    washer->EndShift();
    washer->StartShift();
    washer->isUpgraded = true;
    LaundryStorageRackScript& rack = *Shop().storageRackList.at(0);
    ASSERT_TRUE(rack.IsEmpty());
    // The second field differs from the default 999500, so this basket's properties are not the
    // same as those of the baskets the player gives later.
    HoldFinished(Service().CurrOrderedLaundryBasketList()[0].basketBuildItem, "3|999777|0|0|0|true");
    rack.PutLaundry(Hand().GetCurrHeldItem());
    ASSERT_FALSE(rack.IsEmpty());
    ASSERT_TRUE(washer->CheckAll());
    player.WaitUntil([&] { return washer->CurrState() == WasherDryerStaff::State::WalkToGiveDeliveryMotor; },
                     "the hand with the basket", kWalkSeconds);
    // The rack has to be empty at this point, or the count at the end could find this basket
    // without its ever having been carried back.
    ASSERT_TRUE(rack.IsEmpty());
    // The player gives as many baskets as the order has, so the order is complete and the driver
    // leaves while the washer is still carrying one more.
    for (int given = 0; given < baskets; ++given) {
        HoldFinished(Service().CurrOrderedLaundryBasketList()[given].basketBuildItem);
        PressAt(*Driver().GetEntity());
    }
    ASSERT_EQ(Driver().State(), Step::WalkToOtwDeliver);

    player.WaitUntil([&] { return washer->HeldLaundryBasket() == nullptr; }, "the hand to let go", 2);
    // Looks through all the racks, as the basket may be put on another one than it came from.
    const auto held = std::ranges::count_if(Shop().storageRackList, [](const auto& each) { return !each->IsEmpty(); });
    EXPECT_EQ(held, 1) << "the basket is back on a rack, not lost";
    EXPECT_EQ(washer->CurrState(), WasherDryerStaff::State::WalkToIdle);
}

TEST_F(JourneyLaundryDelivery, TheAppShowsTheOrderAndBothTiersAndRefusesAnUpgradeWhileTheDriverIsOut) {
    const auto openApp = [&] {
        player.Teleport(Find("Morning Spot").Position());
        ShopWork(player).UsePc();
        player.Click(Find("Delivery Icon"));
        player.Wait(1);
        ASSERT_TRUE(Find("Delivery App").IsActive()) << fmt::format("{}", fmt::join(player.Texts(), " | "));
    };
    // Paths are relative to the app's window body. A part that does not exist counts as not shown.
    const auto shown = [](std::string_view path) {
        const Entity* part = Find("Delivery App").FindChild(fmt::format("Window/Body/{}", path));
        return part && part->IsActive();
    };
    const auto text = [](std::string_view path) {
        return Find("Delivery App").FindChild(fmt::format("Window/Body/{}", path))->Get<Label>()->Text();
    };
    openApp();
    EXPECT_TRUE(shown("Order/Status Panel/No Order"));
    EXPECT_EQ(text("Tiers/Now/Level"), "Level 1");
    EXPECT_EQ(text("Tiers/Now/Price/Value"), "$1.50/km");
    EXPECT_EQ(text("Tiers/Now/Baskets/Value"), "3");
    EXPECT_EQ(text("Tiers/Now/Speed/Value"), "10 km/h");
    EXPECT_EQ(text("Tiers/Next/Level"), "Level 2");
    EXPECT_EQ(text("Tiers/Next/Price/Value"), "$2.00/km");
    EXPECT_FALSE(shown("Offer/Upgrade")) << "the next tier waits for rank 8";
    EXPECT_TRUE(shown("Offer/Too Early"));
    player.Press(Key::Escape);
    player.Wait(0.5f);
    player.Press(Key::Escape);
    player.Wait(0.5f);

    OpenShift();
    AnswerTheCall(1);
    openApp();
    EXPECT_TRUE(shown("Order/Status Panel/Ready")) << "the order waits for the driver";
    EXPECT_EQ(text("Order/Status Panel/Baskets"), fmt::format("Baskets: {}", Service().currOrderBasketAmt));
    // The handler is called directly because the upgrade button is hidden until rank 8. The order
    // has been accepted but the driver not yet sent off, and that is already enough for the
    // refusal.
    Find("Delivery App").Get<DeliveryLaundryPcUiScreen>()->ClickUpgradeFeature();
    player.WaitFor("Serve the customers who are waiting first.");
    EXPECT_FALSE(Find("Confirm Popup").IsActive());
}

/// The order is handed over after the shift has ended, with the clock held at nightfall, as a player may do.
TEST_F(JourneyLaundryDelivery, TheCourierChatSaysWhatTheDriverIsDoingAtEveryStepOfTheOrder) {
    OpenShift();
    AnswerTheCall(1);
    // Moving the clock to nightfall ends the shift while the order is still open, so everything
    // after this runs with the shift finished.
    DayNightManager::Instance()->timeOfDay = DayNightManager::Instance()->nightStartsDayEnds;
    player.Wait(1);
    ASSERT_EQ(Shop().ShiftState(), LaundryShiftStateEnum::Finished);
    PressAt(*Driver().GetEntity());

    const auto openTheChat = [&] {
        player.Press(Key::Tab);
        player.Wait(0.6f);
        player.Click("Chat Icon");
        player.Click("Courier Entry");
    };
    // Back to the phone's home, so that the chat opens afresh.
    const auto closeThePhone = [&] {
        player.Click("Back");
        player.Click("Back");
        player.Wait(0.6f);
        player.Press(Key::Tab);
        player.Wait(0.6f);
    };
    // Gives the text of a label in the courier's status panel, or an empty string when it is
    // hidden or absent, which lets the reader below tell the two cases apart.
    const auto shown = [](std::string_view path) -> std::string {
        const Entity* part = Find("Courier Status").FindChild(path);
        return part && part->IsActive() ? part->Get<Label>()->Text() : "";
    };
    // What the panel says in each of the driver's states: its status line, and where it is when it is near the shop.
    std::map<Step, std::set<std::string>> said;
    std::set<std::string> headers;
    int timeLeftNearTheShop = 0;
    // Reads the panel at each poll until the driver reaches one of the given states, and files
    // each text under the state he is in. On the road the place is a distance ending in " km";
    // near the shop it is words. If the wait runs out, it is reported under the first state in the
    // list.
    const auto readUntil = [&](std::initializer_list<Step> states, float seconds) {
        player.WaitUntil(
            [&] {
                headers.insert(Find("Conversation Header/Names/Status").Get<Label>()->Text());
                const std::string where = shown("On The Road/Ends/Travelled");
                const bool isNear = !where.ends_with(" km");
                // Adds one for each poll that breaks the rule that the time left is empty near the
                // shop and filled on the road. At "1.5 km" with a time showing, both sides are
                // false and nothing is added.
                timeLeftNearTheShop += shown("On The Road/Status/Time").empty() != isNear;
                said[Driver().State()].insert(shown("On The Road/Status/Text") + (isNear ? " / " + where : ""));
                return std::ranges::find(states, Driver().State()) != states.end();
            },
            EnumName(*states.begin()), seconds);
    };

    openTheChat();
    readUntil({Step::OnOtwPosPickup}, kWalkSeconds);
    readUntil({Step::AskingDirection, Step::WalkBackPickup}, Driver().DurationOtw());
    // The phone is already open on the chat here, so the picture is clicked directly.
    // AnswerTheDriverIfAsked would press Tab first and close the phone.
    if (Driver().State() == Step::AskingDirection) {
        for (const auto& option : Chat().DeliveryAskingDirectionOptions()) {
            if (IsRightAnswer(*option)) player.Click(*option->GetEntity());
        }
    }
    readUntil({Step::WalkBackPickup}, Driver().DurationOtw());
    readUntil({Step::IdleWaitLaundry}, kWalkSeconds);
    // Reads once more after three seconds of waiting, to catch a text that changes only after the
    // driver has parked.
    player.Wait(3);
    readUntil({Step::IdleWaitLaundry}, 1);
    // The phone has to be away before the player can walk to the motorbike and handle baskets. It
    // is opened again once the driver sets off to deliver.
    closeThePhone();
    const int baskets = Driver().OrderBasketCount();
    for (int taken = 0; taken < baskets; ++taken) {
        PressAt(*Driver().GetEntity());
        Hand().DestroyCurrHeldItem();
    }
    for (int given = 0; given < baskets; ++given) {
        HoldFinished(Service().CurrOrderedLaundryBasketList()[given].basketBuildItem);
        PressAt(*Driver().GetEntity());
    }
    ASSERT_EQ(Driver().State(), Step::WalkToOtwDeliver);
    openTheChat();
    readUntil({Step::WalkBackAfterDeliver}, Driver().DurationOtw() + kWalkSeconds);
    readUntil({Step::Idle}, kWalkSeconds);

    // The sets must match exactly, so each listed text has to have been seen and no other may have
    // appeared. The rides have two texts, one for the way out and one for the way back. The state
    // of asking for directions is not compared.
    const std::map<Step, std::set<std::string>> truth{
        {Step::WalkToOtwPosPickup, {"Heading out / Near the shop"}},
        {Step::OnOtwPosPickup, {"Riding to the customer", "Back to the shop"}},
        {Step::WalkBackPickup, {"Back to the shop / Near the shop"}},
        {Step::IdleWaitLaundry, {"Back to the shop / Near the shop"}},
        {Step::WalkToOtwDeliver, {"Heading out / Near the shop"}},
        {Step::OnOtwPosDeliver, {"Heading out", "Riding home"}},
        {Step::WalkBackAfterDeliver, {"Back to the shop / Near the shop"}},
    };
    for (const auto& [state, expected] : truth) {
        // A state that was never seen gives an empty set here, which fails against the expected
        // texts.
        EXPECT_EQ(said[state], expected) << EnumName(state);
    }
    EXPECT_EQ(headers, std::set<std::string>{"On an order"});
    EXPECT_EQ(timeLeftNearTheShop, 0) << "the time left shows exactly while the driver is on the road";
}

// Needs no shop, as both functions are static and work on plain numbers. 7 * 0.55 is 3.85 and
// prints as 3.8, where rounding to nearest could give 3.9. Whole kilometres lose their decimal,
// and 150 splits into 2 and 30, each padded to two digits.
TEST(DeliveryStatusPanel, PrintsTenthsOfKmRoundedDownAndTheTimeLeftInMinutes) {
    EXPECT_EQ(DeliveryLaundryUiStatusPanel::DistanceText(7 * 0.55f), "3.8 km");
    EXPECT_EQ(DeliveryLaundryUiStatusPanel::DistanceText(4 * 0.5f), "2 km");
    EXPECT_EQ(DeliveryLaundryUiStatusPanel::DistanceText(0), "0 km");
    EXPECT_EQ(DeliveryLaundryUiStatusPanel::TimeText(150), "02:30");
    EXPECT_EQ(DeliveryLaundryUiStatusPanel::TimeText(59), "00:59");
}

} // namespace
} // namespace quellora
