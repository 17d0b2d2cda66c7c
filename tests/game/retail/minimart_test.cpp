#include "game/core/game_manager.h"
#include "game/phone/shops/shop_app.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/minishop/minimart_shelf_page.h"
#include "game/retail/minishop/shop_system.h"
#include "game/story/quests/quest_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyMiniMart : public PlayerTest {
protected:
    static void SetWallet(float amount) { GameManager::Instance()->SetCurrency(MoneyType::Lp, amount); }
    static float Wallet() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
};

TEST_F(JourneyMiniMart, AShelfBoughtOnTheUpgradeTabOpensOnlyWhenThePaymentTakes) {
    SetWallet(10000);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
    player.Wait(1);
    for (int step = 1; step <= 8; ++step)
        QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-minishop-{}", step));
    ShopSystem& shop = *ShopSystem::Instance();
    ShopApp& app = *Find("Mini Mart").Get<ShopApp>();
    UIMinimart& page = *Find("Mini Mart").GetInChildren<UIMinimart>(true);
    app.OpenMenu();
    player.Wait(1);
    ASSERT_EQ(page.Entries().size(), 2u) << "the shelf that comes with the shop has none";
    UIMinimartUpgradeEntry& second = *page.Entries()[0];
    EXPECT_EQ(second.ShelfID(), "shelf-2");
    const float price = shop.shoppingShelves[1].unlockPrice.BuyPrice();
    ASSERT_GT(price, 0);

    // The money goes while the question is open: nothing is opened.
    second.OnUnlockButtonClick();
    player.Wait(0.5f);
    SetWallet(price - 1);
    app.ConfirmPurchase();
    player.Wait(1);
    EXPECT_FALSE(shop.shoppingShelves[1].isUnlock);
    EXPECT_FLOAT_EQ(Wallet(), price - 1);

    SetWallet(10000);
    app.OpenMenu();
    player.Wait(1);
    second.OnUnlockButtonClick();
    player.Wait(0.5f);
    app.ConfirmPurchase();
    player.Wait(1);
    EXPECT_TRUE(shop.shoppingShelves[1].isUnlock);
    EXPECT_FLOAT_EQ(Wallet(), 10000 - price);
    EXPECT_FALSE(app.IsOpen()) << "the PC closes";
    EXPECT_FALSE(shop.shoppingShelves[2].isUnlock);
}

} // namespace
} // namespace quellora
