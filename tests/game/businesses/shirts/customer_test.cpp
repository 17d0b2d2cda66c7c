/*
 * Follows shirt customers into the waiting area of the printing room and out again. A test spawns
 * a customer, waits until it stands idle, reads its order, has the printer make a shirt and hands
 * that over, by key press or through GiveItem; pay and tip are then read from the currency and the
 * daily statistics. The helpers look the live singletons up at each call, because an upgrade
 * replaces the current printer. A second fixture runs the same opening with the lesson left
 * unclaimed, to check which action claims which step.
 */
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/paint_canvas.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printer_ui_screen.h"
#include "game/businesses/shirts/shirt_printing_customer_script.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/item_properties.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/shops/cart_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/obtain_left_notifier_script.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/by_hand.h"
#include "support/lessons.h"
#include "support/player_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using Size = ShirtPrintingShirtSizeEnum;
using ShirtColor = ShirtPrintingShirtColorEnum;
using enum ShirtPrintingCustomerState;

/// The printing room open for the day, its lesson done.
class JourneyShirtCustomer : public PlayerTest {
protected:
    static constexpr float kWalkSeconds = 60;

    void SetUp() override {
        PlayerTest::SetUp();
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::PrintingRoom));
        if (!playsLesson) {
            for (int step = 1; step <= 7; ++step)
                QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-printing-{}", step));
        }
        player.Wait(0.5f);
        LaundryManager::Instance()->SetLaundryOpen(true);
    }

    // SetUp reads this, so a derived fixture has to set it before it calls the base SetUp.
    bool playsLesson = false;

    static ShirtPrintingSystem& Printing() { return *ShirtPrintingSystem::Instance(); }
    static ShirtPrinterMachineScript& Printer() { return *Printing().currPrinterMachine(); }
    static PaintCanvas& Canvas() { return *GameUIScreensManager::Find<ShirtPrinterUiScreen>()->drawable; }
    static CustomerSpawnerScript& Spawner() { return *CustomerSpawnerScript::Instance(); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
    static float Today(LaundryStatTypeEnum type) {
        return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(type);
    }
    static std::size_t Present() { return Spawner().CustomersOf(CustomerKind::ShirtPrinting).size(); }
    static bool IsNoticeShown() {
        return ObtainLeftNotifierScript::Instance()->IsNotifyExist(PermanentNotifyID::CustomerPrinting);
    }

    /// Asks for a customer, who may then be changed before it reaches the room.
    ShirtPrintingCustomerScript& Arrive() {
        // Returns as soon as the customer exists, while it is still on its way in. Tests use that
        // moment to set its pay, tip and patience or to catch it walking; AwaitWaiting brings it
        // to its place.
        const std::size_t before = Present();
        Spawner().SpawnCustomerShirtPrinting();
        player.WaitUntil([&] { return Present() > before; }, "a shirt customer");
        return *static_cast<ShirtPrintingCustomerScript*>(Spawner().CustomersOf(CustomerKind::ShirtPrinting).back());
    }

    void AwaitWaiting(const ShirtPrintingCustomerScript& customer) {
        player.WaitUntil([&] { return customer.CurrState() == IdleWaitShirtPrinting; }, "the customer waiting",
                         kWalkSeconds);
    }

    void AwaitState(const ShirtPrintingCustomerScript& customer, ShirtPrintingCustomerState state) {
        player.WaitUntil([&] { return customer.CurrState() == state; }, EnumName(state), kWalkSeconds);
    }

    /// A printed shirt of that order with a picture of its own, loose in the world.
    Entity* Shirt(ShirtColor color, Size size) {
        // Gets the shirt through the staff's route, which needs neither the drawing screen nor the
        // selection buttons; one charge of ink is enough for the one print. The caller has to
        // destroy the result.
        Printer().currCartridgeAmt = 1;
        Printer().StaffDoneInteract(color, size);
        player.Wait(Printer().printingDuration + 0.2f);
        // Read while the shirt still lies in the printer. The taken shirt is then destroyed to
        // empty the hand, and a fresh one from the template gets the same properties, so it refers
        // to the same picture.
        const std::string properties = Printer().currPrintedShirt->GetItemProperties();
        Printer().OnInteractTakeShirt();
        player.Wait(0.4f);
        Hand().DestroyCurrHeldItem();
        Entity* shirt = Instantiate(Item("printed-shirt")->TemplateObject());
        ApplyItemProperties(shirt, properties);
        return shirt;
    }
};

TEST_F(JourneyShirtCustomer, AShirtDrawnForTheOrderIsHandedOverAndTheCustomerLeavesWearingTheDrawing) {
    ShirtPrintingCustomerScript& customer = Arrive();
    AwaitWaiting(customer);
    const GenericAreaBoundaryScript& area = *Printing().custWaitingBoundary;
    // It stops within its arrival distance of a spot drawn inside the area, so near an edge it may stand just outside.
    const auto isNearTheArea = [&](Vec3 at) {
        constexpr float reach = ShirtPrintingCustomerScript::DIST_TO_TARGET;
        // Tries the point itself and one step of `reach` each way along x and z. A customer who
        // stopped just outside an edge passes because the step back lands inside.
        for (const Vec3& step : {Vec3(0), Vec3(reach, 0, 0), Vec3(-reach, 0, 0), Vec3(0, 0, reach), Vec3(0, 0, -reach)})
            if (area.IsWithinBoundary(at + step)) return true;
        return false;
    };
    EXPECT_TRUE(isNearTheArea(customer.Position())) << "it stands in the waiting area";
    EXPECT_TRUE(IsNoticeShown());
    const auto [color, size] = customer.GetOrder();
    EXPECT_NE(color, ShirtColor::None);
    EXPECT_NE(size, Size::None);

    Give("ink-cartridge");
    Printer().RefillCartridge(Hand().GetCurrHeldItem());
    Printer().ClickBtnShirtSize(size);
    Printer().ClickBtnShirtColor(color);
    const Pixel ink = ToPixel(Color{1, 0, 0, 1});
    Canvas().SetPenColor(Color{1, 0, 0, 1});
    Canvas().SetPenWidth(40);
    // Runs level through the canvas's middle from 40 to 216, so it covers the pixel at 128, 128
    // that is looked up on the worn shirt later.
    Canvas().Stroke({40, 128}, {216, 128});
    ASSERT_TRUE(Printer().OnClickPrint());
    player.Wait(Printer().printingDuration + 0.2f);
    Printer().OnInteractTakeShirt();
    player.Wait(0.4f);
    // Noted while the shirt is in the hand: the hand-over takes it away, and the id is needed at
    // the end to see the picture released.
    const int texId = Hand().GetCurrHeldItem()->Get<ShirtPrintingPickableScript>()->texId;

    const float before = Money();
    player.WalkTo(customer.Position() + area.areaBoundaryTopLeft->Forward() * 1.2f);
    player.LookAt(*customer.GetEntity()->FindChild("Give Shirt"));
    player.Wait(0.2f);
    player.Press(Key::E);
    player.Wait(0.4f);
    EXPECT_EQ(customer.CurrState(), ShirtReaction);
    player.Screenshot("/tmp/shirt_customer_served.png");
    EXPECT_FALSE(Hand().GetCurrHeldItem()) << "the shirt went onto the customer";
    EXPECT_FALSE(IsNoticeShown());

    const float paid = Today(LaundryStatTypeEnum::ShirtPrintingMoneyGained);
    const float tip = Today(LaundryStatTypeEnum::ShirtPrintingTipGained);
    EXPECT_NEAR(Money() - before, paid + tip, 0.01f);
    // The pay is twice a number drawn from bayarRandomAmt: a range from 5 to 5 gives 10, as in the
    // table of cases further down. The draw is unknown here, so its bounds are what can be
    // checked.
    EXPECT_GE(paid, 2 * customer.bayarRandomAmt.x);
    EXPECT_LE(paid, 2 * customer.bayarRandomAmt.y);
    EXPECT_GT(tip, 0) << "the right shirt in time";
    EXPECT_EQ(Today(LaundryStatTypeEnum::ShirtPrintingCustServed), 1);

    const auto* worn = customer.GetEntity()->FindChild("Figure/Hips/Chest/Worn Shirt")->Get<MeshRenderer>();
    ASSERT_TRUE(worn->GetEntity()->IsActive());
    // Surface 1 is the print, which shows the drawing, and material 0 below is the cloth in the
    // ordered colour.
    EXPECT_EQ(worn->GetSurface(1).texture->Pixels().At(128, 128), ink) << "the drawing on its chest";
    EXPECT_EQ(worn->GetMaterial(0), Printing().GetShirtColorMaterial(color));

    AwaitState(customer, WalkToDespawn);
    player.Wait(0.7f);
    player.Teleport(customer.Position() + customer.GetEntity()->Forward() * 1.8f);
    player.LookAt(customer.Position() + Vec3(0, 1.1f, 0));
    player.Wait(0.1f);
    player.Screenshot("/tmp/shirt_customer_leaving.png");
    // The Ref turns empty when the customer is destroyed; `customer` itself must not be used once
    // that has happened.
    const Ref<ShirtPrintingCustomerScript> leaving = &customer;
    player.WaitUntil([&] { return !leaving; }, "the customer gone", kWalkSeconds);
    EXPECT_FALSE(Printing().GetTempTexture(texId)) << "its picture goes with it";
}

TEST_F(JourneyShirtCustomer, AShirtGoesToTheCustomerAimedAtAndNotToOneStandingBeforeIt) {
    ShirtPrintingCustomerScript& near = Arrive();
    AwaitWaiting(near);
    ShirtPrintingCustomerScript& far = Arrive();
    AwaitWaiting(far);
    // Once both have settled: one just behind the other, half a step aside, as two drawn spots can fall.
    player.Wait(0.5f);
    const GenericAreaBoundaryScript& area = *Printing().custWaitingBoundary;
    const Vec3 facing = area.areaBoundaryTopLeft->Forward(), side = area.areaBoundaryTopLeft->Right();
    // The middle of the area. The far customer is put 0.55 behind it and 0.55 to the side, so from
    // the player, 1.4 in front of the middle, the far one is 1.95 away in depth.
    const Vec3 spot = (area.areaBoundaryTopLeft->Position() + area.areaBoundaryBotRight->Position()) * 0.5f;
    near.GetEntity()->SetPosition(spot);
    far.GetEntity()->SetPosition(spot - facing * 0.55f + side * 0.55f);
    player.Wait(0.2f);

    const auto [color, size] = far.GetOrder();
    Printer().currCartridgeAmt = 1;
    Printer().StaffDoneInteract(color, size);
    player.Wait(Printer().printingDuration + 0.2f);
    Printer().OnInteractTakeShirt();
    player.Wait(0.4f);
    ASSERT_TRUE(Hand().GetCurrHeldItem());

    // From before them, at the far one's chest where it shows past the near one's side.
    player.Teleport(spot + facing * 1.4f);
    // Aims 0.65 to the side at a depth of 1.95, so at the near one's depth of 1.4 the line of
    // sight passes about 0.47 beside that customer's middle. A pick by distance alone would choose
    // the near one.
    player.LookAt(far.Position() + side * 0.1f + Vec3(0, 1.2f, 0));
    player.Wait(0.2f);
    player.Press(Key::E);
    player.Wait(0.4f);
    EXPECT_EQ(far.CurrState(), ShirtReaction);
    EXPECT_EQ(near.CurrState(), IdleWaitShirtPrinting) << "the near one took it";
}

TEST_F(JourneyShirtCustomer, PayIsTwiceTheDrawAndOnlyTheRightShirtInTimeTips) {
    // One hand-over: how the shirt and the timing differ from what was ordered, the tip settings
    // in force, and the tip expected on top of the pay of 10.
    struct Case {
        std::string_view what;
        bool rightColor;
        bool rightSize;
        bool late;
        float tipIncrease;
        bool boost;
        float tip;
        bool isHappy;
    };
    // The loop pins the draws to 5 for the pay and 10 for the tip, so a right shirt in time earns
    // 10 and 20. With the skill at 20 and the boost on, 48 fits a tip of 20 raised by a fifth to
    // 24 and then doubled. Late or wrong shirts still earn the 10.
    const Case cases[] = {
        {"right and in time", true, true, false, 0, false, 20, true},
        {"with the tip skill and the boost", true, true, false, 20, true, 48, true},
        {"late", true, true, true, 0, false, 0, false},
        {"wrong colour", false, true, false, 0, false, 0, false},
        {"wrong size", true, false, false, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings live on the shared LaundryManager, so each case sets them anew and none
        // inherits the values of the one before.
        LaundryManager::Instance()->tipIncrease = c.tipIncrease;
        LaundryManager::Instance()->SetBoostTipOn(c.boost);
        ShirtPrintingCustomerScript& customer = Arrive();
        customer.bayarRandomAmt = {5, 5};
        customer.tipsRandomAmt = {10, 10};
        // Set while the customer is still walking in. A patience of 0.1 has run out by the end of
        // the wait of 0.3 below.
        customer.patienceDur = c.late ? 0.1f : 500;
        AwaitWaiting(customer);
        player.Wait(0.3f);
        EXPECT_EQ(customer.IsLate(), c.late);
        const auto [color, size] = customer.GetOrder();
        // Picks the next value and wraps round to 1: with seven colours 3 becomes 4 and 7 becomes
        // 1. For a value from 1 to `count` the result is therefore in range and never the value
        // itself.
        const auto other = [](auto value, int count) { return static_cast<decltype(value)>(int(value) % count + 1); };
        Entity* shirt = Shirt(c.rightColor ? color : other(color, 7), c.rightSize ? size : other(size, 4));

        const float before = Money();
        customer.GiveItem(shirt);
        EXPECT_NEAR(Money() - before, 10 + c.tip, 0.01f);
        EXPECT_EQ(customer.CurrState(), ShirtReaction);
        EXPECT_TRUE(customer.IsWearingShirt());
        // Shirt and customer are both removed before the next case, so that it starts with neither
        // in the room.
        shirt->Destroy();
        const Ref<ShirtPrintingCustomerScript> leaving = &customer;
        customer.Despawn();
        player.Wait(0.2f);
        EXPECT_FALSE(leaving);
    }
}

TEST_F(JourneyShirtCustomer, AtShiftEndOnlyThoseWalkingInTurnBackAndAnythingButAShirtSendsOneAwayUnpaid) {
    ShirtPrintingCustomerScript& waiting = Arrive();
    AwaitWaiting(waiting);
    ShirtPrintingCustomerScript& walking = Arrive();
    ASSERT_EQ(walking.CurrState(), WalkToPos);
    EXPECT_TRUE(walking.RingsDoorBell());

    // Called at the moment that tells the two apart: one has taken its place and keeps waiting,
    // the other is still walking and turns round.
    Spawner().UsirCustBelomSampe();
    EXPECT_EQ(walking.CurrState(), WalkToDespawn);
    EXPECT_EQ(waiting.CurrState(), IdleWaitShirtPrinting);

    const float before = Money();
    Entity* cartridge = Instantiate(Item("ink-cartridge")->TemplateObject());
    waiting.GiveItem(cartridge);
    EXPECT_EQ(waiting.CurrState(), WalkToDespawn);
    EXPECT_EQ(Money(), before);
    EXPECT_FALSE(waiting.IsWearingShirt());
}

TEST_F(JourneyShirtCustomer, TheUpgradeTabWaitsForTheCustomersToGoAndACheckoutInBetweenBuysTheCart) {
    LaundryUpgradeFeatureContainer& feature =
        *LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::PrintingBaju);
    // Loads one less than the number the second tier asks for, which the upgrade accepts further
    // down: a requirement of 5 is met with 4 loaded. What holds the upgrade back is then the
    // waiting customer and not the rank.
    LaundryTierSystem::Instance()->Load(feature.tiers.at(1).laundryRankRequirement - 1, 0, {});
    AwaitWaiting(Arrive());
    OpenPcApp(player, "Shirt Shop Icon");
    player.Click("Upgrade");
    player.Wait(0.3f);
    Entity& upgrade = *Find("Shirt Shop").FindDescendant("Tier Page/Offer/Upgrade");
    ASSERT_TRUE(upgrade.IsActive());
    player.Screenshot("/tmp/shirt_shop_upgrade.png");
    player.Click(upgrade);
    player.WaitFor("Serve the customers who are waiting first.");
    EXPECT_FALSE(Find("Shirt Shop/Confirm Popup").IsActive());

    // The cart is what a checkout now confirms.
    const float before = Money();
    player.Click("Supplies");
    player.Click(*Find("Shirt Shop").FindDescendant("ink-cartridge")->FindDescendant("More"));
    for (const char* button : {"Cart", "Checkout", "Confirm"}) {
        player.Click(button);
        player.Wait(0.3f);
    }
    // Exactly one cartridge's price is gone and the tier is unchanged, so the Confirm pressed here
    // did not carry out the upgrade refused before.
    EXPECT_EQ(before - Money(), Item("ink-cartridge")->Price().BuyPrice());
    EXPECT_EQ(feature.currTier, 0);

    // Removes the waiting customer, the reason for the refusal, so the same button now leads to
    // the popup.
    Spawner().DespawnAllCustomers();
    player.Click("Upgrade");
    player.Click(upgrade);
    player.Wait(0.3f);
    player.Click(*Find("Shirt Shop/Confirm Popup").FindDescendant("Confirm"));
    player.Wait(0.5f);
    EXPECT_EQ(feature.currTier, 1);
    EXPECT_EQ(Printing().currPrinterMachine()->GetEntity()->Name(), "Printer 2");
    EXPECT_FALSE(Find("PC Desktop").IsActive()) << "a purchase closes the PC";
}

TEST_F(JourneyShirtCustomer, ThePriceBoardShowsTheMostThatAShirtIsPaid) {
    Entity& board = Find("Printing Price Board");
    // Reads the pay range from the customer template, so no customer has to come; the amount shown
    // is twice the range's upper end.
    const auto* customer =
        static_cast<Entity*>(FindTemplateObject("laundry/customers/customer"))->Get<ShirtPrintingCustomerScript>();
    const std::string most =
        GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, 2 * customer->bayarRandomAmt.y);
    for (const char* row : {"S Row", "XL Row"})
        EXPECT_EQ(board.FindDescendant(fmt::format("{}/Small", row))->Get<Label>()->Text(), most);
    player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
    player.Wait(1.5f);
    player.Teleport(board.TransformPoint({0.6f, -1.5f, 2.2f}));
    player.LookAt(board.Position());
    player.Wait(0.2f);
    player.Screenshot("/tmp/shirt_board.png");
}

/// The lesson from the printing room's opening.
class JourneyShirtLesson : public JourneyShirtCustomer {
protected:
    void SetUp() override {
        playsLesson = true;
        JourneyShirtCustomer::SetUp();
    }

    // Gives the numbers of the claimed steps in one string, such as 1 2 3, so a single comparison
    // catches a step that is missing or claimed too early.
    static std::string Claimed() { return ClaimedSteps("tutorial-printing", 7); }
};

TEST_F(JourneyShirtLesson, EachActionClaimsItsStepInOrderAndTheLessonIsKept) {
    EXPECT_EQ(Claimed(), "1") << "opening the room starts it";
    CartManager& cart = *Find("Shirt Shop").Get<CartManager>();
    cart.AddProductToCart(cart.ProductList().at(0));
    ASSERT_TRUE(cart.ConfirmOrder());
    EXPECT_EQ(Claimed(), "1 2");
    player.Teleport(Find("Pick-up Area").Position());
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3");
    ShopWork(player).ReadLessons();

    Give("ink-cartridge");
    Printer().RefillCartridge(Hand().GetCurrHeldItem());
    EXPECT_EQ(Claimed(), "1 2 3 4");
    ShirtPrintingCustomerScript& customer = Arrive();
    AwaitWaiting(customer);
    EXPECT_EQ(Claimed(), "1 2 3 4 5");
    player.Wait(0.5f);
    ShopWork(player).ReadLessons();
    // Size and colour come from the order, but nothing is drawn: a blank picture prints, and step
    // 7 is claimed with it all the same.
    const auto [color, size] = customer.GetOrder();
    Printer().ClickBtnShirtSize(size);
    Printer().ClickBtnShirtColor(color);
    ASSERT_TRUE(Printer().OnClickPrint());
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6");
    player.Wait(Printer().printingDuration + 0.2f);
    Printer().OnInteractTakeShirt();
    player.Wait(0.4f);
    customer.GiveItem(Hand().GetCurrHeldItem());
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7");

    LaundryManager::Instance()->SetLaundryOpen(false);
    SaveAndRestart();
    // `cart` and `customer` belong to the game before the restart, so nothing but the saved steps
    // is read from here on.
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7");
}

} // namespace
} // namespace quellora
