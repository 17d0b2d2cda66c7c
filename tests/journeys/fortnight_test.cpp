// The first weeks of a new game, played with nothing but input.
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/timing/clock.h"
#include "engine/ui/canvas.h"
#include "game/events/combat/enemy_base_class.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "support/environment.h"
#include "support/journey.h"
#include "support/shop_books.h"
#include "support/shopkeeper.h"

namespace quellora {
namespace {

using Stat = LaundryStatTypeEnum;

/// Letters shown on each side of the first difference between two saves.
constexpr std::size_t kExcerpt = 150;
constexpr int kSeedStep = 1000;

int Rank() { return LaundryTierSystem::Instance()->CurrRank(); }

bool HasClaimedAChallenge() {
    return std::ranges::any_of(DailyChallengeManager::Instance()->activeChallengesList,
                               &DailyChallengeInProgressClass::isClaimed);
}

std::string StoredGameWithoutItsStamp() {
    PlayerData_Storage_Per_Slot record = ReadStoredSlot(0).value();
    record.timeStamp.clear();
    return ToSaveText(record);
}

/// The town's live objects, active or not. Screens are left out, since they make their rows when first opened.
struct Census {
    Census() {
        CountBelow(*Scenes().Active().Holder());
        belongings += static_cast<int>(DeliverySystem::Instance()->SaveItemOnDelivery().size());
    }

    void CountBelow(const Entity& parent) {
        for (const Entity* child : parent.Children()) {
            const Canvas* canvas = child->Get<Canvas>();
            // A thug at his post comes and goes with the days.
            if (child->Get<DeliveryCrate>() || child->Get<EnemyBaseClass>() || (canvas && !canvas->IsInWorld()))
                continue;
            if (child->Get<PickablesScript>()) {
                ++belongings;
            } else {
                ++others;
                CountBelow(*child);
            }
        }
    }

    /// Items and orders. Each is one, whatever it is made of.
    int belongings = 0;
    int others = 0;
};

/// Plays one day after another, and checks after each that nothing was lost, made up or left behind.
class Days {
public:
    explicit Days(PlaytestGame& playtest) : keeper(playtest.player), game(playtest), work(playtest.player) {
        fmt::print("day  1 ends at {:3.0f} min, with ${:.0f} left\n", Minutes(), Wallet());
    }

    void Play(int baskets, bool paysBills) {
        const int day = Day();
        SCOPED_TRACE(fmt::format("day {}", day));
        const float morningWallet = Wallet();
        keeper.spent = keeper.rewarded = 0;

        keeper.Unpack();
        keeper.WorkShift(baskets);
        keeper.ClaimRewards();
        if (paysBills) keeper.PayBills();
        const std::vector<std::string> bought = keeper.GoShopping();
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

    float Minutes() const {
        return minutesOfEarlierRuns + static_cast<float>(Time().Frame()) * PlayerDriver::kFrameSeconds / 60;
    }

    Shopkeeper keeper;

private:
    static std::string Trade() {
        const float baskets = Today(Stat::ClothesCustomersServed) + Today(Stat::SepreiCustomersServed) +
                              Today(Stat::JasCustomersServed) + Today(Stat::CostumeCustomersServed);
        return fmt::format("{} + {} customers paid ${:.0f}; rank {}, level {}", baskets,
                           Today(Stat::AutoCustomersServed), Takings(), Rank(),
                           LevelXPManager::Instance()->currPlayerLevel);
    }

    void Restart() {
        keeper.Save();
        const std::string before = StoredGameWithoutItsStamp();
        minutesOfEarlierRuns = Minutes();
        // Else every day would repeat the same draws.
        game.options.seed += kSeedStep;
        game.StartAtSplash();
        work.PlayFromMenu();
        keeper.Save();
        const std::string after = StoredGameWithoutItsStamp();
        const auto same = static_cast<std::size_t>(std::ranges::mismatch(before, after).in1 - before.begin());
        const std::size_t from = std::max(same, kExcerpt) - kExcerpt;
        EXPECT_EQ(before.substr(from, 2 * kExcerpt), after.substr(from, 2 * kExcerpt)) << "a restart changed the save";
    }

    PlaytestGame& game;
    ShopWork work;
    float minutesOfEarlierRuns = 0;
};

TEST_F(Journey, Fortnight) {
    game.options.seed = EnvironmentNumber("QUELLORA_SEED", 1);
    PlayTheTutorial();
    // The shopkeeper does not chase troublemakers: the incidents have journeys of their own.
    OfflineDataManager::Instance()->global.peacefulMode = true;
    events::EventManager::Instance()->EnablePeacefulMode(true);
    const Census first;
    Days days(game);
    days.keeper.wishes = {SkillIDEnum::MovementSpeed1, LaundryRoomIDEnum::SmallLeftRoom, "washer-sheet"};
    // Wear alone may never break a machine. The wrong washer always does.
    days.keeper.isCareless = true;

    while (Day() <= 14 && !HasFailure()) {
        const bool wantsAChallenge = DailyChallengeManager::HasFirstDayCome() && !HasClaimedAChallenge();
        const bool isBusy = !days.keeper.wishes.empty() || wantsAChallenge;
        // The second week's bills fall overdue.
        days.Play(isBusy ? Shopkeeper::kWholeShift : 1, /*paysBills=*/Day() <= 7);
        if (Rank() < 2) EXPECT_LT(days.Minutes(), 60) << "rank 2 should come within the first hour";
    }

    EXPECT_GE(Rank(), 2);
    EXPECT_TRUE(days.keeper.wishes.empty());
    EXPECT_TRUE(HasClaimedAChallenge());
    EXPECT_GE(Ever(Stat::WrenchUsed), 1);
    EXPECT_GE(Ever(Stat::MopUsed), 1);
    const Census last;
    EXPECT_LE(last.others, first.others);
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
