/*
 * Unlocks the MiniShop feature with a full wallet, then checks the shop from its "Mini Mart"
 * screens and from its save records. Prices and unlock flags are read from ShopSystem, while
 * purchases go through ShopApp, so the tests compare what the screens do with what the shop holds.
 * Each test sets the wallet first, unlocks the feature and waits a second before it looks up shop
 * objects.
 */
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/phone/shops/cart_manager.h"
#include "game/phone/shops/product.h"
#include "game/phone/shops/shop_app.h"
#include "game/phone/shops/shop_entries.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/minishop/minimart_shelf_page.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_text.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyMiniMart : public PlayerTest {
protected:
    // Sets an absolute amount instead of adding to it, so the exact balances expected later do not
    // depend on what the game started with.
    static void SetWallet(float amount) { GameManager::Instance()->SetCurrency(MoneyType::Lp, amount); }
    static float Wallet() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
};

TEST_F(JourneyMiniMart, AShelfBoughtOnTheUpgradeTabOpensOnlyWhenThePaymentTakes) {
    SetWallet(10000);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
    player.Wait(1);
    // Claims tutorial-minishop-1 to tutorial-minishop-8 in order, so the lesson's steps are all
    // behind the player before the upgrade page is used.
    for (int step = 1; step <= 8; ++step)
        QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-minishop-{}", step));
    ShopSystem& shop = *ShopSystem::Instance();
    ShopApp& app = *Find("Mini Mart").Get<ShopApp>();
    UIMinimart& page = *Find("Mini Mart").GetInChildren<UIMinimart>(true);
    app.OpenMenu();
    player.Wait(1);
    ASSERT_EQ(page.Entries().size(), 2u) << "the shelf that comes with the shop has none";
    // Entries are offset by one from the shelves: the first shelf has no entry, so entry 0 belongs
    // to shoppingShelves[1], whose id is shelf-2.
    UIMinimartUpgradeEntry& second = *page.Entries()[0];
    EXPECT_EQ(second.ShelfID(), "shelf-2");
    const float price = shop.shoppingShelves[1].unlockPrice.BuyPrice();
    ASSERT_GT(price, 0);

    // The money goes while the question is open: nothing is opened.
    second.OnButtonClick();
    player.Wait(0.5f);
    // The button was pressed with enough money, and now the wallet is one short. The purchase must
    // therefore check the balance again at confirmation, and a refusal must leave price - 1
    // untouched.
    SetWallet(price - 1);
    app.ConfirmPurchase();
    player.Wait(1);
    EXPECT_FALSE(shop.shoppingShelves[1].isUnlock);
    EXPECT_FLOAT_EQ(Wallet(), price - 1);

    SetWallet(10000);
    // The menu is opened again for the second attempt; this time exactly one price is taken, and
    // shoppingShelves[2] must stay locked.
    app.OpenMenu();
    player.Wait(1);
    second.OnButtonClick();
    player.Wait(0.5f);
    app.ConfirmPurchase();
    player.Wait(1);
    EXPECT_TRUE(shop.shoppingShelves[1].isUnlock);
    EXPECT_FLOAT_EQ(Wallet(), 10000 - price);
    EXPECT_FALSE(app.IsOpen()) << "the PC closes";
    EXPECT_FALSE(shop.shoppingShelves[2].isUnlock);
}

TEST_F(JourneyMiniMart, TheCardsTellTheUnitsInABoxAndTheKindOfSupply) {
    SetWallet(10000);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
    player.Wait(1);
    const CartManager& cart = *Find("Mini Mart").Get<CartManager>();
    using enum MinimartProductType;
    struct Case {
        MinimartProductType type;
        const char* box;
        const char* icon;
    };
    // Looks up one product for each supply type, so a type missing from the cart's list fails with
    // its box id in the message.
    for (const Case& c :
         {Case{Bleach, "box-bleach", "Bleach"}, Case{ScentBooster, "box-scent-booster", "Bleach"},
          Case{Detergent, "box-detergent", "Detergent"}, Case{FabricSoftener, "box-fabric-softener", "Detergent"},
          Case{DryerSheet, "box-dryer-sheets", "Dryer Sheet"}, Case{LaundryBag, "box-laundry-bag", "Laundry Bag"},
          Case{StainRemover, "box-stain-remover", "Stain Remover"}}) {
        const Product* product = cart.GetProduct(c.type);
        ASSERT_NE(product, nullptr) << c.box;
        EXPECT_EQ(product->productData->ItemID(), c.box);
    }

    ShopApp& app = *Find("Mini Mart").Get<ShopApp>();
    app.OpenMenu();
    player.Wait(1);
    // Finds the tags of the listed entry whose entity carries the box id, or null when the box is
    // not listed. Entries are searched anew on each call.
    const auto tags = [&](std::string_view box) {
        for (ShopProductEntry* entry : Find("Mini Mart").GetAllInChildren<ShopProductEntry>()) {
            if (entry->GetEntity()->Name() == box) return entry->GetEntity()->FindDescendant("Top/Facts/Tags");
        }
        // The cast gives both returns the type Entity*; a bare nullptr would make the lambda's
        // deduced return types disagree.
        return static_cast<Entity*>(nullptr);
    };
    // These are the scent booster's tags; that box shares the Bleach icon.
    Entity* bleach = tags("box-scent-booster");
    ASSERT_NE(bleach, nullptr) << "a product past the top rank is listed as coming soon";
    std::string shown;
    // The names of the icons that are switched on are joined together, so the result equals
    // "Bleach" only if that icon is on and the other four are off.
    for (const char* icon : {"Bleach", "Detergent", "Dryer Sheet", "Laundry Bag", "Stain Remover"}) {
        if (bleach->FindChild(icon)->IsActiveSelf()) shown += icon;
    }
    EXPECT_EQ(shown, "Bleach");
    // Dereferences the tags unchecked, so the box must be listed. The plain text is compared,
    // without any markup.
    const auto units = [&](std::string_view box) {
        return tags(box)->FindChild("Units")->Get<LanguageText>()->PlainText();
    };
    EXPECT_EQ(units("box-detergent"), "28 in a box");
    EXPECT_EQ(units("box-laundry-bag"), "15 in a box") << "a large product stands 15 to a row";
    EXPECT_TRUE(tags("box-laundry-bag")->FindChild("Laundry Bag")->IsActiveSelf());
    EXPECT_FALSE(tags("box-laundry-bag")->FindChild("Detergent")->IsActiveSelf());
}

TEST_F(JourneyMiniMart, AGameSavedWithGoodsThatAreNoLongerSoldLoadsWithoutThem) {
    SetWallet(10000);
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
    player.Wait(1);
    ShopSystem& shop = *ShopSystem::Instance();
    // The product records are loaded before the shelves. Here "snack-chips" matches no product on
    // sale, and loading must pass over it.
    shop.productManager->Load(
        {{.itemID = "snack-chips", .productStatus = 1, .currentPrice = 3, .hasDisplayOnStore = true}});
    // Content entries match rows by position. Dropping the first entry must not shift the second:
    // row 0 stays without a product and row 1 still gets its 4 detergents.
    shop.Load({{.shelfID = "shelf-1", .isUnlock = true, .content = {{"snack-chips", 5}, {"detergent", 4}}}});
    const auto& rows = shop.shoppingShelves[0].shelf->shelfRows;
    EXPECT_EQ(rows[0]->Content(), nullptr);
    EXPECT_EQ(rows[1]->CurrentItemAmount(), 4);
}

} // namespace
} // namespace quellora
