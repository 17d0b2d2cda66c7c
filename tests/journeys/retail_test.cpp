#include "engine/render/camera.h"
#include "game/core/data_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_cashier.h"
#include "game/retail/minishop/shop_customer.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/products/shop_product.h"
#include "game/retail/products/ui_edit_product_price.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/staff/cashier_staff.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

#include <set>

namespace quellora {
namespace {

using Stat = LaundryStatTypeEnum;

/// The mini shop and both vending machines open, their lessons done, and the stock room behind the big room with its
/// restocker.
class JourneyRetail : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 20000);
        auto& upgrades = *LaundryUpgradeManager::Instance();
        for (int step = 1; step <= 8; ++step)
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-minishop-{}", step));
        for (int step = 1; step <= 6; ++step)
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-vending-{}", step));
        ASSERT_TRUE(upgrades.UnlockFeature(LaundryFeatureIDEnum::MiniShop));
        ASSERT_TRUE(upgrades.UnlockFeature(LaundryFeatureIDEnum::VendingMachineSoda));
        ASSERT_TRUE(upgrades.UnlockFeature(LaundryFeatureIDEnum::VendingMachineWater));
        ASSERT_TRUE(upgrades.UnlockRoom(LaundryRoomIDEnum::BigRoom));
        ASSERT_TRUE(upgrades.UnlockRoom(LaundryRoomIDEnum::StockStorageRoom));
        // The rooms' opening scenes.
        player.Wait(1);
        player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
        player.Wait(1.5f);
    }

    static ShoppingShelf& Shelf() { return *ShopSystem::Instance()->shoppingShelves[0].shelf; }
    static ShelfRow& Row(int index) { return *Shelf().shelfRows[index]; }
    static VendingMachineManager& Vending() { return *VendingMachineManager::Existing(); }
    static VendingMachine& Machine(VendingMachineType type) { return *Vending().GetVendingMachine(type)->machine; }
    static BuildItem* Item(std::string_view id) { return DataManager::Instance()->GetBuildItemData(id); }
    static Entity& Part(const Component& owner, std::string_view name) {
        return *owner.GetEntity()->FindDescendant(name);
    }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static StaffManager& Staff() { return *StaffManager::Instance(); }
    static int Stock() {
        int units = 0;
        for (const Ref<ShelfRow>& row : Shelf().shelfRows) units += row->CurrentItemAmount();
        return units;
    }
    /// What came into the wallet today: the till's takings and tips, and the coins of the machines.
    static float PaidIn() {
        return Today(Stat::MinishopMoneyGained) + Today(Stat::MinishopTipGained) + Today(Stat::VendingMoneyGained);
    }

    /// Orders a box of each product on the PC's shop apps by hand: the Mini Mart's for the shelves, and the vending
    /// app's page of each machine for the drinks. Returns what the orders cost.
    float OrderStock(const std::vector<std::string>& shelfBoxes, const std::vector<std::string>& sodaBoxes,
                     const std::vector<std::string>& waterBoxes) {
        const float before = Money();
        work.UsePc();
        player.Click("Mini Mart Icon");
        player.Wait(0.5f);
        Entity& mart = Find("Mini Mart");
        for (const std::string& id : shelfBoxes) player.Click(*mart.FindDescendant(id)->FindDescendant("More"));
        for (const char* button : {"Window/Body/Bar/Cart", "Checkout"}) {
            player.Click(*mart.FindDescendant(button));
            player.Wait(0.4f);
        }
        player.Click(*mart.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
        player.Wait(0.5f);
        work.LeavePc();
        work.UsePc();
        player.Click("Vending Supplies Icon");
        player.Wait(0.5f);
        Entity& vending = Find("Vending Supplies");
        for (const auto& [machine, boxes] : {std::pair{"Soda", sodaBoxes}, std::pair{"Water", waterBoxes}}) {
            player.Click(*vending.FindDescendant(fmt::format("{} Button", machine)));
            player.Wait(0.3f);
            for (const std::string& id : boxes) {
                player.Click(*vending.FindDescendant(
                    fmt::format("{} Page/Stock/List/Content/{}/Bottom/Stepper/More", machine, id)));
            }
            player.Click(*vending.FindDescendant(fmt::format("{} Page/Bar/Cart", machine)));
            player.Wait(0.4f);
            player.Click(
                *vending.FindDescendant(fmt::format("{} Summary/Summary Window/Body/Footer/Checkout", machine)));
            player.Wait(0.4f);
            player.Click(*vending.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
            player.Wait(0.5f);
        }
        work.LeavePc();
        return before - Money();
    }

    /// Picks up the delivered box of `product`, which has come to the pick-up area, and holds it at `target`, a shelf
    /// row or a vending row, for `seconds`.
    void FillFromDelivery(std::string_view product, const Entity& front, const Entity& target, float seconds) {
        PickablesScript* box = nullptr;
        player.WaitUntil(
            [&] { return (box = DeliverySystem::Instance()->GetSpawnedStockItem({Item(product)})) != nullptr; },
            "the delivered box", 10);
        work.PickUp(*box->GetEntity());
        Stock(front, target, seconds);
    }

    /// Holds a new box of `id` at `target`, a shelf row or a vending row, for `seconds`.
    void Fill(std::string_view id, const Entity& front, const Entity& target, float seconds) {
        Hand().PutInHand(Item(id));
        player.Wait(0.4f);
        ASSERT_NE(Hand().GetCurrHeldItem(), nullptr) << id;
        Stock(front, target, seconds);
    }

    /// Holds the box in hand at `target` for `seconds`, and lets what is left of it go.
    void Stock(const Entity& front, const Entity& target, float seconds) {
        player.WalkTo(Flat(front.Position() + front.Forward() * 1.2f));
        player.LookAt(target.TransformPoint({0, 0.1f, 0.05f}));
        player.Wait(0.3f);
        player.Hold(MouseButton::Left, seconds);
        player.Wait(0.5f);
        // What is left of the box goes.
        if (Hand().GetCurrHeldItem()) Hand().DestroyCurrHeldItem();
        player.Wait(0.2f);
    }

    /// Types a price into the row's editor and applies it.
    void SetPrice(int row, float price) {
        work.Use(Part(Row(row), "Tag"), "Change Price");
        player.WaitUntil(
            [] { return GameUIScreensManager::Find<UIEditProductPrice>()->Get<OpenClosePopUp>()->IsOpen(); },
            "the price editor");
        player.Click("Price Field");
        player.Type(fmt::format("{:.2f}", price));
        player.Click("Apply");
        player.Wait(0.5f);
        ASSERT_NEAR(Row(row).Content()->CurrentPrice(), price, 0.005f);
    }

    /// Keeps the shop open until it closes for the night and its last shop and vending customers have gone, doing
    /// `serve` on the way. Returns how many shop customers decided against the price and left with nothing.
    int PlayTheDay(const std::function<void()>& serve) {
        work.OpenShop();
        std::set<const ShopCustomer*> deciding;
        int complained = 0;
        player.WaitUntil(
            [&] {
                std::set<const ShopCustomer*> present;
                for (LaundryCustomer* cust : Spawner().CustomersOf(CustomerKind::MiniShop)) {
                    const auto& customer = *static_cast<ShopCustomer*>(cust);
                    present.insert(&customer);
                    if (customer.CurrState() == ShopCustomerState::Deciding) deciding.insert(&customer);
                }
                for (auto it = deciding.begin(); it != deciding.end();) {
                    const bool gone = !present.contains(*it);
                    const bool leaving = !gone && (*it)->CurrState() == ShopCustomerState::WalkToDespawn;
                    if (leaving && (*it)->BagContent().empty()) ++complained;
                    it = gone || leaving ? deciding.erase(it) : std::next(it);
                }
                serve();
                return !LaundryManager::IsShopOpen() && present.empty() &&
                       Spawner().CustomersOf(CustomerKind::Vending).empty();
            },
            "the night, and every shop and vending customer gone", 3600);
        return complained;
    }

    void CollectCoins() {
        for (const auto type : {VendingMachineType::Soda, VendingMachineType::Water}) {
            VendingMachine& machine = Machine(type);
            if (machine.CurrentMoneyAmount() == 0) continue;
            work.Use(Part(machine, "Coin Return"), "Collect Coins");
            EXPECT_EQ(machine.CurrentMoneyAmount(), 0);
        }
    }

    ShopWork work{player};
};

TEST_F(JourneyRetail, AnEmptyHandIsOfferedThePricesAndTheCoinsAllOverTheMachinesButtonColumn) {
    const Entity& machine = *Machine(VendingMachineType::Soda).GetEntity();
    player.WalkTo(Flat(machine.Position() + machine.Forward() * 1.3f));
    const std::pair<float, const char*> offers[] = {{1.65f, "Change Price"},
                                                    {1.3f, "Change Price"},
                                                    {0.95f, "Change Price"},
                                                    {0.7f, "Collect Coins"},
                                                    {0.35f, "Collect Coins"}};
    for (const auto& [height, offer] : offers) {
        player.LookAt(machine.TransformPoint({0.33f, height, 0.42f}));
        player.Wait(0.3f);
        EXPECT_TRUE(player.Sees(offer)) << "at " << height << " m";
    }
}

TEST_F(JourneyRetail, ThreeDaysOfStockingPricingSellingAndStaffKeepTheWalletToWhatWasPaidInAndOut) {
    // Nobody here chases troublemakers: the incidents have journeys of their own.
    events::EventManager::Instance()->EnablePeacefulMode(true);
    // The first morning: a box for a shelf row and one for a row of each machine ordered on the PC and stocked by
    // hand, the rest laid in.
    float morning = Money();
    // The restocker rests, so that the player carries the delivered boxes in.
    auto& restocker = *Staff().GetStaff<RestockerStaff>("restocker");
    restocker.ToggleIsResting();
    const float ordered = OrderStock({"box-detergent"}, {"box-cola"}, {"box-mineral-water"});
    EXPECT_NEAR(ordered,
                Item("box-detergent")->Price().BuyPrice() + Item("box-cola")->Price().BuyPrice() +
                    Item("box-mineral-water")->Price().BuyPrice(),
                0.01f);

    Row(1).LoadRowContent(Item("bleach"), 20);
    Row(2).LoadRowContent(Item("dryer-sheets"), 20);
    FillFromDelivery("detergent", *Shelf().GetEntity(), *Row(0).GetEntity(), 2.2f);
    EXPECT_EQ(Row(0).CurrentItemAmount(), 5) << "at once, then every half second";
    VendingMachine& soda = Machine(VendingMachineType::Soda);
    VendingMachine& water = Machine(VendingMachineType::Water);
    FillFromDelivery("cola", *soda.GetEntity(), *soda.machineRows[0]->GetEntity(), 3);
    FillFromDelivery("mineral-water", *water.GetEntity(), *water.machineRows[0]->GetEntity(), 3);
    restocker.ToggleIsResting();
    EXPECT_EQ(soda.machineRows[0]->CurrentItemCount, 4);
    EXPECT_EQ(water.machineRows[0]->CurrentItemCount, 4);
    for (VendingMachine* machine : {&soda, &water}) {
        const BuildItem* other = Item(machine == &soda ? "orange-soda" : "sparkling-water");
        VendingMachineRow& row = *machine->machineRows[1];
        while (!row.ItemMaxed()) row.StaffPutStock(other, Instantiate(other->TemplateObject()));
    }
    for (auto& product : Vending().productManager->products) product.SetPrice(2 * product.StartingPrice());
    const std::array<float, 3> fair = {Row(0).Content()->StartingPrice() * 2, Row(1).Content()->StartingPrice() * 2,
                                       Row(2).Content()->StartingPrice() * 2};
    for (int row = 0; row < 3; ++row) SetPrice(row, fair[row]);

    // Day 1: the player serves the till.
    const int stocked = Stock();
    int complained = PlayTheDay([&] {
        if (ShopSystem::Instance()->Cashier()->CustomerToServe() && !Hand().GetCurrHeldItem())
            work.Use(Find("Mini Shop/Till/Serve"), "Serve");
    });
    EXPECT_GE(Today(Stat::MinishopCustServed), 1);
    // At the market price nearly everyone buys, but the chance is below one, so a customer may still walk off.
    EXPECT_LT(complained, Today(Stat::MinishopCustServed)) << "at twice the cost most buy";
    EXPECT_LT(Stock(), stocked);
    EXPECT_GE(Today(Stat::VendingCustServed), 1);
    CollectCoins();
    EXPECT_NEAR(Money() - morning, PaidIn() - ordered, 0.05f) << "day 1";
    fmt::print("day 1: {} shop customers served, {} complained; {} at the machines\n", Today(Stat::MinishopCustServed),
               complained, Today(Stat::VendingCustServed));
    work.EndDay();

    // Day 2: greedy prices send the customers away complaining; a cashier is hired at night, and both
    // it and the restocker upgraded.
    morning = Money();
    Fill("box-detergent", *Shelf().GetEntity(), *Row(0).GetEntity(), 2.2f);
    Fill("box-bleach", *Shelf().GetEntity(), *Row(1).GetEntity(), 2.2f);
    Fill("box-dryer-sheets", *Shelf().GetEntity(), *Row(2).GetEntity(), 2.2f);
    EXPECT_GE(Stock(), 15);
    for (int row = 0; row < 3; ++row) SetPrice(row, 4 * Row(row).Content()->StartingPrice());
    complained = PlayTheDay([&] {
        if (ShopSystem::Instance()->Cashier()->CustomerToServe() && !Hand().GetCurrHeldItem())
            work.Use(Find("Mini Shop/Till/Serve"), "Serve");
    });
    EXPECT_GE(complained, 3);
    // One in twenty still takes each product at four times, and a customer asks for up to four.
    EXPECT_LT(Today(Stat::MinishopCustServed), complained);
    fmt::print("day 2: {} shop customers served, {} complained\n", Today(Stat::MinishopCustServed), complained);
    // The cashier is hired on the PC; the rank that it asks for is tried with the staff app.
    auto& cashier = *Staff().GetStaff<CashierStaff>("cashier");
    cashier.unlockRequirements.clear();
    work.UsePc();
    for (const char* step : {"Staff Icon", "Dewi", "Hire Button", "Confirm"}) {
        player.Click(step);
        player.Wait(0.5f);
    }
    work.LeavePc();
    ASSERT_TRUE(Staff().IsStaffUnlocked("cashier"));
    // With their special upgrades the cashier serves unaided and the restocker fills the machines too.
    for (LaundryStaffBaseClass* staff :
         {static_cast<LaundryStaffBaseClass*>(&cashier), static_cast<LaundryStaffBaseClass*>(&restocker)}) {
        for (StaffSpecialUpgradeReqContainer& req : staff->upgradeRequirements) req.valueNeeded = 0;
        staff->BuySpecialUpgrade();
        ASSERT_TRUE(staff->isUpgraded);
    }
    const float hires = cashier.unlockPrice + static_cast<float>(cashier.upgradePrice + restocker.upgradePrice);
    CollectCoins();
    EXPECT_NEAR(Money() - morning, PaidIn() - hires, 0.05f) << "day 2";
    work.EndDay();

    // Day 3: fair prices again; the restocker fills the emptied shelf row and the soda machine from boxes on the rack,
    // and the cashier serves.
    morning = Money();
    for (int row = 0; row < 3; ++row) SetPrice(row, fair[row]);
    while (Row(0).CurrentItemAmount() > 0) Row(0).TakeItem(1);
    Find("Office Rack/Bay 1").Get<GeneralStorageRackScript>()->Load("box-detergent", "FALSE|FALSE|24");
    Find("Office Rack/Bay 2").Get<GeneralStorageRackScript>()->Load("box-cola", "FALSE|FALSE|12");
    for (const Ref<VendingMachineRow>& row : soda.machineRows) EXPECT_EQ(row->CurrentItemCount, 0) << "sold out";
    bool restocked = false;
    bool refilled = false;
    complained = PlayTheDay([&] {
        restocked = restocked || Row(0).CurrentItemAmount() > 0;
        refilled = refilled || soda.machineRows[0]->CurrentItemCount > 0;
    });
    EXPECT_TRUE(restocked) << "the restocker filled the emptied row";
    EXPECT_TRUE(refilled) << "and the soda machine";
    EXPECT_GE(Today(Stat::MinishopCustServed), 1) << "served by the cashier alone";
    CollectCoins();
    EXPECT_NEAR(Money() - morning, PaidIn(), 0.05f) << "day 3";
    fmt::print("day 3: {} shop customers served, {} complained; {} at the machines\n", Today(Stat::MinishopCustServed),
               complained, Today(Stat::VendingCustServed));
    work.EndDay();
}

} // namespace
} // namespace quellora
