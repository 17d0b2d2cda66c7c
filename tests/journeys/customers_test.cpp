/*
 * Plays the laundry's customers through whole visits in a running shop and checks what they pay,
 * what they say and when they are let in. The fixture opens the shop, brings a customer to the
 * first table and cuts short the wait until that customer returns for the basket. The tests build
 * on those steps, set shop values directly to take chance out, and compare the wallet before and
 * after a hand-over. Customers are told apart by their running number, so a test that spawns one
 * by another route than the fixture's must keep that count in mind. Other tests cover the limits
 * on arrivals, the coin washer's own customers and the price board.
 */
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/tools/tool_targets.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/automating_washer_customer_script.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/machines/obstacles/auto_washer_obstacle_manager.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/skills/skill_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_text.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

class JourneyCustomers : public ShopTest {
protected:
    /// Opens the shop without starting the clock or the spawn timers.
    void SetUp() override {
        ShopTest::SetUp();
        Shop().SetLaundryOpen(true);
    }

    // Brings the next customer to the first table and returns once that customer exists. The table
    // is reset first, because the customer before may have left it in use. Numbers start at 1 and
    // rise only here, so a spawn that the shop refuses must not use one up, or the next call would
    // wait for the wrong customer.
    CustomerScript& Arrive() {
        FirstTable().ResetState();
        // The points live in the fixture, not on the stack, because the customer is made on a
        // later frame than this call. A new arrival overwrites them in place.
        Spawner().SpawnCustomer(&FirstTable(), &nearDoor.emplace(1, &Find("Shop Front Spot")));
        return AwaitCustomer(++lastNumber);
    }

    // The order matters: the customer must have left the basket and be walking off before being
    // called back. On return the customer stands at the pick-up spot, ready to be served.
    void LeaveBasketAndReturn(CustomerScript& customer) {
        AwaitState(customer, CustomerState::WalkToOutOfMapPos);
        Spawner().CallCustomerDoneTutorial();
        AwaitState(customer, CustomerState::IdleDonePos);
    }

    std::optional<CustomerSpawnerScript::Points> nearDoor;
    int lastNumber = 0;
};

TEST_F(JourneyCustomers, TheTipDependsOnTheServiceAndThePriceOnTheSkills) {
    using enum LaundryBasketStateEnum;
    struct Case {
        const char* line;
        bool isLate, slips, hasFur, isFloorDirty;
        bool isTipped;
    };
    // Rows with several faults pin down which one is voiced: lateness comes before fur and a dirty
    // floor, fur before a dirty floor and a slip, and a dirty floor before a slip. The slip has
    // its own line only when nothing else is wrong.
    const Case cases[] = {{"customer-good-rating", false, false, false, false, true},
                          {"customer-bad-rating-slow", true, false, true, true, false},
                          {"customer-bad-rating-bulu", false, true, true, true, false},
                          {"customer-bad-rating-lantai-kotor", false, true, false, true, false},
                          {"customer-complaint-kepleset", false, true, false, false, false}};
    events::EventChanceSpawnStains& stains = *Shop().spawnStainManager;
    // Walks spawnList rather than objActiveList, since sweeping a stain takes it out of the active
    // list and would change that list under the loop.
    const auto sweepAll = [&] {
        for (const auto& room : stains.spawnList)
            for (const auto& stain : room.stainObj)
                if (stain->IsActiveSelf()) stain->Get<StainTargetInteractBroom>()->Interacted({});
    };
    // The two increases add up instead of compounding: a basket of 100 becomes 100 * (1 + 0.20 +
    // 0.10) = 130, not 132. The customer pays twice that, hence the 260 taken off below.
    Shop().baseLaundryPriceIncrease = 20;
    Shop().largeBasketPriceIncrease = 10;
    Shop().tipIncrease = 50;
    Shop().SetBoostTipOn(true);
    // The bonus is paid for ironed baskets whether or not there is a tip, so it is subtracted
    // apart. Were it zero, the check would not show that it is paid, which is why the test stops
    // there.
    const float ironingBonus = 6 * LaundryUpgradeManager::CurrValue(LaundryFeatureIDEnum::IroningTable);
    ASSERT_GT(ironingBonus, 0);

    for (const Case& service : cases) {
        SCOPED_TRACE(service.line);
        // Set before the customer arrives, and put back to 0 for the later rows because the shop
        // keeps the value. The late row is served after the same steps as the others; only the
        // shortened patience makes it late.
        Shop().custPatienceIncrease = service.isLate ? -59.5f : 0;
        CustomerScript& customer = Arrive();
        if (service.slips) customer.Slipped();
        LeaveBasketAndReturn(customer);
        player.Wait(1);
        // The stains of the customers before are swept, and a dirty floor is as dirty as it gets.
        sweepAll();
        if (service.isFloorDirty) stains.SpawnAllLantaiKotor();
        ASSERT_EQ(stains.IsDirty(), service.isFloorDirty);

        Entity* item = Instantiate(Basket("cloth-large")->TemplateObject());
        auto& basket = *item->Get<LaundryBasketPickableScript>();
        basket.bayarAmount = 100;
        basket.SetState(FoldedIroned);
        if (service.hasFur) basket.SpawnSetBulu(3);
        const float before = Money();
        customer.StaffGiveLaundryBasket(item);
        item->Destroy();

        // What remains after price and bonus is the tip: at least 6 * 0.5 = 3 with the boost,
        // otherwise nothing but rounding.
        const float tip = Money() - before - 260 - ironingBonus;
        if (service.isTipped) {
            EXPECT_GE(tip, 6 * 0.5f);
        } else {
            EXPECT_NEAR(tip, 0, 0.02f);
        }
        EXPECT_TRUE(
            customer.GetEntity()->FindDescendant("Speech")->Get<LanguageText>()->StringID().starts_with(service.line));
    }
    // The statistic counts the price before doubling and leaves out tips and bonuses: 5 * 130 =
    // 650.
    EXPECT_FLOAT_EQ(Today(LaundryStatTypeEnum::MoneyGained), 5 * 130);
}

TEST_F(JourneyCustomers, ServedCustomersStainTheFloorUntilTipsStopTheBroomBringsThemBackAndTheStainsOutlastARestart) {
    events::EventChanceSpawnStains& stains = *Shop().spawnStainManager;
    // One stain for every customer served in the front room, whose share of the threshold is three.
    events::StainContainer& front = stains.spawnList.front();
    ASSERT_EQ(front.roomId, LaundryRoomIDEnum::Default);
    ASSERT_EQ(front.amountActiveForDirtyState, 3);
    // A certain chance and a range from 1 to 1 leave exactly one stain per customer served, so the
    // counts below are exact.
    front.spawnChance = 100;
    front.spawnAmount = {.x = 1, .y = 1};
    std::string line;
    // Serves one customer from arrival to payment, returns what was paid and leaves the spoken
    // line's ID in `line`. The basket is folded but not ironed, so payments differ only by the
    // tip.
    const auto serve = [&] {
        CustomerScript& customer = Arrive();
        LeaveBasketAndReturn(customer);
        Entity* item = Instantiate(Basket("cloth-small")->TemplateObject());
        auto& basket = *item->Get<LaundryBasketPickableScript>();
        basket.bayarAmount = 100;
        basket.SetState(LaundryBasketStateEnum::Folded);
        const float before = Money();
        customer.StaffGiveLaundryBasket(item);
        item->Destroy();
        line = customer.GetEntity()->FindDescendant("Speech")->Get<LanguageText>()->StringID();
        return Money() - before;
    };
    std::vector<float> tipped;
    // The third customer still tips although the third stain makes the floor dirty: the service is
    // judged before that customer's own stain counts.
    for (int served = 1; served <= 3; ++served) {
        tipped.push_back(serve());
        EXPECT_TRUE(line.starts_with("customer-good-rating")) << line;
        EXPECT_EQ(stains.objActiveList.size(), static_cast<std::size_t>(served));
    }
    EXPECT_TRUE(stains.IsDirty());
    EXPECT_FLOAT_EQ(Shop().GetPercentageKotorFromMaxPoint(), 3.0f / 8);
    // The HUD's bar follows, drawn so that a little dirt already shows.
    const Image& bar = *Find("Hygiene Bar").FindDescendant("Fill")->Get<Image>();
    player.Wait(0.6f);
    // The exponent lifts low values: 3/8 = 0.375 is drawn as about 0.50, and 2/8 = 0.25 as about
    // 0.38.
    EXPECT_NEAR(bar.FillAmount(), std::pow(3.0f / 8, 0.7f), 0.01f);
    const float untipped = serve();
    EXPECT_TRUE(line.starts_with("customer-bad-rating-lantai-kotor")) << line;
    for (const float paid : tipped) EXPECT_GT(paid, untipped + 0.9f) << "the tip is at least a dollar";

    // The untipped customer left a fourth stain. Sweeping removes the front one from the list, so
    // the second call hits another stain, and 4 - 2 = 2 is below the threshold of three.
    stains.objActiveList.front()->Get<StainTargetInteractBroom>()->Interacted({});
    stains.objActiveList.front()->Get<StainTargetInteractBroom>()->Interacted({});
    EXPECT_FALSE(stains.IsDirty());
    player.Wait(0.6f);
    EXPECT_NEAR(bar.FillAmount(), std::pow(2.0f / 8, 0.7f), 0.01f);
    EXPECT_GT(serve(), untipped + 0.9f);
    EXPECT_TRUE(line.starts_with("customer-good-rating")) << line;

    // Names are kept instead of pointers, because loading builds new stain objects, and both lists
    // are sorted so that their order does not matter. The last customer brought the count back to
    // three, so the floor is dirty when saved.
    std::vector<std::string> shown;
    for (const auto& stain : stains.objActiveList) shown.push_back(stain->Name());
    std::ranges::sort(shown);
    Shop().SetLaundryOpen(false);
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    // This replaces the scene that `stains`, `front` and `bar` refer to, so everything after it is
    // looked up again.
    StartInMainScene();
    std::vector<std::string> back;
    for (const auto& stain : Shop().spawnStainManager->objActiveList) {
        EXPECT_TRUE(stain->IsActive());
        back.push_back(stain->Name());
    }
    std::ranges::sort(back);
    EXPECT_EQ(back, shown);
    EXPECT_TRUE(Shop().spawnStainManager->IsDirty());
    // The HUD's bar shows them too, before any new stain or sweep.
    player.Wait(0.6f);
    EXPECT_NEAR(Find("Hygiene Bar").FindDescendant("Fill")->Get<Image>()->FillAmount(),
                std::pow(Shop().GetPercentageKotorFromMaxPoint(), 0.7f), 0.01f);
}

TEST_F(JourneyCustomers, AForgottenCustomerReturnsWithLessPatienceAndServedLateGivesNoTip) {
    CustomerScript& customer = Arrive();
    AwaitState(customer, CustomerState::IdleOutOfMap);
    FirstTable().TakeLaundry();
    auto& basket = *PickupPlaceScript::Existing()->GetCurrHeldItem()->Get<LaundryBasketPickableScript>();
    basket.SetState(LaundryBasketStateEnum::Folded);
    // Lets game time pass twenty times faster: 596 seconds take a wait of 596 / 20 = 29.8. The
    // scale goes back to 1 so that walking and key presses run at normal speed.
    const auto skip = [&](float seconds) {
        constexpr float kHurry = 20;
        Time().SetScale(kHurry);
        player.Wait(seconds / kHurry);
        Time().SetScale(1);
    };
    // The two skips bracket the moment of return: still away after 596 seconds, on the way back
    // after 602.
    skip(596);
    EXPECT_EQ(customer.CurrState(), CustomerState::IdleOutOfMap);
    skip(6);
    EXPECT_EQ(customer.CurrState(), CustomerState::WalkToDonePos);
    Spawner().CallCustomerDone(1);
    AwaitState(customer, CustomerState::IdleDonePos);
    skip(30);

    // Exactly double the basket's amount, read before the hand-over; any tip would break the
    // equality.
    const float expected = Money() + 2 * basket.bayarAmount;
    player.WalkTo(*customer.GetEntity());
    player.WaitFor("Hand over");
    player.Press(Key::E);
    player.Frames(2);
    EXPECT_FLOAT_EQ(Money(), expected);
}

TEST_F(JourneyCustomers, TheFirstDaysHaveASmallerCrowd) {
    LaundryStatTrackingSystem& stats = *LaundryStatTrackingSystem::Instance();
    // The statistic can only be added to, so the difference is passed: from day 1 it adds 2 to
    // reach day 3. The spawner must then refresh to take the new day into account.
    stats.AddTotalStat(LaundryStatTypeEnum::CurrentDay, float(3 - stats.CurrentDay()));
    Spawner().RefreshDayStat();
    for (int arrivals = 0; arrivals < 3; ++arrivals) Arrive();
    Spawner().SpawnCustomer(&FirstTable());
    player.Frames(2);
    EXPECT_FALSE(Spawner().GetCustByNum(4));

    stats.AddTotalStat(LaundryStatTypeEnum::CurrentDay, 1);
    Spawner().RefreshDayStat();
    // This is itself the check: it waits for number 4, which comes only if day 4 allows a larger
    // crowd and the refused spawn used no number.
    Arrive();
}

TEST_F(JourneyCustomers, TheTimerWaitsForAFreeTable) {
    Shop().SetShiftState(LaundryShiftStateEnum::InProgress);
    for (DirtyLaundryTableScript* table : Shop().dirtyTableList) table->isReserved = true;
    player.Wait(65);
    FirstTable().isReserved = false;
    // Freeing the table by its flag alone does not release the customer on hold, even after
    // another 65 seconds; the explicit check below does.
    player.Wait(65);
    EXPECT_FALSE(Spawner().GetCustByNum(1));
    Spawner().CheckCustSpawnOnHold();
    EXPECT_FALSE(Spawner().GetCustByNum(1)) << "made on a later frame";
    player.Frames(2);
    EXPECT_TRUE(Spawner().GetCustByNum(1));
}

TEST_F(JourneyCustomers, SuitsComeOnlyWhileASuitWasherHasRoom) {
    Entity* machine = Instantiate(LoadTemplate("laundry/machines/range/washer_suit"));
    Shop().PlaceMachine(machine->Get<WashingMachinePickableScript>());
    int suits = 0;
    // Earlier customers stay in the shop, so the first suit keeps the washer's room taken. Exactly
    // one proves both that suits do come and that a second is held back.
    for (int arrivals = 0; arrivals < 6; ++arrivals) suits += Arrive().LaundryType() == ClothesType::Suit;
    EXPECT_EQ(suits, 1);

    Spawner().SpawnCustomer(&FirstTable());
    player.Frames(2);
    EXPECT_FALSE(Spawner().GetCustByNum(7)) << "six is the cap";
}

TEST_F(JourneyCustomers, OneWhoFindsNoWayIsNotCountedForEver) {
    Entity* machine = Instantiate(LoadTemplate("laundry/machines/range/coin_washer_1"));
    ASSERT_TRUE(Spawner().SpawnCustomerAutoWasher(machine->Get<AutomaticWashingMachinePickableScript>()));
    // Destroyed before the customer's first frame, so there is no machine left to walk to. The
    // customer must vanish from the spawner's list and as an entity, or it would go on counting
    // towards the crowd.
    machine->Destroy();
    player.Frames(3);
    EXPECT_TRUE(Spawner().CustomersOf(CustomerKind::CoinWasher).empty());
    EXPECT_EQ(Spawner().GetEntity()->ChildCount(), 0);
}

TEST_F(JourneyCustomers, ACoinWasherCallsACustomerWhoWashesAndPaysIt) {
    using enum AutomaticWasherCustomerState;
    // The two objects are swapped by hand to open the room where the machine is set down.
    Find("AutomaticLaundryBottomRoom Closed").SetActive(false);
    Find("AutomaticLaundryBottomRoom Open").SetActive(true);
    Entity* machine =
        Instantiate(LoadTemplate("laundry/machines/range/coin_washer_1"), Vec3(-14.4f, 0, 2.5f), FromEuler({0, 90, 0}));
    auto& washer = *machine->Get<AutomaticWashingMachinePickableScript>();
    washer.Placed();
    player.WaitUntil([] { return !Spawner().CustomersOf(CustomerKind::CoinWasher).empty(); }, "a customer", 90);
    auto& customer = dynamic_cast<AutomatingWasherCustomerScript&>(*Spawner().CustomersOf(CustomerKind::CoinWasher)[0]);
    int finishes = 0;
    customer.onFinishUsingMachine.Add(machine, [&] { ++finishes; });

    AwaitState(customer, IdleWaitingWasher);
    EXPECT_FALSE(customer.Get<CustomerScript>());
    Spawner().UsirCustBelomSampe();
    EXPECT_EQ(customer.CurrState(), IdleWaitingWasher) << "its laundry is in the machine";
    AwaitState(customer, WalkToDespawn);
    EXPECT_GT(washer.MoneyStored(), 0);
    // With one washer in use, its stored coins must equal the day's whole takings from coin
    // washers.
    EXPECT_EQ(washer.MoneyStored(), Today(LaundryStatTypeEnum::AutoMoneyGained));
    EXPECT_EQ(finishes, 1);

    // A slip while stuck must not free the customer; only the end of the dialogue does.
    customer.CustomerStuck();
    customer.Slipped();
    player.Wait(5);
    EXPECT_TRUE(washer.Obstacles().IsCustomerStuck());
    washer.Obstacles().OnDialogueDoneCustomerStuck();
    // The reference turns null once the entity is destroyed, which is what the wait tests.
    const Ref<Entity> person = customer.GetEntity();
    player.WaitUntil([&] { return !person; }, "the customer to leave", kWalkSeconds);
}

TEST_F(JourneyCustomers, TheBoardShowsThePaidPrice) {
    player.Frames(4);
    const auto& basket = *Basket("suit-medium")->TemplateObject()->Get<LaundryBasketPickableScript>();
    const Label& shown = *Find("Price Board").FindDescendant("Suit Row/Medium")->Get<Label>();
    GameManager& wallet = *GameManager::Instance();
    EXPECT_EQ(shown.Text(), wallet.GetFormattedCurrency(MoneyType::Lp, 2 * basket.bayarAmount));

    // Money and level are raised first so that the skill can be bought. Its ten percent turns the
    // factor 2 into 2.2, so a basket of 100 goes from 200 to 220 on the board.
    wallet.SetCurrency(MoneyType::Lp, 1000);
    LevelXPManager::Instance()->currPlayerLevel = 3;
    ASSERT_TRUE(SkillManager::Instance()->BuySkill(SkillIDEnum::IncreaseBaseLaundryPrice));
    player.Frames(4);
    EXPECT_EQ(shown.Text(), wallet.GetFormattedCurrency(MoneyType::Lp, 2.2f * basket.bayarAmount));
}

} // namespace
} // namespace quellora
