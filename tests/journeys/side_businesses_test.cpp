#include "engine/render/camera.h"
#include "engine/ui/paint_canvas.h"
#include "engine/ui/rectangle.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printer_ui_screen.h"
#include "game/businesses/shirts/shirt_printing_customer_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/businesses/shoes/customer_shoe_cleaning.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/businesses/shoes/shoe_pair.h"
#include "game/businesses/shoes/washing_machine_shoe_pickable_script.h"
#include "game/core/data_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/staff/shirt_printing_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using MachineState = ShoeCleaningMachine::ShoesMachineState;
using WasherState = WashingMachineShoePickableScript::WashingMachineShoeState;

constexpr std::array kSizeButtons = {"", "Size S", "Size M", "Size L", "Size XL"};
constexpr std::array kColorButtons = {
    "", "Shirt Red", "Shirt Green", "Shirt Blue", "Shirt Yellow", "Shirt White", "Shirt Black", "Shirt Purple"};

/// A shop with its shoe corner and printing room open and their lessons done.
class JourneySideBusinesses : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 20000);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::PrintingRoom));
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::ShoeCleaning));
        for (int step = 1; step <= 10; ++step) {
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-shoe-{}", step));
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-printing-{}", step));
        }
        player.WaitUntil([] { return Corner().Machine() && Corner().Washer(); }, "the shoe machines", 5);
        // The printing room's opening scene.
        player.Wait(1);
        player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
        player.Wait(1.5f);
    }

    static ShoeCleaningManager& Corner() { return *ShoeCleaningManager::Instance(); }
    static ShirtPrinterMachineScript& Printer() { return *ShirtPrintingSystem::Instance()->currPrinterMachine(); }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static Entity& Part(const Component& owner, std::string_view name) { return *owner.GetEntity()->FindChild(name); }
    static float Earned() {
        using enum LaundryStatTypeEnum;
        float sum = 0;
        for (const auto type : {ShirtPrintingMoneyGained, ShirtPrintingTipGained, ShoeMoneyGained, ShoeTipGained})
            sum += Today(type);
        return sum;
    }

    template <class Customer>
    Customer& Arrive(CustomerKind kind, void (CustomerSpawnerScript::*ask)()) {
        const std::size_t before = Spawner().CustomersOf(kind).size();
        (Spawner().*ask)();
        player.WaitUntil([&] { return Spawner().CustomersOf(kind).size() > before; }, "a customer");
        return *static_cast<Customer*>(Spawner().CustomersOf(kind).back());
    }

    /// Draws a line across the printer's canvas with the mouse.
    void Draw() {
        Rectangle& area = Rectangle::Of(GameUIScreensManager::Find<ShirtPrinterUiScreen>()->drawable->GetEntity());
        player.Drag(*area.LocalToScreen(area.LocalRect().At({0.2f, 0.5f})),
                    *area.LocalToScreen(area.LocalRect().At({0.8f, 0.5f})));
    }

    ShopWork work{player};
};

TEST_F(JourneySideBusinesses, ADayOfShirtsAndShoesServedByHandAndThenByStaffChangesTheWalletByWhatWasPaid) {
    work.OpenShop();
    const float start = Money();

    // By hand: a shirt, drawn and printed for its customer.
    auto& shirtCustomer = Arrive<ShirtPrintingCustomerScript>(CustomerKind::ShirtPrinting,
                                                              &CustomerSpawnerScript::SpawnCustomerShirtPrinting);
    player.WaitUntil([&] { return shirtCustomer.CurrState() == ShirtPrintingCustomerState::IdleWaitShirtPrinting; },
                     "the shirt customer waiting", kWalkSeconds);
    const auto [color, size] = shirtCustomer.GetOrder();
    Hand().PutInHand(DataManager::Instance()->GetBuildItemData("ink-cartridge"));
    player.Wait(0.5f);
    Printer().RefillCartridge(Hand().GetCurrHeldItem());
    work.UseFromTheFront(*Printer().GetEntity(), "Design a shirt");
    player.Click(kSizeButtons.at(static_cast<int>(size)));
    player.Click(kColorButtons.at(static_cast<int>(color)));
    Draw();
    player.Click("Print");
    player.Wait(Printer().printingDuration + 0.5f);
    // The printer offers its design and the shirt: the wheel chooses the second.
    work.StepUpTo(*Printer().GetEntity());
    player.WaitFor("Take the shirt");
    player.Send(WheelEvent{{0, -1}});
    player.Wait(0.2f);
    player.Press(Key::E);
    player.Wait(0.5f);
    ASSERT_TRUE(Hand().GetCurrHeldItem()) << "the printed shirt";
    work.Use(Part(shirtCustomer, "Give Shirt"), "Give the shirt");
    EXPECT_TRUE(shirtCustomer.IsWearingShirt());

    // By hand: a pair through both machines.
    auto& shoeCustomer =
        Arrive<CustomerShoeCleaning>(CustomerKind::Shoes, &CustomerSpawnerScript::SpawnCustomerShoeCleaning);
    player.WaitUntil([&] { return shoeCustomer.IsWaitingToBeServed() && !shoeCustomer.IsCustomerRepositioning(); },
                     "the shoe customer waiting", kWalkSeconds);
    const bool isWhite = shoeCustomer.HeldPair()->shoeType == ShoeType::WhiteShoe;
    work.Use(Part(shoeCustomer, "Take Shoes"));
    ShoeCleaningMachine& polisher = *Corner().Machine();
    work.UseFromTheFront(Part(polisher, isWhite ? "White Button Press" : "Black Button Press"));
    work.UseFromTheFront(Part(polisher, "Put Shoes"));
    work.UseFromTheFront(Part(polisher, "Lever Pull"));
    player.WaitUntil([&] { return polisher.currState() == MachineState::Done; }, "the polish", 20);
    work.UseFromTheFront(Part(polisher, "Take Shoes"));
    WashingMachineShoePickableScript& washer = *Corner().Washer();
    work.UseFromTheFront(Part(washer, "Put Shoes"));
    player.WaitUntil([&] { return washer.CurrState() == WasherState::Done; }, "the wash", 30);
    work.UseFromTheFront(Part(washer, "Take Shoes"));
    work.Use(Part(shoeCustomer, "Give Shoes"));
    EXPECT_EQ(shoeCustomer.CurrState(), ShoeCleaningCustomerState::WalkToDespawn);
    EXPECT_NEAR(Money() - start, Earned(), 0.01f) << "what the two customers paid";

    // Then a hired hand with the special upgrade serves one of each.
    StaffManager::Instance()->UnlockStaff("printing", true, true);
    auto& worker = *StaffManager::Instance()->GetStaff<ShirtPrintingStaff>(StaffTypeEnum::ShirtPrinting);
    for (StaffSpecialUpgradeReqContainer& req : worker.upgradeRequirements) req.valueNeeded = 0;
    worker.BuySpecialUpgrade();
    ASSERT_TRUE(worker.isUpgraded);
    const float hired = worker.unlockPrice + static_cast<float>(worker.upgradePrice);

    // The next customers of both come by themselves.
    player.WaitUntil(
        [] {
            return Today(LaundryStatTypeEnum::ShirtPrintingCustServed) >= 2 &&
                   Today(LaundryStatTypeEnum::ShoeCustServed) >= 2;
        },
        "a customer of each served by the staff member", 600);
    // Within what the wallet's single floats lose over a few thousand.
    EXPECT_NEAR(Money() - start, Earned() - hired, 0.05f) << "paid in by four customers, out for the hire and upgrade";
}

} // namespace
} // namespace quellora
