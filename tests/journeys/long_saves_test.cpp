#include "engine/base/json.h"
#include "engine/platform/preferences.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "playtest/grown_game.h"
#include "support/game_test.h"
#include "support/late_game.h"

namespace quellora {
namespace {

/// More that a long game may add to the start of the game, over the finished game itself.
constexpr double kMostExtraSeconds = 1;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELLORA_UNDER_SANITIZERS
#endif
#endif
/// The sanitizers slow reading by several times, and by more for some records than for others, so there the table
/// checks only what each long game keeps.
#ifdef QUELLORA_UNDER_SANITIZERS
constexpr bool kIsTimed = false;
#else
constexpr bool kIsTimed = true;
#endif
constexpr int kLongList = 10'000;

/// Whether `saved` still has all of `original`, each entry of a list matched by one of its own.
bool Keeps(const Data& saved, const Data& original) {
    if (original.IsMap())
        return std::ranges::all_of(original, [&](const Data& value) { return Keeps(saved[value.Key()], value); });
    if (original.IsNumber()) return std::abs(saved.AsDouble() - original.AsDouble()) < 0.01;
    if (!original.IsList()) return WriteJson(saved) == WriteJson(original);
    if (saved.Size() < original.Size()) return false;
    std::vector<bool> matched(saved.Size());
    // Copies follow one another, so the search for each starts where the last match was.
    std::size_t from = 0;
    for (const Data& entry : original) {
        std::size_t at = from;
        for (std::size_t tried = 0; tried < saved.Size(); ++tried, at = (at + 1) % saved.Size()) {
            if (!matched[at] && Keeps(saved.At(at), entry)) break;
        }
        if (matched[at] || !Keeps(saved.At(at), entry)) return false;
        matched[at] = true;
        from = at + 1;
    }
    return true;
}

/// A stored game much longer than the finished one.
struct LongSave {
    std::string story;
    std::string slot;
    /// The next save gives every entry back; otherwise each entry of the finished game.
    bool isKeptWhole = true;
};

/// The finished game with `list` `count` entries long, its own entries repeated in turn.
std::string WithList(const std::string& slot, std::string_view key, int count, std::size_t firstEntries = 0) {
    Data game = ParseJson(slot).value();
    Data& list = *game.Find(key);
    std::vector<Data> entries = list.Items();
    if (firstEntries > 0) entries.resize(firstEntries);
    list.Items().clear();
    for (int i = 0; i < count; ++i) list.Append(entries[std::size_t(i) % entries.size()]);
    return WriteJson(game, {.escapeSlashes = true});
}

std::vector<LongSave> TableOfLongSaves(const std::string& finished) {
    std::vector<LongSave> table = {
        {"a finished game grown 10 times", GrownGame(finished, 10)},
        {"a finished game grown 100 times", GrownGame(finished, 100)},
        {"10,000 deliveries on their way", WithList(finished, "deliveryOrderDataList", kLongList, 1)},
        // As a long-standing attack laid them, each added a second to the start.
        {"1,400 deliveries, three in four of them arrived", WithList(finished, "deliveryOrderDataList", 1'400)},
    };
    const auto& whole = ListsKeptWhole();
    const Data game = ParseJson(finished).value();
    for (const Data& list : game) {
        // A crate for each arrived order, and a placed item for each in the town's list, are the deliveries' and the
        // placed items' own rows.
        if (!list.IsList() || list.Size() == 0 || list.Key() == "deliveryOrderDataList" ||
            list.Key() == "groundItemsList")
            continue;
        table.push_back({fmt::format("{} entries in {}", kLongList, list.Key()),
                         WithList(finished, list.Key(), kLongList),
                         std::ranges::find(whole, list.Key()) != whole.end()});
    }
    return table;
}

class JourneyLongSave : public GameTest {
protected:
    double SecondsToStart(const std::string& slot) {
        const auto start = std::chrono::steady_clock::now();
        LateSave{finished.settings, slot}.Launch(game);
        game.LoadScene("Main Scene");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    const LateSave finished = LateSave::Read("finished");
    std::vector<std::string> told;
    LogListener hearing{[this](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
};

/// Each starts in little more time than the finished game, and saves again all that it held, or keeps its text and
/// tells once.
TEST_F(JourneyLongSave, StartsWithinASecondOfTheFinishedGameAndLosesNothing) {
    const Data original = ParseJson(finished.slot).value();
    // The quickest of three, as the machine's pace drifts.
    double bare = SecondsToStart(finished.slot);
    for (int run = 0; run < 2; ++run) bare = std::min(bare, SecondsToStart(finished.slot));
    for (const LongSave& row : TableOfLongSaves(finished.slot)) {
        SCOPED_TRACE(fmt::format("{} ({} bytes)", row.story, row.slot.size()));
        told.clear();
        double seconds = SecondsToStart(row.slot);
        // Up to three times more before it counts, for moments when the machine is busy.
        for (int again = 0; kIsTimed && again < 3 && seconds - bare >= kMostExtraSeconds; ++again) {
            told.clear();
            seconds = std::min(seconds, SecondsToStart(row.slot));
        }
        if (kIsTimed) EXPECT_LT(seconds - bare, kMostExtraSeconds) << "it took " << seconds << " s, against " << bare;
        ASSERT_TRUE(GameManager::Instance()->isFinishLoading) << "the game starts";
        // A list whose entries are found by a key loads one entry for each: the others are kept aside, and told.
        EXPECT_EQ(told.size(), row.isKeptWhole ? 0u : 1u) << fmt::format("{}", fmt::join(told, "\n"));
        if (!row.isKeptWhole) {
            EXPECT_TRUE(std::ranges::any_of(Service<Preferences>().All(), [&](const auto& entry) {
                return entry.second == row.slot;
            })) << "the laid text is kept";
        }
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        const Data saved = ParseJson(StoredSlotText(0)).value();
        const Data laid = ParseJson(row.slot).value();
        for (const Data& value : row.isKeptWhole ? laid : original) {
            EXPECT_TRUE(value.Key() == "timeStamp" || Keeps(saved[value.Key()], value))
                << value.Key() << " was " << WriteJson(value).substr(0, 300) << "\nand is "
                << WriteJson(saved[value.Key()]).substr(0, 300);
        }
    }
}

} // namespace
} // namespace quellora
