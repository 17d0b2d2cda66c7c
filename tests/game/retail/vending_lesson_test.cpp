/*
 * Plays the vending lesson in one run, from the unlock of the soda machine to emptying its coins,
 * with a save and restart in the middle. After each action the list of claimed steps is compared
 * as a whole, so a step that is skipped, claimed early or lost in the restart shows up at once.
 * The short waits give the quests time to notice what was done.
 */
#include "game/core/game_manager.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/shops/product.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_cart_manager.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/retail/vending/vending_stock_box.h"
#include "support/lessons.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyVendingLesson : public PlayerTest {
protected:
    /// The steps claimed so far, as "1 2 3".
    static std::string Claimed() { return ClaimedSteps("tutorial-vending", 6); }
    static VendingMachine& Soda() {
        return *VendingMachineManager::Existing()->GetVendingMachine(VendingMachineType::Soda)->machine;
    }
};

TEST_F(JourneyVendingLesson, PlaysFromTheUnlockToTheCoinsOnceAndGoesOnAfterARestart) {
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 10000);
    auto* upgrades = LaundryUpgradeManager::Instance();
    ASSERT_TRUE(upgrades->UnlockFeature(LaundryFeatureIDEnum::VendingMachineSoda));
    player.Wait(1);
    EXPECT_EQ(Claimed(), "1");

    // The order on the PC.
    auto& cart = *Find("Vending Supplies").Get<VendingMachineCartManager>();
    for (const Product* product : cart.ProductList()) {
        if (product->productData->ItemID() == "box-cola") cart.AddProductToCart(product);
    }
    // Orders straight through the cart manager, without the app's pages. The cola has to be in the
    // cart by then.
    ASSERT_TRUE(cart.ConfirmOrder(VendingMachineType::Soda));
    player.Wait(1);
    EXPECT_EQ(Claimed(), "1 2");
    // The second machine is no second start.
    ASSERT_TRUE(upgrades->UnlockFeature(LaundryFeatureIDEnum::VendingMachineWater));
    player.Wait(1);
    EXPECT_EQ(Claimed(), "1 2");

    player.Teleport(Find("Pick-up Area").Position());
    player.Wait(1);
    EXPECT_EQ(Claimed(), "1 2 3");
    player.Click("OK");
    player.Wait(0.5f);

    // Filling a row: the hold stops when the row is full.
    Entity* box = Give("box-cola");
    ASSERT_TRUE(box && box->Get<VendingMachineStockBox>());
    VendingMachineRow& row = *Soda().machineRows[1];
    // Stands 1.3 in front of the machine, in the machine's own space, so the spot holds wherever
    // the machine is placed and turned.
    player.Teleport(Flat(Soda().GetEntity()->TransformPoint({0, 0, 1.3f})));
    player.Wait(0.5f);
    player.LookAt(row.GetEntity()->TransformPoint({0, 0.12f, 0.05f}));
    player.Wait(0.3f);
    player.Hold(MouseButton::Left, 3);
    player.Wait(1);
    // Three seconds are more than the row needs. At 4 units it is full, and the box must have
    // ended the hold by itself.
    EXPECT_EQ(row.CurrentItemCount, 4);
    EXPECT_FALSE(box->Get<VendingMachineStockBox>()->isPressInteracting());
    EXPECT_EQ(Claimed(), "1 2 3 4");

    // The objects fetched above belong to the game before the restart, so the lines below look
    // theirs up again.
    SaveAndRestart();
    EXPECT_EQ(Claimed(), "1 2 3 4");
    // Only cola is wanted, and every customer buys.
    for (auto& product : VendingMachineManager::Existing()->productManager->products) {
        if (product.product->ItemID() != "cola") product.rankAvailibility = 99;
        product.SetPrice(2 * product.StartingPrice());
    }
    LaundryManager::Instance()->SetLaundryOpen(true);
    CustomerSpawnerScript::Instance()->SpawnCustomerVendingMachine();
    // The coins come before the claim: money in the machine marks the sale, and the pause after it
    // leaves time for the fifth step.
    player.WaitUntil([] { return Soda().CurrentMoneyAmount() > 0; }, "a sale", 120);
    player.Wait(3);
    EXPECT_EQ(Claimed(), "1 2 3 4 5");

    // Runs the coin return directly. Both the last step and the empty machine are checked without
    // a wait, so collecting takes effect within the call.
    Find("Vending Machines/Soda Machine/Machine/Coin Return").Get<VendingMachineCollectCointInteract>()->Execute();
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6");
    EXPECT_FLOAT_EQ(Soda().CurrentMoneyAmount(), 0);
}

} // namespace
} // namespace quellora
