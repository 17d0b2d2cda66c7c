#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/vending/ui_vending_machine_app.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

/// The soda machine open at its first tier, and the vending app a click away on the PC.
class JourneyVendingApp : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::VendingMachineSoda));
        player.Wait(0.5f);
        // A new player's level is below the tiers'; their lock is tried below.
        Soda().unlockLevelRequirement = 0;
    }

    static VendingMachineContainer& Soda() {
        return *VendingMachineManager::Existing()->GetVendingMachine(VendingMachineType::Soda);
    }
    static Entity& In(std::string_view path) { return *Find("Vending Supplies").FindDescendant(path); }
    static bool Shows(std::string_view path) { return In(path).IsActive(); }
    static bool IsPcOpen() { return Find("PC Desktop").IsActive(); }
    /// Which parts of a tier's entry show: "Unlock, Bought".
    static std::string Entry(std::string_view name) {
        std::vector<std::string> shown;
        for (const char* part : {"Unlock", "Bought"}) {
            if (Shows(fmt::format("{}/{}", name, part))) shown.emplace_back(part);
        }
        return fmt::format("{}", fmt::join(shown, ", "));
    }

    void OpenTab(std::string_view tab) {
        player.Teleport(Find("PC Spot").TransformPoint({0, -0.76f, 1.6f}));
        player.Wait(0.2f);
        player.LookAt(Find("PC Spot").TransformPoint({0, 0.3f, 0}));
        player.Wait(0.2f);
        player.Press(Key::E);
        player.Wait(0.3f);
        player.Click(Find("Vending Supplies Icon"));
        player.Wait(0.5f);
        player.Click(In(tab));
        player.Wait(0.3f);
    }

    void StartBuying(std::string_view entry) {
        player.Click(In(fmt::format("{}/Unlock", entry)));
        player.Wait(0.4f);
    }
    void Confirm() {
        ASSERT_TRUE(Shows("Confirm Popup"));
        player.Click(In("Confirm Popup/Window/Body/Answers/Confirm"));
        player.Wait(0.5f);
    }
};

TEST_F(JourneyVendingApp, OnlyTheNextTierIsSoldAndABoughtTierAddsPlacesToEveryRow) {
    OpenTab("Upgrade Tab");
    EXPECT_EQ(Entry("Soda Tier 2"), "Unlock");
    EXPECT_EQ(Entry("Soda Tier 3"), "") << "a later tier is not for sale yet";
    EXPECT_EQ(Entry("Water Tier 2"), "") << "nor a tier of a machine still locked";

    const float price = In("Soda Tier 2").Get<UIVendingMachineUpgradeEntry>()->Price();
    ASSERT_GT(price, 0);
    const float before = Money();
    StartBuying("Soda Tier 2");
    Confirm();
    EXPECT_EQ(Soda().currentTier, 2);
    EXPECT_FLOAT_EQ(before - Money(), price);
    for (const Ref<VendingMachineRow>& row : Soda().machine->machineRows) EXPECT_EQ(row->AvailableSlot, 6);
    EXPECT_FALSE(IsPcOpen());

    OpenTab("Upgrade Tab");
    EXPECT_EQ(Entry("Soda Tier 2"), "Bought");
    EXPECT_EQ(Entry("Soda Tier 3"), "Unlock");
}

TEST_F(JourneyVendingApp, BelowTheMachinesLevelItsTiersLieUnderALock) {
    Soda().unlockLevelRequirement = 99;
    OpenTab("Upgrade Tab");
    EXPECT_TRUE(Shows("Soda Tier 2/Lock"));
    EXPECT_TRUE(Shows("Soda Tier 3/Lock"));
}

TEST_F(JourneyVendingApp, AWalletEmptiedBehindTheQuestionBuysNothing) {
    OpenTab("Upgrade Tab");
    StartBuying("Soda Tier 2");
    // The game goes on behind the PC.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1);
    Confirm();
    EXPECT_EQ(Soda().currentTier, 1);
    EXPECT_FLOAT_EQ(Money(), 1);
    for (const Ref<VendingMachineRow>& row : Soda().machine->machineRows) EXPECT_EQ(row->AvailableSlot, 4);
}

} // namespace
} // namespace quellora
