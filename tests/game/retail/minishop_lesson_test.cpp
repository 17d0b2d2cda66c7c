/*
 * Walks the eight-step mini shop lesson from the unlock to the first payment and checks after each
 * action that exactly the expected steps are claimed. Each step is set off by a real game action:
 * ordering, visiting the pick-up area, filling a row, opening and applying a price, and serving a
 * customer. A save and restart in the middle checks that claimed steps stay claimed and that the
 * rest can still be played.
 */
#include "game/core/game_manager.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/shops/cart_manager.h"
#include "game/phone/shops/product.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_cashier.h"
#include "game/retail/minishop/shop_customer.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/products/ui_edit_product_price.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/lessons.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyMiniShopLesson : public PlayerTest {
protected:
    /// The steps claimed so far, as "1 2 3".
    static std::string Claimed() { return ClaimedSteps("tutorial-minishop", 8); }
    // Reads through ShopSystem::Instance() on each call, so it also finds the new row after a
    // restart. The index counts from 0 on the first shelf.
    static ShelfRow& Row(int index) { return *ShopSystem::Instance()->shoppingShelves[0].shelf->shelfRows[index]; }
};

TEST_F(JourneyMiniShopLesson, PlaysFromTheUnlockToTheTillOnceAndGoesOnAfterARestart) {
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 10000);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
    player.Wait(1);
    EXPECT_EQ(Claimed(), "1");

    CartManager& cart = *Find("Mini Mart").Get<CartManager>();
    for (const Product* product : cart.ProductList()) {
        if (product->productData->ItemID() == "box-detergent") cart.AddProductToCart(product);
    }
    // A short wallet at the confirmation buys nothing and keeps the cart.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1);
    EXPECT_FALSE(cart.ConfirmOrder());
    EXPECT_EQ(cart.TotalProductCount(), 1);
    EXPECT_FLOAT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), 1);
    EXPECT_EQ(Claimed(), "1");
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 10000);
    ASSERT_TRUE(cart.ConfirmOrder());
    player.Wait(1);
    EXPECT_EQ(Claimed(), "1 2");
    player.Teleport(Find("Pick-up Area").Position());
    player.Wait(1);
    EXPECT_EQ(Claimed(), "1 2 3");
    player.Click("OK");
    player.Wait(0.5f);

    // A row of 28; the lesson waits for the last of them.
    ShelfRow& row = Row(0);
    const BuildItem* chips = Item("detergent");
    // Stops one short of a full row to show that step 4 is not claimed at 27. The wait after each
    // unit lets it land before the next one is added.
    for (int i = 0; i < 27; ++i) {
        row.AddItem(chips, Instantiate(chips->TemplateObject()));
        player.Wait(0.35f);
    }
    EXPECT_EQ(row.CurrentItemAmount(), 27);
    EXPECT_EQ(Claimed(), "1 2 3");
    row.AddItem(chips, Instantiate(chips->TemplateObject()));
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4");
    player.Click("OK");
    player.Wait(0.5f);

    SaveAndRestart();
    EXPECT_EQ(Claimed(), "1 2 3 4");
    // Opening the editor claims step 5 and applying claims step 6, even though the price is left
    // as it is.
    Row(0).EditProductPrice();
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4 5");
    GameUIScreensManager::Find<UIEditProductPrice>()->ApplyChange();
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6");

    // Leaves detergent as the one product whose rank is not pushed up to 99. Twice the starting
    // price still gives a full chance to buy: with a cost basis of 1, a price of 2 gives 100.
    for (auto& product : ShopSystem::Instance()->productManager->products) {
        if (product.product->ItemID() != "detergent") product.rankAvailibility = 99;
        product.SetPrice(2 * product.StartingPrice());
    }
    // The laundry is opened before the customer is spawned.
    LaundryManager::Instance()->SetLaundryOpen(true);
    CustomerSpawnerScript::Instance()->SpawnCustomerMiniShop();
    ShopCashier& till = *Find("Mini Shop/Till").Get<ShopCashier>();
    player.WaitUntil(
        [&] {
            // Front() is null while nobody is in line. A customer who is still moving up does not
            // count, because the payment below is served without any further wait.
            const ShopCustomer* front = till.Line().Front();
            return front && front->CurrState() == ShopCustomerState::WaitingPayment &&
                   !front->IsCustomerRepositioning();
        },
        "a customer at the till", 120);
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7");
    // Read before serving, since the payment and step 8 are checked straight after ServePayment
    // with no frame in between.
    const float before = GameManager::Instance()->GetCurrency(MoneyType::Lp);
    till.ServePayment();
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8");
    EXPECT_GT(GameManager::Instance()->GetCurrency(MoneyType::Lp), before);
}

} // namespace
} // namespace quellora
