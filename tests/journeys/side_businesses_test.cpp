/*
 * Takes a shop through a day of shirt printing, shoe cleaning and carpet cleaning, first with the
 * player's own key presses and mouse, then with hired staff. The fixture opens the rooms, gets the
 * tutorial quests out of the way and waits until the machines exist; the test then walks one
 * customer of each craft from order to payment. Both halves are tied together by money: the change
 * in the wallet since the shop opened is compared with the day's recorded takings, and later with
 * those less the cost of the staff. Anything bought or earned outside those sums would upset the
 * comparison.
 */
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/paint_canvas.h"
#include "engine/ui/rectangle.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/carpets/carpet_customer_script.h"
#include "game/businesses/carpets/power_washer.h"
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
#include "game/events/incidents/event_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/staff/carpet_staff.h"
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

// The order's size, cast to int, is the index, so a value of 2 clicks "Size M". The entries must
// keep the order of the enum's values.
constexpr std::array kSizeButtons = {"", "Size S", "Size M", "Size L", "Size XL"};
// Indexed like the sizes: color 3 clicks "Shirt Blue". With eight entries, a value above 7 makes
// at() throw instead of clicking a wrong button.
constexpr std::array kColorButtons = {
    "", "Shirt Red", "Shirt Green", "Shirt Blue", "Shirt Yellow", "Shirt White", "Shirt Black", "Shirt Purple"};

/// A shop with its shoe corner, printing room and carpet room open and their lessons done.
class JourneySideBusinesses : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The money is set here, before the unlocks, while the test reads its starting balance
        // later, so what the set-up does to the wallet stays out of the sums.
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 50000);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::PrintingRoom));
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::ShoeCleaning));
        for (int step = 1; step <= 10; ++step) {
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-shoe-{}", step));
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-printing-{}", step));
        }
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::CarpetCleaning));
        // Some frames run with the room open before its feature is asked for.
        player.Wait(0.5f);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::CarpetCleaning));
        for (int step = 1; step <= 7; ++step) {
            const std::string quest = fmt::format("tutorial-carpet-{}", step);
            // A step that is already claimed is left alone. The others go through start, one point
            // of progress and claim, in that order, from 1 to 7.
            if (QuestManager::IsClaimed(quest)) continue;
            QuestManager::Instance()->StartQuest(quest);
            QuestManager::Instance()->AddQuestProgress(quest, 1);
            QuestManager::Instance()->ClaimCompletedQuest(quest);
        }
        // The unlocks return before these objects are sure to be there. The test dereferences them
        // without a null check, so it may not begin until both waits have passed.
        player.WaitUntil([] { return Corner().Machine() && Corner().Washer(); }, "the shoe machines", 5);
        player.WaitUntil([] { return Room().currPowerWasher() && Room().currPowerWasher()->GetEntity()->IsActive(); },
                         "the power washer's stand");
        // The printing room's opening scene.
        player.Wait(1);
        // The second before this gives the scene time to take over the view; without it the wait
        // could pass at once on the camera that was there before.
        player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
        player.Wait(1.5f);
    }

    // These accessors dereference what they look up without a check, so they can be used once the
    // set-up has passed its waits. They look it up again on each call and keep nothing.
    static ShoeCleaningManager& Corner() { return *ShoeCleaningManager::Instance(); }
    static ShirtPrinterMachineScript& Printer() { return *ShirtPrintingSystem::Instance()->currPrinterMachine(); }
    static CarpetCleaningSystem& Room() { return *CarpetCleaningSystem::Instance(); }
    static PowerWasherInteractableScript& Stand() { return *Room().currPowerWasher(); }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static Entity& Part(const Component& owner, std::string_view name) { return *owner.GetEntity()->FindChild(name); }
    // Today's fees and tips of the three crafts, added up. Takings from other businesses would
    // raise the wallet but not this sum.
    static float Earned() {
        using enum LaundryStatTypeEnum;
        float sum = 0;
        for (const auto type : {ShirtPrintingMoneyGained, ShirtPrintingTipGained, ShoeMoneyGained, ShoeTipGained,
                                CarpetMoneyGained, CarpetTipGained})
            sum += Today(type);
        return sum;
    }

    template <class Customer>
    Customer& Arrive(CustomerKind kind, void (CustomerSpawnerScript::*ask)()) {
        // The count is taken before asking, so a customer of this kind who is already there does
        // not end the wait: with one present, it takes a second. The newest is then read from the
        // back of the list. The cast is unchecked, so Customer has to be the class that belongs to
        // the kind.
        const std::size_t before = Spawner().CustomersOf(kind).size();
        (Spawner().*ask)();
        player.WaitUntil([&] { return Spawner().CustomersOf(kind).size() > before; }, "a customer");
        return *static_cast<Customer*>(Spawner().CustomersOf(kind).back());
    }

    /// The carpet room takes one customer at a time, who may already have come by itself.
    CarpetCustomerScript& CarpetCustomer() {
        // Asking only when the list is empty avoids a second request while someone is there;
        // front() then fits both cases.
        if (Spawner().CustomersOf(CustomerKind::Carpet).empty()) Spawner().SpawnCustomerCarpet();
        player.WaitUntil([&] { return !Spawner().CustomersOf(CustomerKind::Carpet).empty(); }, "a carpet customer");
        return *static_cast<CarpetCustomerScript*>(Spawner().CustomersOf(CustomerKind::Carpet).front());
    }
    void Press(const Entity& part) {
        // The short wait lets the look settle on the part before the key goes down, and the longer
        // one lets the action play out. No prompt is checked, so the caller must already stand
        // within reach.
        player.LookAt(part);
        player.Wait(0.2f);
        player.Press(Key::E);
        player.Wait(0.4f);
    }
    void WalkToStand() { player.WalkTo(Stand().GetEntity()->Position() + Stand().GetEntity()->Forward()); }

    /// Draws a line across the printer's canvas with the mouse.
    void Draw() {
        // The line runs at half height from 0.2 to 0.8 of the width, so on a canvas 300 wide it
        // starts 60 in and ends 60 short of the far edge. Drag() takes screen positions, hence the
        // conversion. Its results are dereferenced unchecked: the printer's screen has to be open.
        Rectangle& area = Rectangle::Of(GameUIScreensManager::Find<ShirtPrinterUiScreen>()->drawable->GetEntity());
        player.Drag(*area.LocalToScreen(area.LocalRect().At({0.2f, 0.5f})),
                    *area.LocalToScreen(area.LocalRect().At({0.8f, 0.5f})));
    }

    ShopWork work{player};
};

TEST_F(JourneySideBusinesses, ADayOfTheThreeCraftsServedByHandAndThenByStaffChangesTheWalletByWhatWasPaid) {
    // An incident is a matter of chance, and a sick customer would keep the staff from the crafts.
    events::EventManager::Instance()->EnablePeacefulMode(true);
    work.OpenShop();
    // Both money checks further down measure from this balance.
    const float start = Money();

    // By hand: a shirt, drawn and printed for its customer.
    auto& shirtCustomer = Arrive<ShirtPrintingCustomerScript>(CustomerKind::ShirtPrinting,
                                                              &CustomerSpawnerScript::SpawnCustomerShirtPrinting);
    player.WaitUntil([&] { return shirtCustomer.CurrState() == ShirtPrintingCustomerState::IdleWaitShirtPrinting; },
                     "the shirt customer waiting", kWalkSeconds);
    // The order is read once the customer stands waiting, and later decides which size and color
    // buttons are clicked.
    const auto [color, size] = shirtCustomer.GetOrder();
    Hand().PutInHand(DataManager::Instance()->GetBuildItemData("ink-cartridge"));
    player.Wait(0.5f);
    // With ink in the hand, the printer's first offer is to take it: one press puts it in.
    work.StepUpTo(*Printer().GetEntity());
    player.WaitFor("Put the ink in");
    // Kept from before the press, because the check is for a rise and not for a certain amount.
    const int ink = Printer().currCartridgeAmt;
    player.Press(Key::E);
    player.Wait(0.5f);
    EXPECT_GT(Printer().currCartridgeAmt, ink) << "the ink went in";
    EXPECT_FALSE(Hand().GetCurrHeldItem()) << "the cartridge left the hand";
    work.UseFromTheFront(*Printer().GetEntity(), "Design a shirt");
    player.Click(kSizeButtons.at(static_cast<int>(size)));
    player.Click(kColorButtons.at(static_cast<int>(color)));
    Draw();
    const Image& preview = *Find("Shirt Printer Screen").FindDescendant("Shirt Image/Drawing")->Get<Image>();
    EXPECT_TRUE(preview.GetEntity()->IsActive());
    // Compares which texture the preview uses and does not look at the drawn pixels.
    EXPECT_EQ(preview.GetSprite().GetTexture(),
              GameUIScreensManager::Find<ShirtPrinterUiScreen>()->drawable->GetTexture())
        << "the shirt shows what is drawn on it";
    player.Click("Print");
    // Taken from the printer's own duration plus half a second, so the wait follows if that
    // duration is changed.
    player.Wait(Printer().printingDuration + 0.5f);
    // With a shirt waiting, its first offer is to take it: one press, and it is in the hand.
    work.StepUpTo(*Printer().GetEntity());
    player.WaitFor("Take the shirt");
    player.Press(Key::E);
    player.Wait(0.5f);
    ASSERT_TRUE(Hand().GetCurrHeldItem()) << "the printed shirt";
    EXPECT_FALSE(GameUIScreensManager::Find<ShirtPrinterUiScreen>()->screenObject()->IsActive())
        << "no drawing screen, which would only refuse";
    work.Use(Part(shirtCustomer, "Give Shirt"), "Give the shirt");
    EXPECT_TRUE(shirtCustomer.IsWearingShirt());

    // By hand: a pair through both machines.
    auto& shoeCustomer =
        Arrive<CustomerShoeCleaning>(CustomerKind::Shoes, &CustomerSpawnerScript::SpawnCustomerShoeCleaning);
    // Both conditions are needed: a customer can count as waiting while still moving to another
    // place, and the parts to use move along.
    player.WaitUntil([&] { return shoeCustomer.IsWaitingToBeServed() && !shoeCustomer.IsCustomerRepositioning(); },
                     "the shoe customer waiting", kWalkSeconds);
    // Has to be read while the customer still holds the pair, since the next step takes it away.
    // It picks the polisher's button.
    const bool isWhite = shoeCustomer.HeldPair()->shoeType == ShoeType::WhiteShoe;
    work.Use(Part(shoeCustomer, "Take Shoes"));
    ShoeCleaningMachine& polisher = *Corner().Machine();
    // The color is set first, then the shoes go in, and the lever starts the polish.
    work.UseFromTheFront(Part(polisher, isWhite ? "White Button Press" : "Black Button Press"));
    work.UseFromTheFront(Part(polisher, "Put Shoes"));
    work.UseFromTheFront(Part(polisher, "Lever Pull"));
    player.WaitUntil([&] { return polisher.currState() == MachineState::Done; }, "the polish", 20);
    work.UseFromTheFront(Part(polisher, "Take Shoes"), "Take the shoes out");
    WashingMachineShoePickableScript& washer = *Corner().Washer();
    // There is no lever on this machine: putting the pair in is enough for the wash to run to
    // Done.
    work.UseFromTheFront(Part(washer, "Put Shoes"));
    player.WaitUntil([&] { return washer.CurrState() == WasherState::Done; }, "the wash", 30);
    work.UseFromTheFront(Part(washer, "Take Shoes"), "Take the shoes out");
    work.Use(Part(shoeCustomer, "Give Shoes"));
    EXPECT_EQ(shoeCustomer.CurrState(), ShoeCleaningCustomerState::WalkToDespawn);

    // By hand: a carpet, laid out and sprayed clean with the power washer.
    CarpetCustomerScript& carpetCustomer = CarpetCustomer();
    player.WaitUntil([&] { return carpetCustomer.CurrState() == CarpetCustomerState::IdleWaitAcc; },
                     "the carpet customer waiting", kWalkSeconds);
    player.Wait(0.4f);
    player.WalkTo(Room().custPos->Position() + Vec3(0, 0, 1.2f));
    Press(*carpetCustomer.Interaction());
    ASSERT_TRUE(Room().CurrSpawnedCarpet()) << "the carpet is laid out";
    WalkToStand();
    Press(*Stand().GetEntity());
    ASSERT_EQ(Hand().GetCurrHeldItemData(), Stand().powerWasherBuildItem.Get());
    const Entity& carpet = *Room().CurrSpawnedCarpet()->GetEntity();
    // Turns u and v from 0 to 1 into carpet space from -0.5 to 0.5, so (0.5, 0.5) is the middle
    // and (0.05, 0.05) lies close to a corner. TransformPoint() then brings in the carpet's place
    // and turn.
    const auto point = [&](float u, float v) { return carpet.TransformPoint(Vec3(u - 0.5f, 0, v - 0.5f)); };
    player.WalkTo(point(0.5f, 0.5f) + Vec3(0, 0, -1.8f));
    player.LookAt(point(0.05f, 0.05f));
    // One press starts the spray and another after the sweep stops it, so the button need not be
    // held while the view moves.
    player.Press(MouseButton::Left);
    // A pass aims at ten by ten points, from 0.05 to 0.95 both ways, for 0.1 seconds each: about
    // 10 seconds, and 40 for four passes. All three loops test for a clean carpet, so the sweep
    // ends at the point that finishes it.
    for (int pass = 0; pass < 4 && !Room().IsCarpetCleaned(); ++pass) {
        for (float v = 0.05f; v < 1 && !Room().IsCarpetCleaned(); v += 0.1f) {
            for (float u = 0.05f; u < 1 && !Room().IsCarpetCleaned(); u += 0.1f) {
                player.LookAt(point(u, v));
                player.Wait(0.1f);
            }
        }
    }
    ASSERT_TRUE(Room().IsCarpetCleaned());
    player.Press(MouseButton::Left);
    WalkToStand();
    // The same press that took the washer from its stand hangs it back when it is in the hand.
    Press(*Stand().GetEntity());
    EXPECT_FALSE(Stand().IsPickedUp()) << "the washer hangs on its stand again";
    player.WalkTo(Room().custPos->Position() + Vec3(0, 0, 1.2f));
    Press(*carpetCustomer.Interaction());
    EXPECT_EQ(carpetCustomer.CurrState(), CarpetCustomerState::WalkToDespawn);
    // The records keep each payment to the cent, the wallet does not.
    EXPECT_NEAR(Money() - start, Earned(), 3 * 0.005f) << "what the three customers paid";

    // Then the carpet hand, and a printing hand with the special upgrade, serve one of each. The printing hand is
    // hired while a shirt order waits, and walks off to it from its place.
    if (Spawner().CustomersOf(CustomerKind::ShirtPrinting).empty()) Spawner().SpawnCustomerShirtPrinting();
    player.WaitUntil(
        [&] {
            return std::ranges::any_of(Spawner().CustomersOf(CustomerKind::ShirtPrinting), [](auto* customer) {
                return static_cast<ShirtPrintingCustomerScript*>(customer)->CurrState() ==
                       ShirtPrintingCustomerState::IdleWaitShirtPrinting;
            });
        },
        "a shirt order waiting", kWalkSeconds);
    StaffManager::Instance()->UnlockStaff("carpet", true, true);
    // The price of the carpet hire, kept for the balance at the end.
    const float rudi = StaffManager::Instance()->GetUnlockedStaff<CarpetStaff>(StaffTypeEnum::Carpet)->unlockPrice;
    StaffManager::Instance()->UnlockStaff("printing", true, true);
    auto& worker = *StaffManager::Instance()->GetStaff<ShirtPrintingStaff>(StaffTypeEnum::ShirtPrinting);
    // With the requirements at zero the upgrade can be bought at once. Its price still applies,
    // which is why it is part of hired below.
    for (StaffSpecialUpgradeReqContainer& req : worker.upgradeRequirements) req.valueNeeded = 0;
    worker.BuySpecialUpgrade();
    ASSERT_TRUE(worker.isUpgraded);
    const float hired = rudi + worker.unlockPrice + static_cast<float>(worker.upgradePrice);

    // The next customers of each come by themselves.
    player.WaitUntil(
        [] {
            // These counts include the customers served by hand, so reaching 2 takes one more of
            // each craft.
            return Today(LaundryStatTypeEnum::ShirtPrintingCustServed) >= 2 &&
                   Today(LaundryStatTypeEnum::ShoeCustServed) >= 2 && Today(LaundryStatTypeEnum::CarpetCustServed) >= 2;
        },
        "a customer of each served by the staff", 600);
    // Within what the wallet's single floats lose over a few thousand.
    EXPECT_NEAR(Money() - start, Earned() - hired, 0.05f) << "paid in by six customers, out for the hires and upgrade";
}

} // namespace
} // namespace quellora
