/*
 * Walks the folder and the cashier through whole jobs: a test hires them, lays baskets on tables
 * or racks, and waits until the worker's state machine reaches a named state. At each stop it
 * checks what the worker holds, which station is reserved for it and which customer's basket lies
 * where. Reservations are the shared state that keeps worker and player apart, so many checks
 * follow a player's action directly, without a wait. Where the choice between several baskets
 * matters, the worker rests while they are laid out, since a basket can otherwise set it off at
 * once.
 */
#include "engine/scene/templates.h"
#include "game/core/game_manager.h"
#include "game/items/item_properties.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/minigames/folding/minigame_folding_clothes.h"
#include "game/laundry/minigames/ironing/ironing_minigame.h"
#include "game/laundry/minigames/table/table_minigame_manager.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/cashier_staff.h"
#include "game/staff/folding_iron_staff.h"
#include "game/staff/staff_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using FolderState = FoldingIronStaff::StaffFoldingIronStateEnum;
using CashierState = CashierStaff::StaffCashierStateEnum;
using enum LaundryBasketStateEnum;

/// The folder and the cashier, between the tables, the racks and the counter.
class JourneyTableStaff : public PlayerTest {
protected:
    // These accessors look the object up again on each call instead of keeping a reference, so the
    // save test can go on using them after its restart.
    static LaundryManager& Shop() { return *LaundryManager::Instance(); }
    static StaffManager& Staff() { return *StaffManager::Instance(); }
    static FoldingIronStaff& Folder() { return *Staff().GetStaff<FoldingIronStaff>("folder"); }
    static CashierStaff& Cashier() { return *Staff().GetStaff<CashierStaff>("cashier"); }
    static CustomerSpawnerScript& Spawner() { return *CustomerSpawnerScript::Instance(); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
    static float Today(LaundryStatTypeEnum type) {
        return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(type);
    }
    static IroningTableScript& Ironing() { return *Shop().ironingTableList.at(0); }
    static FoldingTableScript& Folding() { return *Shop().foldingTableList.at(0); }
    static LaundryStorageRackScript& Rack(int index) { return *Shop().storageRackList.at(index); }

    /// A basket as the player would hand it over; the table keeps a copy of it.
    static void GiveTo(FoldingIroningTable& table, const std::string& properties) {
        Entity* basket = Basket(properties);
        table.GiveLaundryBasket(basket);
        basket->Destroy();
    }
    // Works on a reserved place too, which lets a test fill the very place that the folder is
    // walking to. The loose basket is destroyed afterwards, so the rack's own script is the one to
    // read.
    static void PutOn(LaundryStorageRackScript& rack, const std::string& properties) {
        Entity* basket = Basket(properties);
        rack.PutLaundry(basket);
        basket->Destroy();
    }
    // The string holds fields parted by bars. The first is the state, the second the customer's
    // number and the fourth the fur: "2|4|0|3|5|false" reads back as customer 4 with a buluHealth
    // of 3. Trailing fields may be left out, as in "0|9|0".
    static Entity* Basket(const std::string& properties) {
        Entity* basket = Instantiate(Item("basket-cloth-small")->TemplateObject());
        ApplyItemProperties(basket, properties);
        return basket;
    }
    // The held basket is used without a null check, so call this only in a state where the folder
    // carries one.
    static BasketProperties Held(const FoldingIronStaff& staff) {
        return staff.HeldLaundryBasket()->Get<LaundryBasketPickableScript>()->Properties();
    }
    // Needs an occupied rack; wait for laundryBasketScript first if the basket may still be on its
    // way.
    static BasketProperties OnRack(const LaundryStorageRackScript& rack) {
        return rack.laundryBasketScript->Properties();
    }

    // Polls while the game runs, so a state has to be awaited in the order in which the folder
    // passes through it.
    void AwaitFolder(FolderState state, float seconds = 60) {
        player.WaitUntil([&] { return Folder().CurrState() == state; }, EnumName(state), seconds);
    }

    static void HireFolder() { Staff().UnlockStaff("folder", true, true); }

    /// Customers who have left their baskets on the dirty tables and come back to the counter for them.
    std::vector<CustomerScript*> CustomersWaiting(int count) {
        // Customer numbers are taken to start at 1, so this has to run before anyone else has been
        // spawned. Customer 1 goes to table 0, customer 2 to table 1, and the count cannot exceed
        // the list of dirty tables.
        Shop().SetLaundryOpen(true);
        std::vector<CustomerScript*> customers;
        for (int number = 1; number <= count; ++number) {
            DirtyLaundryTableScript& table = *Shop().dirtyTableList.at(number - 1);
            // Tables that come with an upgrade start inactive, so each one is switched on before a
            // customer is sent to it.
            table.GetEntity()->SetActive(true);
            Spawner().SpawnCustomer(&table, &nearDoor.emplace(1, &Find("Shop Front Spot")));
            player.WaitUntil([&] { return Spawner().GetCustByNum(number) != nullptr; }, "a customer", 10);
            customers.push_back(Spawner().GetCustByNum(number));
        }
        // Two separate passes: everyone must have dropped a basket and be on the way out before
        // the single call brings them back. Waiting for each customer's return inside one loop
        // would stall, because the call would not have been made yet.
        for (CustomerScript* customer : customers) AwaitCustomer(*customer, CustomerState::WalkToOutOfMapPos);
        Spawner().CallCustomerDoneTutorial();
        for (CustomerScript* customer : customers) AwaitCustomer(*customer, CustomerState::IdleDonePos);
        return customers;
    }
    void AwaitCustomer(const CustomerScript& customer, CustomerState state) {
        player.WaitUntil([&] { return customer.CurrState() == state; }, EnumName(state), 60);
    }
    void AwaitCashier(CashierState state, float seconds = 60) {
        player.WaitUntil([&] { return Cashier().CurrState() == state; }, EnumName(state), seconds);
    }

    // The spawner is given a pointer to these points, so they live in the fixture and outlast the
    // loop that fills them.
    std::optional<CustomerSpawnerScript::Points> nearDoor;
};

TEST_F(JourneyTableStaff, TheFolderIronsFirstThenFoldsTheIronedBasketAndSetsItOnARack) {
    HireFolder();
    ASSERT_TRUE(Folder().GetEntity()->IsActive());
    // Durations at upgrade level 0. The save test compares its level 1 value with the same base: 6
    // / 2 = 3 here.
    EXPECT_FLOAT_EQ(Folder().ironingDur, 3);
    EXPECT_FLOAT_EQ(Folder().foldingDur, 2.5f);
    EXPECT_FLOAT_EQ(Folder().puttingRackDur, 0.75f);

    // Both tables have work while the folder rests; back at work, it goes to the ironing table.
    Folder().ToggleIsResting();
    // Without the rest, the folding basket would send the folder off before the ironing table had
    // any work, and the choice between the two would not be tested.
    GiveTo(Folding(), "2|4|0|3|5|false");
    GiveTo(Ironing(), "2|7|0|3|5|false");
    EXPECT_EQ(Folder().CurrState(), FolderState::Idle);
    Folder().ToggleIsResting();
    ASSERT_EQ(Folder().CurrState(), FolderState::WalkToIron);
    EXPECT_EQ(Ironing().reservedStaffFoldingIron, &Folder());

    // Split in two so that the walk gets the long limit, while the ironing itself, which lasts 3,
    // must end within 10.
    AwaitFolder(FolderState::Ironing);
    AwaitFolder(FolderState::WalkToFolding, 10);
    EXPECT_TRUE(Ironing().spawnedBaskets.empty());
    EXPECT_EQ(Held(Folder()).state, Ironed);
    EXPECT_EQ(Held(Folder()).buluHealth, 3) << "without the lint roller the fur stays";
    // The next table is reserved as soon as the ironing ends, before the folder gets there.
    EXPECT_EQ(Folding().reservedStaffFoldingIron, &Folder());

    // The older basket on the folding table is folded first; the ironed one waits there, once.
    AwaitFolder(FolderState::Folding);
    AwaitFolder(FolderState::WalkToRack, 10);
    EXPECT_EQ(Held(Folder()).custNum, 4);
    EXPECT_EQ(Held(Folder()).state, Folded);
    ASSERT_EQ(Folding().spawnedBaskets.size(), 1u);
    EXPECT_EQ(Folding().CurrBasketNum(), 7);

    AwaitFolder(FolderState::Idle, 60);
    // Places are filled from index 0, so the first finished basket is here and the second goes to
    // place 1.
    EXPECT_EQ(OnRack(Rack(0)).custNum, 4);
    EXPECT_FALSE(Rack(0).reservedStaff);
    // Back from the rack it takes the ironed basket, which leaves the table folded and ironed.
    player.WaitUntil([&] { return Rack(1).laundryBasketScript; }, "the second basket on a rack", 60);
    EXPECT_EQ(OnRack(Rack(1)).custNum, 7);
    // Basket 4 was never ironed and left as Folded; this one went over both tables, so its state
    // records both.
    EXPECT_EQ(OnRack(Rack(1)).state, FoldedIroned);
    EXPECT_TRUE(Folding().spawnedBaskets.empty());
}

TEST_F(JourneyTableStaff, ThePlayerTakingATableOrTheRackSendsTheFolderElsewhereWithoutLosingTheBasket) {
    HireFolder();
    GiveTo(Ironing(), "2|7|0");
    ASSERT_EQ(Folder().CurrState(), FolderState::WalkToIron);
    // Starting the player's game takes the reservation away and redirects the folder within this
    // call, so the checks below need no wait.
    Ironing().InteractMinigame();
    ASSERT_TRUE(Ironing().IsPlayerUsing());
    EXPECT_FALSE(Ironing().reservedStaffFoldingIron);
    EXPECT_EQ(Folder().CurrState(), FolderState::WalkToIdle) << "nothing else to do";
    player.Wait(1);
    // Cancelling leaves basket 7 on the table, which is why the folder has a reason to turn round.
    MinigameManager::Instance()->GetMinigame<IroningMinigame>()->CancelMinigame();
    EXPECT_FALSE(Ironing().IsPlayerUsing());
    EXPECT_EQ(Folder().CurrState(), FolderState::WalkToIron) << "the table offers its work again";

    // The player fills the place that the folder walks to with the folded basket: it turns to the next one.
    AwaitFolder(FolderState::WalkToRack);
    LaundryStorageRackScript& first = Rack(0);
    ASSERT_EQ(first.reservedStaff, &Folder());
    // Customer 9 marks the player's baskets, so they cannot be confused with the folder's basket
    // 7.
    PutOn(first, "0|9|0");
    EXPECT_FALSE(first.reservedStaff);
    EXPECT_EQ(Rack(1).reservedStaff, &Folder());
    EXPECT_EQ(Folder().CurrState(), FolderState::WalkToRack);

    // With every place full it keeps its own, waits there, and sets the basket down as soon as it is emptied.
    for (int place = 2; place < 6; ++place) PutOn(Rack(place), "0|9|0");
    PutOn(Rack(1), "0|9|0");
    EXPECT_EQ(Rack(1).reservedStaff, &Folder());
    AwaitFolder(FolderState::WaitOnRack);
    ASSERT_TRUE(Folder().HeldLaundryBasket());
    // The basket goes into the player's hand and is thrown away there. Emptying the place is what
    // wakes the waiting folder, again without a frame in between.
    Rack(1).TakeLaundry();
    Hand().DestroyCurrHeldItem();
    EXPECT_EQ(Folder().CurrState(), FolderState::PutOnRack);
    AwaitFolder(FolderState::Idle);
    EXPECT_EQ(OnRack(Rack(1)).custNum, 7);
    EXPECT_EQ(OnRack(Rack(1)).state, FoldedIroned);
    EXPECT_FALSE(Folder().HeldLaundryBasket());
}

TEST_F(JourneyTableStaff, AnIronedBasketWhoseOnlyFoldingTableThePlayerTakesWaitsInTheHandsForIt) {
    HireFolder();
    GiveTo(Ironing(), "2|7|0");
    AwaitFolder(FolderState::WalkToFolding);
    // Gives the player something to fold, since the ironed basket is still in the folder's hands.
    GiveTo(Folding(), "2|8|0");
    Folding().InteractMinigame();
    ASSERT_TRUE(Folding().IsPlayerUsing());
    EXPECT_EQ(Folder().CurrState(), FolderState::WalkToIdle);
    ASSERT_TRUE(Folder().HeldLaundryBasket());
    EXPECT_EQ(Held(Folder()).state, Ironed);
    // Long enough for the walk back, so that the folder is seen standing idle with the basket
    // rather than still walking.
    player.Wait(6);
    EXPECT_EQ(Folder().CurrState(), FolderState::Idle) << "no table to go to";
    ASSERT_TRUE(Folder().HeldLaundryBasket());

    player.Wait(1);
    MinigameManager::Instance()->GetMinigame<MinigameFoldingClothes>()->CancelMinigame();
    AwaitFolder(FolderState::Folding, 10);
    AwaitFolder(FolderState::WalkToRack, 10);
    // Basket 8 lay on the table first, so it is folded first and basket 7 takes its turn behind
    // it.
    EXPECT_EQ(Held(Folder()).custNum, 8);
    // Place 0 is filled before place 1, so a basket here means that both have arrived.
    player.WaitUntil([&] { return Rack(1).laundryBasketScript; }, "both baskets on racks", 60);
    EXPECT_EQ(OnRack(Rack(1)).custNum, 7);
    EXPECT_EQ(OnRack(Rack(1)).state, FoldedIroned);
}

TEST_F(JourneyTableStaff, TheLintRollerTakesTheFurOffOnceAndAWasherSettingABasketDownGoesFirst) {
    HireFolder();
    // This flag is what gives the folder the lint roller.
    Folder().isUpgraded = true;
    auto& stats = *LaundryStatTrackingSystem::Instance();
    // The total is compared with this starting value, so uses counted earlier do not matter.
    const float rolled = stats.GetTotalStatValue(LaundryStatTypeEnum::RollerUsed);
    GiveTo(Ironing(), "2|7|0|3|5|false");
    // A washer who sets a basket down on the folding table keeps the folder waiting by it.
    Folding().StaffStartPuttingLaundry();
    AwaitFolder(FolderState::WalkToFolding);
    EXPECT_EQ(Held(Folder()).buluHealth, 0);
    EXPECT_FLOAT_EQ(stats.GetTotalStatValue(LaundryStatTypeEnum::RollerUsed), rolled + 1);
    // Time enough to reach the table; the state stays at walking because the washer still has the
    // use of it.
    player.Wait(8);
    EXPECT_EQ(Folder().CurrState(), FolderState::WalkToFolding);
    GiveTo(Folding(), "2|8|0|4|5|false");
    // The basket was already laid down by GiveTo, so the washer's visit is ended with no basket of
    // its own to add.
    Folding().beingUsedByWasher = false;
    Folding().StaffDonePuttingLaundry(nullptr);
    AwaitFolder(FolderState::Folding, 5);
    AwaitFolder(FolderState::WalkToRack, 10);
    EXPECT_EQ(Held(Folder()).custNum, 8) << "it lay on the table before the ironed one joined it";
    EXPECT_EQ(Held(Folder()).buluHealth, 0);
    // One use for each basket that had fur: 7 at the ironing table, then 8 at the folding table,
    // makes two.
    EXPECT_FLOAT_EQ(stats.GetTotalStatValue(LaundryStatTypeEnum::RollerUsed), rolled + 2);

    // The ironed basket lost its fur at the ironing table, so its folding counts no roller.
    player.WaitUntil([&] { return Rack(1).laundryBasketScript; }, "the ironed basket on a rack", 60);
    EXPECT_EQ(OnRack(Rack(1)).custNum, 7);
    EXPECT_FLOAT_EQ(stats.GetTotalStatValue(LaundryStatTypeEnum::RollerUsed), rolled + 2);
}

TEST_F(JourneyTableStaff, TheCashierHandsTheFirstCustomersBasketOverAndTheCustomerPaysOnce) {
    Staff().UnlockStaff("cashier", true, true);
    EXPECT_FLOAT_EQ(Cashier().takingRackDur, 1);
    EXPECT_FLOAT_EQ(Cashier().givingCustDur, 0.75f);
    EXPECT_FLOAT_EQ(Cashier().servingCustShopDur, 1.5f);
    const std::vector<CustomerScript*> customers = CustomersWaiting(2);
    EXPECT_EQ(Cashier().CurrState(), CashierState::Idle) << "no basket is on a rack yet";

    // Both baskets are on racks, the second customer's first; the first customer is served first.
    Cashier().ToggleIsResting();
    // Place 0 holds the second customer's folded basket and place 1 the first customer's, folded
    // and ironed. Place 2 holds a dirty one, also for customer 1, which must not count as ready.
    PutOn(Rack(0), "3|2|0");
    PutOn(Rack(1), "5|1|0");
    PutOn(Rack(2), "0|1|0");
    EXPECT_EQ(Cashier().CurrState(), CashierState::Idle);
    Cashier().ToggleIsResting();
    ASSERT_EQ(Cashier().CurrState(), CashierState::WalkToRack);
    // Place 1 wins over place 0, so the order of the customers decides and not the order of the
    // places.
    EXPECT_EQ(Rack(1).reservedStaffCashier, &Cashier());

    // Read before the hand-over, because the payment is checked as a difference.
    const float money = Money();
    const float takings = Today(LaundryStatTypeEnum::MoneyGained);
    const float tips = Today(LaundryStatTypeEnum::TipGained);
    AwaitCashier(CashierState::WalkToCust);
    EXPECT_TRUE(Rack(1).IsEmpty());
    EXPECT_FALSE(Rack(1).reservedStaffCashier);
    EXPECT_EQ(Cashier().CustNum(), 1);
    AwaitCustomer(*customers[0], CustomerState::WalkToDespawn);
    const float paid = Money() - money;
    EXPECT_GT(Today(LaundryStatTypeEnum::MoneyGained), takings);
    // The money rises by twice the recorded takings plus the tip: takings of 10 and a tip of 1
    // would make 21. The tolerance allows for rounding in the float sums.
    EXPECT_NEAR(paid,
                2 * (Today(LaundryStatTypeEnum::MoneyGained) - takings) + Today(LaundryStatTypeEnum::TipGained) - tips,
                0.01f);
    // With nobody being served the number is -1.
    EXPECT_EQ(Cashier().CustNum(), -1);

    // Straight on to the second customer's basket; the player takes it first, and the cashier goes back.
    ASSERT_EQ(Cashier().CurrState(), CashierState::WalkToRack);
    EXPECT_EQ(Rack(0).reservedStaffCashier, &Cashier());
    // The player's taking the basket clears the cashier's reservation at once. What is left on the
    // racks is the dirty basket, so there is no further job.
    Rack(0).TakeLaundry();
    EXPECT_FALSE(Rack(0).reservedStaffCashier);
    EXPECT_EQ(Cashier().CurrState(), CashierState::WalkToIdle) << "the dirty basket is nobody's to hand over";
    player.Wait(5);
    EXPECT_FLOAT_EQ(Money(), money + paid) << "the first customer paid once";
    EXPECT_EQ(customers[1]->CurrState(), CustomerState::IdleDonePos);
}

TEST_F(JourneyTableStaff, TheSaveKeepsTheFolderAndTheCashierAndBringsABrokenLevelIntoTheTable) {
    HireFolder();
    Staff().UnlockStaff("cashier", true, true);
    // Only the field is set; the shorter durations are expected after loading, which has to work
    // them out from the level.
    Folder().currBasicUpgradeLvl = 1;
    Cashier().isUpgraded = true;
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData({.forceSaveEvenWhenLaundryOpen = true}));
    SaveAndRestart();
    ASSERT_TRUE(Staff().IsStaffUnlocked("folder"));
    ASSERT_TRUE(Staff().IsStaffUnlocked("cashier"));
    EXPECT_TRUE(Cashier().GetEntity()->IsActive());
    EXPECT_EQ(Folder().currBasicUpgradeLvl, 1);
    // Level 1 divides the time by 1.25: 6 / 1.25 / 2 = 2.4, against 3 at level 0.
    EXPECT_FLOAT_EQ(Folder().ironingDur, 6 / 1.25f / 2);
    EXPECT_TRUE(Cashier().isUpgraded);
    EXPECT_EQ(Folder().CurrState(), FolderState::Idle);

    const int last = static_cast<int>(Cashier().basicUpgradeLevels.size()) - 1;
    // Levels outside the table are clamped to its nearest end: -2 becomes 0, and three past the
    // last becomes the last.
    for (const auto& [saved, loaded] : {std::pair{-2, 0}, {last + 3, last}}) {
        Staff().LoadStaff({{.staffID = "folder", .isUnlocked = true, .basicUpgradeLvl = saved},
                           {.staffID = "cashier", .isUnlocked = true, .basicUpgradeLvl = saved}});
        EXPECT_EQ(Folder().currBasicUpgradeLvl, loaded) << saved;
        EXPECT_EQ(Cashier().currBasicUpgradeLvl, loaded) << saved;
        // A positive duration shows that the clamped level led to a real row of the table.
        EXPECT_GT(Cashier().givingCustDur, 0);
    }
}

} // namespace
} // namespace quellora
