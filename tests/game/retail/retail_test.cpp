/*
 * Tests the mini shop's parts on a small shop built from inline scene text, with two shelves and
 * three products, and no save loaded. Products decide price, status and chance to buy; rows hold
 * units of one product; ShopSystem ties the shelves together for restocking, day changes and
 * saving. Most tests stock rows through the same call the player uses and let each unit land
 * before counting. The last tests check the restock boxes and the flight and easing formulas.
 */
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/entity.h"
#include "engine/ui/ui_queries.h"
#include "game/core/data_manager.h"
#include "game/items/item_data.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/minishop/stock_item_movement.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/products/product_price_tag_canvas.h"
#include "game/retail/products/stock_box.h"
#include "game/save/records/business_records.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

// Looks the item up in the data manager, which owns it. Rows take this data together with a
// separate unit instance.
BuildItem* Item(std::string_view id) { return DataManager::Instance()->GetBuildItemData(id); }

/// A mini shop of the game's own shelf and products, with no save behind it.
class MiniShop : public EngineTest {
protected:
    // Build is kept apart from the constructor so that a test can set up the shop again after
    // restarting the engine.
    MiniShop() { Build(); }

    // The screens manager is spawned first, so it is already there for messages such as the one
    // for a full row. The shop runs for half a second before it is unlocked. Only Shelf A is
    // marked as default, so it opens with the shop while Shelf B stays locked.
    void Build() {
        Spawn("use: Managers/GameUIScreensManager\nGameUIScreensManager: {scenePermission: BlackList}");
        shop = Spawn(R"(
            name: Mini Shop
            ShopSystem:
              productManager: .
              shoppingShelves:
                - {shelf: Shelf A, isDefault: true}
                - {shelf: Shelf B}
            ShopProductManager:
              trendingCount: 1
              leastTrendingCount: 1
              products:
                - {product: retail/products/goods#detergent}
                - {product: retail/products/goods#laundry-bag}
                - {product: retail/products/goods#dryer-sheets}
            children:
              - {name: Shelf A, use: retail/minishop/shelf, with: {id: a}}
              - {name: Shelf B, use: retail/minishop/shelf, with: {id: b}})")
                   ->Get<ShopSystem>();
        RunFor(0.5f);
        shop->UnlockMiniShop();
        Step();
    }

    ShopProductManager& Products() const { return *shop->productManager; }
    // The id must be one of the three products listed in Build, since the lookup is dereferenced
    // unchecked.
    ShopProduct& Product(std::string_view id) const { return *Products().GetProduct(id); }
    // Both indexes count from 0: the shelf first, then the row on that shelf.
    ShelfRow& Row(int shelf, int row) const { return *shop->shoppingShelves[shelf].shelf->shelfRows[row]; }
    static Entity* Unit(std::string_view id) { return Instantiate(Item(id)->TemplateObject()); }
    /// Stocks a unit and lets it land.
    void Stock(ShelfRow& row, std::string_view id, int count = 1) {
        for (int i = 0; i < count; ++i) {
            row.AddItem(Item(id), Unit(id));
            for (int frame = 0; frame < 40 && row.IsStocking(); ++frame) Step();
        }
    }
    // Matches a part of any visible text, so a message is found even with other words around it.
    static bool Sees(std::string_view text) {
        return std::ranges::any_of(VisibleTexts(),
                                   [&](const auto& shown) { return shown.text.find(text) != text.npos; });
    }

    ShopSystem* shop = nullptr;
};

TEST_F(MiniShop, PriceSetsTheChanceFromTheCostBasisAndItsStatus) {
    ShopProduct& chips = Product("detergent");
    EXPECT_FLOAT_EQ(chips.StartingPrice(), 1);
    EXPECT_FLOAT_EQ(chips.RecommendedPrice(), 2);
    EXPECT_FLOAT_EQ(chips.MaxPrice(), 4);
    // With a cost basis of 1, the chance is 100 up to 2.4, then falls by (price - 2.4) / 2.4 *
    // 100. At 3.2 that leaves about 66.7, and at 3.99 it leaves 33.75. From the maximum price of 4
    // on, it drops straight to 5.
    const std::pair<float, float> cases[] = {
        {0, 100}, {2, 100}, {2.4f, 100}, {3.2f, 100 - 0.8f / 2.4f * 100}, {3.99f, 100 - 1.59f / 2.4f * 100},
        {4, 5},   {9, 5}};
    for (const auto& [price, chance] : cases) {
        chips.SetPrice(price);
        EXPECT_NEAR(chips.BuyChances(), chance, 1e-3) << price;
    }
    chips.SetPrice(4);
    // The status alters the cost basis at once, from 1 to 2 here, but the chance is stored and
    // worked out again only in SetPrice.
    chips.status = ProductStatus::Trending;
    EXPECT_FLOAT_EQ(chips.StartingPrice(), 2);
    EXPECT_FLOAT_EQ(chips.BuyChances(), 5) << "the chance waits for the next price";
    // The same price of 4 is now just twice the basis of 2, so the chance returns to 100.
    chips.SetPrice(4);
    EXPECT_FLOAT_EQ(chips.BuyChances(), 100);
    chips.status = ProductStatus::LeastTreding;
    EXPECT_FLOAT_EQ(chips.StartingPrice(), 1.25f);
}

TEST_F(MiniShop, DayChangeMarksAtMostEveryProductAndTouchesNoPrice) {
    Product("detergent").SetPrice(3);
    // Twenty days in a row show that old marks are cleared before new ones are drawn; otherwise
    // the counts would grow past one.
    for (int day = 0; day < 20; ++day) {
        Products().OnDayChange();
        int trending = 0, least = 0;
        for (const ShopProduct& product : Products().products) {
            // Each comparison adds 1 or 0, so the sums count the products with that status.
            trending += product.status == ProductStatus::Trending;
            least += product.status == ProductStatus::LeastTreding;
        }
        EXPECT_EQ(trending, 1);
        EXPECT_EQ(least, 1);
    }
    EXPECT_FLOAT_EQ(Product("detergent").CurrentPrice(), 3);
    // More draws than products: each product is marked once and the draw ends.
    Products().trendingCount = 2;
    Products().leastTrendingCount = 5;
    Products().OnDayChange();
    int normal = 0;
    for (const ShopProduct& product : Products().products) normal += product.status == ProductStatus::Normal;
    EXPECT_EQ(normal, 0);
}

TEST_F(MiniShop, LoadingKeepsAShownPriceAndResetsAnUnshownOne) {
    // The four records cover a shown product, an unshown one, an id that matches no product, and a
    // status number outside the known values. Status 1 loads as Trending, 2 as LeastTreding, and
    // 77 falls back to Normal.
    Products().Load({{.itemID = "detergent", .productStatus = 1, .currentPrice = 3.5f, .hasDisplayOnStore = true},
                     {.itemID = "dryer-sheets", .productStatus = 2, .currentPrice = 9, .hasDisplayOnStore = false},
                     {.itemID = "no-such-thing", .productStatus = 1, .currentPrice = 1},
                     {.itemID = "laundry-bag", .productStatus = 77, .currentPrice = 1}});
    // Resets the price of products that are not on display: dryer sheets go from the loaded 9 to
    // 2.5, while detergent keeps its 3.5.
    Products().SetAllProductPrice();
    EXPECT_FLOAT_EQ(Product("detergent").CurrentPrice(), 3.5f);
    EXPECT_EQ(Product("detergent").status, ProductStatus::Trending);
    EXPECT_EQ(Product("dryer-sheets").status, ProductStatus::LeastTreding);
    EXPECT_FLOAT_EQ(Product("dryer-sheets").CurrentPrice(), 2.5f);
    EXPECT_EQ(Product("laundry-bag").status, ProductStatus::Normal);
    // Saving writes one record per product in the manager's own order, so the unknown id is gone
    // and detergent comes first.
    const auto saved = Products().Save();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].itemID, "detergent");
    EXPECT_TRUE(saved[0].hasDisplayOnStore);
    EXPECT_EQ(saved[0].productStatus, 1);
}

TEST_F(MiniShop, ARowFillsToItsLayoutAndThenRefuses) {
    ShelfRow& row = Row(0, 0);
    // Detergent fills the row at 28 units in more than one line, while the larger laundry bags
    // below fit 15 in a single line.
    Stock(row, "detergent", 28);
    EXPECT_EQ(row.CurrentItemAmount(), 28);
    EXPECT_FALSE(row.IsSingleLine());
    EXPECT_TRUE(Product("detergent").hasDisplayOnStore);
    Entity* spare = Unit("detergent");
    row.AddItem(Item("detergent"), spare);
    RunFor(0.2f);
    EXPECT_TRUE(Sees("This shelf row is full"));
    EXPECT_EQ(row.CurrentItemAmount(), 28);
    // A refused unit is not attached to the row; it stays with the caller.
    EXPECT_FALSE(spare->Parent());

    ShelfRow& large = Row(0, 1);
    // Sixteen are offered and the last one is refused, which leaves 15.
    Stock(large, "laundry-bag", 16);
    EXPECT_EQ(large.CurrentItemAmount(), 15);
    EXPECT_TRUE(large.IsSingleLine());
}

TEST_F(MiniShop, ARowHoldsOneProductUntilItIsEmpty) {
    ShelfRow& row = Row(0, 0);
    Stock(row, "laundry-bag", 2);
    // The row already holds laundry bags, so this unit is refused and neither the count nor the
    // layout changes.
    Stock(row, "detergent");
    EXPECT_EQ(row.Content(), &Product("laundry-bag"));
    EXPECT_EQ(row.CurrentItemAmount(), 2);
    EXPECT_TRUE(row.IsSingleLine());
    // Three takes from two units: the third finds the row empty and must not push the count below
    // zero.
    row.TakeItem(1);
    row.TakeItem(1);
    row.TakeItem(1);
    Step();
    EXPECT_EQ(row.CurrentItemAmount(), 0);
    EXPECT_EQ(row.Content(), &Product("laundry-bag")) << "an emptied row keeps its product";
    // An empty row accepts another product and takes over that product's layout, so it is no
    // longer a single line.
    Stock(row, "detergent");
    EXPECT_EQ(row.Content(), &Product("detergent"));
    EXPECT_FALSE(row.IsSingleLine());
    // The tag follows only the row's present product, however often prices change.
    Product("laundry-bag").SetPrice(7);
    Product("detergent").SetPrice(1.5f);
    Step();
    EXPECT_EQ(row.PriceTag()->GetEntity()->FindDescendant("Text")->Get<LanguageText>()->Text(), "$1.50");
}

TEST_F(MiniShop, AShelfInUseRefusesThePlayerButNotTheRestocker) {
    // The in-use mark blocks AddItem, the player's way in, but not StaffPutStock.
    shop->shoppingShelves[0].shelf->SetInUse(true);
    ShelfRow& row = Row(0, 2);
    Stock(row, "dryer-sheets");
    RunFor(0.2f);
    EXPECT_TRUE(Sees("Wait until the customer is done"));
    EXPECT_EQ(row.CurrentItemAmount(), 0);
    row.StaffPutStock(Item("dryer-sheets"), Unit("dryer-sheets"));
    // Counted at once, with no frame run after the staff call.
    EXPECT_EQ(row.CurrentItemAmount(), 1);
    // The day change lifts the in-use mark, so the player's unit is accepted and makes two.
    shop->OnDayChange();
    Stock(row, "dryer-sheets");
    EXPECT_EQ(row.CurrentItemAmount(), 2);
}

TEST_F(MiniShop, RestockersFillEmptyRowsFirstThenTheLowest) {
    // Sets up three cases: detergent at 5 and at 3, and a row that was emptied but still names
    // dryer sheets.
    Stock(Row(0, 0), "detergent", 5);
    Stock(Row(0, 1), "detergent", 3);
    Stock(Row(0, 2), "dryer-sheets", 1);
    Row(0, 2).TakeItem(1);
    Step();
    const BuildItem* chips = Item("detergent");
    // Both detergent rows have room, and the one with 3 units wins over the one with 5.
    EXPECT_EQ(shop->GetShelfToRestock(chips, false).row, &Row(0, 1));
    EXPECT_EQ(shop->GetShelfToRestock(Item("dryer-sheets"), false).row, &Row(0, 2));
    // No row names laundry bags, so with false there is no target. With true the search may also
    // take over an empty row, and it returns row 2 although that row still names dryer sheets.
    EXPECT_EQ(shop->GetShelfToRestock(Item("laundry-bag"), false).row, nullptr);
    EXPECT_EQ(shop->GetShelfToRestock(Item("laundry-bag"), true).row, &Row(0, 2));
    // The locked shelf's rows are not in the scene.
    EXPECT_EQ(shop->FindShoppingShelf(&Product("laundry-bag")), nullptr);
    EXPECT_EQ(shop->FindShoppingShelf(&Product("detergent")), shop->shoppingShelves[0].shelf.Get());
}

TEST_F(MiniShop, ShelvesComeBackFromTheirRecords) {
    // Leaves one stocked row, one emptied row and some untouched rows, which save differently: the
    // emptied row keeps its product id with amount 0, and an untouched one has an empty id.
    Stock(Row(0, 0), "detergent", 4);
    Stock(Row(0, 1), "laundry-bag", 1);
    Row(0, 1).TakeItem(1);
    Step();
    const auto saved = shop->Save();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].content[1].contentItemID, "laundry-bag");
    EXPECT_EQ(saved[0].content[1].amount, 0);
    EXPECT_EQ(saved[0].content[3].contentItemID, "");
    EXPECT_FALSE(saved[1].isUnlock);

    RestartEngine();
    // The restart drops the old scene, so shop must be set to a new one before it is used. The
    // saved records are held by the test and outlive the restart.
    Build();
    auto records = saved;
    // The edited records test the limits of loading: 99 units are cut to the 28 that fit, an
    // unknown item leaves its row without a product, and a record for an unknown shelf is passed
    // over.
    records[0].content[0].amount = 99;
    records[0].content[2] = {"no-such-item", 3};
    // Shelf B was locked when saved; loading a record marked as unlocked opens it and fills its
    // first row.
    records[1].isUnlock = true;
    records[1].content = {{"dryer-sheets", 6}};
    records.push_back({.shelfID = "missing", .isUnlock = true, .content = {{"detergent", 1}}});
    shop->Load(records);
    EXPECT_EQ(Row(0, 0).CurrentItemAmount(), 28);
    EXPECT_EQ(Row(0, 1).Content(), &Product("laundry-bag"));
    EXPECT_EQ(Row(0, 2).Content(), nullptr);
    EXPECT_TRUE(shop->shoppingShelves[1].isUnlock);
    EXPECT_EQ(Row(1, 0).CurrentItemAmount(), 6);
    // A day change must not touch the loaded stock.
    shop->OnDayChange();
    EXPECT_EQ(Row(1, 0).CurrentItemAmount(), 6);
}

TEST_F(MiniShop, ABoxKeepsItsStateAsText) {
    // The text has three fields, two flags and a count. A first flag of true, or a count below
    // zero, ends as an empty box with 0 units. A count of 40 is cut to 28. Text with a missing
    // field, a flag that is not a boolean or a count that is not a number is ignored as a whole,
    // leaving a new box with 28.
    const std::pair<std::string, std::string> cases[] = {
        {"FALSE|true|3", "FALSE|TRUE|3"},   {"true|false|9", "TRUE|TRUE|0"},
        {"false|false|-4", "TRUE|TRUE|0"},  {"", "FALSE|FALSE|28"},
        {"FALSE|TRUE", "FALSE|FALSE|28"},   {"maybe|TRUE|2", "FALSE|FALSE|28"},
        {"FALSE|TRUE|x", "FALSE|FALSE|28"}, {"FALSE|TRUE|40", "FALSE|TRUE|28"}};
    for (const auto& [text, expected] : cases) {
        // Each case gets its own box, so ignored text shows the starting state and not the result
        // of the case before.
        auto* box = Instantiate(FindTemplate("retail/minishop/boxes/detergent"))->Get<ShopRestockBox>();
        Step();
        box->SetItemProperties(text);
        // The box opens whenever its state is applied in the scene.
        EXPECT_EQ(box->GetItemProperties(), expected) << text;
    }
}

TEST_F(MiniShop, EveryBoxHoldsItsUnitsWithinItsWalls) {
    // Allows for small rounding and contact differences between the mesh bounds and the collider
    // bounds.
    constexpr float kSlack = 0.005f;
    for (const char* box : {"minishop/boxes/bleach", "minishop/boxes/detergent", "minishop/boxes/dryer_sheets",
                            "minishop/boxes/fabric_softener", "minishop/boxes/laundry_bag",
                            "minishop/boxes/scent_booster", "minishop/boxes/stain_remover", "vending/boxes/cola",
                            "vending/boxes/grape_soda", "vending/boxes/isotonic_drink", "vending/boxes/mineral_water",
                            "vending/boxes/orange_soda", "vending/boxes/sparkling_water"}) {
        Entity& spawned = *Instantiate(FindTemplate(fmt::format("retail/{}", box)));
        Step();
        const Bounds walls = spawned.Get<Collider>()->WorldBounds();
        const Entity& units = *spawned.Get<StockBox>()->itemContentRoot;
        // Without this check, a box with no units would pass, as the loop below would have nothing
        // to compare.
        ASSERT_FALSE(units.Children().empty()) << box;
        // Compares world bounds along the axes on both sides in x and z, but only from below in y.
        for (const Entity* unit : units.Children()) {
            const Bounds shape = unit->Get<MeshRenderer>()->WorldBounds();
            // Bottles may stand above the rim, but nothing pokes through a wall or the floor.
            EXPECT_GE(shape.min.x, walls.min.x - kSlack) << box << " " << unit->Name();
            EXPECT_LE(shape.max.x, walls.max.x + kSlack) << box << " " << unit->Name();
            EXPECT_GE(shape.min.z, walls.min.z - kSlack) << box << " " << unit->Name();
            EXPECT_LE(shape.max.z, walls.max.z + kSlack) << box << " " << unit->Name();
            EXPECT_GE(shape.min.y, walls.min.y - kSlack) << box << " " << unit->Name();
        }
    }
}

TEST(StockFlight, ArcsAboveTheStraightLine) {
    // Halfway along, the point is at x = 1, midway from 0 to 2, and raised by the full height of
    // 0.45; at 1 it lands exactly on the end point.
    const Vec3 middle = StockItemMovement::ParabolaMove(0, Vec3(0), Vec3(2, 0, 0), 0.45f, 0.5f);
    EXPECT_TRUE(Near(middle, Vec3(1, 0.45f, 0)));
    EXPECT_TRUE(Near(StockItemMovement::ParabolaMove(0, Vec3(0), Vec3(2, 0, 0), 0.45f, 1), Vec3(2, 0, 0)));
    // The last argument picks the curve, and a number with no curve, 99 here, falls back to a
    // straight line. At the middle, the usual out-quad formula gives 0.75 and in-quad gives 0.25.
    EXPECT_FLOAT_EQ(StockItemMovement::ApplyEasing(0.5f, 0, 1, 1, 99), 0.5f);
    EXPECT_GT(StockItemMovement::ApplyEasing(0.5f, 0, 1, 1, 1), 0.5f) << "out-quad is ahead at the middle";
    EXPECT_LT(StockItemMovement::ApplyEasing(0.5f, 0, 1, 1, 2), 0.5f) << "in-quad is behind";
}

} // namespace
} // namespace quellora
