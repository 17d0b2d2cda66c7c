#include "bench/benchmark.h"

#include <sys/resource.h>

#include <chrono>
#include <ctime>

#include "engine/platform/preferences.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/world/placed_object_storage.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/ui/menu/main_menu_manager.h"
#include "game/ui/settings/settings_script.h"
#include "playtest/grown_game.h"

namespace quellora {
namespace {

constexpr int kGrowth = 4;
constexpr int kLowestPreset = 0;
constexpr int kSaves = 5;
/// Of each game, whose median counts.
constexpr int kStarts = 5;
/// How many times its own length the finished game is grown, for the two figures of its start.
constexpr int kGrowths[] = {10, 100};
constexpr int kTimedSteps = 2000;
/// The steps of the crowded shop and of the usual one are timed in turn, so that the machine's own pace, which drifts
/// over seconds, weighs on both alike.
constexpr int kGrowthRounds = 4;
constexpr int kWarmUpFrames = 10;
/// For those who have just come in to find their way, and for what has just gone to be freed.
constexpr int kCrowdWarmUpFrames = 60;
constexpr int kTimedFrames = 60;

struct Viewpoint {
    std::string_view name;
    Vec3 feet;
    Vec3 target;
};
constexpr Viewpoint kViewpoints[] = {
    {"door", {-0.6f, 0, 0.6f}, {0.4f, 1.3f, 9}},
    {"machines", {2.6f, 0, 7.4f}, {-3, 1.2f, 2}},
    {"big room", {9.8f, 0, 3.6f}, {-4, 1.3f, 6}},
    {"street", {-3, 0, -7.5f}, {0.5f, 2.2f, 4}},
};

template <class Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ProcessorMilliseconds(clockid_t clock) {
    timespec used{};
    clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

double Percentile(const std::vector<double>& sorted, std::size_t percent) {
    return sorted[sorted.size() * percent / 100];
}

double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void Print(std::string_view name, double value) {
    fmt::print("{} {:.2f}\n", name, value);
    std::fflush(stdout);
}

bool IsMenuReady() { return MainMenuManager::HasInstance() && OfflineDataManager::Instance()->hasFinishedLoadSaveFile; }

bool IsTownReady() {
    const PlacedObjectStorage* storage = PlacedObjectStorage::Existing();
    return storage && storage->isFinishLoading && !SceneLoadManager::IsLoadingScreenUp();
}

} // namespace

void Benchmark::Prepare() {
    game.StartAtSplash();
    player.WaitUntil(IsMenuReady, "the menu");
    player.Click("Confirm Language");
    BusyShop::UnlockAllRooms();
    game.LoadScene("Main Scene");
    player.WaitUntil(IsTownReady, "the town");
    BusyShop::OpenEveryBusiness(player);
    shop.AddMachines();
    shop.AddItems(BusyShop::kItems);
    // So that the next launch finds the navigation mesh cut, as every launch but the first does.
    shop.AddPeople(1);
    if (!OfflineDataManager::Instance()->SaveAllData()) throw StepFailed("the shop was not saved");
    game.Stop();
}

void Benchmark::Run() {
    Print("menu_ms", MenuMilliseconds());
    Print("scene_ms", SceneMilliseconds());
    Print("save_ms", SaveMilliseconds());

    player.Teleport(kViewpoints[0].feet);
    shop.AddPeople(BusyShop::kPeople);
    shop.Open();
    const std::vector<double> steps = StepMilliseconds(kTimedSteps, kWarmUpFrames);
    shop.Check(BusyShop::kPeople, BusyShop::kItems);
    Print("step_ms_median", Percentile(steps, 50));
    Print("step_ms_p99", Percentile(steps, 99));

    Print("fps_default", FramesPerSecond("default"));
    SettingsScript::Instance()->SetGraphicsQuality(kLowestPreset);
    SettingsScript::Instance()->OnSettingsChanged.Invoke();
    Print("fps_low", FramesPerSecond("low"));
    Print("peak_mib", PeakMebibytes());

    player.Teleport(kViewpoints[0].feet);
    std::vector<double> usualSteps, crowdedSteps;
    const auto timeSteps = [this](std::vector<double>& times) {
        const std::vector<double> block = StepMilliseconds(kTimedSteps / kGrowthRounds, kCrowdWarmUpFrames);
        times.insert(times.end(), block.begin(), block.end());
    };
    for (int round = 0; round < kGrowthRounds; ++round) {
        timeSteps(usualSteps);
        shop.AddCrowd(BusyShop::kPeople * (kGrowth - 1), BusyShop::kItems * (kGrowth - 1));
        timeSteps(crowdedSteps);
        shop.Check(BusyShop::kPeople * kGrowth, BusyShop::kItems * kGrowth);
        shop.RemoveCrowd();
    }
    std::ranges::sort(usualSteps);
    std::ranges::sort(crowdedSteps);
    Print("step_growth", Percentile(crowdedSteps, 50) / Percentile(usualSteps, 50));
}

void Benchmark::MeasureLoads() {
    const DataFolder fixtures(QUELLORA_FIXTURES_FOLDER);
    const std::optional<std::string> settings = fixtures.Read("finished_settings.json");
    const std::optional<std::string> finished = fixtures.Read("finished_slot.json");
    if (!settings || !finished) throw StepFailed("there is no finished game in {}", QUELLORA_FIXTURES_FOLDER);
    std::vector<std::string> slots = {*finished};
    for (const int growth : kGrowths) slots.push_back(GrownGame(*finished, growth));
    // The first start of a process reads what the others find in memory.
    StartMilliseconds(*settings, *finished);
    // In turn, so that the machine's pace, which drifts, weighs on each alike.
    std::vector<std::vector<double>> times(slots.size());
    for (int round = 0; round < kStarts; ++round) {
        for (std::size_t i = 0; i < slots.size(); ++i) times[i].push_back(StartMilliseconds(*settings, slots[i]));
    }
    for (std::vector<double>& some : times) std::ranges::sort(some);
    std::vector<double> perTenKilobytes;
    for (std::size_t i = 1; i < slots.size(); ++i) {
        const double added = Percentile(times[i], 50) - Percentile(times[0], 50);
        perTenKilobytes.push_back(added / (static_cast<double>(slots[i].size() - finished->size()) / 10'000));
        Print(fmt::format("load_ms_per_10kb_{}x", kGrowths[i - 1]), perTenKilobytes.back());
    }
    Print("load_growth", perTenKilobytes.back() / perTenKilobytes.front());
}

double Benchmark::StartMilliseconds(const std::string& settings, const std::string& slot) {
    // A store of its own, so that no start reads what the one before left.
    game.Stop();
    std::filesystem::remove_all(game.DataPath());
    std::filesystem::create_directories(game.DataPath());
    if (!Preferences(game.DataPath() / "preferences.db")
             .SetStrings({{GetPrefsKeyGlobal(), settings}, {GetPrefsKeySlot(0), slot}}))
        throw StepFailed("the game could not be laid in the store");
    // On the main thread's clock, which other programs on the machine slow less than the wall's.
    const double before = ProcessorMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    game.Launch();
    game.LoadScene("Main Scene");
    if (!GameManager::Instance()->isFinishLoading) throw StepFailed("the grown game did not start");
    return ProcessorMilliseconds(CLOCK_THREAD_CPUTIME_ID) - before;
}

double Benchmark::MenuMilliseconds() {
    // What the process has used so far went into loading its libraries.
    const double startUp = ProcessorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    return startUp + Milliseconds([this] {
               // As the game opens its window: once the application is made, before its first scene.
               game.Launch();
               Service<Graphics>().onContextNeeded.Invoke();
               game.LoadSplash();
               Draw();
               player.WaitUntil(IsMenuReady, "the menu");
               player.Frames(2);
               Draw();
           });
}

double Benchmark::SceneMilliseconds() {
    player.Wait(3);
    return Milliseconds([this] {
        player.Click("Play Button");
        player.WaitUntil(IsTownReady, "the town");
        Draw();
    });
}

double Benchmark::SaveMilliseconds() {
    std::vector<double> times;
    for (int i = 0; i < kSaves; ++i) {
        // Something must have changed, or the store might write nothing.
        GameManager::Instance()->SetCurrency(MoneyType::Lp, static_cast<float>(1000 + i));
        player.Wait(1);
        times.push_back(Milliseconds([] {
            if (!OfflineDataManager::Instance()->SaveAllData()) throw StepFailed("the game was not saved");
        }));
    }
    std::ranges::sort(times);
    return Percentile(times, 50);
}

std::vector<double> Benchmark::StepMilliseconds(int count, int warmUpCount) {
    for (int i = 0; i < warmUpCount; ++i) Step();
    std::vector<double> times;
    for (int i = 0; i < count; ++i) times.push_back(Milliseconds([this] { Step(); }));
    std::ranges::sort(times);
    return times;
}

double Benchmark::FramesPerSecond(std::string_view preset) {
    // As in the game, a frame is waited for only once the next one has been stepped.
    const auto play = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            Service<Graphics>().WaitUntilDrawn();
            Service<Graphics>().DrawFrame();
        }
        Service<Graphics>().WaitUntilDrawn();
    };
    double slowest = std::numeric_limits<double>::max();
    for (const Viewpoint& viewpoint : kViewpoints) {
        player.Teleport(viewpoint.feet);
        player.LookAt(viewpoint.target);
        play(kWarmUpFrames);
        const double allBefore = ProcessorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double mainBefore = ProcessorMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        const double rate = 1000 * kTimedFrames / Milliseconds([&] { play(kTimedFrames); });
        const double onMain = (ProcessorMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainBefore) / kTimedFrames;
        const double onAll = (ProcessorMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - allBefore) / kTimedFrames;
        shop.Check(BusyShop::kPeople, BusyShop::kItems);
        const DrawStats stats = Service<Graphics>().Stats();
        fmt::print(stderr,
                   "  {}, {}: {:.1f} fps, {} triangles, {} draws, {:.1f} ms on the main thread and {:.1f} on others\n",
                   preset, viewpoint.name, rate, stats.triangles, stats.draws, onMain, onAll - onMain);
        if (const char* folder = std::getenv("QUELLORA_BENCH_PICTURES")) {
            player.Screenshot(fmt::format("{}/{} {}.png", folder, preset, viewpoint.name));
        }
        slowest = std::min(slowest, rate);
    }
    return slowest;
}

void Benchmark::Step() {
    player.Frames();
    shop.Tend();
}

void Benchmark::Draw() {
    Service<Graphics>().DrawFrame();
    Service<Graphics>().WaitUntilDrawn();
}

} // namespace quellora
