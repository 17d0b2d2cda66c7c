/*
 * Follows the hired restocker as it moves stock from racks and deliveries to shop shelves, vending
 * machines and the shirt printer. Each test puts a box somewhere and an empty place somewhere
 * else, starts the search with CheckAll or a delivery, and follows the states from fetching
 * through carrying to filling. While the restocker fills a row, that row's collider is off, and it
 * must come back on however the work ends. Units are tracked as well: what leaves a box goes into
 * a row, and the remainder returns to a rack. The messages to the player are matched word for
 * word.
 */
#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/data_manager.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

using enum RestockerStateEnum;

/// A hired restocker with the mini shop open, and the first shelf's first row set to the chips and empty.
class JourneyRestocker : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The money comes first because the feature and the rooms below are bought with it.
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
        // Its place is in the stock room, behind the big room.
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::BigRoom));
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::StockStorageRoom));
        player.Wait(1);
        StaffManager::Instance()->UnlockStaff("restocker", true, true);
        player.Wait(1);
        ASSERT_TRUE(Restocker().GetEntity()->IsActive());
        // Loading one item and taking it out again leaves the row empty but still assigned to the
        // detergent, so the restocker knows what belongs there.
        Row().LoadRowContent(Detergent(), 1);
        Row().TakeItem(1);
    }

    static RestockerStaff& Restocker() { return *StaffManager::Instance()->GetStaff<RestockerStaff>("restocker"); }
    static ShoppingShelf& Shelf() { return *ShopSystem::Instance()->shoppingShelves[0].shelf; }
    static ShelfRow& Row() { return *Shelf().shelfRows[0]; }
    static BuildItem* Detergent() { return DataManager::Instance()->GetBuildItemData("detergent"); }
    static GeneralStorageRackScript& FirstBay() { return *Find("Office Rack/Bay 1").Get<GeneralStorageRackScript>(); }
    static void Shelve(GeneralStorageRackScript& bay, int units) {
        // This is the item's saved property text, and its last part is the number of units left in
        // the box.
        bay.Load("box-detergent", fmt::format("FALSE|FALSE|{}", units));
    }
    static int UnitsIn(const GeneralStorageRackScript& bay) {
        const auto* box = bay.Stored() ? bay.Stored()->Get<ShopRestockBox>() : nullptr;
        // The result -1 means an empty bay or an item that is not a restock box, which keeps both
        // apart from a box with 0 units.
        return box ? box->contentAmount() : -1;
    }

    void Await(RestockerStateEnum state, float seconds = kWalkSeconds) {
        player.WaitUntil([&] { return Restocker().CurrState() == state; }, EnumName(state), seconds);
    }
};

TEST_F(JourneyRestocker, ABoxFromTheRackFillsAnEmptyRowAQuarterSecondAnItem) {
    Shelve(FirstBay(), 10);
    // CheckAll returns true when it has found work, and by then the state and the rack target are
    // already set.
    ASSERT_TRUE(Restocker().CheckAll());
    EXPECT_EQ(Restocker().CurrState(), WalkToRack);
    EXPECT_EQ(Restocker().StorageRackTarget(), &FirstBay());
    Await(TakingRack);
    EXPECT_FLOAT_EQ(Restocker().takingRackDur, 1);
    EXPECT_FLOAT_EQ(Restocker().restockShelfDur, 0.25f);
    // Taking a box lasts 1 s, so the limit of 1.2 s catches a wait that has grown longer.
    Await(WalkToShopShelf, 1.2f);
    EXPECT_TRUE(FirstBay().IsEmpty());
    // A box that leaves the rack says where it went.
    player.WaitFor("Budi took the Box of Detergent from the storage rack to the mini shop's shelves.", 1);
    ASSERT_TRUE(Restocker().HeldShopStock());
    EXPECT_EQ(Restocker().TargetShelfRow(), &Row());
    Await(RestockingShop);
    EXPECT_FALSE(Row().GetEntity()->Get<Collider>()->IsEnabled()) << "the player's stocking waits";
    // Ten items at 0.25 s each need 2.5 s: after 2.3 s the row must still be short, and after 2.7
    // s it must be full.
    player.Wait(2.3f);
    EXPECT_LT(Row().CurrentItemAmount(), 10);
    player.Wait(0.4f);
    EXPECT_EQ(Row().CurrentItemAmount(), 10) << "ten items at a quarter second each";
    EXPECT_FALSE(Restocker().HeldItem()) << "the empty box is gone";
    EXPECT_NE(Restocker().CurrState(), RestockingShop);
    // The collider has to return once the row is full, or the player could no longer use it.
    EXPECT_TRUE(Row().GetEntity()->Get<Collider>()->IsEnabled());
}

TEST_F(JourneyRestocker, ItWaitsWhileACustomerUsesTheShelfAndLooksAgainEveryThreeSeconds) {
    Shelve(FirstBay(), 5);
    Shelf().SetInUse(true);
    ASSERT_TRUE(Restocker().CheckAll());
    // The restocker fetches its box and walks to the shelf even though it is in use, and waits
    // there with the box in hand.
    Await(WaitShopShelf);
    player.Wait(1);
    Shelf().SetInUse(false);
    // Freeing the shelf does not wake the restocker. It looks every 3 s, and 1 s has passed, so
    // the next look is about 2 s away, which the limit of 2.1 s allows for.
    EXPECT_EQ(Restocker().CurrState(), WaitShopShelf);
    Await(RestockingShop, 2.1f);
    player.WaitUntil([] { return Row().CurrentItemAmount() == 5; }, "the row filled", 5);
}

TEST_F(JourneyRestocker, TheShiftsEndPutsTheCarriedStockOnARackAndGivesTheRowBack) {
    Shelve(FirstBay(), 20);
    ASSERT_TRUE(Restocker().CheckAll());
    Await(RestockingShop);
    // At 0.25 s an item, 0.6 s is enough for about two of the twenty, so the shift ends with a box
    // that is partly used.
    player.Wait(0.6f);
    // The count is read before the shift ends, so the sum below can show that no unit is lost or
    // doubled: with 2 on the shelf, 18 must be back in the bay.
    const int shelved = Row().CurrentItemAmount();
    ASSERT_GT(shelved, 0);
    Restocker().EndShift();
    EXPECT_EQ(Restocker().CurrState(), OffMap);
    EXPECT_FALSE(Restocker().HeldItem());
    EXPECT_EQ(UnitsIn(FirstBay()), 20 - shelved) << "what was left in the box is back on the rack";
    EXPECT_TRUE(Row().GetEntity()->Get<Collider>()->IsEnabled()) << "the player may stock the row again";
}

TEST_F(JourneyRestocker, ABoxForARowThatFilledMeanwhileGoesBackToARack) {
    Shelve(FirstBay(), 6);
    ASSERT_TRUE(Restocker().CheckAll());
    Await(WalkToShopShelf);
    // The row is filled while the box is on its way, so there is no room left when the restocker
    // gets there and it has to turn back.
    Row().LoadRowContent(Detergent(), Row().MaxItemDisplay());
    Await(WalkBackToRack);
    Await(Idle);
    // All six units return, since none was put on the shelf.
    EXPECT_EQ(UnitsIn(FirstBay()), 6);
    EXPECT_FALSE(Restocker().HeldItem());
}

TEST_F(JourneyRestocker, ItFetchesADeliveredBoxAndForgetsOneThatThePlayerTookFirst) {
    DeliverySystem& deliveries = *DeliverySystem::Instance();
    deliveries.AddItemOnDelivery("box-detergent", 0);
    player.WaitUntil([&] { return deliveries.GetAnySpawnedStockItem() != nullptr; }, "the box delivered", 5);
    // The restocker must already be on its way to this box, or the pick-up below would not test
    // losing a target.
    Await(WalkToPickable, 2);
    // The player is quicker.
    deliveries.GetAnySpawnedStockItem()->OnItemPickedUp();
    // Losing the box takes effect within the pick-up call itself, with no frame in between.
    EXPECT_EQ(Restocker().CurrState(), WalkToIdle);
    EXPECT_FALSE(Restocker().HeldItem());

    deliveries.AddItemOnDelivery("box-detergent", 0);
    // With the row still empty, the second box goes to the shelf directly, without a stop at a
    // rack.
    Await(RestockingShop);
    player.WaitUntil([] { return Row().ItemMaxed(); }, "the row filled", 15);
}

TEST_F(JourneyRestocker, ADeliveredBoxThatNoRowWantsGoesToARackAndThePlayerIsToldWhichOne) {
    // A full row leaves the delivered box without a destination in the shop, which makes the rack
    // the next choice.
    Row().LoadRowContent(Detergent(), Row().MaxItemDisplay());
    DeliverySystem& deliveries = *DeliverySystem::Instance();
    deliveries.AddItemOnDelivery("box-detergent", 0);
    player.WaitFor("Budi took the Box of Detergent from the pick-up area to the rack beside the office door.", 30);
    // Told once it lies there, not while it is still being carried.
    EXPECT_GT(UnitsIn(FirstBay()), 0);
    Await(Idle);

    // With the office rack full, the next one goes to the stock room.
    for (int bay = 2; bay <= 4; ++bay)
        Shelve(*Find(fmt::format("Office Rack/Bay {}", bay)).Get<GeneralStorageRackScript>(), 3);
    // Bay 1 still holds the first box and the loop filled bays 2 to 4, so no bay of the office
    // rack is free for this one.
    deliveries.AddItemOnDelivery("box-detergent", 0);
    player.WaitFor(
        "Budi took the Box of Detergent from the pick-up area to a rack in the stock room, behind the big hall.", 30);
    EXPECT_GT(UnitsIn(*Find("Left Stock Rack/Bay 1").Get<GeneralStorageRackScript>()), 0);
    Await(Idle);
}

TEST_F(JourneyRestocker, ADeliveredBoxOfDrinksIsToldToGoToItsOwnMachine) {
    // The sum is set rather than added, so it does not depend on what the unlocks in SetUp left
    // over.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
    for (const auto feature : {LaundryFeatureIDEnum::VendingMachineSoda, LaundryFeatureIDEnum::VendingMachineWater})
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(feature));
    player.Wait(0.5f);
    // Vending machines are part of the upgraded restocker's work, so without this flag the boxes
    // would not be taken to them.
    Restocker().isUpgraded = true;
    const struct {
        VendingMachineType type;
        const char* drink;
        const char* told;
    } cases[] = {
        {VendingMachineType::Water, "mineral-water",
         "Budi took the Mineral Water (box of 12) from the pick-up area to the water machine beside the shoe corner."},
        {VendingMachineType::Soda, "cola",
         "Budi took the Cola (box of 12) from the pick-up area to the soda machine beside the shoe corner."},
    };
    for (const auto& [type, drink, told] : cases) {
        VendingMachine& machine = *VendingMachineManager::Existing()->GetVendingMachine(type)->machine;
        // The row gets its product before the box is delivered, because a box is taken to a
        // machine only if a row there wants that drink.
        machine.machineRows[0]->SetRowProduct(drink);
        DeliverySystem::Instance()->AddItemOnDelivery(fmt::format("box-{}", drink), 0);
        player.WaitFor(told, 30);
        // The message is awaited before the state, so it must appear no later than while the
        // machine is being filled, unlike the one for a rack, which comes after the box is put
        // down.
        Await(RestockingVending);
        // Waiting for Idle ends one case before the next begins, so the second box meets a free
        // restocker.
        Await(Idle);
    }
}

TEST_F(JourneyRestocker, ItPutsACartridgeFromTheRackIntoAPrinterWithoutInk) {
    LaundryUpgradeManager& upgrades = *LaundryUpgradeManager::Instance();
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
    ASSERT_TRUE(upgrades.UnlockRoom(LaundryRoomIDEnum::PrintingRoom));
    ASSERT_TRUE(upgrades.UnlockFeature(LaundryFeatureIDEnum::PrintingBaju));
    player.Wait(1);
    ShirtPrinterMachineScript& printer = *ShirtPrintingSystem::Instance()->currPrinterMachine();
    // A single cartridge is enough to make the check fail: the printer is served at zero, not when
    // it is merely running low.
    printer.currCartridgeAmt = 1;
    FirstBay().Load("ink-cartridge", "");
    EXPECT_FALSE(Restocker().CheckPrinting()) << "the printer still has ink";
    printer.currCartridgeAmt = 0;
    // The restocker has no upgrade here, so serving the printer does not depend on one.
    ASSERT_TRUE(Restocker().CheckPrinting());
    Await(WalkToPrinting);
    // A cartridge that leaves the rack says where it went.
    player.WaitFor("Budi took the Ink Cartridge from the storage rack to the shirt printer in the printing room.", 1);
    Await(RestockingPrinting);
    EXPECT_FLOAT_EQ(Restocker().restockPrintingDur, 0.75f);
    // The limit of 2 s covers the 0.75 s of work with some room to spare.
    player.WaitUntil([&] { return printer.currCartridgeAmt > 0; }, "the ink in", 2);
    EXPECT_TRUE(FirstBay().IsEmpty());
    EXPECT_FALSE(Restocker().HeldItem());
}

TEST_F(JourneyRestocker, TheOptionToFillEmptyRowsIsAFlagOfTheSave) {
    const auto flags = [] {
        // The option is on when its string is in the list. Counting instead of searching also
        // shows a second entry, which switching off once might leave behind.
        return std::ranges::count(OfflineDataManager::Instance()->slot.genericSavedStringList,
                                  std::string("staff-restocker-name-restockEmpty"));
    };
    Restocker().ToggleRestockEmptyShelfWithRandomItems();
    EXPECT_TRUE(Restocker().RestockEmptyShelfWithRandomItems());
    EXPECT_EQ(flags(), 1);
    Restocker().ToggleRestockEmptyShelfWithRandomItems();
    EXPECT_EQ(flags(), 0);
}

TEST_F(JourneyRestocker, WithItsUpgradeItLooksAtTheMachinesFirstAndFillsARowWithItsDoorOpen) {
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::VendingMachineSoda));
    player.Wait(0.5f);
    VendingMachine& soda = *VendingMachineManager::Existing()->GetVendingMachine(VendingMachineType::Soda)->machine;
    VendingMachineRow& row = *soda.machineRows[0];
    // Choosing the product puts nothing in the row, as the count of 0 confirms, so there is an
    // empty row that wants cola.
    row.SetRowProduct("cola");
    ASSERT_EQ(row.CurrentItemCount, 0);
    // A shop box waits as well, which the first look passes over.
    Shelve(FirstBay(), 5);
    // The cola lies in the second bay and the shop's box in the first, so choosing the cola shows
    // that the kind of work decides, not the order of the bays.
    Find("Office Rack/Bay 2").Get<GeneralStorageRackScript>()->Load("box-cola", "FALSE|FALSE|2");
    Restocker().isUpgraded = true;
    ASSERT_TRUE(Restocker().CheckAll());
    EXPECT_EQ(Restocker().StorageRackTarget(), Find("Office Rack/Bay 2").Get<GeneralStorageRackScript>());
    Await(RestockingVending);
    EXPECT_FALSE(row.GetEntity()->Get<Collider>()->IsEnabled());
    player.WaitUntil([&] { return Restocker().CurrState() != RestockingVending; }, "the row filled", 5);
    // The box held two units, so the row ends at 2 and the work stops because the box is empty.
    EXPECT_EQ(row.CurrentItemCount, 2);
    // The row has to be given back to the player here too, just as a shop shelf is.
    EXPECT_TRUE(row.GetEntity()->Get<Collider>()->IsEnabled());
    EXPECT_FALSE(soda.IsOpen()) << "the door shuts when the put ends";
    // The next look is the shop's.
    player.WaitUntil([] { return Restocker().TargetShelfRow() == &Row(); }, "the shop box", kWalkSeconds);
}

} // namespace
} // namespace quellora
