#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/platform/preferences.h"
#include "engine/timing/clock.h"
#include "game/core/game_manager.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "playtest/grown_game.h"
#include "support/environment.h"
#include "support/game_test.h"
#include "support/monkey.h"
#include "support/save_damage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace quellora {
namespace {

OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }

/// Whether `saved` still has all of `original`. A later version may add keys and entries, and reorder lists.
bool Keeps(const Data& saved, const Data& original) {
    if (original.IsMap())
        return std::ranges::all_of(original, [&](const Data& value) { return Keeps(saved[value.Key()], value); });
    if (original.IsNumber()) return std::abs(saved.AsDouble() - original.AsDouble()) < 0.01;
    if (!original.IsList()) return WriteJson(saved) == WriteJson(original);

    std::vector<Data> unmatched = saved.Items();
    for (const Data& entry : original) {
        const auto match = std::ranges::find_if(unmatched, [&](const Data& other) { return Keeps(other, entry); });
        if (match == unmatched.end()) return false;
        unmatched.erase(match);
    }
    return true;
}

std::string NameOf(const testing::TestParamInfo<const char*>& info) { return info.param; }

constexpr JsonStyle kAsTheGameWrites{.escapeSlashes = true};

/// Each test on each of the stored late games.
class JourneyLateSave : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    void ExpectToLoadWhole(const LateSave& save) {
        save.Launch(game);
        game.LoadScene("Main Scene");
        player.Wait(0.5f);
        ASSERT_TRUE(Store().SaveAllData());
        const Data before = ParseJson(save.slot).value();
        const Data after = ParseJson(StoredSlotText(0)).value();
        for (const Data& value : before) {
            const Data& now = after[value.Key()];
            EXPECT_TRUE(value.Key() == "timeStamp" || Keeps(now, value)) << value.Key() << " was\n"
                                                                         << WriteJson(value) << "\nand is\n"
                                                                         << WriteJson(now);
        }
    }
};

TEST_P(JourneyLateSave, OfAnEarlierVersionLoadsWhole) {
    ExpectToLoadWhole(LateSave::Read(GetParam()));
    EXPECT_TRUE(Find("Tracked Quest").IsActive()) << "what was tracked is on the HUD again";
}

/// A game saved more than a day before it is loaded again draws today's challenges and pays the completed one at the
/// start: the game's own change, of which nothing is kept or told as damage.
TEST_P(JourneyLateSave, ADayOverSinceItWasSavedIsNotToldAsDamage) {
    using namespace std::chrono;
    const LateSave stored = LateSave::Read(GetParam());
    Data slot = ParseJson(stored.slot).value();
    std::vector<Data> challenges = slot["dailyChallengeData"].Items();
    ASSERT_FALSE(challenges.empty());
    challenges[0].Set("currProg", challenges[0]["maxProg"]);
    const int reward = static_cast<int>(challenges[0]["reward"].AsDouble());
    slot.Set("dailyChallengeData", Data::List(challenges));
    const LateSave save{stored.settings, WriteJson(slot, kAsTheGameWrites)};
    std::vector<std::string> told;
    const LogListener hearing{[&](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
    save.Launch(game);
    Service<WallClock>().Set(sys_days(year(2025) / 3 / 5) + hours(10));
    game.LoadScene("Main Scene");
    player.Wait(0.5f);
    ASSERT_TRUE(Store().SaveAllData());
    const Data after = ParseJson(StoredSlotText(0)).value();
    EXPECT_NE(after["dailyChallengeMobileLastResetTimestamp"].Text(),
              slot["dailyChallengeMobileLastResetTimestamp"].Text())
        << "the day's challenges were drawn again";
    EXPECT_NEAR(after["money"].AsDouble(), slot["money"].AsDouble() + reward, 0.01) << "the completed one is paid";
    EXPECT_EQ(told, std::vector<std::string>{});
    EXPECT_FALSE(KeepsAnUnreadableCopy()) << "no copy is kept";
}

/// QUELLORA_WRITE_LATE_SAVE=folder writes them as fixtures.
TEST_P(JourneyLateSave, OfThisVersionLoadsWhole) {
    StartInMainScene();
    const bool isFinished = GetParam() == std::string_view("finished");
    isFinished ? GrowIntoAFinishedGame(game) : GrowIntoALateGame(game);
    ASSERT_TRUE(Store().SaveAllData());
    const LateSave save{StoredGlobalText(), StoredSlotText(0)};
    ExpectToLoadWhole(save);

    if (const char* folder = std::getenv("QUELLORA_WRITE_LATE_SAVE")) {
        EXPECT_TRUE(DataFolder(folder).Write(fmt::format("{}_settings.json", GetParam()), save.settings));
        EXPECT_TRUE(DataFolder(folder).Write(fmt::format("{}_slot.json", GetParam()), save.slot));
    }
}

/// The late game with each of its lists `factor` times as long: a game far more furnished than a player's.
std::string Grown(const std::string& slot, int factor) {
    Data game = ParseJson(slot).value();
    for (Data& value : game.Items()) {
        if (!value.IsList()) continue;
        const std::vector<Data> entries = value.Items();
        for (int copy = 1; copy < factor; ++copy) {
            for (const Data& entry : entries) value.Append(entry);
        }
    }
    return WriteJson(game);
}

/// With QUELLORA_MEASURE_LOADS=5, prints the median time that loading the late fixture and the largest game that a save
/// may hold (the late game with its lists grown up to the bound) add to the start of a new game, per byte of the slot.
/// The largest may take no more than twice as long a byte.
TEST_P(JourneyLateSave, LoadTimePerByte) {
    const int runs = EnvironmentNumber("QUELLORA_MEASURE_LOADS", 0);
    if (runs == 0) GTEST_SKIP() << "measured with QUELLORA_MEASURE_LOADS=5";
    const LateSave late = LateSave::Read(GetParam());
    const auto medianSeconds = [&](const LateSave& save) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            save.Launch(game);
            game.LoadScene("Main Scene");
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    // Only the quests of the late game, which the tutorial's would otherwise replace.
    const Data whole = ParseJson(late.slot).value();
    Data quests = Data::Map();
    for (const char* key : {"questDataList", "redeemedQuestRewardsList"}) quests.Append(key, whole[key]);
    const LateSave least{late.settings, WriteJson(quests)};
    const double leastSeconds = medianSeconds(least);
    int factor = 1;
    while (Grown(late.slot, factor + 1).size() <= kLargestRecordBytes) ++factor;
    std::vector<double> perByte;
    for (const auto& [name, save] :
         {std::pair{std::string("late fixture"), late},
          {fmt::format("late game {} times over", factor), {late.settings, Grown(late.slot, factor)}}}) {
        const double seconds = medianSeconds(save) - leastSeconds;
        const double bytes = double(save.slot.size() - least.slot.size());
        perByte.push_back(seconds / bytes);
        fmt::print("{}: {} bytes, {:.3f} s more than its quests alone, {:.2f} ms per 10 kB\n", name, save.slot.size(),
                   seconds, seconds / bytes * 1e7);
    }
    EXPECT_LE(perByte[1], 2 * perByte[0]);
}

/// With QUELLORA_MEASURE_SAVES=5, prints the median time of a save of the late fixture and of the largest game that a
/// save may hold, and of reading that game's text as the store did before each of its saves.
TEST_P(JourneyLateSave, SaveTime) {
    const int runs = EnvironmentNumber("QUELLORA_MEASURE_SAVES", 0);
    if (runs == 0) GTEST_SKIP() << "measured with QUELLORA_MEASURE_SAVES=5";
    const LateSave late = LateSave::Read(GetParam());
    // Grown in the lists that a longer game has more of, which load whole.
    const double factor = 0.9 * double(kLargestRecordBytes) / double(late.slot.size());
    const auto median = [&](const std::function<void()>& action) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            action();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    for (const LateSave& save : {late, LateSave{late.settings, GrownGame(late.slot, factor)}}) {
        save.Launch(game);
        game.LoadScene("Main Scene");
        player.Wait(0.5f);
        int money = 0;
        const double saving = median([&] {
            GameManager::Instance()->SetCurrency(MoneyType::Lp, float(1000 + ++money));
            ASSERT_TRUE(Store().SaveAllData());
        });
        const std::string stored = StoredSlotText(0);
        const double reading = median([&] {
            EXPECT_TRUE(ParseJson(stored).has_value());
            EXPECT_TRUE(ParseOfflineJsonData(stored).has_value());
        });
        fmt::print("{} bytes: a save {:.1f} ms; reading the stored text twice, as each save did, {:.1f} ms\n",
                   stored.size(), saving, reading);
    }
}

INSTANTIATE_TEST_SUITE_P(, JourneyLateSave, testing::ValuesIn(kLateGames), NameOf);

class JourneyEarlierSave : public GameTest {};

/// A finished game of a version before the bakso stall's lesson: the lesson begins as the game starts, and the save
/// that its first step makes keeps what every business holds, though not all of them have taken it back yet.
TEST_F(JourneyEarlierSave, ALessonThatBeginsAtTheStartKeepsWhatTheBusinessesHold) {
    const LateSave finished = LateSave::Read("finished");
    Data slot = ParseJson(finished.slot).value();
    Data quests = Data::List();
    for (const Data& quest : slot["questDataList"]) {
        if (!quest["questID"].Text().starts_with("tutorial-bakso")) quests.Append(quest);
    }
    slot.Set("questDataList", quests);
    const LateSave earlier{finished.settings, WriteJson(slot)};
    earlier.Launch(game);
    game.LoadScene("Main Scene");
    player.Wait(0.5f);
    EXPECT_TRUE(QuestManager::IsClaimed("tutorial-bakso-1"));
    ASSERT_TRUE(Store().SaveAllData());
    const Data saved = ParseJson(StoredSlotText(0)).value();
    for (const char* key : {"shirtPrinterInkCartridgeAmt", "minishopShelfContentData", "minishopProductData",
                            "vendingMachineContentData", "vendingProductData", "baksoIngredientData"}) {
        EXPECT_TRUE(Keeps(saved[key], slot[key])) << key << " was\n"
                                                  << WriteJson(slot[key]) << "\nand is\n"
                                                  << WriteJson(saved[key]);
    }
}

/// The finished game with a thousand more stools on the floor, which take some frames to be put down.
class JourneyFloorItems : public GameTest {
protected:
    void SetUp() override {
        Data items = slot["groundItemsList"].At(0)["groundItemList"];
        const Data stool = items.At(3);
        for (int i = 0; i < 1000; ++i) items.Append(stool);
        Data scene = slot["groundItemsList"].At(0);
        scene.Set("groundItemList", items);
        slot.Set("groundItemsList", Data::List({scene}));
    }

    /// Starts afresh with the slot's text, once the scene's systems have taken the game and the items are still being
    /// put down.
    void StartWith(const std::string& text) {
        game.Stop();
        const std::filesystem::path file = game.DataPath() / "preferences.db";
        std::filesystem::remove(file);
        ASSERT_TRUE(
            Preferences(file).SetStrings({{GetPrefsKeyGlobal(), finished.settings}, {GetPrefsKeySlot(0), text}}));
        Restart();
    }
    void Restart() {
        game.Launch();
        game.LoadScene("Main Scene");
        player.WaitUntil(
            [] { return GameManager::Instance()->isFinishLoading && !GameManager::Instance()->IsSettingUp(); },
            "the game to be taken");
        player.Frames(3);
        ASSERT_TRUE(PlacedObjectStorage::Existing()->IsLoading()) << "the items are still being put down";
    }
    /// The items that the next start puts down: those of the scene's last entry.
    static size_t ItemsOnTheFloor(const std::string& text) {
        const Data record = ParseJson(text).value();
        size_t count = 0;
        for (const Data& scene : record["groundItemsList"]) {
            if (scene["sceneName"].Text() == "Main Scene") count = scene["groundItemList"].Size();
        }
        return count;
    }

    const LateSave finished = LateSave::Read("finished");
    Data slot = ParseJson(finished.slot).value();
    std::vector<std::string> told;
    LogListener hearing{[this](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
};

/// The scene's items given twice, the second time without the first item: the second is put down, the text kept and
/// the player told once, whether the first save comes before or after the items are all down; and the next start puts
/// down what that game saved, with no word.
TEST_F(JourneyFloorItems, AScenesItemsGivenTwiceAreToldOnceWhateverTheTimingOfTheFirstSave) {
    Data shorter = slot["groundItemsList"].At(0);
    Data items = shorter["groundItemList"];
    items.Items().erase(items.Items().begin());
    shorter.Set("groundItemList", items);
    Data twice = slot;
    twice.Set("groundItemsList", Data::List({slot["groundItemsList"].At(0), shorter}));
    const std::string laid = WriteJson(twice, kAsTheGameWrites);
    for (const bool isSavedBeforeTheyAreDown : {true, false}) {
        SCOPED_TRACE(isSavedBeforeTheyAreDown ? "saved before the items are down" : "saved once they are");
        told.clear();
        StartWith(laid);
        if (isSavedBeforeTheyAreDown) ASSERT_TRUE(Store().SaveAllData());
        player.WaitUntil([] { return !PlacedObjectStorage::Existing()->IsLoading(); }, "the items to be down");
        ASSERT_TRUE(Store().SaveAllData());
        const std::string saved = StoredSlotText(0);
        EXPECT_EQ(ItemsOnTheFloor(saved), items.Size()) << "the scene's second list";
        EXPECT_EQ(told.size(), 1u) << fmt::format("{}", fmt::join(told, "\n"));
        for (const std::string& message : told) EXPECT_NE(message.find("{slot}=1"), std::string::npos) << message;
        EXPECT_TRUE(std::ranges::any_of(Service<Preferences>().All(), [&](const auto& entry) {
            return entry.first != GetPrefsKeySlot(0) && entry.second == laid;
        })) << "the laid text is kept";

        told.clear();
        Restart();
        player.WaitUntil([] { return !PlacedObjectStorage::Existing()->IsLoading(); }, "the items to be down");
        player.Wait(0.5f);
        ASSERT_TRUE(Store().SaveAllData());
        EXPECT_EQ(ItemsOnTheFloor(StoredSlotText(0)), items.Size()) << "what the last game saved";
        EXPECT_EQ(told.size(), 0u) << fmt::format("{}", fmt::join(told, "\n"));
    }
}

/// What the player does while the items are put down is play, not damage.
TEST_F(JourneyFloorItems, PlayWhileTheItemsArePutDownIsNotToldAsDamage) {
    StartWith(WriteJson(slot, kAsTheGameWrites));
    GameManager::Instance()->AddCurrency(MoneyType::Lp, 500);
    player.WaitUntil([] { return !PlacedObjectStorage::Existing()->IsLoading(); }, "the items to be down");
    player.Wait(0.5f);
    ASSERT_TRUE(Store().SaveAllData());
    EXPECT_EQ(told.size(), 0u) << fmt::format("{}", fmt::join(told, "\n"));
    EXPECT_EQ(ItemsOnTheFloor(StoredSlotText(0)), ItemsOnTheFloor(WriteJson(slot)));
}

/// Saves are numbered in both of their texts, and differ in length so that each moves the file's pages about.
class JourneyKilledWhileSaving : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    static std::vector<std::string> Ballast(int number) {
        return std::vector<std::string>(number * 37 % 900, fmt::format("written by save {}", number));
    }

    void Restart() {
        game.Launch();
        player.WaitUntil([] { return Store().hasFinishedLoadSaveFile; }, "the save to load");
    }

    bool Save(int number) {
        Store().global.loggedInUserId = std::to_string(number);
        Store().slot.adProgress = number;
        Store().slot.easterEggList = Ballast(number);
        return Store().SaveAllData();
    }

    /// How long one save takes in this build, so that the kills spread over a few whole saves however slow it is.
    int SaveMicroseconds() {
        std::vector<long> times;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(Save(0));
            times.push_back(
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::ranges::sort(times);
        return int(times[times.size() / 2]);
    }

    /// Sends the number of each save that has been written.
    [[noreturn]] void SaveUntilKilled(int pipe) {
        Restart();
        for (int number = Store().slot.adProgress; write(pipe, &number, sizeof number) > 0 && Save(++number);) {
        }
        _exit(1);
    }

    /// The number of the last save that was reported as written.
    int KillASavingGame(int afterMicroseconds) {
        game.Stop();
        int ends[2];
        const pid_t child = pipe(ends) == 0 ? fork() : -1;
        if (child < 0) throw StepFailed("cannot start a second process");
        if (child == 0) SaveUntilKilled(ends[1]);
        close(ends[1]);

        int written = -1;
        if (read(ends[0], &written, sizeof written) > 0) usleep(afterMicroseconds);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended by itself";
        while (read(ends[0], &written, sizeof written) > 0) {
        }
        close(ends[0]);
        return written;
    }
};

TEST_P(JourneyKilledWhileSaving, LeavesTheOldOrTheNewGameWhole) {
    const LateSave late = LateSave::Read(GetParam());
    late.Launch(game);
    Restart();
    const int window = std::max(20000, 3 * SaveMicroseconds());

    RandomSource random;
    int halfWritten = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const int written = KillASavingGame(random.Range(0, window));
        halfWritten += std::filesystem::exists(game.DataPath() / "preferences.db-journal");

        Restart();
        const int found = Store().slot.adProgress;
        ASSERT_TRUE(found == written || found == written + 1) << found << " after " << written;
        ASSERT_EQ(Store().global.loggedInUserId, std::to_string(found));
        PlayerData_Storage_Per_Slot expected = ParseOfflineJsonData(late.slot).value();
        expected.adProgress = found;
        expected.easterEggList = Ballast(found);
        expected.timeStamp = Store().slot.timeStamp;
        ASSERT_EQ(ToSaveText(Store().slot), ToSaveText(expected));
    }
    fmt::print("{} kills within {} us fell inside a write\n", halfWritten, window);
    EXPECT_GT(halfWritten, 0);
}

INSTANTIATE_TEST_SUITE_P(, JourneyKilledWhileSaving, testing::ValuesIn(kLateGames), NameOf);

constexpr int kShards = 16;

/// Of a stored late game, in shards.
class JourneyDamagedSave : public GameTest, public testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    /// Some damage shows only once a screen lists it, or a day's bills are counted.
    void PlayALittle(int variant) {
        player.Frames(8);
        constexpr std::array kOpeners = {Key::I, Key::J, Key::K, Key::M, Key::H, Key::Q, Key::Tab};
        player.Press(kOpeners[variant % kOpeners.size()]);
        player.Frames(3);
        GameUIScreensManager::Instance()->CloseCurrOpenedScreen();
        if (variant % 9 == 1) {
            LaundryManager::Instance()->StartShift();
            player.Wait(1);
            LaundryManager::Instance()->EndShiftResetLaundry();
            LaundryManager::Instance()->GoToNextDay();
            player.Wait(4);
        }
        if (variant % 9 == 2) {
            Monkey monkey(player, variant);
            monkey.Play(3);
            monkey.CheckControl();
        }
        Store().SaveAllData();
    }
};

TEST_P(JourneyDamagedSave, LoadsAndPlaysAndHarmsNoOtherSlot) {
    constexpr unsigned kHangSeconds = 120;
    const auto [name, shard] = GetParam();
    const LateSave whole = LateSave::Read(name);
    const int first = EnvironmentNumber("QUELLORA_FIRST_DAMAGED_SAVE", 0);
    const int end = first + EnvironmentNumber("QUELLORA_DAMAGED_SAVES", 2000);
    for (int variant = first + shard; variant < end; variant += kShards) {
        const DamagedSave damaged = Damage(whole, variant);
        // Printed beforehand, as a crash would leave no trace of which one it was.
        std::cout << name << " variant " << variant << ": " << damaged.story << std::endl;
        alarm(kHangSeconds);
        damaged.save.Launch(game);
        SaveDataLocally(whole.slot, 2);
        SaveDataLocally("", 1);
        game.LoadScene("Main Scene");
        PlayALittle(variant);
        if (Store().global.currUsedSlot != 2) EXPECT_EQ(StoredSlotText(2), whole.slot);
        alarm(0);
    }
}

INSTANTIATE_TEST_SUITE_P(, JourneyDamagedSave,
                         testing::Combine(testing::ValuesIn(kLateGames), testing::Range(0, kShards)),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param));
                         });

/// A text laid in the store, and what reading it may cost.
struct DamagedText {
    std::string story;
    LateSave texts;
    /// Nothing in it is unreadable: it loads whole, and there is nothing to tell.
    bool isReadWhole = false;
};

/// The record with `wild` given under the key at `path` once more, right after the value that it has: the path is a
/// list of keys, and of indexes into lists.
Data WithKeyTwice(const Data& record, std::span<const Data> path, const Data& wild) {
    Data copy = record.IsMap() ? Data::Map() : Data::List();
    for (size_t i = 0; i < record.Size(); ++i) {
        const Data& item = record.At(i);
        const bool isOnPath = record.IsMap() ? path[0].Text() == item.Key() : path[0].AsInt64(-1) == int64_t(i);
        const Data value = isOnPath && path.size() > 1 ? WithKeyTwice(item, path.subspan(1), wild) : item;
        record.IsMap() ? copy.Append(item.Key(), value) : copy.Append(value);
        if (isOnPath && path.size() == 1) copy.Append(item.Key(), wild);
    }
    return copy;
}

/// The record with the value at `path` replaced.
Data WithValueAt(const Data& record, std::span<const Data> path, const Data& value) {
    Data copy = record.IsMap() ? Data::Map() : Data::List();
    for (size_t i = 0; i < record.Size(); ++i) {
        const Data& item = record.At(i);
        const bool isOnPath = record.IsMap() ? path[0].Text() == item.Key() : path[0].AsInt64(-1) == int64_t(i);
        const Data replaced = !isOnPath ? item : path.size() == 1 ? value : WithValueAt(item, path.subspan(1), value);
        record.IsMap() ? copy.Append(item.Key(), replaced) : copy.Append(replaced);
    }
    return copy;
}

/// Every value of a record, at any depth, reached through the first entry of each list: the paths and the values.
void CollectPaths(const Data& value, std::vector<Data>& path, std::vector<std::pair<std::vector<Data>, Data>>& out) {
    if (!path.empty()) out.emplace_back(path, value);
    if (value.IsMap()) {
        for (const Data& item : value) {
            path.push_back(item.Key());
            CollectPaths(item, path, out);
            path.pop_back();
        }
    } else if (value.IsList() && value.Size() > 0) {
        path.push_back(0);
        CollectPaths(value.At(0), path, out);
        path.pop_back();
    }
}

std::string PathText(const std::vector<Data>& path) {
    std::string text;
    for (const Data& step : path) text += step.IsString() ? "/" + step.Text() : fmt::format("[{}]", step.AsInt64());
    return text;
}

/// Each value of the other kinds: a number, a text, a list, an object and nothing.
std::vector<Data> WrongTypesFor(const Data& value) {
    std::vector<Data> wrong;
    if (!value.IsNumber()) wrong.push_back(7);
    if (!value.IsString()) wrong.push_back("text");
    if (!value.IsList()) wrong.push_back(Data::List({1, "x"}));
    if (!value.IsMap()) wrong.push_back(Data::Map());
    wrong.push_back(Data());
    return wrong;
}

/// Every number of the record written as a list of itself.
Data NumbersAsLists(const Data& value) {
    if (value.IsNumber()) return Data::List({value});
    if (!value.IsMap() && !value.IsList()) return value;
    Data copy = value.IsMap() ? Data::Map() : Data::List();
    for (const Data& item : value)
        value.IsMap() ? copy.Append(item.Key(), NumbersAsLists(item)) : copy.Append(NumbersAsLists(item));
    return copy;
}

/// Makes a row of the table from a story and the damaged record.
using RowMaker = std::function<void(std::string story, const Data& damaged)>;

/// Adds to the table the rows that `addRows` makes of the slot's record and of the settings', each row the late game
/// with that record damaged.
void AddRowsForEachRecord(const LateSave& late, std::vector<DamagedText>& table,
                          const std::function<void(const Data& record, const RowMaker& row)>& addRows) {
    for (const bool isSettings : {false, true}) {
        const std::string& text = isSettings ? late.settings : late.slot;
        const std::string where = isSettings ? "settings" : "slot";
        const RowMaker row = [&](std::string story, const Data& damaged) {
            LateSave texts = late;
            (isSettings ? texts.settings : texts.slot) = WriteJson(damaged, kAsTheGameWrites);
            table.push_back({fmt::format("{} {}", where, story), std::move(texts)});
        };
        addRows(ParseJson(text).value(), row);
    }
}

/// What a damaged disk, a careless tool or a hostile program leaves of a late game: for the slot and for the settings,
/// a key given twice for each number, each value of each record given each of the other kinds, and every number
/// written as a list of itself.
std::vector<DamagedText> TableOfDamage(const LateSave& late) {
    std::vector<DamagedText> table;
    AddRowsForEachRecord(late, table, [](const Data& record, const RowMaker& row) {
        for (const auto& [first, second] : {std::pair{kSaveFormat, 99}, {99, kSaveFormat}}) {
            Data twice = record;
            twice.Take("saveFormat");
            twice.Append("saveFormat", first);
            twice.Append("saveFormat", second);
            row(fmt::format("/saveFormat {} then {}", first, second), twice);
        }
        std::vector<Data> path;
        std::vector<std::pair<std::vector<Data>, Data>> values;
        CollectPaths(record, path, values);
        for (const auto& [at, value] : values) {
            if (value.IsNumber() && at.back().IsString() && at.back().Text() != "saveFormat") {
                row(fmt::format("{} twice, then 1e300", PathText(at)), WithKeyTwice(record, at, 1e300));
            }
            if (at.size() == 1 && at.back().Text() == "saveFormat") continue;
            for (const Data& wrong : WrongTypesFor(value)) {
                row(fmt::format("{} = {}", PathText(at), WriteJson(wrong)), WithValueAt(record, at, wrong));
            }
        }
        row("every number as a list of itself", NumbersAsLists(record));
    });
    return table;
}

/// The record with a copy of the first entry of the list at `path` added to its end.
Data WithFirstEntryTwice(const Data& record, std::span<const Data> path) {
    if (path.empty()) {
        Data copy = record;
        copy.Append(record.At(0));
        return copy;
    }
    Data copy = record.IsMap() ? Data::Map() : Data::List();
    for (size_t i = 0; i < record.Size(); ++i) {
        const Data& item = record.At(i);
        const bool isOnPath = record.IsMap() ? path[0].Text() == item.Key() : path[0].AsInt64(-1) == int64_t(i);
        const Data value = isOnPath ? WithFirstEntryTwice(item, path.subspan(1)) : item;
        record.IsMap() ? copy.Append(item.Key(), value) : copy.Append(value);
    }
    return copy;
}

/// The record with a key that it does not have added to the object at `path`.
Data WithUnknownKey(const Data& record, std::span<const Data> path) {
    const Data* object = &record;
    for (const Data& step : path)
        object = step.IsString() ? object->Find(step.Text()) : &object->At(size_t(step.AsInt64()));
    Data added = *object;
    added.Append("keyOfNoRecord", 1);
    return path.empty() ? added : WithValueAt(record, path, added);
}

/// Texts that hold nothing damaged, but that loading may still replace in part: each list given its first entry twice,
/// each number out of any range (beyond the doubles' limit, a little below nothing, near a billion), and each object
/// given a key that it does not have. Whatever loading replaces must be kept and told as damage is; what it keeps
/// whole must be told nothing. And the stored games themselves load with no word.
std::vector<DamagedText> TableOfSilentReplacement(const LateSave& late) {
    std::vector<DamagedText> table;
    table.push_back({"as it was stored", late, true});
    AddRowsForEachRecord(late, table, [](const Data& record, const RowMaker& row) {
        row("/keyOfNoRecord = 1", WithUnknownKey(record, {}));
        std::vector<Data> path;
        std::vector<std::pair<std::vector<Data>, Data>> values;
        CollectPaths(record, path, values);
        for (const auto& [at, value] : values) {
            if (value.IsList() && value.Size() > 0) {
                row(fmt::format("{} with its first entry twice", PathText(at)), WithFirstEntryTwice(record, at));
            }
            if (value.IsMap()) row(fmt::format("{}/keyOfNoRecord = 1", PathText(at)), WithUnknownKey(record, at));
            if (!value.IsNumber() || (at.size() == 1 && at.back().Text() == "saveFormat")) continue;
            for (const double wild : {1e300, -7.0, 7e8}) {
                row(fmt::format("{} = {}", PathText(at), wild), WithValueAt(record, at, wild));
            }
        }
    });
    return table;
}

/// For each: nothing that the text held is lost without a kept copy, no other record changes, the game starts, and
/// the player is told once.
class JourneyDamagedText : public GameTest, public testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    void LayRows(const Preferences::Entries& entries) {
        game.Stop();
        const std::filesystem::path file = game.DataPath() / "preferences.db";
        std::filesystem::remove(file);
        ASSERT_TRUE(Preferences(file).SetStrings(entries));
    }

    /// Whether the text is still under some key of the store.
    static bool IsKept(const std::string& text) {
        return std::ranges::any_of(Service<Preferences>().All(),
                                   [&](const auto& entry) { return entry.second == text; });
    }

    /// The keys of `laid` that hold what `whole` held, once, and that a save must therefore give back.
    static std::vector<std::string> UntouchedKeys(const std::string& laid, const std::string& whole) {
        const Data damaged = ParseJson(laid).value_or(Data::Map());
        std::vector<std::string> keys;
        const Data original = ParseJson(whole).value();
        for (const Data& value : original) {
            const auto count =
                std::ranges::count_if(damaged, [&](const Data& other) { return other.Key() == value.Key(); });
            const Data* now = damaged.Find(value.Key());
            if (count == 1 && WriteJson(*now) == WriteJson(value)) keys.push_back(value.Key());
        }
        return keys;
    }

    void ExpectKeeps(const std::string& saved, const std::string& whole, const std::vector<std::string>& keys) {
        const Data now = ParseJson(saved).value_or(Data::Map());
        const Data before = ParseJson(whole).value();
        for (const std::string& key : keys) {
            if (key == "timeStamp" || key == "lastSavedVersion") continue;
            EXPECT_TRUE(Keeps(now[key], before[key])) << key << " was\n"
                                                      << WriteJson(before[key]) << "\nand is\n"
                                                      << WriteJson(now[key]);
        }
    }

    std::vector<std::string> told;
    LogListener hearing{[this](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
    const LateSave late = LateSave::Read(std::get<0>(GetParam()));
    const int shard = std::get<1>(GetParam());
};

TEST_P(JourneyDamagedText, LosesNothingUnkeptChangesNoOtherRecordAndIsToldOnce) {
    const std::vector<DamagedText> table = TableOfDamage(late);
    // QUELLORA_DAMAGED_TEXT_ROW=N runs only that row.
    const int only = EnvironmentNumber("QUELLORA_DAMAGED_TEXT_ROW", -1);
    for (size_t index = shard; index < table.size(); index += kShards) {
        if (only >= 0 && index != size_t(only)) continue;
        const DamagedText& row = table[index];
        SCOPED_TRACE(fmt::format("row {}: {}", index, row.story));
        const LateSave& whole = row.isReadWhole ? row.texts : late;
        LayRows({{GetPrefsKeyGlobal(), row.texts.settings},
                 {GetPrefsKeySlot(0), row.texts.slot},
                 {GetPrefsKeySlot(2), late.slot}});
        told.clear();
        game.Launch();
        game.LoadScene("Main Scene");
        player.Wait(0.5f);
        ASSERT_TRUE(GameManager::Instance()->isFinishLoading) << "the game starts";
        const bool isSaved = OfflineDataManager::Instance()->SaveAllData();
        player.Wait(0.5f);

        EXPECT_EQ(told.size(), row.isReadWhole ? 0u : 1u) << fmt::format("{}", fmt::join(told, "\n"));
        if (!row.isReadWhole) {
            for (const std::string& message : told) {
                EXPECT_NE(message.find("{slot}=1"), std::string::npos) << message;
            }
        }
        if (row.texts.slot != whole.slot) EXPECT_TRUE(IsKept(row.texts.slot)) << "the slot's text is kept";
        if (row.texts.settings != whole.settings)
            EXPECT_TRUE(IsKept(row.texts.settings)) << "the settings' text is kept";
        if (isSaved) {
            ExpectKeeps(StoredSlotText(0), whole.slot, UntouchedKeys(row.texts.slot, whole.slot));
        }
        if (isSaved) {
            ExpectKeeps(StoredGlobalText(), whole.settings, UntouchedKeys(row.texts.settings, whole.settings));
        }
        EXPECT_EQ(StoredSlotText(2), late.slot);
    }
}

/// Loads the text, saves it and tells whether the save gave back all that the text held.
TEST_P(JourneyDamagedText, NothingThatLoadingReplacesIsUnkeptOrUntold) {
    const std::vector<DamagedText> table = TableOfSilentReplacement(late);
    const int only = EnvironmentNumber("QUELLORA_DAMAGED_TEXT_ROW", -1);
    for (size_t index = shard; index < table.size(); index += kShards) {
        if (only >= 0 && index != size_t(only)) continue;
        const DamagedText& row = table[index];
        SCOPED_TRACE(fmt::format("row {}: {}", index, row.story));
        LayRows({{GetPrefsKeyGlobal(), row.texts.settings},
                 {GetPrefsKeySlot(0), row.texts.slot},
                 {GetPrefsKeySlot(2), late.slot}});
        told.clear();
        game.Launch();
        game.LoadScene("Main Scene");
        player.Wait(0.5f);
        ASSERT_TRUE(GameManager::Instance()->isFinishLoading) << "the game starts";
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        player.Wait(0.5f);

        const auto keepsAll = [](const std::string& saved, const std::string& laid) {
            const Data now = ParseJson(saved).value_or(Data::Map());
            return std::ranges::all_of(ParseJson(laid).value(), [&](const Data& value) {
                return value.Key() == "timeStamp" || value.Key() == "lastSavedVersion" ||
                       Keeps(now[value.Key()], value);
            });
        };
        const bool isSlotWhole = keepsAll(StoredSlotText(0), row.texts.slot);
        const bool isSettingsWhole = keepsAll(StoredGlobalText(), row.texts.settings);
        if (isSlotWhole && isSettingsWhole) {
            EXPECT_EQ(told.size(), 0u) << "nothing was replaced, yet\n" << fmt::format("{}", fmt::join(told, "\n"));
        } else {
            EXPECT_EQ(told.size(), 1u) << "something was replaced\n" << fmt::format("{}", fmt::join(told, "\n"));
            for (const std::string& message : told) EXPECT_NE(message.find("{slot}=1"), std::string::npos) << message;
        }
        if (!isSlotWhole) EXPECT_TRUE(IsKept(row.texts.slot)) << "the slot's text is kept";
        if (!isSettingsWhole) EXPECT_TRUE(IsKept(row.texts.settings)) << "the settings' text is kept";
        ExpectKeeps(StoredSlotText(0), late.slot, UntouchedKeys(row.texts.slot, late.slot));
        ExpectKeeps(StoredGlobalText(), late.settings, UntouchedKeys(row.texts.settings, late.settings));
        EXPECT_EQ(StoredSlotText(2), late.slot);
    }
}

INSTANTIATE_TEST_SUITE_P(, JourneyDamagedText,
                         testing::Combine(testing::ValuesIn(kLateGames), testing::Range(0, kShards)),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param));
                         });

} // namespace
} // namespace quellora
