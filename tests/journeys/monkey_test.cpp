#include "engine/platform/device_info.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/save/gather_save.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/story/quests/quest_manager.h"
#include "support/environment.h"
#include "support/game_test.h"
#include "support/late_game.h"
#include "support/monkey.h"

namespace quellora {
namespace {

const int kFirstSeed = EnvironmentNumber("QUELLORA_MONKEY_FIRST_SEED", 1);
const int kMinutes = EnvironmentNumber("QUELLORA_MONKEY_MINUTES", 6);

/// The seed also picks the start: of every five, three play the late game, one a new game and one the tutorial.
/// Every third is on a phone.
class JourneyMonkey : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        const int seed = GetParam();
        game.options.seed = seed;
        if (seed % 3 == 0) game.options.platform = PlatformKind::Mobile;
        game.playsTutorial = seed % 5 == 4;
        if (seed % 5 == 2 || game.playsTutorial) return StartInMainScene();
        LateSave::Read().Launch(game);
        game.LoadScene("Main Scene");
    }

    void ExpectToSave() {
        constexpr int kMostSettlingsInAShift = 300;
        for (int i = 0; i < kMostSettlingsInAShift && LaundryManager::IsShopOpen(); ++i) monkey.Settle();
        monkey.CheckControl();
        const auto stored = [] { return StoredSlotText(ParseGlobalText(StoredGlobalText())->currUsedSlot); };
        const std::string before = stored();
        player.Click("Pause Save");
        EXPECT_NE(stored(), before) << "at least the time stamp is new";
    }

    Monkey monkey{player, GetParam()};
};

TEST_P(JourneyMonkey, LeavesAGameThatCanBePlayedAndSaved) {
    constexpr float kSpellSeconds = 120;
    for (int minutes = kMinutes; minutes > 0; minutes -= 2) {
        monkey.Play(kSpellSeconds);
        monkey.CheckControl();
    }
    std::cout << monkey.Report();
    if (auto* stats = LaundryStatTrackingSystem::Existing()) {
        fmt::print("day {}, {} baskets folded\n", stats->CurrentDay(),
                   stats->GetTotalStatValue(LaundryStatTypeEnum::LaundryFolded));
    }
    EXPECT_GT(monkey.Reached("used"), 0);
    EXPECT_GT(monkey.Reached("clicked"), 0);

    if (!QuestManager::InTutorial()) ExpectToSave();
    StartInMainScene();
    player.Wait(2);
}

INSTANTIATE_TEST_SUITE_P(, JourneyMonkey,
                         testing::Range(kFirstSeed, kFirstSeed + EnvironmentNumber("QUELLORA_MONKEY_SEEDS", 4)),
                         testing::PrintToStringParamName());

/// How many there are of each item, wherever a save would find them.
std::map<std::string, int> TakeStock() {
    OfflineDataManager& store = *OfflineDataManager::Instance();
    GatherSystems(store);
    std::map<std::string, int> stock;
    const std::function<void(const Data&)> count = [&](const Data& value) {
        if (EqualsIgnoreCase(value.Key(), "itemID") && !value.Text().empty()) ++stock[value.Text()];
        for (const Data& item : value) count(item);
    };
    count(ToData(store.slot));
    return stock;
}

using JourneyJuggler = GameTest;

TEST_F(JourneyJuggler, NeitherLosesNorDoublesAnItem) {
    LateSave::Read().Launch(game);
    game.LoadScene("Main Scene");
    player.Wait(1);
    const std::map<std::string, int> stock = TakeStock();
    Monkey monkey(player, kFirstSeed);
    for (int step = 0; step < 60 * kMinutes; ++step) {
        monkey.Juggle();
        ASSERT_EQ(TakeStock(), stock) << "after step " << step;
    }
    std::cout << monkey.Report();
    EXPECT_GT(monkey.Reached("carried"), 1);
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    player.Wait(1);
    EXPECT_EQ(TakeStock(), stock);
}

} // namespace
} // namespace quellora
