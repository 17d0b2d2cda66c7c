// The first weeks of a new game, played with nothing but input.
#include "engine/base/strings.h"
#include "game/events/incidents/event_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/save/offline_data_manager.h"
#include "support/days.h"
#include "support/environment.h"
#include "support/journey.h"
#include "support/ledger.h"

namespace quellora {
namespace {

using Stat = LaundryStatTypeEnum;

int Rank() { return LaundryTierSystem::Instance()->CurrRank(); }

// An empty list gives false, so before the first challenges arrive nothing counts as claimed.
bool HasClaimedAChallenge() {
    return std::ranges::any_of(DailyChallengeManager::Instance()->activeChallengesList,
                               &DailyChallengeInProgressClass::isClaimed);
}

// Plays the tutorial, then day after day up to day 14, with the shopkeeper working through a list
// of wishes. The checks after the loop look at what the two weeks left behind.
TEST_F(Journey, Fortnight) {
    // A plain run uses seed 1, so it repeats; another seed can be given through the environment.
    game.options.seed = EnvironmentNumber("QUELLORA_SEED", 1);
    PlayTheTutorial();
    // The shopkeeper does not chase troublemakers: the incidents have journeys of their own.
    OfflineDataManager::Instance()->global.peacefulMode = true;
    events::EventManager::Instance()->EnablePeacefulMode(true);
    // Taken after the tutorial, so that what the tutorial itself adds does not count as growth at
    // the end.
    const Census first;
    Days days(game);
    // The list has to be empty after the loop, so these three must be bought within the fourteen
    // days.
    days.keeper.wishes = {SkillIDEnum::MovementSpeed1, LaundryRoomIDEnum::SmallLeftRoom, "washer-sheet"};
    // Wear alone may never break a machine. The wrong washer always does.
    days.keeper.isCareless = true;

    // The first failure ends the loop, so a broken game does not go on through its remaining days.
    while (Day() <= 14 && !HasFailure()) {
        // Asked again each day: it is false before challenges exist and false again once one is
        // claimed.
        const bool wantsAChallenge = DailyChallengeManager::HasFirstDayCome() && !HasClaimedAChallenge();
        // Whole shifts are played while something is still to be bought or claimed. After that a
        // day is played with 1 instead, which keeps the test short.
        const bool isBusy = !days.keeper.wishes.empty() || wantsAChallenge;
        // The second week's bills fall overdue.
        days.Play(isBusy ? Shopkeeper::kWholeShift : 1, /*paysBills=*/Day() <= 7);
        // Checked after each day that ends below rank 2. Once the rank is reached, the minutes no
        // longer matter.
        if (Rank() < 2) EXPECT_LT(days.Minutes(), 60) << "rank 2 should come within the first hour";
    }

    EXPECT_GE(Rank(), 2);
    EXPECT_TRUE(days.keeper.wishes.empty());
    EXPECT_TRUE(HasClaimedAChallenge());
    EXPECT_GE(Ever(Stat::WrenchUsed), 1);
    EXPECT_GE(Ever(Stat::MopUsed), 1);
    const Census last;
    // Whatever is not a belonging may shrink but not grow over the days; the message lists what
    // did grow.
    EXPECT_LE(last.others, first.others) << last.GrownSince(first);
    // An exact count, so a belonging lost fails as well as one too many. The plus one is the
    // washer among the wishes.
    EXPECT_EQ(last.belongings, first.belongings + 1) << "only the sheet washer is new";
}

/// Whole shifts, and everything that pays bought as soon as it can be. It prints the figures of docs/economy.md.
TEST_F(Journey, DISABLED_Pacing) {
    using enum LaundryFeatureIDEnum;
    using Room = LaundryRoomIDEnum;
    using enum SkillIDEnum;
    game.options.seed = EnvironmentNumber("QUELLORA_SEED", 1);
    PlayTheTutorial();
    Days days(game);
    // An entry that appears again is a further purchase of the same thing: coin-washer-1 stands
    // here three times.
    days.keeper.wishes = {DirtyTable,
                          "dryer-1",
                          LaundryDetergent,
                          IncreaseBaseLaundryPrice,
                          MovementSpeed1,
                          Room::AutomaticLaundryBottomRoom,
                          "coin-washer-1",
                          FoldingTable,
                          "coin-washer-1",
                          TipIncrease1,
                          "washer-sheet",
                          IroningTable,
                          LaundrySoftener,
                          "coin-washer-1",
                          Room::SmallLeftRoom,
                          DirtyTable,
                          IncreaseSmallBasketPrice,
                          "dryer-2",
                          "washer-suit",
                          LaundryDetergent,
                          "coin-washer-2",
                          IncreaseMediumBasketPrice,
                          IncreaseCustomerChance,
                          TipIncrease2,
                          "coin-washer-2",
                          LaundrySoftener,
                          FoldingTable,
                          "washer-costume",
                          BuffLaundryXP1,
                          IroningTable,
                          Room::BigRoom,
                          IncreaseLargeBasketPrice,
                          "coin-washer-3",
                          BuffLaundryXP2,
                          TipIncrease3,
                          LaundryDetergent,
                          LaundrySoftener};
    const int lastDay = EnvironmentNumber("QUELLORA_DAYS", 30);
    while (Day() <= lastDay && !HasFailure()) days.Play(Shopkeeper::kWholeShift, /*paysBills=*/false);
}

} // namespace
} // namespace quellora
