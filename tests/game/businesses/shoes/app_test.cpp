/*
 * Plays the shoe app on the shop's PC with simulated clicks and key presses and compares what it
 * shows with the state of the shoe feature. The fixture unlocks the feature and waits for its
 * machines, and its helpers find panels by their path below the "Shoe App" entity. The tests set
 * rank or tier directly, open the app and read which parts are visible. A purchase goes through
 * the offer button and then the confirm window, and ends with the PC closed and a new machine in
 * the manager.
 */
#include "engine/ui/label.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/by_hand.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

/// The shoe corner open, with its app on the PC.
class JourneyShoeApp : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
        ASSERT_TRUE(Upgrades().UnlockFeature(LaundryFeatureIDEnum::ShoeCleaning));
        // Claims the lesson's ten steps up front, so the app is tested in a shop that has the
        // tutorial behind it.
        for (int step = 1; step <= 10; ++step)
            QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-shoe-{}", step));
        player.WaitUntil([] { return ShoeCleaningManager::Instance()->Machine(); }, "the shoe machines");
    }

    static LaundryUpgradeManager& Upgrades() { return *LaundryUpgradeManager::Instance(); }
    static LaundryUpgradeFeatureContainer& Feature() {
        return *Upgrades().GetFeature(LaundryFeatureIDEnum::ShoeCleaning);
    }
    static Entity& In(std::string_view path) { return *Find("Shoe App").FindDescendant(path); }
    static bool Shows(std::string_view path) { return In(path).IsActive(); }
    static bool IsPcOpen() { return Find("PC Desktop").IsActive(); }

    void OpenApp() { OpenPcApp(player, "Shoe App Icon"); }
};

TEST_F(JourneyShoeApp, TheNextTierIsRefusedWhileAShoeCustomerWaitsAndOtherwiseReplacesBothMachines) {
    OpenApp();
    EXPECT_TRUE(Shows("Too Early")) << "the next tier waits for a higher rank";
    EXPECT_FALSE(Shows("Page/Offer/Upgrade"));
    EXPECT_EQ(In("Too Early/Text").Get<Label>()->Text(), "Reach shop rank 5");
    player.Act("Back", "Switch Off");
    player.Wait(0.5f);

    // Loading one less than the requirement is enough for the offer to appear: a requirement of 5
    // is met by loading 4.
    LaundryTierSystem::Instance()->Load(Feature().tiers.at(1).laundryRankRequirement - 1, 0, {});
    Shop().SetLaundryOpen(true);
    Spawner().SpawnCustomerShoeCleaning();
    player.WaitUntil([] { return !Spawner().CustomersOf(CustomerKind::Shoes).empty(); }, "a shoe customer");
    OpenApp();
    ASSERT_TRUE(Shows("Page/Offer/Upgrade"));
    player.Screenshot("/tmp/shoe_app.png");
    player.Click(In("Page/Offer/Upgrade"));
    player.WaitFor("Serve the customers who are waiting first.");
    EXPECT_FALSE(Shows("Confirm Popup"));

    // The waiting customer is what blocked the first click, so the same button now leads to the
    // question.
    Spawner().DespawnAllCustomers();
    player.Wait(0.2f);
    // This reference does not keep the machine alive. It turns empty once the machine is
    // destroyed, which the check after the purchase relies on.
    const Ref<ShoeCleaningMachine> old = ShoeCleaningManager::Instance()->Machine();
    const float before = Money();
    player.Click(In("Page/Offer/Upgrade"));
    player.Wait(0.4f);
    ASSERT_TRUE(Shows("Confirm Popup"));
    player.Act("Back", "Close the question");
    player.Wait(0.4f);
    EXPECT_FALSE(Shows("Confirm Popup")) << "the back key closes the question first";
    EXPECT_TRUE(IsPcOpen());

    player.Click(In("Page/Offer/Upgrade"));
    player.Wait(0.4f);
    player.Click(In("Confirm Popup/Window/Body/Answers/Confirm"));
    player.Wait(0.5f);
    EXPECT_EQ(Feature().currTier, 1);
    EXPECT_EQ(before - Money(), 2500);
    EXPECT_FALSE(IsPcOpen()) << "a purchase closes the PC";
    player.Wait(0.2f);
    EXPECT_FALSE(old) << "the old machine went";
    ASSERT_TRUE(ShoeCleaningManager::Instance()->Machine());
    EXPECT_NE(ShoeCleaningManager::Instance()->Machine(), old.Get());
}

TEST_F(JourneyShoeApp, TheLastTierShowsTheMarkAndALockedFeatureOnlyItsFirstTier) {
    // Tiers count from zero and the app counts from one, so currTier 2 reads "3".
    Feature().currTier = 2;
    OpenApp();
    EXPECT_TRUE(Shows("Best"));
    EXPECT_FALSE(Shows("Page/Offer/Upgrade"));
    EXPECT_FALSE(Shows("Page/Levels/Next"));
    EXPECT_FALSE(Shows("Page/Levels/Arrow"));
    EXPECT_EQ(In("Page/Levels/Now/Level/Number").Get<Label>()->Text(), "3");
    player.Act("Back", "Switch Off");
    player.Wait(0.5f);
    EXPECT_FALSE(IsPcOpen()) << "without a question open, the back key closes the PC";

    // A locked feature has currTier -1, which plain counting would show as 0. The app is expected
    // to show level 1 instead.
    Feature().isUnlocked = false;
    Feature().currTier = -1;
    OpenApp();
    EXPECT_FALSE(Shows("Page/Offer/Upgrade"));
    EXPECT_FALSE(Shows("Best"));
    EXPECT_FALSE(Shows("Page/Levels/Next"));
    EXPECT_EQ(In("Page/Levels/Now/Level/Number").Get<Label>()->Text(), "1");
}

} // namespace
} // namespace quellora
