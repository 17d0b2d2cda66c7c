/*
 * Plays the bakso cart inside a running shop: cooking by hand, serving customers, keeping stock,
 * buying seats, following the lesson and working beside a hired cook. The fixtures stack up:
 * JourneyBakso unlocks the cart, JourneyBaksoCustomers opens the shop on top of that,
 * JourneyBaksoStaff hires the cook, and JourneyBaksoRestock upgrades him. The fixtures for
 * devices, the grocery app and the lesson branch off the first. Where the handling itself is under
 * test, the player driver clicks, walks and presses; elsewhere the tests call the cart directly to
 * reach a state quickly. The world moves on only as the driver waits, so the waits between an
 * action and its check are part of each test.
 */
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/templates.h"
#include "game/businesses/bakso/bakso_cust_script.h"
#include "game/businesses/bakso/bakso_stock_box.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/businesses/bakso/mangkok_bakso.h"
#include "game/businesses/bakso/ui_minigame_bakso.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/items/item_properties.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/shops/cart_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/bakso_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/by_hand.h"
#include "support/lessons.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using enum BaksoIngredient;
using Step = GerobakBakso::BaksoMinigameState;

// Starts each test with the cart unlocked, active in the scene and holding 10 of each counted
// ingredient. The tests' figures are counted from those tens, so a change to what the unlock
// grants shifts nearly all of them.
class JourneyBakso : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        if (const char* folder = std::getenv("QUELLORA_PICTURES")) pictures = folder;
        // The currency goes in ahead of the unlock, and the unlock is asserted: without it the
        // cart would not become active and the wait below would run out.
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::GerobakBakso));
        player.WaitUntil([] { return Cart().GetEntity()->IsActive(); }, "the bakso cart");
        player.Wait(0.5f);
    }

    // Takes a numbered picture, or does nothing when no folder was given. In a parameterised test
    // gtest's name contains a slash, so "yard" on the mouse run is written as "01-yard" with the
    // prefix "Mouse-", in a folder named after the test. StartCooking takes a picture too and so
    // uses up a number.
    void Moment(std::string_view name) {
        if (pictures.empty()) return;
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        player.Screenshot(fmt::format("{}/{}-{:02}-{}.png", pictures, test, ++moments, name));
    }

    // Looked up anew on each call, so it also serves after StartInMainScene has replaced the
    // scene. It dereferences without a check, which is why the tests that reload ask
    // BaksoSystem::Existing() before they call it.
    static GerobakBakso& Cart() { return *BaksoSystem::Instance()->Cart(); }
    static MangkokBakso& Bowl() { return *Cart().Bowl(); }
    static UIMinigameBakso& Overlay() { return *Cart().Overlay(); }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static int Stock(BaksoIngredient ingredient) { return Cart().GetIngredient(ingredient)->currentStock; }
    /// Micin, sweet soy, sambal and meatballs: "10 10 10 10".
    static std::string Counted() {
        // Kuah is left out because its stock is not used up: it stays at 1 even after a refill. "9
        // 9 7 9" thus reads as one of each main ingredient and three spoons of sambal taken from
        // the opening tens.
        return fmt::format("{} {} {} {}", Stock(Micin), Stock(KecapManis), Stock(Sambal), Stock(Bakso));
    }
    // The name may be a path below the cart, such as "Bowl/Meatball 1". A part that is not found
    // is dereferenced all the same, so names must match the template.
    static Entity& Part(std::string_view name) { return *Cart().GetEntity()->FindChild(name); }

    // The prompt has to be on the screen before the key is pressed, so the caller must already
    // stand near the thing and look at it. The closing wait lets the interaction take effect
    // before the next check.
    void Use(std::string_view button) {
        player.WaitFor(button, 2);
        player.Press(Key::E);
        player.Wait(0.4f);
    }

    /// Stands before the cart and starts cooking, and waits for the view to reach the close-up.
    void StartCooking() {
        const Entity& cart = *Cart().GetEntity();
        // Multiplying by (1, 0, 1) sets the height to zero and keeps the place on the ground: (4,
        // 0.3, 7) becomes (4, 0, 7). The offset is given in the cart's own space, so it holds
        // however the cart is turned.
        player.Teleport(cart.TransformPoint({0, 0, 1.1f}) * Vec3(1, 0, 1));
        player.LookAt(cart.TransformPoint({0, 0.9f, 0}));
        player.Wait(0.3f);
        Moment("cart");
        Use("Cook bakso");
        player.WaitUntil([] { return Overlay().IsExitShown(); }, "the bakso overlay");
        // Add projects world positions through the main camera, so a click made while the view is
        // still travelling would land beside the ingredient.
        player.Wait(1.5f);
    }

    /// Clicks, taps or points at the ingredient on the screen.
    void Add(std::string_view ingredient) {
        const Entity& part = Part(ingredient);
        // Aims at the middle of the collider's bounds rather than at the entity's origin, which
        // need not lie on the part that can be hit. The names passed in are those of the cart's
        // parts, so sweet soy is "Kecap" here and KecapManis in the enum.
        const Vec3 middle = part.Get<Collider>()->WorldBounds().Center();
        player.ClickAt(Vec2(Camera::Main()->WorldToScreenPoint(middle)));
        player.Wait(0.1f);
    }

    // Folder for the pictures, taken from the environment. While it is empty, Moment returns at
    // once and the tests run without taking any.
    std::string pictures;
    // Counts the pictures of one test. It starts from zero each time, since gtest builds a new
    // fixture object for every test.
    int moments = 0;
};

// Runs the same cooking once for each input device.
class JourneyBaksoDevices : public JourneyBakso, public testing::WithParamInterface<InputDevice> {
    void SetUp() override {
        // Set ahead of the base SetUp so that the shop already comes up as on a mobile platform.
        // The driver's own device is chosen afterwards, once the shop stands.
        if (GetParam() == InputDevice::Touch) game.options.platform = PlatformKind::Mobile;
        JourneyBakso::SetUp();
        player.device = GetParam();
    }
};

// Follows one bowl from the first click into the hand, checking the stock and the overlay's
// buttons on the way.
TEST_P(JourneyBaksoDevices, TheBrothGoesFirstAndTheBowlIsAssembledOnceTheThreeMainsAreIn) {
    EXPECT_EQ(Counted(), "10 10 10 10") << "what the unlock brings";
    Moment("yard");
    StartCooking();
    EXPECT_EQ(Cart().CurrState(), Step::OnGoing);
    Moment("close-up");

    // Both clicks come before the broth and must be refused: no stock is taken, and the bowl stays
    // empty enough that there is nothing to reset.
    Add("Bakso");
    Add("Sambal");
    EXPECT_EQ(Counted(), "10 10 10 10") << "nothing before the broth";
    EXPECT_FALSE(Overlay().IsResetShown());

    Add("Kuah");
    EXPECT_TRUE(Bowl().IsMandatoryIngredientAdded());
    EXPECT_TRUE(Overlay().IsResetShown());
    // Meatballs, sweet soy and seasoning are the three mains. Sambal is an extra that may go in at
    // any point after the broth, so two spoons of it do not make up for the missing Micin.
    Add("Bakso");
    Add("Kecap");
    Add("Sambal");
    Add("Sambal");
    EXPECT_FALSE(Overlay().IsAssembleShown()) << "the seasoning is missing";
    Add("Micin");
    player.Wait(1);
    Moment("bowl-ready");
    EXPECT_EQ(Cart().CurrState(), Step::BaksoReady);
    // One of each main and two spoons of sambal: 10 - 1, 10 - 1, 10 - 2 and 10 - 1.
    EXPECT_EQ(Counted(), "9 9 8 9");
    EXPECT_EQ(Overlay().Indicator(Sambal)->IngredientCounter(), 2);

    player.Click("Assemble");
    player.Wait(1.5f);
    EXPECT_FALSE(GameInputManager::Instance()->IsInUIPanel());
    Moment("assembled");
    Use("Take the bowl");
    // The bowl in the hand carries its number of sambal spoons as its item properties. Serve
    // writes the same form, and the customer's tip depends on it.
    EXPECT_EQ(ItemPropertiesOf(Hand().GetCurrHeldItem()), "2");
    EXPECT_EQ(Cart().CurrState(), Step::Idle);
    EXPECT_EQ(Counted(), "9 9 8 9") << "the bowl keeps what went in";
}

// With an empty prefix the tests keep the plain suite name, and the generator puts the device's
// name in place of gtest's index. Whatever EnumName returns here must therefore be made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, JourneyBaksoDevices,
                         testing::Values(InputDevice::Mouse, InputDevice::Gamepad, InputDevice::Touch),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

// Goes through three ways out of a bowl in one session: a reset when it is ready, a reset while an
// ingredient is still in the air, and leaving the cart.
TEST_F(JourneyBakso, StartingOverOrLeavingGivesBackAllButTheBrothAndEmptiesTheBowl) {
    player.device = InputDevice::Mouse;
    StartCooking();
    Add("Kuah");
    for (const char* part : {"Bakso", "Kecap", "Micin", "Sambal", "Sambal", "Sambal"}) Add(part);
    // A fourth spoon does not fit, and must take nothing.
    Add("Sambal");
    // The bowl, the stock and the overlay each keep a count of their own. After four clicks all
    // three must agree on three spoons, which leaves 10 - 3 = 7 in stock.
    EXPECT_EQ(Bowl().SambalCount(), 3);
    EXPECT_EQ(Stock(Sambal), 7);
    EXPECT_EQ(Overlay().Indicator(Sambal)->IngredientCounter(), 3);
    player.Wait(1);
    ASSERT_EQ(Cart().CurrState(), Step::BaksoReady);

    player.Click("Start over");
    player.Wait(0.2f);
    // A reset goes back to OnGoing, not to Idle: the player stays in the close-up and may begin
    // again, but has to pour the broth first.
    EXPECT_EQ(Cart().CurrState(), Step::OnGoing);
    EXPECT_EQ(Counted(), "10 10 10 10");
    EXPECT_FALSE(Overlay().IsAssembleShown());
    EXPECT_FALSE(Overlay().IsResetShown());
    EXPECT_FALSE(Bowl().IsMandatoryIngredientAdded());

    // Started over while the first meatball flies, the bowl stays empty.
    Add("Kuah");
    Add("Bakso");
    // Clicked straight after the meatball, without the second's wait used elsewhere. The long wait
    // that follows outlasts the flight, so a landing that ignored the reset would switch a ball
    // on.
    player.Click("Start over");
    player.Wait(1.5f);
    for (const char* ball : {"Bowl/Meatball 1", "Bowl/Meatball 2"}) EXPECT_FALSE(Part(ball).IsActiveSelf()) << ball;

    Add("Kuah");
    Add("Bakso");
    player.Wait(1);
    EXPECT_TRUE(Part("Bowl/Meatball 2").IsActiveSelf()) << "the second follows the first";
    player.Click("Leave Cart");
    player.Wait(1.5f);
    // Leaving has to undo everything that starting did: the stock, the bowl, the input mode and
    // the close-up view, and the "Cook" part must be there to start from again.
    EXPECT_EQ(Cart().CurrState(), Step::Idle);
    EXPECT_EQ(Counted(), "10 10 10 10");
    EXPECT_FALSE(Part("Bowl/Meatball 1").IsActiveSelf());
    EXPECT_FALSE(GameInputManager::Instance()->IsInUIPanel());
    EXPECT_FALSE(Part("Close Up").IsActiveSelf());
    EXPECT_TRUE(Part("Cook").IsActiveSelf());
}

TEST_F(JourneyBakso, BackLeavesTheCloseUpAsTheCloseButtonDoesAndPausesNothing) {
    // Both rounds run in the same game, so the second one also shows that the first left the cart
    // ready to be used again.
    for (const char* back : {"<Keyboard>/escape", "<Gamepad>/buttonEast"}) {
        SCOPED_TRACE(back);
        // The driver's device has to match the key that is pressed, so it is read from the path's
        // prefix.
        player.device = std::string_view(back).starts_with("<Gamepad>") ? InputDevice::Gamepad : InputDevice::Mouse;
        StartCooking();
        Add("Kuah");
        Add("Bakso");
        player.Wait(1);
        player.Press(*Control::FromPath(back));
        player.Wait(1.5f);
        EXPECT_EQ(Cart().CurrState(), Step::Idle);
        EXPECT_EQ(Counted(), "10 10 10 10") << "the meatballs go back";
        EXPECT_FALSE(Part("Close Up").IsActiveSelf());
        EXPECT_FALSE(GameInputManager::Instance()->IsInUIPanel());
        EXPECT_FALSE(GameUIScreensManager::Instance()->IsPausedByScreen()) << "the same press must not pause";
        // The flag has to be cleared again by the time the cart is left; otherwise Escape would
        // stay switched off in the shop.
        EXPECT_FALSE(GameInputManager::Instance()->isEscapeDisabled);
    }
}

// Calls the cart directly, because what matters is what the hand holds when the finished bowl is
// offered.
TEST_F(JourneyBakso, TheBowlIsTakenOnlyIntoAnEmptyHand) {
    BuildItem* box = DataManager::Instance()->GetBuildItemData("box-micin");
    Hand().PutInHand(box, "FALSE");
    player.Wait(0.4f);
    Cart().PrepareBakso();
    // The broth stands first in the list because the cart refuses the others before it. Sambal is
    // left out, so the bowl taken at the end has the properties "0".
    for (const BaksoIngredient ingredient : {Kuah, Bakso, KecapManis, Micin}) Cart().TakeStock(ingredient);
    player.Wait(0.2f);
    Cart().AssebleBakso();
    player.Wait(1);

    Cart().TakeBakso();
    player.WaitFor("You need an empty hand for that.", 3);
    EXPECT_EQ(Hand().GetCurrHeldItemData(), box) << "what was held is kept";
    // Assembling does not leave BaksoReady; a successful take does. A refused take can therefore
    // be tried again later, as happens below once the hand is free.
    EXPECT_EQ(Cart().CurrState(), Step::BaksoReady);

    Hand().DestroyCurrHeldItem();
    player.Wait(0.4f);
    Cart().TakeBakso();
    player.Wait(0.4f);
    EXPECT_EQ(ItemPropertiesOf(Hand().GetCurrHeldItem()), "0");
}

TEST_F(JourneyBakso, ABoxRefillsTheCartUnlessItsStockIsExactlyFull) {
    GerobakBakso& cart = Cart();
    BaksoIngredientContainer& micin = *cart.GetIngredient(Micin);
    micin.currentStock = micin.maxStock;
    EXPECT_FALSE(cart.RefilStock(Micin, 10));
    player.WaitFor("That stock is full.", 3);
    EXPECT_EQ(micin.currentStock, micin.maxStock);
    // Being full is a test for equality with maxStock, not for having reached it. One above the
    // top still accepts a box, and the amount is added without a limit: max + 1 + 10 = max + 11.
    micin.currentStock = micin.maxStock + 1;
    EXPECT_TRUE(cart.RefilStock(Micin, 10)) << "above the top is not full";
    EXPECT_EQ(micin.currentStock, micin.maxStock + 11);
    EXPECT_TRUE(cart.RefilStock(Kuah, 10));
    EXPECT_EQ(cart.GetIngredient(Kuah)->currentStock, 1) << "the broth is never counted";
    // The three listed still hold 10 each, so a stock need not be at zero to be in this list.
    // Micin, now above its maximum, and the broth are left out.
    EXPECT_EQ(cart.GetAllEmptyStock(), (std::vector{KecapManis, Sambal, Bakso}));

    // Handed over at the cart, the box is used up.
    Hand().PutInHand(DataManager::Instance()->GetBuildItemData("box-bakso"), "FALSE");
    player.Wait(0.4f);
    player.Teleport(cart.GetEntity()->TransformPoint({0, 0, 1.1f}) * Vec3(1, 0, 1));
    player.LookAt(cart.GetEntity()->TransformPoint({0, 0.9f, 0}));
    Use("Restock the cart");
    // The box brings 20 on top of the opening 10. The amount differs by box: in the cook's tests
    // below, seasoning brings 10 and sambal 15.
    EXPECT_EQ(Stock(Bakso), 30);
    EXPECT_FALSE(Hand().GetCurrHeldItem());
}

TEST_F(JourneyBakso, TheStockIsSavedAndALoadedStallBringsNoMore) {
    // Takes one of each main and the given number of spoons, the same as a bowl cooked by hand
    // would. The stock must differ from the opening tens, or a load that granted them afresh would
    // go unnoticed.
    Cart().StaffTakeStock(3);
    EXPECT_EQ(Counted(), "9 9 7 9");
    OfflineDataManager::Instance()->SaveAllData();
    player.Wait(0.5f);
    // Loads the game again from what was just saved. References to objects of the old scene must
    // not be used after this, so the checks below fetch the cart anew.
    StartInMainScene();
    player.WaitUntil([] { return BaksoSystem::Existing() && Cart().GetEntity()->IsActive(); }, "the cart again");
    player.Wait(0.5f);
    EXPECT_EQ(Counted(), "9 9 7 9");
    EXPECT_EQ(Cart().CurrState(), Step::Idle);
}

TEST_F(JourneyBakso, ALoadedStallOpensItsLessonOnlyWhenTheLessonHasNotBegun) {
    ASSERT_TRUE(QuestManager::IsClaimed("tutorial-bakso-1"));
    // Claiming a step raises this counter, so comparing it across the load reveals a second claim
    // that the claimed flag alone would hide.
    const int completed = OfflineDataManager::Instance()->slot.sideQuestCompleted;
    OfflineDataManager::Instance()->SaveAllData();
    player.Wait(0.5f);
    StartInMainScene();
    player.WaitUntil([] { return BaksoSystem::Existing() && Cart().GetEntity()->IsActive(); }, "the cart again");
    player.Wait(0.5f);
    EXPECT_EQ(OfflineDataManager::Instance()->slot.sideQuestCompleted, completed)
        << "a claimed first step is not claimed once more on every load";

    // A save from before the lesson: the stall open, its first step not yet begun.
    QuestManager::Instance()->ResetQuestProgress("tutorial-bakso-1");
    // The reset has to be saved before the reload, since the load reads the step's progress back
    // from the save.
    OfflineDataManager::Instance()->SaveAllData();
    player.Wait(0.5f);
    StartInMainScene();
    player.WaitUntil([] { return BaksoSystem::Existing() && Cart().GetEntity()->IsActive(); }, "the cart again");
    player.Wait(0.5f);
    EXPECT_TRUE(QuestManager::IsClaimed("tutorial-bakso-1"));
}

TEST_F(JourneyBakso, TheStallsBoardShowsTheMostThatABowlIsPaid) {
    const Entity& board = Find("Bakso Price Board");
    player.Teleport(board.TransformPoint({0, 0, 1.8f}) * Vec3(1, 0, 1));
    player.LookAt(board.Position());
    player.Wait(0.5f);
    Moment("board");
    // Twelve is the top of the price range of 8 to 12 that the paying customers are checked
    // against below.
    EXPECT_TRUE(player.Sees("$12.00"));
}

TEST_F(JourneyBakso, ThePosterShowsItsPictureOutsideALesson) {
    const Entity& poster = Find("Bakso Poster");
    player.Teleport(poster.TransformPoint({0, 0, 1.3f}) * Vec3(1, 0, 1));
    player.LookAt(poster.TransformPoint({0, 1.2f, 0}));
    Use("Look at the poster");
    player.WaitFor("Customers pay at their seats once they have eaten.", 3);
    Moment("poster");
    EXPECT_TRUE(player.Sees("Scan to pay")) << "the poster's words are written over its picture";
    player.Press(Key::Escape);
    player.Wait(1);
    EXPECT_FALSE(player.Sees("Customers pay at their seats once they have eaten."));
    OfflineDataManager::Instance()->SetLanguageUsed(Language::Japanese);
    player.Wait(0.2f);
    EXPECT_TRUE(player.Sees(LanguageLibraryManager::GetText("bakso-qr-scan", Language::Japanese)))
        << "in the player's language, on the poster in the street too";
    // Put back because the prompts and messages awaited below are given in English.
    OfflineDataManager::Instance()->SetLanguageUsed(Language::English);

    QuestManager::Instance()->isInTutorial = true;
    // Turning away and back again makes the player aim at the poster afresh now that the tutorial
    // flag is set, before the prompt is used a second time.
    player.LookAt(poster.TransformPoint({0, 0, 3}));
    player.LookAt(poster.TransformPoint({0, 1.2f, 0}));
    Use("Look at the poster");
    player.WaitFor("Finish the tutorial first.", 3);
    EXPECT_FALSE(player.Sees("Customers pay at their seats once they have eaten."));
}

class JourneyBaksoCustomers : public JourneyBakso {
protected:
    void SetUp() override {
        JourneyBakso::SetUp();
        Shop().SetLaundryOpen(true);
    }

    // Spawns one customer and returns it once it is listed. A new customer is taken to stand last
    // in the list, so no other may arrive or leave meanwhile. The reference is good only until
    // that customer has despawned.
    BaksoCustScript& Arrive() {
        const std::size_t before = Spawner().CustomersOf(CustomerKind::Bakso).size();
        Spawner().SpawnCustomerBakso();
        player.WaitUntil([&] { return Spawner().CustomersOf(CustomerKind::Bakso).size() > before; }, "a customer");
        return *static_cast<BaksoCustScript*>(Spawner().CustomersOf(CustomerKind::Bakso).back());
    }

    /// A bowl as the player carries it, handed over.
    static void Serve(BaksoCustScript& customer, int sambal) {
        Entity* bowl = Instantiate(DataManager::Instance()->GetBuildItemData("bakso-bowl")->TemplateObject());
        ApplyItemProperties(bowl, std::to_string(sambal));
        customer.GiveItem(bowl);
        bowl->Destroy();
    }
};

// Serves one customer the right bowl and the next a wrong one, and follows each from reserving the
// seat to giving it back.
TEST_F(JourneyBaksoCustomers, ASeatedCustomerEatsAndPaysWithATipOnlyForTheSambalItOrdered) {
    for (const bool isRight : {true, false}) {
        BaksoCustScript& customer = Arrive();
        BaksoSeatPos* seat = customer.TargetSeat();
        ASSERT_TRUE(seat);
        // The seat is reserved while the customer is still walking to it, so that a second arrival
        // is sent to another one.
        EXPECT_TRUE(seat->isReserved);
        AwaitState(customer, BaksoCustomerState::IdleWaitBakso);
        if (isRight) {
            player.Teleport(seat->GetEntity()->TransformPoint({0.6f, 0, -1.8f}) * Vec3(1, 0, 1));
            player.LookAt(seat->GetEntity()->Position() + kUp);
        }
        EXPECT_EQ(seat->customer.Get(), &customer);
        EXPECT_EQ(BaksoSystem::Instance()->GetSeatWithCustomer(), seat);
        if (isRight) Moment("seated");

        const float before = Money();
        const int ordered = customer.OrderedSambelAmt();
        // Orders run from 0 to 3 spoons. Adding one and wrapping at four gives another valid
        // number that is never the ordered one: 0 becomes 1 and 3 becomes 0.
        Serve(customer, isRight ? ordered : (ordered + 1) % 4);
        EXPECT_EQ(customer.CurrState(), BaksoCustomerState::Makan);
        EXPECT_FALSE(BaksoSystem::Instance()->GetSeatWithCustomer()) << "an eating customer waits for nothing";
        player.Wait(2);
        if (isRight) Moment("eating");
        // Payment is complete once the customer turns to go, so its price and tip are read from
        // this state on. The seat, too, is free from here and not only after the customer has
        // gone.
        AwaitState(customer, BaksoCustomerState::WalkToDespawn);
        const auto [price, tip] = customer.Paid();
        EXPECT_GE(price, 8);
        EXPECT_LE(price, 12);
        EXPECT_EQ(tip > 0, isRight);
        EXPECT_NEAR(Money() - before, price + tip, 0.01f);
        EXPECT_FALSE(seat->isReserved);
        EXPECT_FALSE(seat->customer);
        // The next round must begin with no customer left, or Arrive's count could be upset by one
        // that leaves while another comes.
        player.WaitUntil([&] { return Spawner().CustomersOf(CustomerKind::Bakso).empty(); }, "the customer gone",
                         kWalkSeconds);
    }
}

TEST_F(JourneyBaksoCustomers, TheDayChangeFreesEverySeatAndKeepsTheStock) {
    BaksoCustScript& customer = Arrive();
    BaksoSeatPos* seat = customer.TargetSeat();
    AwaitState(customer, BaksoCustomerState::IdleWaitBakso);
    // Brings the stock to 9 of each, so that a day change that filled the cart up again would
    // show.
    Cart().StaffTakeStock(1);
    // The shop is closed and the hour set late before the next day is asked for, and the request
    // itself is asserted.
    Shop().SetLaundryOpen(false);
    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(Shop().GoToNextDay());
    player.WaitUntil([] { return Spawner().CustomersOf(CustomerKind::Bakso).empty(); }, "the next day", 20);
    player.Wait(0.5f);
    EXPECT_TRUE(Spawner().CustomersOf(CustomerKind::Bakso).empty());
    EXPECT_FALSE(seat->isReserved);
    EXPECT_FALSE(seat->customer);
    EXPECT_EQ(BaksoSystem::Instance()->GetEmptySeatPos(), seat);
    EXPECT_EQ(Counted(), "9 9 9 9");
}

TEST_F(JourneyBaksoCustomers, OutOfPatienceItLeavesWithoutPayingAndTheShiftsEndSendsOnlyWalkersAway) {
    BaksoCustScript& waiting = Arrive();
    AwaitState(waiting, BaksoCustomerState::IdleWaitBakso);
    // The first customer is seated and the second still on its way, which sets up both cases that
    // the call below has to tell apart. Together they take both seats.
    BaksoCustScript& walking = Arrive();
    EXPECT_NE(walking.TargetSeat(), waiting.TargetSeat());
    EXPECT_FALSE(BaksoSystem::Instance()->GetEmptySeatPos()) << "two seats at the first tier";
    Spawner().UsirCustBelomSampe();
    EXPECT_EQ(walking.CurrState(), BaksoCustomerState::WalkToDespawn);
    EXPECT_EQ(waiting.CurrState(), BaksoCustomerState::IdleWaitBakso);

    const float before = Money();
    // Allows the customer's full patience and a little more. Part of it may already have passed
    // while the second customer was arriving.
    player.WaitUntil([&] { return waiting.CurrState() != BaksoCustomerState::IdleWaitBakso; }, "its patience",
                     waiting.Patience() + 1);
    EXPECT_EQ(waiting.CurrState(), BaksoCustomerState::WalkToDespawn);
    EXPECT_EQ(Money(), before);
    EXPECT_TRUE(BaksoSystem::Instance()->GetEmptySeatPos());
}

} // namespace
} // namespace quellora

namespace quellora {
namespace {

/// The stall open, with the grocery app on the PC.
class JourneyGroceryApp : public JourneyBakso {
protected:
    static LaundryUpgradeFeatureContainer& Feature() {
        return *LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::GerobakBakso);
    }
    static Entity& In(std::string_view path) { return *Find("Grocery Shop").FindDescendant(path); }
    static bool Shows(std::string_view path) { return In(path).IsActive(); }
    static bool IsPcOpen() { return Find("PC Desktop").IsActive(); }
    /// Which of the two entries show their button, their bought label and their lock: "button, lock".
    static std::string Entry(int tier) {
        const std::string name = fmt::format("Tier {} Seats/", tier);
        std::vector<std::string> shown;
        // The result keeps this order, so a tier that is still out of reach reads "Unlock, Lock":
        // its button is there, under the lock.
        for (const char* part : {"Unlock", "Bought", "Lock"}) {
            if (Shows(name + part)) shown.emplace_back(part);
        }
        return fmt::format("{}", fmt::join(shown, ", "));
    }

    // Opens the PC from the start each time, since a purchase closes it, even a refused one.
    void OpenUpgradeTab() {
        OpenPcApp(player, "Grocery Shop Icon");
        player.Click(In("Upgrade Tab"));
        player.Wait(0.3f);
    }

    // Goes through the question and its answer, and does not check whether the purchase succeeded;
    // that is left to the caller. The assertion ends this helper alone, after which the test
    // itself carries on.
    void Buy(int tier) {
        player.Click(In(fmt::format("Tier {} Seats/Unlock", tier)));
        player.Wait(0.4f);
        ASSERT_TRUE(Shows("Confirm Popup"));
        player.Click(In("Confirm Popup/Window/Body/Answers/Confirm"));
        player.Wait(0.5f);
    }
};

TEST_F(JourneyGroceryApp, OnlyTheNextTierCanBeBoughtAndEachPurchaseClosesThePcAndSwitchesOnASeat) {
    OpenUpgradeTab();
    Moment("upgrade-tab");
    EXPECT_EQ(Entry(1), "Unlock");
    EXPECT_EQ(Entry(2), "Unlock, Lock");

    // Below the tier's rank the purchase is refused, and the PC closes all the same.
    const float before = Money();
    Buy(1);
    EXPECT_EQ(Feature().currTier, 0);
    EXPECT_EQ(Money(), before);
    EXPECT_FALSE(IsPcOpen());

    // The rank is taken from the last tier's requirement, so from here on rank refuses neither
    // purchase and money alone decides.
    LaundryTierSystem::Instance()->Load(Feature().tiers.back().laundryRankRequirement - 1, 0, {});
    OpenUpgradeTab();
    Buy(1);
    EXPECT_EQ(Feature().currTier, 1);
    // The balance was noted before the refused attempt, so this also confirms that the refusal
    // cost nothing.
    EXPECT_EQ(before - Money(), 3500);
    EXPECT_FALSE(IsPcOpen());
    // The stall starts with two seats, and each tier switches on one more: tier 1 brings seat 3
    // and tier 2 seat 4.
    EXPECT_TRUE(Find("Bakso Seat 3").IsActive());
    EXPECT_FALSE(Find("Bakso Seat 4").IsActive());

    OpenUpgradeTab();
    EXPECT_EQ(Entry(1), "Bought");
    EXPECT_EQ(Entry(2), "Unlock");
    // Without enough money the question is replaced by a refusal, so Buy cannot be used here: it
    // insists on the confirm pop-up.
    player.Click(In("Tier 2 Seats/Unlock"));
    player.Wait(0.4f);
    EXPECT_TRUE(Shows("No Money Popup")) << "the next tier's price is above the wallet";
    EXPECT_FALSE(Shows("Confirm Popup"));
    player.Act("Back", "Close the question");
    player.Wait(0.4f);
    GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
    Buy(2);
    EXPECT_EQ(Feature().currTier, 2);
    EXPECT_TRUE(Find("Bakso Seat 4").IsActive());
}

TEST_F(JourneyGroceryApp, TheStockTabSellsTheCartsBoxes) {
    OpenUpgradeTab();
    player.Click(In("Stock Tab"));
    player.Wait(0.3f);
    Moment("stock-tab");
    for (const char* box : {"Box of Seasoning", "Box of Sweet Soy Sauce", "Box of Sambal", "Box of Meatballs"})
        EXPECT_TRUE(player.Sees(box)) << box;
}

} // namespace
} // namespace quellora

namespace quellora {
namespace {

// The ten-step lesson, whose first step the base SetUp has already claimed by unlocking the cart.
class JourneyBaksoLesson : public JourneyBakso {
protected:
    static bool IsClaimed(int step) { return QuestManager::IsClaimed(fmt::format("tutorial-bakso-{}", step)); }
    /// The steps claimed so far, as "1 2 3".
    static std::string Claimed() { return ClaimedSteps("tutorial-bakso", 10); }
};

// Walks through the whole lesson, comparing the full list after each action, so that a step
// claimed too early shows up as clearly as one that is missing.
TEST_F(JourneyBaksoLesson, EachActionClaimsItsStepInOrderAndTheLessonIsKept) {
    EXPECT_EQ(Claimed(), "1") << "unlocking opens the lesson";
    Shop().SetLaundryOpen(true);
    Spawner().SpawnCustomerBakso();
    player.WaitUntil([] { return !Spawner().CustomersOf(CustomerKind::Bakso).empty(); }, "a customer");
    auto& customer = *static_cast<BaksoCustScript*>(Spawner().CustomersOf(CustomerKind::Bakso).front());
    AwaitState(customer, BaksoCustomerState::IdleWaitBakso);
    EXPECT_EQ(Claimed(), "1 2");

    Cart().PrepareBakso();
    EXPECT_EQ(Claimed(), "1 2 3");
    EXPECT_EQ(Cart().CurrState(), Step::Idle) << "the cook waits for the lesson's pop-up";
    ShopWork(player).ReadLessons();
    // The cart goes on to OnGoing by itself once the pop-ups have been read; PrepareBakso is not
    // called a second time.
    player.WaitUntil([] { return Cart().CurrState() == Step::OnGoing; }, "the close-up");
    for (const BaksoIngredient ingredient : {Kuah, Bakso, KecapManis, Micin}) Cart().TakeStock(ingredient);
    player.Wait(0.2f);
    Cart().AssebleBakso();
    EXPECT_EQ(Claimed(), "1 2 3 4");
    player.Wait(1);
    Cart().TakeBakso();
    EXPECT_EQ(Claimed(), "1 2 3 4 5");
    customer.GiveItem(Hand().GetCurrHeldItem());
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6");
    player.WaitUntil([] { return IsClaimed(7); }, "the payment", 30);
    ShopWork(player).ReadLessons();

    // The pick-up area counts only once the stock is on its way.
    player.Teleport(Find("Pick-up Area"));
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7");
    // The player leaves the area so that coming back counts as a fresh entry after the order has
    // been placed.
    player.Teleport(Find("Morning Spot"));
    CartManager& grocery = *Find("Grocery Shop").Get<CartManager>();
    grocery.AddProductToCart(grocery.ProductList().front());
    ASSERT_TRUE(grocery.ConfirmOrder());
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8");
    player.Teleport(Find("Pick-up Area"));
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8 9");

    Hand().PutInHand(DataManager::Instance()->GetBuildItemData("box-sambal"), "FALSE");
    player.Wait(0.4f);
    Cart().AddStock(Hand().GetCurrHeldItem());
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8 9 10");

    // The shop is still open at this point, so the save has to be forced.
    OfflineDataManager::Instance()->SaveAllData({.forceSaveEvenWhenLaundryOpen = true});
    StartInMainScene();
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8 9 10");
}

} // namespace
} // namespace quellora

namespace quellora {
namespace {

// Adds a hired cook who already stands idle. The wait gives him time to appear before his state is
// asserted.
class JourneyBaksoStaff : public JourneyBaksoCustomers {
protected:
    void SetUp() override {
        JourneyBaksoCustomers::SetUp();
        StaffManager::Instance()->UnlockStaff("bakso", true, true);
        player.Wait(0.5f);
        ASSERT_EQ(Cook().CurrState(), StaffBaksoEnum::Idle);
    }

    static BaksoStaff& Cook() { return *StaffManager::Instance()->GetStaff<BaksoStaff>("bakso"); }

    /// Seconds until the cook leaves that state.
    float TimeIn(StaffBaksoEnum state) {
        player.WaitUntil([&] { return Cook().CurrState() == state; }, EnumName(state), kWalkSeconds);
        float seconds = 0;
        while (Cook().CurrState() == state) {
            player.Frames();
            seconds += PlayerDriver::kFrameSeconds;
        }
        return seconds;
    }
};

TEST_F(JourneyBaksoStaff, AHiredCookCooksForTheSeatedCustomerAndServesItUnaided) {
    EXPECT_NEAR(Cook().CookingDur(), 3.5f, 1e-4f);
    BaksoCustScript& customer = Arrive();
    player.WaitUntil([] { return Cook().CurrState() == StaffBaksoEnum::Cooking; }, "the cooking", kWalkSeconds);
    EXPECT_FALSE(Part("Cook").IsActiveSelf()) << "the player keeps off the cart while it cooks";
    EXPECT_NEAR(TimeIn(StaffBaksoEnum::Cooking), 3.5f, 0.05f);
    const int sambal = customer.OrderedSambelAmt();
    // The cook takes his ingredients when the cooking ends, and as many spoons as were ordered: an
    // order of 2 gives "9 9 8 9".
    EXPECT_EQ(Counted(), fmt::format("9 9 {} 9", 10 - sambal));
    if (!pictures.empty()) {
        player.Teleport(Find("Bakso Area").TransformPoint({-1.2f, 0, -2.2f}));
        player.LookAt(Cook().Position() + kUp);
        Moment("cook-on-its-way");
    }
    AwaitState(customer, BaksoCustomerState::Makan);
    EXPECT_TRUE(Part("Cook").IsActiveSelf());
    EXPECT_TRUE(customer.IsSambelBener());
    player.WaitUntil([] { return Cook().CurrState() == StaffBaksoEnum::Idle; }, "the cook back at the cart",
                     kWalkSeconds);
    AwaitState(customer, BaksoCustomerState::WalkToDespawn);
    EXPECT_GT(customer.Paid().second, 0) << "a staff member's bowl is always right";
}

// The customer is served behind the cook's back, so when he finishes he has to find that nobody
// needs his bowl any more.
TEST_F(JourneyBaksoStaff, ACustomerThatThePlayerServedWhileTheCookCookedIsNotServedAgain) {
    BaksoCustScript& customer = Arrive();
    player.WaitUntil([] { return Cook().CurrState() == StaffBaksoEnum::Cooking; }, "the cooking", kWalkSeconds);
    Serve(customer, customer.OrderedSambelAmt());
    player.WaitUntil([] { return Cook().CurrState() != StaffBaksoEnum::Cooking; }, "the end of the cooking", 5);
    EXPECT_NE(Cook().CurrState(), StaffBaksoEnum::WalkToCustomer);
    EXPECT_FALSE(Cook().Customer());
    // Serve took nothing from the cart either, so full tens mean that the cook drew no stock.
    EXPECT_EQ(Counted(), "10 10 10 10") << "no bowl was made for nobody";
    EXPECT_TRUE(Part("Cook").IsActiveSelf());
    const float before = Money();
    AwaitState(customer, BaksoCustomerState::WalkToDespawn);
    // Leaves time for a second payment to arrive before the money is compared.
    player.Wait(3);
    EXPECT_NEAR(Money() - before, customer.Paid().first + customer.Paid().second, 0.01f) << "it pays once";
}

TEST_F(JourneyBaksoStaff, APlayerWhoWalksUpFromTheShopIsOfferedTheCartAllTheWayInPastTheWaitingCook) {
    const Entity& cart = *Cart().GetEntity();
    const Entity& area = Find("Bakso Area");
    player.Teleport(Find("Shop Door Spot"));
    // The way from the shop comes in by the cart's shop-side end, where a player looks at the counter as he walks in.
    player.WalkTo(area.TransformPoint({3, 0, 0.2f}));
    // Collects each place that fails instead of stopping at the first, so one run names all of
    // them.
    std::vector<std::string> refused;
    // Places on the ground in the area's own space; the second number is used as z. They lead from
    // the shop side in towards the cart.
    for (const Vec2& at : {Vec2{3, 0.2f}, Vec2{2.3f, 0.6f}, Vec2{1.5f, 0.5f}, Vec2{0.5f, 0.55f}}) {
        player.WalkStraightTo(area.TransformPoint({at.x, 0, at.y}));
        player.LookAt(cart.TransformPoint({0, 0.9f, 0.3f}));
        player.Wait(0.2f);
        if (!player.Sees("Cook bakso")) refused.push_back(fmt::format("({}, {})", at.x, at.y));
    }
    EXPECT_TRUE(refused.empty()) << "no cooking offered from " << fmt::format("{}", fmt::join(refused, ", "));
    EXPECT_EQ(Cook().CurrState(), StaffBaksoEnum::Idle);
}

TEST_F(JourneyBaksoStaff, TheCookCarriesABowlPastAPlayerWhoStandsByTheCartWithoutShovingHimAlong) {
    // Where a player stands to watch the cook or to reach the cart, on the cook's way round the table to the seats.
    const Entity& cart = *Cart().GetEntity();
    for (const Vec2& at : {Vec2{-1.5f, 0.9f}, Vec2{-1.5f, 1.2f}, Vec2{-1.5f, 1.5f}, Vec2{-1, 1.8f}}) {
        SCOPED_TRACE(fmt::format("standing at ({}, {}) from the cart", at.x, at.y));
        player.Teleport(cart.TransformPoint({at.x, 0, at.y}) * Vec3(1, 0, 1));
        player.LookAt(cart.TransformPoint({0, 0.9f, 0}));
        player.Wait(0.5f);
        // Noted only after the half second's wait, so that any settling after the teleport is not
        // counted as shoving.
        const Vec3 stood = Find("Player").Position();
        float shoved = 0;
        BaksoCustScript& customer = Arrive();
        player.WaitUntil(
            [&] {
                // Measured inside the waited-for condition, so it is sampled while the cook walks
                // and keeps the largest distance. Looking at the end alone would miss a player who
                // was pushed away and came back.
                shoved = std::max(shoved, glm::length(Flat(Find("Player").Position() - stood)));
                return customer.CurrState() == BaksoCustomerState::Makan;
            },
            "the bowl served", kWalkSeconds * 2);
        EXPECT_LT(shoved, 0.15f) << "the player was carried along ahead of the cook";
        player.WaitUntil([&] { return Spawner().CustomersOf(CustomerKind::Bakso).empty(); }, "the customer gone",
                         kWalkSeconds * 4);
    }
}

TEST_F(JourneyBaksoStaff, TheCookMakesRoomWhileThePlayerCooksAndTheShiftsEndGivesTheCartBack) {
    player.device = InputDevice::Mouse;
    StartCooking();
    player.WaitUntil([] { return Cook().CurrState() == StaffBaksoEnum::WaitForPlayerInteract; }, "the cook aside",
                     kWalkSeconds);
    player.Click("Leave Cart");
    player.WaitUntil([] { return Cook().CurrState() == StaffBaksoEnum::Idle; }, "the cook back", kWalkSeconds);

    Arrive();
    player.WaitUntil([] { return Cook().CurrState() == StaffBaksoEnum::Cooking; }, "the cooking", kWalkSeconds);
    // Ends the shift in the middle of the cooking. The state has to change within the call, as
    // there is no wait before the checks.
    Cook().EndShift();
    EXPECT_EQ(Cook().CurrState(), StaffBaksoEnum::OffMap);
    EXPECT_TRUE(Part("Cook").IsActiveSelf()) << "the cart's cooking is the player's again";
}

} // namespace
} // namespace quellora

namespace quellora {
namespace {

// Sets the upgrade with which the cook also fetches boxes and refills the cart.
class JourneyBaksoRestock : public JourneyBaksoStaff {
protected:
    void SetUp() override {
        JourneyBaksoStaff::SetUp();
        Cook().isUpgraded = true;
    }

    static GeneralStorageRackScript& Bay(int number) {
        return *Find(fmt::format("Office Rack/Bay {}", number)).Get<GeneralStorageRackScript>();
    }
    /// The racks that hold a bakso box of that ingredient.
    static int RacksWith(BaksoIngredient ingredient) {
        int found = 0;
        for (GeneralStorageRackScript* rack : FindComponents<GeneralStorageRackScript>()) {
            // An empty rack is skipped before its content is asked for, and a rack that stores
            // something else yields no box component, so both count as nothing.
            const auto* box = rack->IsEmpty() ? nullptr : rack->Stored()->Get<BaksoStockBox>();
            if (box && box->ingredientType == ingredient) ++found;
        }
        return found;
    }
    void AwaitCook(StaffBaksoEnum state) {
        player.WaitUntil([&] { return Cook().CurrState() == state; }, EnumName(state), kWalkSeconds);
    }
};

TEST_F(JourneyBaksoRestock, TheUpgradedCookRefillsTheCartFromARackAndShelvesABoxThatTheCartRefused) {
    Cart().GetIngredient(Micin)->currentStock = 5;
    Bay(1).Load("box-micin", "FALSE");
    // Asks the cook to look for work at once rather than waiting until he does so himself. True
    // means that he found some, and his state has already changed when the call returns.
    ASSERT_TRUE(Cook().CheckAll());
    EXPECT_EQ(Cook().CurrState(), StaffBaksoEnum::WalkToRack);
    AwaitCook(StaffBaksoEnum::RestockingBaksoCart);
    // The box left the rack when the cook picked it up, so it is never counted on the rack and in
    // his hands together.
    EXPECT_TRUE(Bay(1).IsEmpty());
    AwaitCook(StaffBaksoEnum::WalkToIdle);
    // The seasoning box brings 10 on top of the 5 set above.
    EXPECT_EQ(Stock(Micin), 15);

    // Full by the time the cook arrives: the box goes back onto a free rack, whole.
    player.WaitUntil([] { return Cook().CurrState() == StaffBaksoEnum::Idle; }, "the cook back", kWalkSeconds);
    Bay(1).Load("box-micin", "FALSE");
    ASSERT_TRUE(Cook().CheckAll());
    AwaitCook(StaffBaksoEnum::WalkToBaksoCart);
    // Filled only after the cook has set off with the box; a cart that was full earlier would have
    // given him no reason to fetch it. The value must be exactly maxStock, since that is what the
    // cart refuses.
    Cart().GetIngredient(Micin)->currentStock = Cart().GetIngredient(Micin)->maxStock;
    AwaitCook(StaffBaksoEnum::WalkToPutRack);
    AwaitCook(StaffBaksoEnum::WalkToIdle);
    EXPECT_EQ(RacksWith(Micin), 1) << "the refused box is kept";
    EXPECT_EQ(Stock(Micin), Cart().GetIngredient(Micin)->maxStock);
}

TEST_F(JourneyBaksoRestock, WithEveryRackTakenARefusedBoxIsSetDownAsAPlacedItem) {
    Cart().GetIngredient(Micin)->currentStock = 5;
    Bay(1).Load("box-micin", "FALSE");
    ASSERT_TRUE(Cook().CheckAll());
    AwaitCook(StaffBaksoEnum::WalkToBaksoCart);
    // Done after the cook has taken his box, so the bay that he emptied is filled as well and he
    // finds no free rack. The fillers are sweet soy boxes and do not count as Micin.
    for (GeneralStorageRackScript* rack : FindComponents<GeneralStorageRackScript>()) {
        if (rack->IsEmpty()) rack->Load("box-kecap", "FALSE");
    }
    Cart().GetIngredient(Micin)->currentStock = Cart().GetIngredient(Micin)->maxStock;
    const auto placedBoxes = [] {
        int found = 0;
        for (PickablesScript* item : PlacedObjectStorage::Instance()->AllItems()) {
            const auto* box = item->Get<BaksoStockBox>();
            if (box && box->ingredientType == Micin) ++found;
        }
        return found;
    };
    AwaitCook(StaffBaksoEnum::WalkToIdle);
    EXPECT_EQ(placedBoxes(), 1) << "the refused box is kept where the cook stood";
}

// The parameter tells whether all racks are filled while the cook is carrying the box.
class JourneyBaksoShiftEnd : public JourneyBaksoRestock, public testing::WithParamInterface<bool> {};

TEST_P(JourneyBaksoShiftEnd, ACarriedBoxStaysOnAFreeRackElseAsAPlacedItem) {
    const bool everyRackTaken = GetParam();
    const auto placedBoxes = [] {
        int found = 0;
        for (PickablesScript* item : PlacedObjectStorage::Instance()->AllItems()) {
            const auto* box = item->Get<BaksoStockBox>();
            if (box && box->ingredientType == Micin) ++found;
        }
        return found;
    };
    Cart().GetIngredient(Micin)->currentStock = 5;
    Bay(1).Load("box-micin", "FALSE");
    ASSERT_TRUE(Cook().CheckAll());
    AwaitCook(StaffBaksoEnum::WalkToBaksoCart);
    if (everyRackTaken) {
        for (GeneralStorageRackScript* rack : FindComponents<GeneralStorageRackScript>()) {
            if (rack->IsEmpty()) rack->Load("box-kecap", "FALSE");
        }
    }
    // While it is carried, the box is neither on a rack nor among the placed items, so the counts
    // below can only come from the shift's end.
    ASSERT_EQ(RacksWith(Micin) + placedBoxes(), 0);
    Cook().EndShift();
    EXPECT_EQ(Cook().CurrState(), StaffBaksoEnum::OffMap);
    EXPECT_FALSE(Cook().HeldLaundryBasket());
    EXPECT_EQ(RacksWith(Micin), everyRackTaken ? 0 : 1);
    EXPECT_EQ(placedBoxes(), everyRackTaken ? 1 : 0);
    player.Wait(0.5f);
    // Checked again some frames later, in case the box is dropped or put away a second time after
    // the shift has ended.
    EXPECT_EQ(RacksWith(Micin) + placedBoxes(), 1) << "the box is kept once";
}

INSTANTIATE_TEST_SUITE_P(, JourneyBaksoShiftEnd, testing::Bool(),
                         [](const auto& info) { return info.param ? "EveryRackTaken" : "ARackFree"; });

TEST_F(JourneyBaksoRestock, ADeliveredBoxThatThePlayerTakesFirstIsForgotten) {
    Cart().GetIngredient(Sambal)->currentStock = 2;
    DeliverySystem::Instance()->AddItemOnDelivery("box-sambal", 0);
    player.WaitUntil([] { return DeliverySystem::Instance()->GetSpawnedStockItem(Sambal); }, "the delivered box");
    // The delivery itself calls the cook.
    AwaitCook(StaffBaksoEnum::WalkToPickable);
    // What the player's pick-up tells the deliveries, before the box leaves the world.
    DeliverySystem::Instance()->GetSpawnedStockItem(Sambal)->OnItemPickedUp();
    player.Wait(0.2f);
    EXPECT_NE(Cook().CurrState(), StaffBaksoEnum::WalkToPickable);
    EXPECT_NE(Cook().CurrState(), StaffBaksoEnum::TakingPickable);
    EXPECT_EQ(Stock(Sambal), 2);

    // One left lying is fetched and put into the cart.
    DeliverySystem::Instance()->AddItemOnDelivery("box-sambal", 0);
    player.WaitUntil([] { return DeliverySystem::Instance()->GetSpawnedStockItem(Sambal); }, "another box");
    AwaitCook(StaffBaksoEnum::RestockingBaksoCart);
    AwaitCook(StaffBaksoEnum::WalkToIdle);
    // The box that was taken first added nothing: 2 in stock and 15 from the second box make 17.
    EXPECT_EQ(Stock(Sambal), 17);
    EXPECT_FALSE(DeliverySystem::Instance()->GetSpawnedStockItem(Sambal)) << "the box was picked up";
}

} // namespace
} // namespace quellora
