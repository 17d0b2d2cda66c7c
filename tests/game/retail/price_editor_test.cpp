/*
 * Checks the shared price arithmetic first, then the two editors built on it: one for a shelf
 * row's product and one for the rows of a vending machine. Both hold a pending price, moved by
 * buttons or slider, and a typed price that wins on Apply; the product changes only when Apply is
 * called. The shelf editor closes on Apply, while the vending editor stays open until it is
 * cancelled. Each fixture buys its feature and puts a product in place before a screen is opened.
 */
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/shop_product.h"
#include "game/retail/products/ui_edit_product_price.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

TEST(PriceEditScreen, CentsRoundHalvesToEvenAndATypedPriceMustBeAWholeFiniteNumber) {
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 cents goes to the even 12,
    // and 37.5 to the even 38.
    const std::pair<float, float> cents[] = {{0.125f, 0.12f}, {0.375f, 0.38f}, {2.4f, 2.4f}, {3.999f, 4}, {0, 0}};
    for (const auto& [value, rounded] : cents) {
        EXPECT_FLOAT_EQ(PriceEditScreen::ConvertTo2NumberAfterComa(value), rounded) << value;
    }
    // The profit is price minus cost: 3.375 - 1 = 2.375, a tie of 237.5 cents that rounds to the
    // even 238.
    EXPECT_FLOAT_EQ(PriceEditScreen::PreCalculateProfit(1, 3.375f), 2.38f);

    // One leading dollar sign is optional. Text left over after the number, such as a trailing
    // space, makes the whole entry invalid, and 1e99 is refused because a float cannot hold it. A
    // negative number does parse; the editor clamps it later.
    const std::pair<std::string_view, std::optional<float>> typed[] = {
        {"$12.5", 12.5f},       {"12.5", 12.5f},       {"-3", -3.0f},        {"", std::nullopt},
        {"$", std::nullopt},    {"$$2", std::nullopt}, {"2 ", std::nullopt}, {"abc", std::nullopt},
        {"1e99", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}};
    for (const auto& [text, number] : typed) EXPECT_EQ(PriceEditScreen::ParsePrice(text), number) << text;
}

/// The first shelf's third row holding snack chips, whose cost basis is 1.
class JourneyPriceEditor : public ShopTest {
protected:
    // The shop must be unlocked before the row is loaded, and the row loaded before Chips() is
    // used. The price of 2.5 lies between the recommended 2 and the maximum 4, so it can be told
    // apart from both.
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::MiniShop));
        player.Wait(1);
        Row().LoadRowContent(DataManager::Instance()->GetBuildItemData("detergent"), 5);
        Chips().SetPrice(2.5f);
        ASSERT_FLOAT_EQ(Chips().StartingPrice(), 1);
    }

    static ShelfRow& Row() { return *ShopSystem::Instance()->shoppingShelves[0].shelf->shelfRows[2]; }
    // Dereferences the row's product, so it is valid only once the row has content.
    static ShopProduct& Chips() { return *Row().Content(); }
    static UIEditProductPrice& Editor() { return *GameUIScreensManager::Find<UIEditProductPrice>(); }
    static Slider& PriceSlider() { return *Editor().GetEntity()->FindDescendant("Price Slider")->Get<Slider>(); }
    static TextField& Field() { return *Editor().GetEntity()->FindDescendant("Price Field")->Get<TextField>(); }
    static bool IsOpen() { return Editor().Get<OpenClosePopUp>()->IsOpen(); }

    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Open() {
        Row().EditProductPrice();
        player.Wait(0.5f);
        ASSERT_TRUE(IsOpen());
    }
};

TEST_F(JourneyPriceEditor, ThePriceTagOpensTheEditorWhichShowsCostMarketAndStockAndKeepsAnUntouchedPrice) {
    // The slider already at the price says nothing; Apply must not take its unset price.
    PriceSlider().SetMaxValue(4);
    PriceSlider().SetValueWithoutNotify(2.5f);
    Open();
    EXPECT_TRUE(GameInputManager::Instance()->IsInUIPanel());
    player.WaitFor("Cost");
    // In order: the cost basis, the market price of twice the cost, the current price, and the
    // profit of 2.5 - 1.
    for (const char* text : {"$1", "$2", "$2.5", "Profit per unit: $1.5", "Detergent"}) player.WaitFor(text);
    EXPECT_FLOAT_EQ(PriceSlider().MaxValue(), 4);
    // The slider sent no change, so this value must have been read from the product when the
    // editor opened.
    EXPECT_FLOAT_EQ(Editor().PendingPrice(), 2.5f);
    Editor().ApplyChange();
    EXPECT_FLOAT_EQ(Chips().CurrentPrice(), 2.5f);
    player.Wait(0.5f);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(GameInputManager::Instance()->IsInUIPanel());
}

TEST_F(JourneyPriceEditor, TheStepsStopAtTheEndsAndATypedPriceIsClampedAndApplied) {
    Open();
    // One press moves the price by a cent.
    Editor().AddPriceButton();
    EXPECT_FLOAT_EQ(Editor().PendingPrice(), 2.51f);
    PriceSlider().SetValue(3.987f);
    EXPECT_FLOAT_EQ(Editor().PendingPrice(), 3.99f) << "the slider's value in cents";
    // The first press goes from 3.99 to 4; the second would reach 4.01 and is held at 4.
    Editor().AddPriceButton();
    Editor().AddPriceButton();
    EXPECT_FLOAT_EQ(Editor().PendingPrice(), 4) << "at the most, four times the cost";
    PriceSlider().SetValue(0);
    Editor().ReducePriceButton();
    EXPECT_FLOAT_EQ(Editor().PendingPrice(), 0);

    // Typed numbers are clamped to 0 to 4, and the field is rewritten with the result.
    Editor().OnValueChange("$12.5");
    EXPECT_EQ(Field().Text(), "$4");
    EXPECT_FLOAT_EQ(Editor().TypedPrice(), 4);
    Editor().OnValueChange("-3");
    EXPECT_FLOAT_EQ(Editor().TypedPrice(), 0) << "never below nothing";
    Editor().OnValueChange("3.2");
    // Text that is not a number leaves the last typed price, 3.2, in place.
    Editor().OnValueChange("what");
    EXPECT_FLOAT_EQ(Editor().TypedPrice(), 3.2f);
    // The pending price is still 0 from the slider, so 3.2 can only come from the typed value.
    Editor().ApplyChange();
    EXPECT_FLOAT_EQ(Chips().CurrentPrice(), 3.2f) << "the typed price is the one applied";
    // The chance falls in a line above 2.4: 3.2 is 0.8 over, a third of 2.4, which leaves about
    // 66.7.
    EXPECT_NEAR(Chips().BuyChances(), 100 - 0.8f / 2.4f * 100, 1e-3);

    Open();
    EXPECT_EQ(Field().Text(), "") << "the typed text went with the last closing";
    // With nothing typed, the first Apply writes back the product's own price and lets go of the
    // product.
    Editor().ApplyChange();
    Editor().ApplyChange();
    EXPECT_FLOAT_EQ(Chips().CurrentPrice(), 3.2f) << "a second Apply has no product";
}

} // namespace
} // namespace quellora

namespace quellora {
namespace {

/// The soda machine open, its first row set to the cola; the others are empty.
class JourneyVendingPriceEditor : public ShopTest {
protected:
    // The cola must be in row 0 before Cola() is called, because that helper reads the row's
    // content. The other rows stay empty for the checks on disabled buttons.
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::VendingMachineSoda));
        player.Wait(0.5f);
        Soda().machineRows[0]->SetRowProduct("cola");
        Cola().SetPrice(3);
    }

    // Goes through the manager's entry for the soda type to the machine itself; the machine must
    // exist, as nothing here checks for null.
    static VendingMachine& Soda() {
        return *VendingMachineManager::Existing()->GetVendingMachine(VendingMachineType::Soda)->machine;
    }
    static ShopProduct& Cola() { return *Soda().machineRows[0]->content(); }
    static UIEditVendingMachineProductPrice& Editor() {
        return *GameUIScreensManager::Find<UIEditVendingMachineProductPrice>();
    }
    static UIRowContentButton& RowButton(int index) { return *Editor().RowButtons()[index]; }
    static bool IsOpen() { return Editor().Get<OpenClosePopUp>()->IsOpen(); }
    static bool Shown(std::string_view name) { return Editor().GetEntity()->FindDescendant(name)->IsActive(); }
};

TEST_F(JourneyVendingPriceEditor, ARowButtonPicksTheDrinkAndApplyKeepsTheScreenOpen) {
    // The screen opens on a whole machine, so no drink is picked yet and the item panel stays
    // hidden.
    Editor().OpenScreen(&Soda());
    player.Wait(0.5f);
    ASSERT_TRUE(IsOpen());
    EXPECT_TRUE(Shown("No Item"));
    EXPECT_FALSE(Shown("Item Info"));
    EXPECT_TRUE(RowButton(0).button->IsInteractable());
    EXPECT_FALSE(RowButton(1).button->IsInteractable()) << "a row without a drink shows its number";
    EXPECT_TRUE(RowButton(1).rowInfoContainer->IsActive());
    Editor().ApplyChange();
    EXPECT_FLOAT_EQ(Cola().CurrentPrice(), 3) << "with no drink picked, Apply does nothing";

    // Picking a row loads its price as pending and brings its button to full alpha; closing the
    // screen dims it to 0.5 again.
    RowButton(0).button->Click();
    EXPECT_TRUE(Shown("Item Info"));
    EXPECT_FLOAT_EQ(RowButton(0).canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(Editor().PendingPrice(), 3);
    Editor().ApplyChange();
    EXPECT_FLOAT_EQ(Cola().CurrentPrice(), 3) << "an untouched price stays";
    // A single cent step from 3 gives 3.01, and Apply leaves the drink picked, so the next edit
    // needs no new click.
    Editor().AddPriceButton();
    Editor().ApplyChange();
    EXPECT_FLOAT_EQ(Cola().CurrentPrice(), 3.01f);
    EXPECT_TRUE(IsOpen());
    // The minus sign after the dollar sign still parses as -2, which is then clamped to 0.
    Editor().OnValueChange("$-2");
    Editor().ApplyChange();
    EXPECT_FLOAT_EQ(Cola().CurrentPrice(), 0) << "a typed price is applied, never below nothing";

    Editor().CancelChange();
    player.Wait(0.5f);
    EXPECT_FALSE(IsOpen());
    EXPECT_FLOAT_EQ(RowButton(0).canvasGroup->alpha, 0.5f);
    EXPECT_FALSE(GameInputManager::Instance()->IsInUIPanel());
}

} // namespace
} // namespace quellora
