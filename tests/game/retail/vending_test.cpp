/*
 * Sets up a scene with a soda and a water machine and drives it as the game would: rows are
 * stocked, products sold, tiers raised, coins collected and records loaded. Only the soda machine
 * starts unlocked, so the water machine stands for a locked one until a test loads a record that
 * opens it. Stocking by the player takes several frames, so the tests go through a helper that
 * waits for each item to land. Results are read back from the rows, the messages on screen, the
 * wallet, the statistics and the stored coin amounts.
 */
#include "engine/scene/entity.h"
#include "engine/ui/ui_queries.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/retail/vending/vending_stock_box.h"
#include "game/save/offline_data_manager.h"
#include "game/save/records/business_records.h"
#include "game/ui/localization/language_text.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

BuildItem* Item(std::string_view id) { return DataManager::Instance()->GetBuildItemData(id); }

/// The game's two machines and their products, with no save behind them.
class Vending : public EngineTest {
protected:
    Vending() { Build(); }

    // Kept apart from the constructor because the test of the records calls it again after
    // RestartEngine, to get a fresh scene and a new `manager`.
    void Build() {
        Spawn("use: Managers/GameUIScreensManager\nGameUIScreensManager: {scenePermission: BlackList}");
        manager = Spawn(R"(
            name: Vending Machines
            VendingMachineManager:
              productManager: .
              vendingMachine:
                - {machine: Soda Machine, type: Soda, tierList: [{tier: 1, maxSlot: 4}, {tier: 2, maxSlot: 6}, {tier: 3, maxSlot: 8}]}
                - {machine: Water Machine, type: Water, tierList: [{tier: 1, maxSlot: 4}, {tier: 2, maxSlot: 6}]}
            VendingMachineProductManager:
              products:
                - {product: retail/vending/products#cola, type: Soda}
                - {product: retail/vending/products#orange-soda, type: Soda}
                - {product: retail/vending/products#mineral-water, type: Water}
            children:
              - {name: Soda Machine, use: retail/vending/machine, with: {type: Soda}}
              - {name: Water Machine, use: retail/vending/machine, with: {type: Water}, position: [3, 0, 0]})")
                      ->Get<VendingMachineManager>();
        // The scene runs before the unlock, and one more frame passes after it. Tests therefore
        // begin with the soda machine at tier 1 and the water machine still locked.
        RunFor(0.5f);
        manager->UnlockVendingMachineSoda();
        Step();
    }

    VendingMachineContainer& Soda() const { return *manager->GetVendingMachine(VendingMachineType::Soda); }
    VendingMachine& SodaMachine() const { return *Soda().machine; }
    VendingMachineRow& Row(int index) const { return *SodaMachine().machineRows[index]; }
    VendingMachineProduct& Product(std::string_view id) const { return *manager->productManager->GetProduct(id); }
    // Makes a new entity on each call, so every item offered to a row has a body of its own.
    static Entity* Unit(std::string_view id) { return Instantiate(Item(id)->TemplateObject()); }
    /// Offers an item of a box of that type, and lets it land.
    void Stock(VendingMachineRow& row, std::string_view id, int count = 1,
               VendingMachineType type = VendingMachineType::Soda) {
        // Waits at most 60 frames per item, so an item that doesn't finish landing can't hang the
        // test. A refused item is not reported here: five colas offered to a row of four places
        // leave four, and the caller checks the count. `type` is the type of the box, which is
        // given separately from the item.
        for (int i = 0; i < count; ++i) {
            row.AddItem(Item(id), Unit(id), type);
            for (int frame = 0; frame < 60 && row.IsStocking(); ++frame) Step();
        }
    }
    // Matches a part of a text, so a test can name the telling words of a message and leave out
    // the rest.
    static bool Sees(std::string_view text) {
        return std::ranges::any_of(VisibleTexts(),
                                   [&](const auto& shown) { return shown.text.find(text) != text.npos; });
    }
    static float Wallet() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }

    // Set by Build and valid until the engine restarts; Build has to run again before it is used
    // after that.
    VendingMachineManager* manager = nullptr;
};

TEST_F(Vending, ARowTakesItsTypeUpToTheTierAndKeepsItsProductWhenEmptied) {
    VendingMachineRow& row = Row(0);
    EXPECT_EQ(row.AvailableSlot, 4);
    // Tier 1 has maxSlot 4, so the fifth cola is turned away and brings up the message.
    Stock(row, "cola", 5);
    RunFor(0.2f);
    EXPECT_EQ(row.CurrentItemCount, 4);
    EXPECT_TRUE(Sees("This row of the machine is full"));
    RunFor(5);
    // Row 1 is still empty, so it is the type of the box that is refused here and not a clash with
    // another product.
    Stock(Row(1), "mineral-water", 1, VendingMachineType::Water);
    RunFor(0.5f);
    EXPECT_TRUE(Sees("This box does not belong in this machine"));
    EXPECT_EQ(Row(1).CurrentItemCount, 0);
    EXPECT_TRUE(Product("cola").hasDisplayOnStore);
    // Places count from 0, so index 3 is the last place of tier 1. The place at index 4 already
    // exists but is inactive.
    EXPECT_TRUE(row.Spots()[3]->GetEntity()->IsActive());
    EXPECT_FALSE(row.Spots()[4]->GetEntity()->IsActive()) << "the fifth place comes with the second tier";
    EXPECT_EQ(row.Spots()[0]->priceTag->Text(), "$1.00");

    // Another product waits until the row is empty; the emptied row keeps its own.
    Stock(row, "orange-soda");
    EXPECT_EQ(row.content(), &Product("cola"));
    // Four sales empty the row. Its product stays set, and only the count of zero lets the orange
    // soda in afterwards.
    for (int i = 0; i < 4; ++i) SodaMachine().BuyProduct(&Product("cola"));
    EXPECT_EQ(row.CurrentItemCount, 0);
    EXPECT_EQ(row.content(), &Product("cola"));
    Stock(row, "orange-soda");
    EXPECT_EQ(row.content(), &Product("orange-soda"));
    // Both prices change, so the tag shows whether it follows the row's present product: $2.50,
    // not the cola's 9.
    Product("cola").SetPrice(9);
    Product("orange-soda").SetPrice(2.5f);
    EXPECT_EQ(row.Spots()[0]->priceTag->Text(), "$2.50");

    Soda().UpgradeMachine();
    EXPECT_EQ(row.AvailableSlot, 6);
    EXPECT_EQ(row.CurrentItemCount, 1) << "what the row held stays";
    // The first of these two calls reaches tier 3. The second finds no further tier and leaves the
    // machine as it is.
    Soda().UpgradeMachine();
    Soda().UpgradeMachine();
    EXPECT_EQ(Soda().currentTier, 3);
    EXPECT_EQ(row.AvailableSlot, 8);
}

TEST_F(Vending, TheShownPlacesOfEachTierStandEvenlyAcrossTheWholeShelf) {
    const VendingMachineRow& row = Row(0);
    // Collects the x of the active places only, in the order of Spots(), which the formula below
    // expects to run from left to right.
    const auto places = [&row] {
        std::vector<float> xs;
        for (const auto& spot : row.Spots()) {
            if (spot->GetEntity()->IsActive()) xs.push_back(spot->GetEntity()->LocalPosition().x);
        }
        return xs;
    };
    // Eight places of 8.5 cm share the shelf at the last tier; each tier's fewer places share the same width.
    for (const int tier : {1, 2, 3}) {
        // With 4 places the pitch is 0.68 / 4 = 0.17 and the first stands at -0.34 + 0.085 =
        // -0.255. With 8 the pitch is 0.085 and the first stands at -0.2975.
        const std::vector<float> xs = places();
        const float pitch = 0.68f / static_cast<float>(xs.size());
        // Gives 4, 6 and 8 for tiers 1 to 3, the maxSlot values of the soda machine in Build.
        ASSERT_EQ(xs.size(), 2u * tier + 2) << "tier " << tier;
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], -0.34f + pitch * (static_cast<float>(i) + 0.5f), 1e-4f) << "tier " << tier << ", " << i;
        // No upgrade follows the last round, so each round measures the tier named by the loop.
        if (tier < 3) Soda().UpgradeMachine();
    }
}

TEST_F(Vending, AMachineInUseRefusesThePlayerButNotTheRestocker) {
    VendingMachineRow& row = Row(1);
    // Turns stocking off as for a machine in use. This holds for AddItem, the player's way, while
    // StaffPutStock below gets past it.
    SodaMachine().EnableMachineStocking(false);
    Stock(row, "cola");
    RunFor(0.2f);
    EXPECT_TRUE(Sees("Wait until the customer is done at this machine"));
    EXPECT_EQ(row.CurrentItemCount, 0);
    // The count is checked without a frame in between: stock put in by staff counts at once,
    // unlike an item from AddItem, which first has to land.
    row.StaffPutStock(Item("cola"), Unit("cola"));
    EXPECT_EQ(row.CurrentItemCount, 1);
    // Resetting the queue also turns stocking on again, as the next cola shows.
    SodaMachine().ResetMachineQueue();
    Stock(row, "cola");
    EXPECT_EQ(row.CurrentItemCount, 2);
}

TEST_F(Vending, ASaleStoresTwiceThePriceUntilCollectedOrTheNextDay) {
    Stock(Row(1), "cola", 3);
    Product("cola").SetPrice(3);
    const float before = Wallet();
    // The statistic is compared as a difference, so whatever it held before the sale doesn't
    // matter.
    const float gained =
        LaundryStatTrackingSystem::Instance()->GetTotalStatValue(LaundryStatTypeEnum::VendingMoneyGained);
    SodaMachine().BuyProduct(&Product("orange-soda"));
    EXPECT_FLOAT_EQ(SodaMachine().CurrentMoneyAmount(), 0) << "no row holds it";
    // At a price of 3 the sale stores 2 * 3 = 6 in the machine. The wallet stays as it was until
    // the coins are collected.
    SodaMachine().BuyProduct(&Product("cola"));
    EXPECT_FLOAT_EQ(SodaMachine().CurrentMoneyAmount(), 6);
    EXPECT_FLOAT_EQ(
        LaundryStatTrackingSystem::Instance()->GetTotalStatValue(LaundryStatTypeEnum::VendingMoneyGained) - gained, 6);
    EXPECT_EQ(Row(1).CurrentItemCount, 2);
    EXPECT_FALSE(Row(1).Spots()[2]->IsUsed) << "sold from the last place";
    EXPECT_EQ(SodaMachine().moneyStoredInfo->Text(), "$6.00");
    // The coins are already stored under the machine's type name right after the sale, so they
    // don't depend on a later save.
    EXPECT_FLOAT_EQ(OfflineDataManager::Instance()->LoadGenericFloatWithId("Soda-coin-amount"), 6);
    EXPECT_FLOAT_EQ(Wallet(), before);

    SodaMachine().CollectMoney();
    EXPECT_FLOAT_EQ(Wallet(), before + 6);
    EXPECT_FLOAT_EQ(OfflineDataManager::Instance()->LoadGenericFloatWithId("Soda-coin-amount"), 0);

    SodaMachine().BuyProduct(&Product("cola"));
    // Writes the coins straight into the store; InitMachine then reads them into the water
    // machine, which is still locked.
    OfflineDataManager::Instance()->SaveGenericFloatWithId("Water-coin-amount", 150);
    manager->GetVendingMachine(VendingMachineType::Water)->machine->InitMachine();
    manager->OnDayChange();
    // The 12 is the 6 collected above plus the 6 of the second cola; the 150 comes from the water
    // machine.
    EXPECT_FLOAT_EQ(Wallet(), before + 12 + 150) << "the locked machine's coins too";
    EXPECT_FLOAT_EQ(SodaMachine().CurrentMoneyAmount(), 0);
    EXPECT_FLOAT_EQ(OfflineDataManager::Instance()->LoadGenericFloatWithId("Water-coin-amount"), 0);
}

TEST_F(Vending, SettingUpAgainShowsTheStoredCoins) {
    Stock(Row(0), "cola");
    SodaMachine().BuyProduct(&Product("cola"));
    // The sale stored 2, twice the price of $1.00. The 42 written over it shows that InitMachine
    // takes the amount from the store and not from what the machine had in memory.
    OfflineDataManager::Instance()->SaveGenericFloatWithId("Soda-coin-amount", 42);
    SodaMachine().InitMachine();
    EXPECT_FLOAT_EQ(SodaMachine().CurrentMoneyAmount(), 42);
    EXPECT_EQ(SodaMachine().moneyStoredInfo->Text(), "$42.00");
}

TEST_F(Vending, RestockersFillEmptyRowsOfTheirTypeFirstThenTheLowest) {
    Stock(Row(0), "cola", 3);
    Stock(Row(1), "cola", 1);
    Stock(Row(2), "orange-soda", 1);
    // Empties row 2, which keeps orange soda as its product and so remains the row to fill for
    // that item.
    SodaMachine().BuyProduct(&Product("orange-soda"));
    const BuildItem* cola = Item("cola");
    // Of the two cola rows, row 1 holds 1 and row 0 holds 3, so the lower count wins over the
    // earlier row.
    EXPECT_EQ(manager->GetShelfToRestock(cola, VendingMachineType::Soda, false).row, &Row(1));
    EXPECT_EQ(manager->GetShelfToRestock(Item("orange-soda"), VendingMachineType::Soda, false).row, &Row(2));
    EXPECT_EQ(manager->GetShelfToRestock(Item("mineral-water"), VendingMachineType::Water, false).row, nullptr)
        << "the locked machine's rows are not in the scene";
    // With true as the last argument, the emptied row 2 is offered to a different product although
    // it still keeps orange soda.
    EXPECT_EQ(manager->GetShelfToRestock(Item("mineral-water"), VendingMachineType::Soda, true).row, &Row(2));
    // Brings row 1 to 1 + 3 = 4 and row 0 to 3 + 1 = 4, the limit of tier 1. Row 2 is empty but
    // belongs to orange soda, so nothing is left for cola.
    Stock(Row(1), "cola", 3);
    Stock(Row(0), "cola", 1);
    EXPECT_EQ(manager->GetShelfToRestock(cola, VendingMachineType::Soda, false).row, nullptr) << "both are full";
}

TEST_F(Vending, MachinesComeBackFromTheirRecordsAndSkipWhatTheyCannotUse) {
    // Tier 2 gives six places, so the five colas below all fit.
    Soda().UpgradeMachine();
    Stock(Row(0), "cola", 5);
    Stock(Row(2), "orange-soda", 1);
    SodaMachine().BuyProduct(&Product("orange-soda"));
    const auto saved = manager->Save();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].currentTier, 2);
    EXPECT_TRUE(saved[0].isUnlock);
    EXPECT_EQ(saved[0].content[0].contentItemID, "cola");
    EXPECT_EQ(saved[0].content[0].amount, 5);
    // A row that was never stocked saves an empty id, while the sold-out row 2 keeps its id with
    // an amount of 0.
    EXPECT_EQ(saved[0].content[1].contentItemID, "");
    EXPECT_EQ(saved[0].content[2].contentItemID, "orange-soda");
    EXPECT_EQ(saved[0].content[2].amount, 0);
    EXPECT_FALSE(saved[1].isUnlock);

    // `saved` is the test's own copy and outlives the restart; the machines and `manager` are
    // built anew.
    RestartEngine();
    Build();
    auto records = saved;
    records[0].content[0].amount = 99;
    records[0].content[1] = {"no-such-item", 3};
    // Drops the entry of row 2, which would otherwise bring back orange soda there.
    records[0].content.pop_back();
    records[1].isUnlock = true;
    // The water machine has two tiers, so 40 ends up as 2. In its rows, the amount of -3 becomes 0
    // and the product is still set.
    records[1].currentTier = 40;
    records[1].content = {{"mineral-water", -3}, {"cola", 2}};
    // Type 7 belongs to neither machine; loading has to pass over this record without harm to the
    // others.
    records.push_back({.machineType = 7, .currentTier = 2, .isUnlock = true, .content = {{"cola", 1}}});
    manager->Load(records);
    EXPECT_EQ(Soda().currentTier, 2);
    EXPECT_EQ(Row(0).CurrentItemCount, 6) << "no more than the tier's places";
    EXPECT_EQ(Row(1).content(), nullptr);
    EXPECT_EQ(Row(2).content(), nullptr) << "a short record leaves the last rows alone";
    VendingMachineContainer& water = *manager->GetVendingMachine(VendingMachineType::Water);
    EXPECT_EQ(water.currentTier, 2);
    EXPECT_EQ(water.machine->machineRows[0]->content(), &Product("mineral-water"));
    EXPECT_EQ(water.machine->machineRows[0]->CurrentItemCount, 0);
    EXPECT_EQ(water.machine->machineRows[1]->CurrentItemCount, 2) << "a cola in the water machine is the save's";
}

TEST_F(Vending, ABoxKeepsItsStateAsText) {
    // The last field is the number of items left. Taking some turns the second flag to TRUE even
    // if the text said FALSE, and a count of zero or less gives TRUE|TRUE|0. Text that is empty,
    // short or without a number leaves the box full at 12.
    const std::pair<std::string, std::string> cases[] = {
        {"FALSE|FALSE|4", "FALSE|TRUE|4"}, {"TRUE|TRUE|0", "TRUE|TRUE|0"},
        {"false|false|-4", "TRUE|TRUE|0"}, {"", "FALSE|FALSE|12"},
        {"FALSE|TRUE", "FALSE|FALSE|12"},  {"FALSE|TRUE|x", "FALSE|FALSE|12"}};
    for (const auto& [text, expected] : cases) {
        Entity* entity = Instantiate(FindTemplate("retail/vending/boxes/cola"));
        auto* box = entity->Get<VendingMachineStockBox>();
        Step();
        // Looked up before the text is applied, since that takes items out: with 4 of 12 left, the
        // first eight are gone and the ninth is next.
        Entity* ninth = entity->FindDescendant("Item 9");
        box->SetItemProperties(text);
        EXPECT_EQ(box->GetItemProperties(), expected) << text;
        if (text == "FALSE|FALSE|4") {
            EXPECT_EQ(box->GetObjectToStore(), ninth) << "the first items went";
        }
    }
}

} // namespace
} // namespace quellora
