/*
 * Plays a stocking session with real player input: the shop is unlocked, a held box fills a shelf
 * row, a price is set, and the game is saved and restarted. Stock, price and unlocked state must
 * all come back from the save. Objects found before the restart must not be used after it.
 */
#include "game/core/game_manager.h"
#include "game/items/item_properties.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/products/product_managers.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyMiniShop : public PlayerTest {
protected:
    static ShelfRow& Row(std::string_view path) { return *Find(path).Get<ShelfRow>(); }
};

TEST_F(JourneyMiniShop, AHeldBoxStocksAShelfThatKeepsItsGoodsAndPricesAcrossARestart) {
    EXPECT_FALSE(Find("Mini Shop/Shelf 1/Unlocked").IsActive());
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 10000);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
    player.Wait(1);
    // WhichActive lists the active paths in the order given, so the missing Shelf 2 shows that
    // unlocking the shop opens the first shelf only.
    EXPECT_EQ(WhichActive({"Mini Shop/Shelf 1/Unlocked", "Mini Shop/Shelf 2/Unlocked", "Mini Shop/Till"}),
              "Mini Shop/Shelf 1/Unlocked, Mini Shop/Till");

    Entity& shelf = Find("Mini Shop/Shelf 1");
    ShelfRow& row = Row("Mini Shop/Shelf 1/Unlocked/Row 3");
    Entity* box = Give("box-detergent");
    ASSERT_TRUE(box && box->Get<ShopRestockBox>());
    // The player stands 1.1 in front of the shelf in its own space, then turns to the row, so the
    // held button acts on that row.
    player.Teleport(Flat(shelf.TransformPoint({0, 0, 1.1f})));
    player.Wait(0.3f);
    player.LookAt(row.GetEntity()->TransformPoint({0, 0.1f, 0.1f}));
    player.Wait(0.3f);
    // At once, then every half second: 0, 0.5, 1.0 and 1.5 s of a 1.7 s hold.
    player.Hold(MouseButton::Left, 1.7f);
    player.Wait(0.5f);
    EXPECT_EQ(row.CurrentItemAmount(), 4);
    // Four units left a box of 28, so 24 remain.
    EXPECT_EQ(ItemPropertiesOf(box), "FALSE|FALSE|24");
    row.Content()->SetPrice(1.5f);

    SaveAndRestart();
    // Looked up again because the restart replaces the scene that held the earlier row.
    ShelfRow& again = Row("Mini Shop/Shelf 1/Unlocked/Row 3");
    EXPECT_TRUE(Find("Mini Shop/Shelf 1/Unlocked").IsActive());
    EXPECT_EQ(again.CurrentItemAmount(), 4);
    ASSERT_TRUE(again.Content());
    EXPECT_FLOAT_EQ(again.Content()->CurrentPrice(), 1.5f);
    // A price of 1.5 is below the 2.4 at which detergent's chance starts to fall.
    EXPECT_FLOAT_EQ(again.Content()->BuyChances(), 100);
}

} // namespace
} // namespace quellora
