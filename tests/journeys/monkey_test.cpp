#include "engine/base/strings.h"
#include "engine/platform/device_info.h"
#include "engine/ui/ui_queries.h"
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

#include <filesystem>
#include <fstream>
#include <set>

namespace quellora {
namespace {

const int kFirstSeed = EnvironmentNumber("QUELLORA_MONKEY_FIRST_SEED", 1);
const int kMinutes = EnvironmentNumber("QUELLORA_MONKEY_MINUTES", 6);

/// Every screen that a player can open, by the monkey's names for them: the game's own, the PC's apps, the phone's
/// apps and the publisher's screens. The phone's reward screen is not among them: it opens only on a claim (a finished
/// quest chain, a daily challenge after its advert, a gift code that is valid), which a half hour of the monkey's
/// seldom comes to.
const std::set<std::string> kScreens = {
    "Pause Panel", "Settings", "Tutorial Collection", "Inventory Screen", "Journal", "Map Screen", "Tools Wheel",
    "Photo Screen", "Report Screen", "Missing Person Screen", "Newspaper Screen", "Ads Screen", "Boost Tip Screen",
    "Exclusive Store", "Lootbox Store", "Milestone Screen", "Statistics Screen", "Memories Screen",
    "Achievements Screen", "Bakso QR Screen", "Shirt Printer Screen",
    // On the PC.
    "PC Desktop", "PC/Bills App", "PC/Blueprint App", "PC/Carpet App", "PC/Customize App", "PC/Decor Store",
    "PC/Delivery App", "PC/Equipment App", "PC/Grocery Shop", "PC/Machine Shop", "PC/Mini Mart", "PC/Shirt Shop",
    "PC/Shoe App", "PC/Skills App", "PC/Staff App", "PC/Tools App", "PC/Tracker App", "PC/Vending Supplies",
    // On the phone.
    "Phone", "Phone/Call App", "Phone/Challenge App", "Phone/Chat App", "Phone/Codes App",
    // The publisher's, from the exclusive store's Account button.
    "SDK/UserCenter", "SDK/LoginOptionsDialog", "SDK/WebContent", "SDK/AccountSelectionDialog"};

/// The seed also picks the start: of every five, two play the finished game, one the older late game, one a new game
/// and one the tutorial. Every third is on a phone.
class MonkeyRun : public GameTest {
protected:
    void Start(int seed) {
        game.options.seed = seed;
        game.options.platform = seed % 3 == 0 ? PlatformKind::Mobile : PlatformKind::Desktop;
        game.playsTutorial = seed % 5 == 4;
        if (seed % 5 == 2 || game.playsTutorial) return StartInMainScene();
        LateSave::Read(seed % 5 == 1 ? "late" : "finished").Launch(game);
        game.LoadScene("Main Scene");
    }

    /// Plays the seed's minutes, checking every two minutes that the player still has control, and saves at the end.
    void Play(Monkey& monkey) {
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
        if (!QuestManager::InTutorial()) ExpectToSave(monkey);
        StartInMainScene();
        player.Wait(2);
    }

    void ExpectToSave(Monkey& monkey) {
        constexpr int kMostSettlingsInAShift = 300;
        for (int i = 0; i < kMostSettlingsInAShift && LaundryManager::IsShopOpen(); ++i) monkey.Settle();
        monkey.CheckControl();
        const auto stored = [] { return StoredSlotText(ParseGlobalText(StoredGlobalText())->currUsedSlot); };
        const std::string before = stored();
        try {
            player.Click("Pause Save");
        } catch (const StepFailed&) {
            const std::optional<Vec2> point = ScreenPointOf(&Find("Pause Save"));
            const Entity* front = point ? ElementAt(*point) : nullptr;
            ADD_FAILURE() << "the save button is under " << (front ? front->Path() : "nothing");
            throw;
        }
        EXPECT_NE(stored(), before) << "at least the time stamp is new";
    }
};

/// One seed a test, so that seeds can be played side by side. With QUELLORA_MONKEY_REACHED=folder each writes there
/// what it reached, for `JourneyMonkeyReach`.
class JourneyMonkey : public MonkeyRun, public testing::WithParamInterface<int> {};

TEST_P(JourneyMonkey, LeavesAGameThatCanBePlayedAndSaved) {
    Start(GetParam());
    Monkey monkey(player, GetParam());
    Play(monkey);
    if (const char* folder = std::getenv("QUELLORA_MONKEY_REACHED")) {
        std::string reached;
        for (const char* kind : {"screen", "business"}) {
            for (const std::string& name : monkey.NamesReached(kind)) reached += fmt::format("{}\t{}\n", kind, name);
        }
        EXPECT_TRUE(DataFolder(folder).Write(fmt::format("seed-{}.txt", GetParam()), reached));
    }
}

INSTANTIATE_TEST_SUITE_P(, JourneyMonkey,
                         testing::Range(kFirstSeed, kFirstSeed + EnvironmentNumber("QUELLORA_MONKEY_SEEDS", 4)),
                         testing::PrintToStringParamName());

/// Whether the seeds that wrote into QUELLORA_MONKEY_REACHED have between them opened every screen of the list and
/// worked in every business.
TEST(JourneyMonkeyReach, EveryScreenAndBusiness) {
    const char* folder = std::getenv("QUELLORA_MONKEY_REACHED");
    if (!folder) GTEST_SKIP() << "reads what the seeds of JourneyMonkey wrote into QUELLORA_MONKEY_REACHED";
    std::map<std::string, std::set<std::string>> reached;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with("seed-")) continue;
        ++seeds;
        std::ifstream file(entry.path());
        for (std::string kind, name; std::getline(file, kind, '\t') && std::getline(file, name);)
            reached[kind].insert(name);
    }
    ASSERT_GT(seeds, 0) << "no seed has written there";
    const auto missing = [&](const auto& all, const std::string& kind) {
        std::vector<std::string> left;
        for (const std::string name : all) {
            if (!reached[kind].contains(name)) left.push_back(name);
        }
        return Join(left, ", ");
    };
    EXPECT_EQ(missing(kScreens, "screen"), "") << "never opened over " << seeds << " seeds";
    EXPECT_EQ(missing(Monkey::kBusinesses, "business"), "") << "never worked in over " << seeds << " seeds";
    for (const auto& [kind, names] : reached)
        fmt::print("{} ({}): {}\n", kind, names.size(), Join(std::vector(names.begin(), names.end()), ", "));
}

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
