/*
 * Works the vending supplies app by clicks, as a player would, and compares what its pages show
 * with the cart, the deliveries, the wallet and the machine. The fixture unlocks one machine and
 * the tests open the app, after which the helpers find its parts by their path. The soda and water
 * pages share one cart but count and check out their own lines. Checkouts and tier upgrades go
 * through the same confirm popup, so several tests look at what happens between the question and
 * its answer.
 */
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/shops/product.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/products/shop_product.h"
#include "game/retail/vending/ui_vending_machine_app.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_cart_manager.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/ui/localization/language_text.h"
#include "support/by_hand.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

/// The soda machine open at its first tier, and the vending app a click away on the PC.
class JourneyVendingApp : public ShopTest {
protected:
    // Read by SetUp, which the test framework runs after the constructor. A derived fixture can
    // therefore pick another machine in its constructor, while a change made in a test body would
    // come too late.
    LaundryFeatureIDEnum opened = LaundryFeatureIDEnum::VendingMachineSoda;

    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(opened));
        player.Wait(0.5f);
        // A new player's level is below the tiers'; their lock is tried below.
        Soda().unlockLevelRequirement = 0;
    }

    static VendingMachineContainer& Soda() {
        return *VendingMachineManager::Existing()->GetVendingMachine(VendingMachineType::Soda);
    }
    // The path starts at the app's root and the part has to exist, hidden or not. Shows is thus
    // for parts that are switched off, not for parts that were never built.
    static Entity& In(std::string_view path) { return *Find("Vending Supplies").FindDescendant(path); }
    static bool Shows(std::string_view path) { return In(path).IsActive(); }
    static VendingMachineCartManager& Cart() { return *Find("Vending Supplies").Get<VendingMachineCartManager>(); }
    static UIVendingMachineApp& App() { return *Find("Vending Supplies").Get<UIVendingMachineApp>(); }
    static std::string Text(std::string_view path) { return In(path).Get<LanguageText>()->Text(); }
    /// Which parts of a tier's entry show: "Unlock, Bought, Lock".
    static std::string Entry(std::string_view name) {
        // Joining what shows lets one comparison check the hidden parts as well: an entry with
        // both its button and its lock visible gives "Unlock, Lock", which equals neither "Unlock"
        // nor "Lock".
        std::vector<std::string> shown;
        for (const char* part : {"Unlock", "Bought", "Lock"}) {
            if (Shows(fmt::format("{}/{}", name, part))) shown.emplace_back(part);
        }
        return fmt::format("{}", fmt::join(shown, ", "));
    }
    /// The ids of the boxes on a page's stock tab, in the order shown.
    static std::string Stock(std::string_view page) {
        // Reads the cards from the list itself rather than from the product data, so a sort shows
        // up here as the player would see it. Locked boxes are listed too.
        std::vector<std::string> ids;
        for (const Entity* card : In(fmt::format("{} Page/Stock/List/Content", page)).Children())
            ids.push_back(card->Get<UIVendingMachineProductEntry>()->ProductData()->productData->ItemID());
        return fmt::format("{}", fmt::join(ids, " "));
    }
    // Counts orders, not units in an order. Two boxes of cola checked out together count as 2
    // because each unit is delivered by itself.
    static int Ordered(std::string_view id) {
        return static_cast<int>(std::ranges::count_if(DeliverySystem::Instance()->Orders(),
                                                      [&](auto& order) { return order.item->ItemID() == id; }));
    }
    static float PriceOf(std::string_view id) {
        for (const Product* product : Cart().ProductList()) {
            if (product->productData->ItemID() == id) return product->UnitPrice();
        }
        // An id that the cart does not list gives 0, so a price of 0 points to a wrong id rather
        // than to a free box.
        return 0;
    }

    void OpenApp() { OpenPcApp(player, "Vending Supplies Icon"); }
    void ClickIn(std::string_view path, float wait = 0.3f) {
        player.Click(In(path));
        player.Wait(wait);
    }
    // Clicks the stepper once for each unit, with a short pause so that the clicks stay separate.
    // The page must already be shown on its stock tab, since nothing here opens it.
    void Add(std::string_view page, std::string_view id, int units) {
        for (int i = 0; i < units; ++i)
            ClickIn(fmt::format("{} Page/Stock/List/Content/{}/Bottom/Stepper/More", page, id), 0.1f);
    }
    void Confirm() {
        // A fatal assertion in a helper ends the helper, not the test. Without the popup nothing
        // is clicked, and the test goes on to its own checks with the failure noted.
        ASSERT_TRUE(Shows("Confirm Popup"));
        ClickIn("Confirm Popup/Window/Body/Answers/Confirm", 0.5f);
    }
};

/// Only the water machine open.
class JourneyVendingAppWaterFirst : public JourneyVendingApp {
protected:
    JourneyVendingAppWaterFirst() { opened = LaundryFeatureIDEnum::VendingMachineWater; }
};

TEST_F(JourneyVendingAppWaterFirst, ItsPageShowsAndTheSodaButtonIsDimmedAndLocked) {
    OpenApp();
    EXPECT_TRUE(Shows("Water Page"));
    EXPECT_FALSE(Shows("Soda Page"));
    EXPECT_TRUE(Shows("Water Page/Stock")) << "a selection starts on the stock tab";
    // An unselected machine's face is dimmed to 0.3 as well, as the next test shows, so the alpha
    // alone does not tell a locked machine. The lock and the button's state are checked for that.
    EXPECT_FLOAT_EQ(In("Soda Button/Face").Get<AlphaGroup>()->alpha, 0.3f);
    EXPECT_FLOAT_EQ(In("Water Button/Face").Get<AlphaGroup>()->alpha, 1);
    EXPECT_TRUE(Shows("Soda Button/Lock"));
    EXPECT_FALSE(In("Soda Button").Get<Button>()->IsInteractable());
    ClickIn("Soda Button");
    EXPECT_TRUE(Shows("Water Page")) << "a locked machine's button does nothing";
    EXPECT_EQ(Stock("Water"), "box-mineral-water box-sparkling-water box-isotonic-drink");
}

TEST_F(JourneyVendingApp, AnOpenMachinesButtonReadsClearlyWhileTheOtherPageIsShown) {
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::VendingMachineWater));
    player.Wait(0.5f);
    OpenApp();
    ASSERT_TRUE(Shows("Soda Page"));
    // What the eye gets of a part: the alphas of every group above it, multiplied.
    const auto seen = [](std::string_view path) {
        float alpha = 1;
        // Climbs to the root, because a group dims what lies beneath it. A name at alpha 1 under a
        // group at 0.3 would come out as 0.3, so the dimmed face may not be a parent of the name
        // or the icon.
        for (const Entity* part = &In(path); part; part = part->Parent()) {
            if (const auto* group = part->Get<AlphaGroup>()) alpha *= group->alpha;
        }
        return alpha;
    };
    EXPECT_FLOAT_EQ(In("Water Button/Face").Get<AlphaGroup>()->alpha, 0.3f) << "not selected";
    EXPECT_FLOAT_EQ(seen("Water Button/Name"), 1) << "an open machine's name is not dimmed like a locked one";
    EXPECT_FLOAT_EQ(seen("Water Button/Icon"), 1);
    EXPECT_FALSE(Shows("Water Button/Lock"));
    EXPECT_TRUE(In("Water Button").Get<Button>()->IsInteractable());
}

TEST_F(JourneyVendingApp, EachPageCountsAndChecksOutItsOwnMachinesLinesOfTheOneCart) {
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::VendingMachineWater));
    player.Wait(0.5f);
    OpenApp();
    ASSERT_TRUE(Shows("Soda Page"));
    EXPECT_EQ(Text("Soda Page/Stock/List/Content/box-cola/Top/Facts/Delivery/Pill/Days"), "Arrives at once")
        << "a box of 0 days comes at once";
    EXPECT_FALSE(Shows("Soda Page/Stock/List/Content/box-cola/Lock"));
    EXPECT_TRUE(Shows("Soda Page/Stock/List/Content/box-grape-soda/Lock")) << "rank 4";
    Add("Soda", "box-cola", 2);
    // The badge is hidden at zero rather than showing "0", so both its visibility and its text are
    // checked.
    EXPECT_TRUE(Shows("Soda Page/Bar/Cart/Cart Count"));
    EXPECT_EQ(Text("Soda Page/Bar/Cart/Cart Count"), "2");
    ClickIn("Water Button");
    ASSERT_TRUE(Shows("Water Page"));
    EXPECT_FALSE(Shows("Water Page/Bar/Cart/Cart Count")) << "the soda is not the water page's";
    Add("Water", "box-mineral-water", 1);
    EXPECT_EQ(Text("Water Page/Bar/Cart/Cart Count"), "1");
    const float cola = PriceOf("box-cola");
    const float water = PriceOf("box-mineral-water");
    // The expected text comes from the game's own formatter, so the check is about the amount and
    // holds whatever way money is written.
    EXPECT_EQ(Text("Water Page/Bar/Cart/Text"), GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, water));

    ClickIn("Soda Button");
    // The two units added before the switch to water must still be here: changing pages keeps the
    // cart, and the water line must not enter the soda total.
    EXPECT_EQ(Text("Soda Page/Bar/Cart/Text"), GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, 2 * cola));
    ClickIn("Soda Page/Bar/Cart");
    EXPECT_EQ(In("Soda Summary/Summary Window/Body/Cart Lines/Content").Children().size(), 1u) << "only the soda line";
    const float before = Money();
    ClickIn("Soda Summary/Summary Window/Body/Footer/Checkout");
    Confirm();
    EXPECT_EQ(Ordered("box-cola"), 2) << "one delivery for each unit";
    EXPECT_EQ(Ordered("box-mineral-water"), 0);
    EXPECT_FLOAT_EQ(before - Money(), 2 * cola);
    // Only the lines that were checked out leave the cart. Clearing the whole cart would lose the
    // water the player has not yet paid for.
    EXPECT_EQ(Cart().GetVendingMachineTotalProductCount(VendingMachineType::Soda), 0);
    EXPECT_EQ(Cart().GetVendingMachineTotalProductCount(VendingMachineType::Water), 1) << "the water line stays";
    EXPECT_FALSE(Shows("Soda Summary"));
    EXPECT_FALSE(Shows("Soda Page/Bar/Cart/Cart Count"));
}

TEST_F(JourneyVendingApp, AWalletEmptiedBeforeTheCheckoutIsConfirmedOrdersNothingAndKeepsTheCart) {
    OpenApp();
    Add("Soda", "box-cola", 3);
    ClickIn("Soda Page/Bar/Cart");
    ClickIn("Soda Summary/Summary Window/Body/Footer/Checkout");
    // The question was opened with enough money in the wallet. Emptying it now shows that the
    // funds are checked again when the answer comes, and that a refusal leaves wallet, orders and
    // cart as they were.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1);
    Confirm();
    EXPECT_TRUE(Shows("No Money Popup"));
    EXPECT_EQ(Ordered("box-cola"), 0);
    EXPECT_FLOAT_EQ(Money(), 1);
    EXPECT_EQ(Cart().GetVendingMachineTotalProductCount(VendingMachineType::Soda), 3);
}

TEST_F(JourneyVendingApp, SortingPutsTheUnlockedBoxesInOrderAndTheLockedOnesAfterAsListed) {
    OpenApp();
    ClickIn("Soda Page/Stock/Tools/Sort");
    ASSERT_TRUE(Shows("Soda Page/Stock/Tools/Sorts"));
    const float cola = PriceOf("box-cola");
    const float orange = PriceOf("box-orange-soda");
    // With equal prices the two sorts by price would have no one right order. The expected orders
    // are worked out from the prices: cola at 10 and orange at 12 would put cola first among the
    // cheapest and last of the two among the dearest.
    ASSERT_NE(cola, orange);
    const std::string cheapFirst = cola < orange ? "box-cola box-orange-soda" : "box-orange-soda box-cola";
    const std::string dearFirst = cola < orange ? "box-orange-soda box-cola" : "box-cola box-orange-soda";
    const struct {
        const char* button;
        std::string order;
    } cases[] = {
        {"Z To A", "box-orange-soda box-cola box-grape-soda"},
        {"A To Z", "box-cola box-orange-soda box-grape-soda"},
        {"Dearest", dearFirst + " box-grape-soda"},
        {"Cheapest", cheapFirst + " box-grape-soda"},
    };
    // The second case reverses the first and the fourth reverses the third, so a button that did
    // nothing there would be noticed. The locked grape soda stays last throughout; a plain Z to A
    // would put it between orange and cola.
    for (const auto& sort : cases) {
        ClickIn(fmt::format("Soda Page/Stock/Tools/Sorts/{}", sort.button));
        EXPECT_EQ(Stock("Soda"), sort.order) << sort.button;
    }
    EXPECT_TRUE(Shows("Soda Page/Stock/List/Content/box-grape-soda/Lock")) << "the lock follows its box";
    ClickIn("Soda Page/Bar/Upgrade Tab");
    EXPECT_FALSE(Shows("Soda Page/Stock/Tools/Sorts")) << "a new tab starts with the sort toggle off";
}

TEST_F(JourneyVendingApp, OnlyTheNextTierIsSoldAndABoughtTierAddsPlacesToEveryRow) {
    OpenApp();
    ClickIn("Soda Page/Bar/Upgrade Tab");
    EXPECT_TRUE(Shows("Soda Page/Upgrades"));
    EXPECT_FALSE(Shows("Soda Page/Bar/Cart")) << "the cart belongs to the stock tab";
    EXPECT_EQ(Entry("Soda Page/Upgrades/Tier 2"), "Unlock");
    EXPECT_EQ(Entry("Soda Page/Upgrades/Tier 3"), "Lock") << "a later tier is not for sale yet, and says so";
    // The texts count upgrades and not tiers: the machine starts at tier 1, so Tier 2 is Upgrade
    // 1, the one that Tier 3 waits for.
    EXPECT_EQ(Text("Soda Page/Upgrades/Tier 3/Lock/Reason/Text"), "Buy Upgrade 1 first");

    // The price is read from the entry before the purchase, and the wallet must fall by just that
    // amount.
    const float price = In("Soda Page/Upgrades/Tier 2").Get<UIVendingMachineUpgradeEntry>()->Price();
    ASSERT_GT(price, 0);
    const float before = Money();
    ClickIn("Soda Page/Upgrades/Tier 2/Unlock");
    Confirm();
    EXPECT_EQ(Soda().currentTier, 2);
    EXPECT_FLOAT_EQ(before - Money(), price);
    // A row has 4 places at tier 1, as the refused purchase further down shows, so tier 2 adds 2
    // to each row.
    for (const Ref<VendingMachineRow>& row : Soda().machine->machineRows) EXPECT_EQ(row->AvailableSlot, 6);
    EXPECT_EQ(Entry("Soda Page/Upgrades/Tier 2"), "Bought");
    EXPECT_EQ(Entry("Soda Page/Upgrades/Tier 3"), "Unlock");
}

TEST_F(JourneyVendingApp, BelowTheMachinesLevelItsTiersLieUnderALockThatNamesTheLevel) {
    // Set before the app is opened, because the entries take the level into account on opening.
    Soda().unlockLevelRequirement = 99;
    OpenApp();
    ClickIn("Soda Page/Bar/Upgrade Tab");
    for (const char* tier : {"Tier 2", "Tier 3"}) {
        EXPECT_TRUE(Shows(fmt::format("Soda Page/Upgrades/{}/Lock", tier))) << tier;
        EXPECT_EQ(Text(fmt::format("Soda Page/Upgrades/{}/Lock/Reason/Text", tier)), "Reach level 99")
            << tier << ": the level comes before the tier to buy first";
    }

    // Once the level is reached, the next opening takes the lock off the next tier and names it on the later one.
    Soda().unlockLevelRequirement = 0;
    // Escape closes the app but leaves the PC's icons at hand, so the icon is clicked directly
    // instead of going through OpenApp again. The pause lets the app finish closing.
    player.Press(Key::Escape);
    player.Wait(0.8f);
    ASSERT_FALSE(Find("Vending Supplies").IsActive());
    player.Click(Find("Vending Supplies Icon"));
    player.Wait(0.5f);
    ClickIn("Soda Page/Bar/Upgrade Tab");
    EXPECT_EQ(Entry("Soda Page/Upgrades/Tier 2"), "Unlock");
    EXPECT_EQ(Text("Soda Page/Upgrades/Tier 3/Lock/Reason/Text"), "Buy Upgrade 1 first");
}

TEST_F(JourneyVendingApp, AWalletEmptiedBehindTheQuestionBuysNothing) {
    OpenApp();
    ClickIn("Soda Page/Bar/Upgrade Tab");
    ClickIn("Soda Page/Upgrades/Tier 2/Unlock");
    // The game goes on behind the PC.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1);
    Confirm();
    EXPECT_TRUE(Shows("No Money Popup"));
    // A refused upgrade must leave tier, wallet and rows alike untouched. Places added without the
    // tier would be as wrong as a tier without its places.
    EXPECT_EQ(Soda().currentTier, 1);
    EXPECT_FLOAT_EQ(Money(), 1);
    for (const Ref<VendingMachineRow>& row : Soda().machine->machineRows) EXPECT_EQ(row->AvailableSlot, 4);
}

TEST_F(JourneyVendingApp, AnUpgradeQuestionDismissedByTheBackKeyLeavesTheCheckoutToTheCart) {
    OpenApp();
    Add("Soda", "box-cola", 1);
    ClickIn("Soda Page/Bar/Upgrade Tab");
    ClickIn("Soda Page/Upgrades/Tier 2/Unlock");
    ASSERT_TRUE(Shows("Confirm Popup"));
    // The popup takes the key before the app does, so the app stays open and its tabs can still be
    // clicked below.
    player.Press(Key::Escape);
    player.Wait(0.5f);
    ASSERT_FALSE(Shows("Confirm Popup"));
    ClickIn("Soda Page/Bar/Stock Tab");
    ClickIn("Soda Page/Bar/Cart");
    ClickIn("Soda Summary/Summary Window/Body/Footer/Checkout");
    // The same popup now asks about the cart. Had the dismissed question stayed behind, this
    // answer would buy the tier and leave currentTier at 2.
    Confirm();
    EXPECT_EQ(Ordered("box-cola"), 1);
    EXPECT_EQ(Soda().currentTier, 1) << "the order was confirmed, not the tier";
}

} // namespace
} // namespace quellora
