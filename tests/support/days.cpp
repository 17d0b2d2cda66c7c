#include "support/days.h"

#include "engine/base/strings.h"
#include "engine/timing/clock.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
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
    return fmt::format("{} + {} customers paid ${:.0f}; rank {}, level {}", baskets, Today(Stat::AutoCustomersServed),
                       Takings(), LaundryTierSystem::Instance()->CurrRank(),
                       LevelXPManager::Instance()->currPlayerLevel);
}

} // namespace

Days::Days(PlaytestGame& playtest) : keeper(playtest.player), game(playtest), work(playtest.player) {
    fmt::print("day  1 ends at {:3.0f} min, with ${:.0f} left\n", Minutes(), Wallet());
}

void Days::Play(int baskets, bool paysBills) {
    const int day = Day();
    SCOPED_TRACE(fmt::format("day {}", day));
    const float morningWallet = Wallet();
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
    machinesBought += machinesBefore - machinesWished();
    const float balance = Takings() + keeper.rewarded - keeper.spent - BillsTakenTonight();
    const std::string trade = Trade();
    work.EndDay();
    EXPECT_NEAR(Wallet() - morningWallet, balance, 0.05f);
    fmt::print("day {:2} ends at {:3.0f} min, with ${:.0f} left; {}; {}\n", day, Minutes(), Wallet(), trade,
               Join(bought, " "));
    std::fflush(stdout);

    const Census afterADay;
    Restart();
    const Census fresh;
    EXPECT_LE(afterADay.others, fresh.others) << "the day left objects behind";
    EXPECT_EQ(afterADay.belongings, fresh.belongings);
}

float Days::Minutes() const {
    return minutesOfEarlierRuns + static_cast<float>(Time().Frame()) * PlayerDriver::kFrameSeconds / 60;
}

void Days::Restart() {
    keeper.Save();
    const std::string before = StoredGameWithoutItsStamp();
    minutesOfEarlierRuns = Minutes();
    // Else every day would repeat the same draws.
    game.options.seed += kSeedStep;
    game.StartAtSplash();
    work.PlayFromMenu();
    keeper.Save();
    ExpectSameSave(before, StoredGameWithoutItsStamp());
}

} // namespace quellora
