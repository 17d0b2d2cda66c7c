#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/platform/preferences.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/ui/screens/game_ui_screens_manager.h"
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

INSTANTIATE_TEST_SUITE_P(, JourneyLateSave, testing::ValuesIn(kLateGames), NameOf);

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
    ASSERT_TRUE(Save(0));

    RandomSource random;
    int halfWritten = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const int written = KillASavingGame(random.Range(0, 20000));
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
    fmt::print("{} kills fell inside a write\n", halfWritten);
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

} // namespace
} // namespace quellora
