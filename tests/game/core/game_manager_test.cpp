/*
 * Checks start-up waiters, wallets, currency texts and cooldowns against a game begun from a save.
 * Tests that need saved values store them before play starts, because the hand-over reads them.
 * Callbacks registered before that point are held back until the hand-over, while later ones run
 * at once. Cooldowns then advance with game time and go back into the slot when everything is
 * saved.
 */
#include "game/core/cooldown_manager.h"
#include "game/save/save_fixture.h"

namespace quellora {
namespace {

using GameHub = SaveFixture;

TEST_F(GameHub, WaitersRunAfterTheHandOverUnlessTheirOwnerIsGone) {
    SaveDataLocally(R"({"money":-50,"moneyCoin":-2})", 0);
    GameManager& game = *GameManager::Instance();
    std::vector<float> balances;
    game.OnCurrencyChange(MoneyType::Lp).Add(&game, [&](float balance) { balances.push_back(balance); });

    // An empty optional tells "has not run yet" apart from any balance, including 0.
    std::optional<float> coinsSeen;
    Entity* leaver = Spawn("name: Leaver");
    GameManager::WaitUntilInitialize(leaver, [] { ADD_FAILURE(); });
    GameManager::WaitUntilInitialize(&game, [&] { coinsSeen = game.GetCurrency(MoneyType::Coin); });
    // The owner goes before the hand-over, so its waiter must be dropped; running it would fail
    // the test.
    leaver->Destroy();
    EXPECT_FALSE(coinsSeen);
    Settle();
    EXPECT_EQ(coinsSeen, -2);
    // The listener hears of Lp twice during start-up, first the saved -50 and then 0. The coins
    // are still at their saved -2 when the waiter reads them.
    EXPECT_EQ(balances, (std::vector<float>{-50, 0}));

    bool ranAtOnce = false;
    GameManager::WaitUntilInitialize(&game, [&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
}

TEST_F(GameHub, AWalletPaysOnlyWhatItHolds) {
    GameManager& game = StartPlay();
    // An exact balance can be spent down to 0, while 99.5 can't pay 100 and stays untouched. The
    // sign of the amount is ignored, so -30 takes 30 from 100. With canGoNegative, 10 - 30 leaves
    // -20.
    const struct {
        float before, amount;
        bool canGoNegative, isPaid;
        float after;
    } cases[] = {{100, 100, false, true, 0},
                 {99.5f, 100, false, false, 99.5f},
                 {100, -30, false, true, 70},
                 {10, 30, true, true, -20}};
    for (const auto& row : cases) {
        game.SetCurrency(MoneyType::Lp, row.before);
        EXPECT_EQ(game.ReduceCurrency(MoneyType::Lp, row.amount, true, row.canGoNegative), row.isPaid);
        EXPECT_EQ(game.GetCurrency(MoneyType::Lp), row.after);
    }

    game.AddCurrency(MoneyType::Crystal, 5);
    // Taking 6 from 5 would go below zero and changes nothing; taking 2 is allowed and leaves 3.
    game.AddCurrency(MoneyType::Crystal, -6);
    game.AddCurrency(MoneyType::Crystal, -2);
    EXPECT_EQ(game.GetCurrency(MoneyType::Crystal), 3);
}

TEST_F(GameHub, EachCurrencyHasItsOwnNotation) {
    GameManager& game = StartPlay();
    game.AddCurrency(MoneyType::Lp, 1234.5f);
    EXPECT_EQ(game.GetFormattedCurrency(MoneyType::Lp), "$1,234.50");
    // An explicit amount replaces the balance, and these flags drop both the dollar sign and the
    // decimals.
    EXPECT_EQ(game.GetFormattedCurrency(MoneyType::Lp, 2.25f, false, true), "2");
    EXPECT_EQ(game.GetFormattedCurrency(MoneyType::Crystal, 3), "<sprite=\"Golden Ticket\" index=0>  3");
    EXPECT_EQ(game.GetFormattedCurrency(MoneyType::Coin, 12.75f), "13");
    Store().SetLanguageUsed(Language::Indonesia);
    EXPECT_EQ(game.GetFormattedCurrency(MoneyType::Ticket, 2), "2 Tiket");
}

TEST_F(GameHub, CooldownsResumeFromTheSaveAndCountInTicks) {
    // "gone" is saved but not configured, so asking for it later gives -1. "short" is configured
    // but not saved and counts as done from the start.
    SaveDataLocally(R"({"cooldownsList":[{"cooldownID":"gone","timer":1},{"cooldownID":"long","timer":10}]})", 0);
    auto* cooldowns = Spawn(R"(
CooldownManager:
  cooldowns: [{cooldownID: short, cooldownDur: 1.2}, {cooldownID: long, cooldownDur: 100}]
)")
                          ->Get<CooldownManager>();
    StartPlay();
    EXPECT_TRUE(cooldowns->IsCooldownDone("short"));
    EXPECT_EQ(cooldowns->GetRemainingCooldown("gone"), -1);

    cooldowns->StartCooldown("short");
    RunFor(1.2f);
    EXPECT_FALSE(cooldowns->IsCooldownDone("short"));
    RunFor(0.5f);
    EXPECT_TRUE(cooldowns->IsCooldownDone("short"));
    // Time is counted in whole ticks: of the 1.7 s that passed, 1.5 are counted, and 1.2 - 1.5 =
    // -0.3. A finished cooldown can thus report a negative remainder.
    EXPECT_NEAR(cooldowns->GetRemainingCooldown("short"), -0.3f, 1e-5f);

    Store().SaveAllData();
    // The stored timer counts upwards, from 10 in the save to 12 here.
    EXPECT_EQ(ReadStoredSlot(0)->cooldownsList.at(1).timer, 12);
}

} // namespace
} // namespace quellora
