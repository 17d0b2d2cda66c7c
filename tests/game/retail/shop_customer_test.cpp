/*
 * Plays the mini shop from a customer's arrival to its way out, and checks its states against the
 * stock, the wallet and the day's figures. The fixture opens the shop with ten units on each of
 * three rows, so the tests can count from 30. A test brings customers in by hand, waits for the
 * state it needs, since walking and choosing take game time, and then serves the till itself or
 * leaves that to a cashier. Shelf, line and till are shared by the customers present, so one
 * customer's progress decides when the next may move.
 */
#include "game/core/data_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_cashier.h"
#include "game/retail/minishop/shop_customer.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/staff/cashier_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

using enum ShopCustomerState;

/// The mini shop open, with the three goods of the first rank on its first shelf. No customer comes by itself.
class JourneyShopCustomer : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
        player.Wait(1);
        // The lesson is played elsewhere.
        for (int step = 1; step <= 8; ++step)
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-minishop-{}", step));
        const char* goods[] = {"detergent", "bleach", "dryer-sheets"};
        for (int row = 0; row < 3; ++row) {
            // The row is loaded first because the price is set through its content. A product that
            // starts at 2.00 ends up at 3.00 here, and the three rows hold 30 units together,
            // which the stock check below relies on.
            Row(row).LoadRowContent(Item(goods[row]), 10);
            Row(row).Content()->SetPrice(1.5f * Row(row).Content()->StartingPrice());
        }
        Shop().SetLaundryOpen(true);
    }

    static ShopSystem& MiniShop() { return *ShopSystem::Instance(); }
    static ShoppingShelf& Shelf() { return *MiniShop().shoppingShelves[0].shelf; }
    static ShelfRow& Row(int index) { return *Shelf().shelfRows[index]; }
    static ShopCashier& Till() { return *MiniShop().Cashier(); }
    static BuildItem* Item(std::string_view id) { return DataManager::Instance()->GetBuildItemData(id); }
    static int Stock() {
        int units = 0;
        for (const Ref<ShelfRow>& row : Shelf().shelfRows) units += row->CurrentItemAmount();
        return units;
    }

    // Counts the customers, spawns one and waits for the list to grow, then returns the last entry
    // as the new one. It needs goods on the shelf: a customer who finds none is soon gone, and
    // this wait could miss it. The reference is good for as long as the customer is in the shop.
    ShopCustomer& Arrive() {
        const std::size_t before = Spawner().CustomersOf(CustomerKind::MiniShop).size();
        Spawner().SpawnCustomerMiniShop();
        player.WaitUntil([&] { return Spawner().CustomersOf(CustomerKind::MiniShop).size() > before; },
                         "a shop customer");
        return *static_cast<ShopCustomer*>(Spawner().CustomersOf(CustomerKind::MiniShop).back());
    }

    // The state turns to WaitingPayment while the customer may still be stepping up, and the till
    // does not serve one who moves, so both conditions are needed before a test calls
    // ServePayment. The longer limit also covers what is left of the shopping.
    void AwaitAtTill(const ShopCustomer& customer) {
        player.WaitUntil([&] { return customer.CurrState() == WaitingPayment && !customer.IsCustomerRepositioning(); },
                         "the customer at the till", 2 * kWalkSeconds);
    }
};

TEST_F(JourneyShopCustomer, ACustomerTakesGoodsAtTheFirstUnitsPriceAndPaysTwiceThatAndATipAtTheTill) {
    ShopCustomer& customer = Arrive();
    ASSERT_FALSE(customer.ShoppingList().empty());
    EXPECT_LE(customer.ShoppingList().size(), 4u);
    AwaitState(customer, TakingItem);
    EXPECT_EQ(Shelf().CustomerUsingShelf(), &customer);
    // A price changed after the first unit counts for none of that product's units.
    ShopProduct* first = customer.ShoppingList()[0];
    player.WaitUntil([&] { return !customer.BagContent().empty(); }, "the first unit");
    // The price is read before it is raised, so it is what the first unit was taken at. If that
    // was 3.00, the shelf now says 3.50 and the bag's first line must still say 3.00.
    const float firstPrice = first->CurrentPrice();
    first->SetPrice(firstPrice + 0.5f);
    AwaitAtTill(customer);
    EXPECT_EQ(Shelf().CustomerUsingShelf(), nullptr) << "the shelf is free to stock again";

    float value = 0;
    int units = 0;
    for (const ShoppingItem& item : customer.BagContent()) {
        EXPECT_GE(item.amount, 1);
        EXPECT_LE(item.amount, 9) << "of a row of 10 it takes 1 to 9";
        value += item.TotalValue();
        units += item.amount;
    }
    EXPECT_FLOAT_EQ(customer.BagContent()[0].currentProductPrice, firstPrice);
    // What left the rows must be what is in the bag: lines of 4 and 7 units leave 19 of the 30.
    EXPECT_EQ(Stock(), 30 - units);

    const float before = Money();
    Till().ServePayment();
    EXPECT_NE(customer.CurrState(), WaitingPayment);
    // The goods bring twice their value in the bag, and what came in beyond that is the tip. A bag
    // worth 12 that raises the wallet by 25.50 gives a tip of 1.50.
    const float tip = Money() - before - 2 * value;
    EXPECT_GT(tip, 0) << "served in time, it tips";
    EXPECT_NEAR(Today(LaundryStatTypeEnum::MinishopMoneyGained), 2 * value, 1e-3);
    // The tip is worked out from two readings of a large float. Between 8192 and 16384
    // neighbouring floats lie about 0.001 apart, hence a wider tolerance than for the sale above.
    EXPECT_NEAR(Today(LaundryStatTypeEnum::MinishopTipGained), tip, 0.01) << "the wallet holds 10000";
    EXPECT_EQ(Today(LaundryStatTypeEnum::MinishopCustServed), 1);
    EXPECT_EQ(customer.CurrState(), WalkToDespawn);
    EXPECT_EQ(Till().CustomerToServe(), nullptr);
}

TEST_F(JourneyShopCustomer, AfterThirtySecondsInLineTheCustomerPaysWithoutATip) {
    ShopCustomer& customer = Arrive();
    AwaitAtTill(customer);
    // Patience is counted at the till, so the wait starts once the customer stands there, and half
    // a second more takes it clearly past the thirty.
    player.Wait(30.5f);
    EXPECT_TRUE(customer.IsOutOfPatience());
    float value = 0;
    for (const ShoppingItem& item : customer.BagContent()) value += item.TotalValue();
    const float before = Money();
    Till().ServePayment();
    EXPECT_NEAR(Money() - before, 2 * value, 1e-3);
}

TEST_F(JourneyShopCustomer, ServingAnEmptyTillTellsThePlayerAndAMovingCustomerWaits) {
    Till().ServePayment();
    player.WaitFor("No customer is waiting at the till");

    ShopCustomer& customer = Arrive();
    // Waits for the state alone, unlike AwaitAtTill, to catch the customer while it is still
    // stepping up. Should it have arrived by then, there is nothing to refuse and the checks are
    // passed over.
    player.WaitUntil([&] { return customer.CurrState() == WaitingPayment; }, "in the till's line", 2 * kWalkSeconds);
    if (customer.IsCustomerRepositioning()) {
        const float before = Money();
        Till().ServePayment();
        EXPECT_EQ(Money(), before) << "not while it steps up";
        EXPECT_EQ(customer.CurrState(), WaitingPayment);
    }
}

TEST_F(JourneyShopCustomer, ASecondCustomerWaitsBehindTheFirstAndChoosesOnlyOnceMovedUp) {
    ShopCustomer& first = Arrive();
    // So that the second one comes while the first still chooses.
    first._decidingDuration = {20, 20};
    AwaitState(first, Deciding);
    ShopCustomer& second = Arrive();
    player.WaitUntil([&] { return second.CurrState() == QueueingOnShelf && !second.IsCustomerRepositioning(); },
                     "the second one in line", kWalkSeconds);
    ASSERT_EQ(Shelf().CustomerUsingShelf(), &first);
    const Entity& spot = *Shelf().customerIdlePos;
    // The second place lies 1.25 behind the first, against the way the front customer faces. With
    // the spot at the origin facing +z, the second one stands at z = -1.25.
    EXPECT_TRUE(Near(second.Position(), spot.Position() - spot.Forward() * 1.25f, 0.05f));
    first._decidingDuration = {1, 2};
    player.WaitUntil([&] { return second.CurrState() != QueueingOnShelf; }, "the second one's turn", kWalkSeconds);
    // The first state after queueing must be Deciding, and the position is checked at that same
    // moment, so a customer that began to choose from the second place would fail here.
    EXPECT_EQ(second.CurrState(), Deciding);
    EXPECT_NE(Shelf().Line().Queue().front().Get(), &first);
    EXPECT_TRUE(Near(second.Position(), spot.Position(), 0.05f));
}

TEST_F(JourneyShopCustomer, OneWhoFallsOnTheWayReservesOnceAndOneSentAwayIsNotCalledBack) {
    ShopCustomer& blocker = Arrive();
    AwaitState(blocker, Deciding);
    ShopCustomer& customer = Arrive();
    AwaitState(customer, WalkToShelf);
    player.Wait(0.5f);
    customer.Slipped();
    EXPECT_EQ(customer.CurrState(), ShopCustomerState::Slipped);
    player.WaitUntil([&] { return customer.CurrState() == WalkToShelf; }, "standing up", 10);
    // Walking to the shelf holds a place in its line. Standing up starts the same walk again, and
    // a second entry for the same customer would leave a place that nobody fills.
    EXPECT_EQ(std::ranges::count(Shelf().Line().Reserved(), Ref<ShopCustomer>(&customer)), 1);

    customer.MakeCustomerExit();
    EXPECT_EQ(customer.CurrState(), WalkToDespawn);
    EXPECT_FALSE(Shelf().Line().IsReserved(customer));
    // The blocker leaving moves the line, which no longer concerns the one walking out, who may be gone by then.
    const Ref<ShopCustomer> leaving(&customer);
    player.WaitUntil([&] { return Shelf().CustomerUsingShelf() != &blocker; }, "the blocker done", kWalkSeconds);
    player.Wait(1);
    // An empty reference means the customer has already despawned, which is fine too. The plain
    // reference above must not be used after the waits for that reason.
    if (leaving) EXPECT_EQ(leaving->CurrState(), WalkToDespawn);
}

TEST_F(JourneyShopCustomer, AHiredCashierWithItsUpgradeServesTheTillUnaided) {
    StaffManager& staff = *StaffManager::Instance();
    staff.UnlockStaff("cashier", true, true);
    CashierStaff& cashier = *staff.GetStaff<CashierStaff>("cashier");
    cashier.isUpgraded = true;
    player.Wait(1);
    ShopCustomer& customer = Arrive();
    AwaitAtTill(customer);
    const float before = Money();
    // No ServePayment is called in this test, so the change of state has to come from the hired
    // cashier.
    player.WaitUntil([&] { return customer.CurrState() == WalkToDespawn; }, "served by the cashier", kWalkSeconds);
    EXPECT_GT(Money(), before);
    EXPECT_EQ(Today(LaundryStatTypeEnum::MinishopCustServed), 1);
}

TEST_F(JourneyShopCustomer, ACustomerWhoseGoodsAreOnNoShelfLeavesAtOnce) {
    for (const Ref<ShelfRow>& row : Shelf().shelfRows) {
        while (row->CurrentItemAmount() > 0) row->TakeItem(1);
    }
    // Spawns directly instead of through Arrive, which would wait for a customer that may be gone
    // before it is seen.
    Spawner().SpawnCustomerMiniShop();
    player.Wait(1);
    EXPECT_TRUE(Spawner().CustomersOf(CustomerKind::MiniShop).empty());
}

} // namespace
} // namespace quellora
