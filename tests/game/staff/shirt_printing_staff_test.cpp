/*
 * Drives the printing room's hired hand through whole errands: printing a shirt and handing it
 * over and, once upgraded, carrying shoes from a customer through the polisher and the washer and
 * back. The fixture opens both rooms and the shop, and each test then hires the worker, lets
 * customers arrive and checks states, money and held items as game time runs. The machines are
 * shared by player, worker and tests, so several checks are about who may use one and when it is
 * free again. Hiring comes first in each test, because the worker is looked up through the staff
 * manager.
 */
#include "engine/scene/templates.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printing_customer_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/businesses/shoes/customer_shoe_cleaning.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/businesses/shoes/washing_machine_shoe_pickable_script.h"
#include "game/core/data_manager.h"
#include "game/items/item_properties.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/staff/shirt_printing_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

using enum ShirtPrintingStaffStateEnum;
using MachineState = ShoeCleaningMachine::ShoesMachineState;
using WasherState = WashingMachineShoePickableScript::WashingMachineShoeState;

/// The printing room and the shoe corner open, their lessons done, the shop open, nobody hired.
class JourneyPrintingStaff : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
        // A failed ASSERT in SetUp keeps the test body from running, so no journey starts with a
        // room still locked.
        ASSERT_TRUE(Upgrades().UnlockRoom(LaundryRoomIDEnum::PrintingRoom));
        ASSERT_TRUE(Upgrades().UnlockFeature(LaundryFeatureIDEnum::ShoeCleaning));
        // Both lessons are claimed step by step, 1 to 10, in the same pass.
        for (int step = 1; step <= 10; ++step) {
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-shoe-{}", step));
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-printing-{}", step));
        }
        // The tests dereference Machine() and Washer() without a check, so set-up ends only after
        // both pointers are there.
        player.WaitUntil([] { return Corner().Machine() && Corner().Washer(); }, "the shoe machines", 5);
        // Five is the baseline for the cartridge checks: one print must leave 4, and an abandoned
        // order must leave 5.
        Printer().currCartridgeAmt = 5;
        Shop().SetLaundryOpen(true);
    }

    static LaundryUpgradeManager& Upgrades() { return *LaundryUpgradeManager::Instance(); }
    // The current machine is fetched afresh on each call and dereferenced, so the printing room
    // has to be unlocked before this is used.
    static ShirtPrinterMachineScript& Printer() { return *ShirtPrintingSystem::Instance()->currPrinterMachine(); }
    static ShoeCleaningManager& Corner() { return *ShoeCleaningManager::Instance(); }
    // Looks the worker up on each call instead of keeping a reference. The result is dereferenced
    // unchecked, so call Hire() first.
    static ShirtPrintingStaff& Worker() {
        return *StaffManager::Instance()->GetStaff<ShirtPrintingStaff>(StaffTypeEnum::ShirtPrinting);
    }
    static void Hire() { StaffManager::Instance()->UnlockStaff("printing", true, true); }

    // Polls until the worker is in exactly this state. The state's name labels the wait, and the
    // default limit leaves time for a walk.
    void AwaitStaff(ShirtPrintingStaffStateEnum state, float seconds = kWalkSeconds) {
        player.WaitUntil([&] { return Worker().CurrState() == state; }, EnumName(state), seconds);
    }

    // Runs `ask` and returns the customer it brings, found by the growth of the list for that
    // kind. The newest is taken from the back of the list. The static_cast checks nothing, so
    // `Customer` has to be the class that belongs to `kind`.
    template <class Customer>
    Customer& Arrive(CustomerKind kind, std::function<void()> ask) {
        // Counted before asking, so that a customer who appears at once is noticed as well as one
        // who comes later.
        const std::size_t before = Spawner().CustomersOf(kind).size();
        ask();
        player.WaitUntil([&] { return Spawner().CustomersOf(kind).size() > before; }, "a customer");
        return *static_cast<Customer*>(Spawner().CustomersOf(kind).back());
    }
    ShirtPrintingCustomerScript& ShirtCustomer() {
        return Arrive<ShirtPrintingCustomerScript>(CustomerKind::ShirtPrinting,
                                                   [] { Spawner().SpawnCustomerShirtPrinting(); });
    }
    CustomerShoeCleaning& ShoeCustomer() {
        return Arrive<CustomerShoeCleaning>(CustomerKind::Shoes, [] { Spawner().SpawnCustomerShoeCleaning(); });
    }
    void AwaitWaiting(const ShirtPrintingCustomerScript& customer) {
        player.WaitUntil([&] { return customer.CurrState() == ShirtPrintingCustomerState::IdleWaitShirtPrinting; },
                         "the customer waiting", kWalkSeconds);
    }
};

TEST_F(JourneyPrintingStaff, AHiredHandPrintsTheOrderInTwoAndAHalfSecondsAndBringsTheShirtOver) {
    Hire();
    ShirtPrintingCustomerScript& customer = ShirtCustomer();
    AwaitWaiting(customer);
    AwaitStaff(InteractingPrinter);
    EXPECT_FLOAT_EQ(Worker().InteractPrinterDur(), 2.5f);
    EXPECT_TRUE(Printer().isStaffInteracting);
    // The two waits bracket the 2.5 seconds: at 2.3 nothing may be printing yet, at 2.7 it must
    // be.
    player.Wait(2.3f);
    EXPECT_FALSE(Printer().isPrinting);
    player.Wait(0.4f);
    ASSERT_TRUE(Printer().isPrinting);
    EXPECT_EQ(Printer().currCartridgeAmt, 4);
    // Colour and size are compared as one pair with the customer's order, so a print with only one
    // of them right fails.
    EXPECT_EQ(std::pair(Printer().currSelectedColor, Printer().currSelectedSize), customer.GetOrder());
    // The player is moved and turned only for the picture; no check depends on where it stands.
    player.Teleport(Find("Printing Staff Print Spot").TransformPoint({-1.4f, 0, -2.6f}));
    player.LookAt(Printer().Position() + Vec3(0, 0.8f, 0));
    player.Screenshot("/tmp/printing_staff.png");

    // Read before the shirt is delivered, so that the payment shows as a rise.
    const float before = Money();
    AwaitStaff(WalkToDeliverShirt);
    ASSERT_TRUE(Worker().HeldItem()) << "the shirt is in its hands";
    player.WaitUntil([&] { return customer.CurrState() == ShirtPrintingCustomerState::ShirtReaction; },
                     "the shirt handed over", kWalkSeconds);
    EXPECT_TRUE(customer.IsWearingShirt());
    EXPECT_GT(Money(), before);
    // After the handover the hands are empty and the printer no longer reports a finished shirt
    // for the staff.
    EXPECT_FALSE(Worker().HeldItem());
    EXPECT_FALSE(Printer().IsShirtPrintedForStaff());
}

TEST_F(JourneyPrintingStaff, AnErrandCutShortFreesThePrinterAndAReleasedCustomersOrderIsNotPrinted) {
    Hire();
    ShirtPrintingCustomerScript& customer = ShirtCustomer();
    AwaitWaiting(customer);
    AwaitStaff(InteractingPrinter);
    // The customer leaves in the middle of the interaction. Waiting its full duration and 0.2
    // seconds more passes the moment when printing would have begun, and the cartridge must still
    // hold 5.
    customer.Despawn();
    player.Wait(Worker().InteractPrinterDur() + 0.2f);
    EXPECT_FALSE(Printer().isPrinting) << "nobody's order";
    EXPECT_FALSE(Printer().isStaffInteracting);
    EXPECT_EQ(Printer().currCartridgeAmt, 5);

    // The second case needs a new customer, since the first order went with its owner.
    AwaitWaiting(ShirtCustomer());
    AwaitStaff(InteractingPrinter);
    // No time passes between this call and the checks, so ending the shift has to change the state
    // and release the printer at once.
    Worker().EndShift();
    EXPECT_EQ(Worker().CurrState(), OffMap);
    EXPECT_FALSE(Printer().isStaffInteracting) << "the player can use the printer again";
}

TEST_F(JourneyPrintingStaff, WithTheUpgradeAPairGoesThroughBothMachinesBackToItsOwner) {
    Hire();
    CustomerShoeCleaning& first = ShoeCustomer();
    player.WaitUntil([&] { return first.IsWaitingToBeServed(); }, "the shoe customer waiting", kWalkSeconds);
    // One second in which a worker without the upgrade could wrongly set off for the shoes.
    player.Wait(1);
    EXPECT_TRUE(first.IsWaitingToBeServed()) << "shoes wait for the special upgrade";

    Worker().isUpgraded = true;
    // Setting the flag is followed by an explicit check for work, and the state is read without
    // waiting, so CheckAll() must pick the shoe errand itself.
    Worker().CheckAll();
    EXPECT_EQ(Worker().CurrState(), WalkToShoeCust);
    player.WaitUntil([] { return Corner().Machine()->currState() == MachineState::Cleaning; }, "the polish",
                     kWalkSeconds);
    // Meanwhile a second customer comes; the first pair must go back to the first.
    CustomerShoeCleaning& second = ShoeCustomer();
    // Taken while the first pair is still being polished, so what the first customer pays falls
    // after it.
    const float before = Money();
    player.WaitUntil([&] { return first.CurrState() == ShoeCleaningCustomerState::WalkToDespawn; },
                     "the first customer served", 120);
    // A lower bound: the income must be at least three times the cleaning cost.
    EXPECT_GE(Money() - before, 3 * Corner().cleaningCost);
    EXPECT_NE(second.CurrState(), ShoeCleaningCustomerState::WalkToDespawn);
}

TEST_F(JourneyPrintingStaff, APairFindsAnOccupiedMachineAndWaitsAndAWashedPairGoesToTheCustomerOfItsNumber) {
    Hire();
    Worker().isUpgraded = true;
    CustomerShoeCleaning& first = ShoeCustomer();
    CustomerShoeCleaning& second = ShoeCustomer();
    // Either customer may reach the waiting place first, so the test accepts whichever it is.
    player.WaitUntil([&] { return first.IsWaitingToBeServed() || second.IsWaitingToBeServed(); },
                     "a shoe customer waiting", kWalkSeconds);
    AwaitStaff(WalkToShoeBuffer);
    // The player fills the polisher first.
    BuildItem* white = DataManager::Instance()->GetBuildItemData("shoes-white");
    Entity* players = Instantiate(white->TemplateObject());
    ApplyItemProperties(players, "3|1|0|False");
    // The pair is destroyed right after it is put in, yet the machine reports its type later on,
    // so the machine must not depend on this entity.
    ASSERT_TRUE(Corner().Machine()->StaffPutShoes(players));
    players->Destroy();
    player.Wait(8);
    EXPECT_EQ(Worker().CurrState(), WalkToShoeBuffer) << "it waits with the pair";
    ASSERT_TRUE(Worker().HeldItem());
    EXPECT_EQ(Corner().Machine()->ShoesTypeOnMachine(), ShoeType::WhiteShoe);
    player.WaitUntil([] { return Corner().Machine()->currState() == MachineState::Done; }, "the polish", 15);
    // Another second after the polish is done, to show that the worker does not put its pair in
    // while the finished one is still there.
    player.Wait(1);
    EXPECT_EQ(Worker().CurrState(), WalkToShoeBuffer) << "a done machine is still occupied";
    Corner().Machine()->TakeShoes();
    player.Wait(0.5f);
    // The third field went from 0 to 1 in the polisher while the rest stayed as loaded, which
    // shows that the player got back its own pair and not the worker's.
    EXPECT_EQ(ItemPropertiesOf(PickupPlaceScript::Existing()->GetCurrHeldItem()), "3|1|1|False") << "the player's own";
    PickupPlaceScript::Existing()->DestroyCurrHeldItem();
    AwaitStaff(WalkToIdle, 5);
    EXPECT_EQ(Corner().Machine()->currState(), MachineState::Cleaning) << "then its pair goes in";

    // A washed pair of the second customer goes to the second, whoever stands first in the list.
    Entity* washed = Instantiate(white->TemplateObject());
    ApplyItemProperties(washed, "2|1|1|False");
    // The pair starts with 2, the second customer's number, and goes straight into the washer, so
    // only the way back to its owner is tested.
    ASSERT_TRUE(Corner().Washer()->StaffPutShoe(washed));
    washed->Destroy();
    player.WaitUntil([&] { return second.CurrState() == ShoeCleaningCustomerState::WalkToDespawn; },
                     "the second customer served", 120);
    EXPECT_NE(first.CurrState(), ShoeCleaningCustomerState::WalkToDespawn);
}

TEST_F(JourneyPrintingStaff, ShoeWorkIsTakenOnlyWhileTheMachineItGoesToIsFree) {
    Hire();
    CustomerShoeCleaning& customer = ShoeCustomer();
    player.WaitUntil([&] { return customer.IsWaitingToBeServed(); }, "the shoe customer waiting", kWalkSeconds);
    BuildItem* black = DataManager::Instance()->GetBuildItemData("shoes-black");
    // Puts a black pair with the given properties into a machine through `put`, expects it to be
    // accepted, and destroys the loose entity afterwards.
    const auto load = [&](const std::string& properties, auto put) {
        Entity* pair = Instantiate(black->TemplateObject());
        ApplyItemProperties(pair, properties);
        EXPECT_TRUE(put(pair)) << properties;
        pair->Destroy();
    };
    // Both machines are filled before the upgrade is switched on, so the worker cannot take the
    // waiting customer's shoes first.
    load("8|2|0|False", [](Entity* pair) { return Corner().Machine()->StaffPutShoes(pair); });
    load("9|2|1|False", [](Entity* pair) { return Corner().Washer()->StaffPutShoe(pair); });
    Worker().isUpgraded = true;
    EXPECT_FALSE(Worker().CheckShoeOrder()) << "the polisher is busy";
    // Now the polisher holds a finished pair, but the washer it should go to is still occupied, so
    // the buffer check must refuse.
    player.WaitUntil([] { return Corner().Machine()->currState() == MachineState::Done; }, "the polish", 15);
    EXPECT_FALSE(Worker().CheckShoeBuffer()) << "the washer is busy";
    EXPECT_NE(Worker().CurrState(), WalkToTakeShoeBuffer);
    EXPECT_TRUE(customer.IsWaitingToBeServed());

    // Once the washer is done, its pair goes out first, and then the polished one goes in.
    player.WaitUntil(
        [] {
            // Both conditions must hold together. The washer is already washing at first, but the
            // polisher then still holds its pair, so only the move from one to the other satisfies
            // this.
            return Corner().Washer()->CurrState() == WasherState::Washing &&
                   Corner().Machine()->currState() == MachineState::NotActive;
        },
        "the polished pair in the washer", 60);
}

} // namespace
} // namespace quellora
