/*
 * Sends customers to the soda machine and follows them through walking, queueing, deciding and
 * leaving, with or without a sale. The fixture settles the lesson, unlocks the machine and takes
 * water off the wanted goods, so that what a customer does depends on the soda rows and their
 * prices. Tests fill rows, set prices and spawn customers, then wait until the crowd is gone or a
 * state is reached. The machine's line ties the customers together: its front is the one using the
 * machine, and its reservations belong to those still walking.
 */
#include "game/core/data_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_customer.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

using enum VendingMachineCustomerState;

/// The soda machine, open, with the shop open and no lesson to play.
class JourneyVendingCustomers : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        // The lesson begins with the unlock of a machine, so its steps are claimed before that and
        // cannot come up in the middle of a test.
        for (int step = 1; step <= 6; ++step)
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-vending-{}", step));
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::VendingMachineSoda));
        player.Wait(0.5f);
        ASSERT_TRUE(Manager().GetVendingMachine(VendingMachineType::Soda)->isUnlock);
        // Only soda is wanted: the water machine is shut.
        for (auto& product : Manager().productManager->products)
            if (product.type == VendingMachineType::Water) product.rankAvailibility = 99;
        Shop().SetLaundryOpen(true);
    }

    static VendingMachineManager& Manager() { return *VendingMachineManager::Existing(); }
    static VendingMachine& Soda() { return *Manager().GetVendingMachine(VendingMachineType::Soda)->machine; }
    static VendingMachineProduct& Product(std::string_view id) { return *Manager().productManager->GetProduct(id); }
    static void Fill(int row, std::string_view id) {
        // Puts in units until the row is full at its present tier. Each unit gets an object of its
        // own, made from the item's template.
        const BuildItem* item = DataManager::Instance()->GetBuildItemData(id);
        VendingMachineRow& target = *Soda().machineRows[row];
        while (!target.ItemMaxed()) target.StaffPutStock(item, Instantiate(item->TemplateObject()));
    }
    /// The newest `count` customers, once they are there.
    std::vector<VendingMachineCustomer*> Arrive(int count) {
        // The newest customers are the last in the list. With 1 present and 2 asked for, it waits
        // for 3 and returns the last 2. Those already present must stay meanwhile, or the count is
        // not reached.
        const int before = Present();
        for (int i = 0; i < count; ++i) Spawner().SpawnCustomerVendingMachine();
        player.WaitUntil([&] { return Present() >= before + count; }, "vending customers");
        std::vector<VendingMachineCustomer*> arrived;
        for (LaundryCustomer* cust : Spawner().CustomersOf(CustomerKind::Vending))
            arrived.push_back(static_cast<VendingMachineCustomer*>(cust));
        return {arrived.end() - count, arrived.end()};
    }
    static int Present() { return static_cast<int>(Spawner().CustomersOf(CustomerKind::Vending).size()); }
    static float Today(LaundryStatTypeEnum type) {
        return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(type);
    }
};

TEST_F(JourneyVendingCustomers, QueueAtTheMachineAndBuyInTurnAtAFairPrice) {
    Fill(0, "cola");
    Fill(1, "orange-soda");
    Product("cola").SetPrice(2.4f);
    Product("orange-soda").SetPrice(2.88f);
    // Each thinks long enough for the others to come up behind it.
    for (VendingMachineCustomer* customer : Arrive(3)) customer->_decidingDuration = {6, 6};
    player.WaitUntil([] { return Soda().Line().Queue().size() >= 1; }, "a customer in line", kWalkSeconds);
    EXPECT_FALSE(Soda().machineRows[0]->IsStockingEnabled()) << "the rows wait while the machine is used";

    // Each waits its turn: only the front decides and buys, and the next moves up once it has gone.
    std::size_t longest = 0;
    player.WaitUntil(
        [&] {
            // The condition is tried again and again while the game runs, so it doubles as a watch
            // on the line: it keeps the greatest length seen and checks the order at each try. An
            // empty reference in the line is skipped.
            longest = std::max(longest, Soda().Line().Queue().size());
            if (VendingMachineCustomer* front = Soda().CustomerUsingMachine()) {
                for (const Ref<VendingMachineCustomer>& other : Soda().Line().Queue())
                    if (other && other.Get() != front) EXPECT_EQ(other->currState(), Queueing);
            }
            return Present() == 0;
        },
        "every customer gone", 4 * kWalkSeconds);
    const float served = Today(LaundryStatTypeEnum::VendingCustServed);
    EXPECT_EQ(served, 3);
    // A sale's money stays in the machine, so its coins must add up to the day's takings.
    EXPECT_NEAR(Soda().CurrentMoneyAmount(), Today(LaundryStatTypeEnum::VendingMoneyGained), 0.01f);
    // The cheaper product sets the floor, at twice its price for each sale. Three cola buyers pay
    // 2 * 2.40 * 3 = 14.40, and the 0.01 taken off leaves room for rounding.
    EXPECT_GT(Soda().CurrentMoneyAmount(), 2 * 2.4f * served - 0.01f);
    EXPECT_GE(longest, 2u);
    EXPECT_TRUE(Soda().machineRows[0]->IsStockingEnabled());
}

TEST_F(JourneyVendingCustomers, AnEmptyOrGreedyMachineSendsThemAwayWithoutASale) {
    for (const float price : {2.0f, 4.0f}) {
        // Factors of the starting price rather than fixed sums, so each product is equally dear:
        // one that starts at 1.20 is sold at 2.40 and then at 4.80.
        for (auto& product : Manager().productManager->products) product.SetPrice(price * product.StartingPrice());
        // Empty at a fair price, then stocked beyond what nearly anyone pays.
        if (price == 4) Fill(0, "cola"), Fill(1, "orange-soda");
        Arrive(2);
        player.WaitUntil([] { return Present() == 0; }, "every customer gone", 4 * kWalkSeconds);
    }
    // The first two customers find empty rows and cannot buy, which leaves the two of the second
    // round. At one in twenty each, both buying is about one chance in 400.
    EXPECT_LE(Today(LaundryStatTypeEnum::VendingCustServed), 1) << "one in twenty may still pay four times";
    EXPECT_EQ(Soda().CustomerUsingMachine(), nullptr);
}

TEST_F(JourneyVendingCustomers, ClosingSendsAwayOnlyThoseStillOnTheirWay) {
    Fill(0, "cola");
    Fill(1, "orange-soda");
    std::vector<VendingMachineCustomer*> first = Arrive(1);
    VendingMachineCustomer* queued = first.front();
    // The first customer has to be deciding before the second is spawned, so that one stands at
    // the machine and the other is still on its way when the call comes.
    player.WaitUntil([&] { return queued->currState() == Deciding; }, "deciding", kWalkSeconds);
    VendingMachineCustomer* walking = Arrive(1).front();
    ASSERT_EQ(walking->currState(), WalkToMachine);
    EXPECT_TRUE(Soda().Line().IsReserved(*walking));
    // The call turns back the one still walking and drops its reservation, so the line does not
    // hold a place for a customer who will not come. The one at the machine goes on deciding.
    Spawner().UsirCustBelomSampe();
    EXPECT_EQ(walking->currState(), WalkToDespawn);
    EXPECT_FALSE(Soda().Line().IsReserved(*walking));
    EXPECT_EQ(queued->currState(), Deciding);
}

} // namespace
} // namespace quellora
