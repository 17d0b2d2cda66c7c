/*
 * Plays a working day through the shopkeeper, then checks the money, the objects and the saved
 * game. Play gathers the day's figures before EndDay, compares them with the wallet after it, and
 * calls Restart, which saves, starts the game anew and saves again. A census from each side of the
 * restart shows whether the day left anything behind. The keeper's spent and rewarded sums are
 * shared with the morning and evening hooks, so whatever those pay must be booked there.
 */
#include "support/days.h"

#include "engine/base/strings.h"
#include "engine/timing/clock.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/staff/cleaner_staff.h"
#include "game/staff/staff_manager.h"
#include "playtest/playtest_game.h"
#include "support/ledger.h"

#include <gtest/gtest.h>

namespace quellora {
namespace {

using Stat = LaundryStatTypeEnum;

constexpr int kSeedStep = 1000;

std::string Trade() {
    const float baskets = Today(Stat::ClothesCustomersServed) + Today(Stat::SepreiCustomersServed) +
                          Today(Stat::JasCustomersServed) + Today(Stat::CostumeCustomersServed);
    return fmt::format("{} + {} + {} customers paid ${:.0f}; rank {}, level {}", baskets,
                       Today(Stat::AutoCustomersServed), Today(Stat::VendingCustServed), Takings(),
                       LaundryTierSystem::Instance()->CurrRank(), LevelXPManager::Instance()->currPlayerLevel);
}

/// The cleaning robot sweeps in the morning what the night has left, and would change the shop between two saves.
bool AreTheHandsAtRest() {
    const StaffManager& staff = *StaffManager::Instance();
    const auto* robot = staff.GetStaff<CleanerStaff>("cleaner");
    using enum CleanerStaff::StaffRobotPembersihStateEnum;
    // A robot that is missing or not yet unlocked counts as at rest, else the wait before saving
    // would run out in a shop without one.
    return !robot || !staff.IsStaffUnlocked("cleaner") || robot->CurrState() == Idle ||
           robot->CurrState() == WalkToIdle || robot->CurrState() == Demo || robot->CurrState() == OffMap;
}

} // namespace

Days::Days(PlaytestGame& playtest) : keeper(playtest.player), game(playtest), work(playtest.player) {
    fmt::print("day  1 ends at {:3.0f} min, with ${:.0f} left\n", Minutes(), Wallet());
}

void Days::Play(int baskets, bool paysBills) {
    const int day = Day();
    SCOPED_TRACE(fmt::format("day {}", day));
    const float morningWallet = Wallet();
    const float morningCoins = CoinsInTheVendingMachines();
    // Cleared before anything is bought or claimed, so the balance holds this day's sums alone.
    keeper.spent = keeper.rewarded = 0;

    keeper.Unpack();
    morning();
    keeper.WorkShift(baskets);
    keeper.ClaimRewards();
    if (paysBills) keeper.PayBills();
    evening();
    const auto machinesWished = [this] {
        return static_cast<int>(std::ranges::count_if(
            keeper.wishes, [](const Wish& wish) { return std::holds_alternative<std::string>(wish); }));
    };
    const int machinesBefore = machinesWished();
    const std::vector<std::string> bought = keeper.GoShopping();
    // The wishes that hold a string are the machines; with three before shopping and one after,
    // two were bought.
    machinesBought += machinesBefore - machinesWished();
    // The vending machines' sales reach the wallet when their coins are collected.
    const float balance =
        Takings() + keeper.rewarded - keeper.spent - BillsTakenTonight() - (CoinsInTheVendingMachines() - morningCoins);
    const std::string trade = Trade();
    work.EndDay();
    // With takings 500, rewards 20, spending 100, bills 50 and machine coins up from 10 to 40, the
    // wallet must grow by 500 + 20 - 100 - 50 - 30 = 340.
    EXPECT_NEAR(Wallet() - morningWallet, balance, 0.05f);
    const Census afterADay;
    fmt::print("day {:2} ends at {:3.0f} min, with ${:.0f} left; {}; {} objects; {}\n", day, Minutes(), Wallet(), trade,
               afterADay.others, Join(bought, " "));
    std::fflush(stdout);

    Restart();
    const Census fresh;
    // Fewer objects than in a fresh start are fine, more are not; belongings and stock must match
    // exactly.
    EXPECT_LE(afterADay.others, fresh.others) << "the day left objects behind: " << afterADay.GrownSince(fresh);
    EXPECT_EQ(afterADay.belongings, fresh.belongings);
    EXPECT_EQ(afterADay.stock, fresh.stock);
}

float Days::Minutes() const {
    return minutesOfEarlierRuns + static_cast<float>(Time().Frame()) * PlayerDriver::kFrameSeconds / 60;
}

void Days::Restart() {
    game.player.WaitUntil(AreTheHandsAtRest, "the robot to finish sweeping", 60);
    keeper.Save();
    const std::string before = StoredGameWithoutItsStamp();
    // Banked before the new start, while the frame count still belongs to this run. It is
    // assigned, not added, because Minutes() already includes the earlier runs.
    minutesOfEarlierRuns = Minutes();
    // Else every day would repeat the same draws.
    game.options.seed += kSeedStep;
    game.StartAtSplash();
    work.PlayFromMenu();
    keeper.Save();
    ExpectSameSave(before, StoredGameWithoutItsStamp());
}

} // namespace quellora
