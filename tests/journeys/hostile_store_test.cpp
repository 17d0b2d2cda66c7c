/*
 * Starts the game on stores that are damaged, foreign, too large, locked or of a later format, and
 * checks what is loaded, what the player is told and where the old text went. Helpers turn a sound
 * late game into a broken record; the fixture lays it in the file, starts the game and collects
 * the messages from the log. A typical case lays rows, clears the messages, starts, checks, then
 * saves and restarts. The messages have to be cleared before the start, or those of the case
 * before would be counted.
 */
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/platform/preferences.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "support/environment.h"
#include "support/game_test.h"
#include "support/late_game.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <regex>

namespace quellora {
namespace {

OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }

/// Written into the game that is saved, to find it again after the restart.
constexpr int kMark = 4242;

/// Runs statements on the file as another program would, and holds what it locks until this ends.
class ForeignConnection {
public:
    // SQLite creates the file if there is none, which the tests that build a foreign store in an
    // emptied folder depend on.
    explicit ForeignConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &database); }
    // Closing also rolls back a transaction left open, which is how a lock taken through this
    // connection is given up.
    ~ForeignConnection() { sqlite3_close(database); }
    ForeignConnection(const ForeignConnection&) = delete;
    ForeignConnection& operator=(const ForeignConnection&) = delete;

    void Run(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the message is freed, since the exception needs the text afterwards.
            // SQLite may leave the message null.
            const std::string text = message ? message : "";
            sqlite3_free(message);
            throw StepFailed("the statement failed: {}", text);
        }
    }

private:
    sqlite3* database = nullptr;
};

// The record has to be sound JSON, since a text that does not parse throws here. Damage that must
// break the syntax is made by editing the text instead.
std::string WithValue(const std::string& record, std::string_view key, Data value) {
    Data data = ParseJson(record).value();
    data.Set(key, std::move(value));
    return WriteJson(data);
}

// Changes the first match only. A missing match throws, so a record that no longer holds the
// searched text stops the test instead of passing undamaged.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) throw StepFailed("no {} in the record", from);
    return text.replace(at, from.size(), to);
}

// Only the first letter of the outermost keys changes: money becomes Money, while keys inside
// nested records stay as they were.
std::string WithKeysInCapitals(const std::string& record) {
    Data capitals = Data::Map();
    const Data original = ParseJson(record).value();
    for (const Data& value : original) {
        std::string key(value.Key());
        key[0] = char(std::toupper(key[0]));
        capitals.Append(key, value);
    }
    return WriteJson(capitals);
}

/// A text that is the late game's, cut at a place that the seed chooses.
std::string CutShort(const std::string& text, int seed) {
    // The length lies between 1 and one less than the whole, so the result is not empty and lacks
    // at least the closing brace. The same seed cuts the same text at the same place.
    RandomSource random;
    random.Seed(seed);
    return text.substr(0, size_t(random.Range(1, int(text.size()) - 1)));
}

/// Each starts the game on a `preferences.db` made by hand, plays, saves and restarts. The short form runs one of each
/// kind of damage; QUELLORA_HOSTILE_ROUNDS=N runs each of the kinds that take a seed N times, and the largest array at
/// its full size.
/// On each of the stored late games.
class JourneyHostileStore : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    // The store is what these try, not the publisher's services: with nothing serving them the SDK plays offline at
    // once, where the sign-in of a local server would wait on a frame held up by the locked store and log its failure.
    JourneyHostileStore() { game.options.publisher = PublisherMode::None; }

    std::filesystem::path File() const { return game.DataPath() / "preferences.db"; }

    /// Replaces the file's rows with these, with the game stopped.
    void LayRows(const Preferences::Entries& entries) {
        // The game must let go of the file before it is removed, or it would go on with the store
        // that it had open.
        game.Stop();
        std::filesystem::remove(File());
        // The store made here is a temporary that is gone at the end of the statement, before the
        // game opens the file.
        EXPECT_TRUE(Preferences(File()).SetStrings(entries));
    }

    void StartAndPlay() {
        game.Launch();
        game.LoadScene("Main Scene");
        player.Wait(1);
    }

    /// A save after play takes, and the game that it stored is the one that the next start loads.
    void SaveAndRestart() {
        Store().slot.adProgress = kMark;
        // Remembered before the restart, so that a restart which loads some other slot is noticed.
        const int slot = Store().global.currUsedSlot;
        // This returns from the helper alone. The calling test carries on with its own checks.
        ASSERT_TRUE(Store().SaveAllData()) << "the save did not take";
        game.Launch();
        game.LoadScene("Main Scene");
        EXPECT_EQ(Store().global.currUsedSlot, slot);
        EXPECT_EQ(Store().slot.adProgress, kMark) << "the restart did not load the save";
    }

    /// Whether the text is still under some key, or in a file that was set aside.
    bool IsKept(const std::string& text) const {
        // Copies made inside the live store are found here, under whatever key they were given.
        for (const auto& [key, value] : Service<Preferences>().All()) {
            if (value == text) return true;
        }
        for (const auto& entry : std::filesystem::directory_iterator(game.DataPath())) {
            // Compared by its beginning, so files with something added after this name are
            // searched as well.
            if (!entry.path().filename().string().starts_with("preferences.db.damaged")) continue;
            if (Preferences(entry.path()).GetString(GetPrefsKeySlot(0)) == text) return true;
        }
        return false;
    }

    /// What the player was told, in the order told.
    std::vector<std::string> told;
    // Declared after the list that it fills: members are destroyed in reverse order, so the
    // listener is gone before the list.
    LogListener hearing{[this](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};

    const LateSave late = LateSave::Read(GetParam());
    const int rounds = EnvironmentNumber("QUELLORA_HOSTILE_ROUNDS", 1);
};

// Slot 0 is damaged in many ways while the settings and slot 2 stay sound. Players count from one,
// so slot 0 is called save 1 in the messages.
TEST_P(JourneyHostileStore, ADamagedSlotIsKeptAsideAndTheNewGameSaves) {
    const std::string whole = late.slot;
    std::vector<std::pair<std::string, std::string>> damage = {
        {"not an object", "[1,2,3]"},
        {"nested ten thousand deep", std::string(10000, '[') + std::string(10000, ']')},
        {"invalid UTF-8", Replaced(whole, "default-name", "\xff\xfe")},
        {"wrapped in another object", R"({"save":)" + whole + "}"},
        {"its keys in another case", WithKeysInCapitals(whole)},
        {"an object of none of its keys", R"({"unknown":1})"},
        {"only a format number", R"({"saveFormat":1})"},
        {"the settings in its place", late.settings},
        {"the record as a quoted text", WriteJson(Data(whole))},
        {"text after the record", whole + "}{"},
    };
    // Each round is a seed and gives its own cut. With the ten kinds above, one round makes 11
    // cases and five rounds make 15.
    for (int round = 0; round < rounds; ++round) damage.emplace_back("cut short", CutShort(whole, round));
    for (const auto& [story, damaged] : damage) {
        SCOPED_TRACE(story);
        LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), damaged}, {GetPrefsKeySlot(2), whole}});
        told.clear();
        StartAndPlay();
        // The count below is taken after this wait, so a message that comes late is still counted.
        player.WaitFor("Save 1 was damaged");
        EXPECT_EQ(told.size(), 1u);
        // The late games have laundry statistics, so an empty list shows that none of the damaged
        // record was taken over.
        EXPECT_TRUE(Store().slot.laundryStatsDataList.empty()) << "a new game";
        SaveAndRestart();
        // Read after a save and a restart, so the copy has to outlast both. It must equal the
        // damaged text byte for byte.
        EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_0_unreadable"), damaged);
        EXPECT_EQ(StoredSlotText(2), whole);
        // A damaged slot must not cost the player the settings, which were sound.
        EXPECT_EQ(Store().global.languageUsed, ParseGlobalText(late.settings)->languageUsed);
    }
}

/// What the player reads of each kind of damage, in the game: which slot, where its copy is and what was loaded
/// instead, said once.
TEST_P(JourneyHostileStore, EachKindOfDamageIsToldOnceWithItsSlotItsCopyAndWhatWasLoaded) {
    const std::string damaged = CutShort(late.slot, 3);
    const std::string laterSettings =
        WithValue(WithValue(late.settings, "saveFormat", kSaveFormat + 1), "lastSavedVersion", "9.0.1");
    // The added column makes this a table unlike the game's own, yet its keys and values can still
    // be read and rescued.
    const std::string foreignTable = "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL, at INTEGER)";
    // Quotes inside the text are doubled, as an SQL literal requires: it's is written as it''s.
    const auto insert = [](const std::string& key, const std::string& text) {
        return fmt::format("INSERT INTO preferences (key, value) VALUES ('{}', '{}')", key,
                           std::regex_replace(text, std::regex("'"), "''"));
    };
    // A kind has either rows or statements. Where there are statements, the rows are not used.
    struct Kind {
        std::string story;
        Preferences::Entries rows;
        /// Run on the file instead of laying the rows.
        std::vector<std::string> statements;
        std::string told;
    };
    // Slot numbers again differ by one from the text: key 0 is save 1. Where an unreadable copy
    // already exists, as in the second kind, the new one takes the ending _2 rather than replacing
    // it. For the foreign files only the end of the message is given, which is enough for the wait
    // to find it.
    const std::vector<Kind> kinds = {
        {"a damaged slot",
         {{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), damaged}},
         {},
         "Save 1 was damaged and could not be loaded. Its text is kept as QuelloraMobile_0_unreadable, and a new game "
         "began in its place."},
        {"a second damage of a slot",
         {{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), damaged}, {"QuelloraMobile_0_unreadable", "["}},
         {},
         "Save 1 was damaged and could not be loaded. Its text is kept as QuelloraMobile_0_unreadable_2, and a new "
         "game "
         "began in its place."},
        {"damaged settings",
         {{GetPrefsKeyGlobal(), "7"}, {GetPrefsKeySlot(0), late.slot}},
         {},
         "The settings were damaged. Their text is kept as QuelloraMobile_global_unreadable; the default settings are "
         "used, with save 1."},
        {"a slot larger than any game",
         {{GetPrefsKeyGlobal(), late.settings},
          {GetPrefsKeySlot(0), R"({"name":"x","easterEggList":[")" + std::string(kLargestRecordBytes, 'a') + R"("]})"}},
         {},
         "Save 1 is far larger than any game grows, and was not loaded. Its text is kept as "
         "QuelloraMobile_0_unreadable, "
         "and a new game began in its place."},
        {"a slot of a later format",
         {{GetPrefsKeyGlobal(), WithValue(late.settings, "lastSavedVersion", "9.0.1")},
          {GetPrefsKeySlot(0), WithValue(late.slot, "saveFormat", kSaveFormat + 1)}},
         {},
         "Save 1 was written by a later version of the game (9.0.1). It is kept as it is and not written over: a new "
         "game began in its place, which cannot be saved there."},
        {"settings of a later format",
         {{GetPrefsKeyGlobal(), laterSettings}, {GetPrefsKeySlot(0), late.slot}},
         {},
         "The settings were written by a later version of the game (9.0.1). They are kept as they are: the default "
         "settings are used, with save 1, and nothing is saved until the game is updated."},
        {"a file of another program with nothing to read",
         {},
         {"CREATE TABLE preferences (name TEXT, content TEXT)"},
         "It is kept as preferences.db.damaged. Nothing of save 1 could be read from it, so a new game began in its "
         "place."},
        {"a file of another program with the game in it",
         {},
         {foreignTable, insert(GetPrefsKeyGlobal(), late.settings), insert(GetPrefsKeySlot(0), late.slot)},
         "It is kept as preferences.db.damaged; everything that could be read of it is in a new one, and save 1 was "
         "loaded from it."},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.story);
        if (kind.statements.empty()) {
            LayRows(kind.rows);
        } else {
            game.Stop();
            // The whole folder goes, not just the store, so that no file set aside by the kind
            // before is left to affect the name that the message gives.
            std::filesystem::remove_all(game.DataPath());
            std::filesystem::create_directories(game.DataPath());
            // The connection closes at the end of this block, before the game starts on the file.
            ForeignConnection file(File());
            for (const std::string& statement : kind.statements) file.Run(statement);
        }
        told.clear();
        StartAndPlay();
        player.WaitFor(kind.told);
        // Time, another save and more time give a repeated message the chance to appear before the
        // messages are counted.
        player.Wait(3);
        // The result is not checked, because the kinds of a later format refuse this save.
        Store().SaveAllData();
        player.Wait(1);
        EXPECT_EQ(told.size(), 1u) << "told once";
    }
}

// Damages the same slot three times in one store and looks for the three texts at the end, so the
// first copy has to survive two later rounds of damage, saving and restarting.
TEST_P(JourneyHostileStore, EveryDamagedCopyIsKept) {
    std::vector<std::string> texts;
    for (int round = 0; round < 3; ++round) {
        // Seeds 100 to 102 give each round a cut of its own.
        texts.push_back(CutShort(late.slot, 100 + round));
        game.Stop();
        // Written over the slot in the existing file. LayRows would remove the file and the
        // earlier copies with it.
        Preferences(File()).SetString(GetPrefsKeySlot(0), texts.back());
        StartAndPlay();
        SaveAndRestart();
    }
    for (const std::string& text : texts) EXPECT_TRUE(IsKept(text));
}

/// Found while the store cannot be written, which lasts only until the first save.
TEST_P(JourneyHostileStore, DamageFoundOnAFullOrLockedStoreIsNotWrittenOver) {
    for (const bool isLocked : {false, true}) {
        SCOPED_TRACE(isLocked ? "locked" : "full");
        const std::string damaged = CutShort(late.slot, 7);
        LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), damaged}});
        // Optional, so that the lock can be released in the middle of a round and not only at its
        // end.
        std::optional<ForeignConnection> other;
        // Launch and LoadScene are called apart here, because the store has to be blocked after
        // the game has opened it and before the main scene loads.
        game.Launch();
        if (isLocked) {
            other.emplace(File());
            // Takes SQLite's write lock at once, without waiting for a first write. Reading still
            // works, which the comparison with the stored text below needs.
            other->Run("BEGIN IMMEDIATE");
        } else {
            Service<Preferences>().failWrites = true;
        }
        game.LoadScene("Main Scene");
        player.WaitFor("no copy of it can be written yet");
        // With no copy of the damaged text kept yet, a save here would destroy the one text there
        // is, so it has to be refused.
        EXPECT_FALSE(Store().SaveAllData());
        player.WaitFor("Not saved");
        EXPECT_EQ(StoredSlotText(0), damaged);

        // Closes the other connection, which ends its transaction and frees the store. In the
        // round without a lock there is nothing to close.
        other.reset();
        Service<Preferences>().failWrites = false;
        // This one save has two things to do: keep the damaged text under its new key and write
        // the new game into the slot.
        ASSERT_TRUE(Store().SaveAllData());
        player.WaitFor("The damaged text of save 1 is kept now, as QuelloraMobile_0_unreadable.");
        SaveAndRestart();
        EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_0_unreadable"), damaged);
    }

    // Damaged settings on a full disk say so, and where their copy went once it could be written.
    LayRows({{GetPrefsKeyGlobal(), "7"}, {GetPrefsKeySlot(0), late.slot}});
    // Launched by hand again, so that writes already fail when the main scene finds the damaged
    // settings.
    game.Launch();
    Service<Preferences>().failWrites = true;
    game.LoadScene("Main Scene");
    player.WaitFor("The settings were damaged, and no copy of them can be written yet. The default settings are used, "
                   "with save 1, and the settings are not written until their copy is kept.");
    // Checked while writes still fail: the default settings in use must not have replaced the
    // damaged ones.
    EXPECT_EQ(StoredGlobalText(), "7");
    Service<Preferences>().failWrites = false;
    ASSERT_TRUE(Store().SaveAllData());
    player.WaitFor("The damaged settings are kept now, as QuelloraMobile_global_unreadable.");
    EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_global_unreadable"), "7");
}

// Without readable settings, the slot has to be found from the saves themselves.
TEST_P(JourneyHostileStore, DamagedSettingsAreKeptAndTheSlotInUseStays) {
    // Slot 1 is the one that was played last, and the settings said so.
    const std::string older = WithValue(late.slot, "timeStamp", "01/02/2026 11:00:00 PM");
    // Five minutes later than slot 0. The two games are otherwise alike, so the time is what tells
    // them apart, and slot 1 must be chosen.
    const std::string newer = WithValue(late.slot, "timeStamp", "01/02/2026 11:05:00 PM");
    const std::string settings = WithValue(late.settings, "slotBeingUsed", 1);
    // Some of these break the syntax and others just the types. The invalid UTF-8 is a lead byte
    // followed by an opening bracket, where a continuation byte would have to stand. The slot in
    // place of the settings is a sound record of the wrong kind.
    const std::vector<std::pair<std::string, std::string>> damage = {
        {"cut short", settings.substr(0, settings.size() / 2)},
        {"empty", ""},
        {"not an object", "7"},
        {"of the wrong types", R"({"slotBeingUsed":"1","bgmVol":"loud","languageUsed":[],"lastSavedVersion":3})"},
        {"a slot of the wrong type", Replaced(settings, R"("slotBeingUsed":1)", R"("slotBeingUsed":"1")")},
        {"invalid UTF-8", Replaced(settings, "lastSavedVersion\":\"", "lastSavedVersion\":\"\xc3\x28")},
        {"nested ten thousand deep", std::string(10000, '{')},
        {"a slot in its place", older},
    };
    for (const auto& [story, text] : damage) {
        SCOPED_TRACE(story);
        LayRows({{GetPrefsKeyGlobal(), text}, {GetPrefsKeySlot(0), older}, {GetPrefsKeySlot(1), newer}});
        told.clear();
        StartAndPlay();
        EXPECT_EQ(Store().global.currUsedSlot, 1);
        EXPECT_FALSE(Store().slot.laundryStatsDataList.empty()) << "the game of slot 1";
        // Two kinds pass without a message: a slot number written as text can still be read, and
        // an empty text holds nothing to keep.
        const bool isReadable = story == "a slot of the wrong type" || story == "empty";
        EXPECT_EQ(told.size(), isReadable ? 0u : 1u);
        SaveAndRestart();
        // The save goes to slot 1, so slot 0 must come through unchanged.
        EXPECT_EQ(StoredSlotText(0), older);
        if (!isReadable) EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_global_unreadable"), text);
    }
}

TEST_P(JourneyHostileStore, ANumberBeyondTheFloatsKeepsTheGame) {
    // The number is put in as text, because 1e400 is beyond a double and could not be set as a
    // value. The added key takes over the old number, so that a value of 12 turns into 1e400 for
    // moneyMp and 12 for x, and the record stays valid JSON.
    const std::string slot =
        Replaced(Replaced(WithValue(late.slot, "money", 1e29), R"("moneyMp":)", R"("moneyMp":1e400,"x":)"),
                 R"("totalRatingXP":)", R"("totalRatingXP":-1e400,"y":)");
    LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), slot}});
    StartAndPlay();
    // This hides the fixture's game for the rest of the test. SaveAndRestart still uses the
    // fixture's.
    const PlayerData_Storage_Per_Slot& game = Store().slot;
    EXPECT_FALSE(game.laundryStatsDataList.empty()) << "the late game";
    // Above zero as well as finite: a value too large must not be dropped to nothing.
    EXPECT_TRUE(std::isfinite(game.moneyMp) && game.moneyMp > 0);
    EXPECT_TRUE(std::isfinite(game.totalRatingXP));
    // Held to the largest number, they are no longer what the text held.
    EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_0_unreadable"), slot);
    SaveAndRestart();
}

/// Numbers that read as they stand but that no game reaches are held to their field's range, the rest of the game loads
/// as it was, and the text is kept and told of.
TEST_P(JourneyHostileStore, NumbersNoGameReachesAreHeldToTheirFieldsRange) {
    const std::string intMax = "2147483647";
    // The patterns change a field wherever it occurs, nested records included: a currTier of 3
    // becomes 2147483647. The first record holds the money key twice, with the impossible value in
    // front of the real one.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"a second money key of 1e300", Replaced(late.slot, R"("money":)", R"("money":1e300,"money":)")},
        {"money of 3.4e38", WithValue(late.slot, "money", 3.4e38)},
        {"tiers at the largest int",
         std::regex_replace(late.slot,
                            std::regex(R"re("(currTier|laundryCurrTierIdx|bagUpgradeTier|currentTier)":-?[0-9]+)re"),
                            "\"$1\":" + intMax)},
        {"counters at the largest int",
         std::regex_replace(
             late.slot,
             std::regex(
                 R"re("(adLevel|adProgress|currBoostTip|laundryCurrXp|amount|amt|currHit|remainingDur)":-?[0-9]+)re"),
             "\"$1\":" + intMax)},
        {"statistics of 3.4e38",
         std::regex_replace(late.slot, std::regex(R"re("value":-?[0-9.e+]+)re"), R"("value":3.4e38)")},
        {"experience below zero", WithValue(WithValue(late.slot, "totalLevelXP", -1e9), "totalRatingXP", -3.4e38)},
    };
    // The sound game, read once by the same parser, gives the list lengths that the damaged ones
    // are measured against.
    const PlayerData_Storage_Per_Slot whole = ParseOfflineJsonData(late.slot).value();
    for (const auto& [story, slot] : records) {
        SCOPED_TRACE(story);
        LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), slot}, {GetPrefsKeySlot(2), late.slot}});
        told.clear();
        StartAndPlay();
        player.Wait(2);
        const PlayerData_Storage_Per_Slot& game = Store().slot;
        // Held to its range, a value is no longer what the text held: the text is kept, and that is told once.
        EXPECT_EQ(told.size(), 1u);
        // Equal lengths show that a number out of range did not cost the game its quests or its
        // furniture.
        EXPECT_EQ(game.questDataList.size(), whole.questDataList.size()) << "the late game";
        EXPECT_EQ(game.groundItemsList.size(), whole.groundItemsList.size());
        for (const float money : {game.money, game.moneyMp, game.moneyTicket, game.moneyCoin}) {
            // A value that is not a number fails this too, since a comparison with it is false.
            EXPECT_TRUE(std::abs(money) <= kLargestStoredNumber) << money;
        }
        // These two are the fields that the last record puts below zero.
        EXPECT_TRUE(game.totalLevelXP >= 0 && game.totalRatingXP >= 0);
        SaveAndRestart();
        EXPECT_EQ(StoredSlotText(2), late.slot);
        EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_0_unreadable"), slot);
    }
}

// The file is sound SQLite here, but its table cannot serve the game. It has to be set aside and a
// new store begun.
TEST_P(JourneyHostileStore, AStoreWhoseTableIsNotOursIsSetAside) {
    // Some of these refuse only certain writes, so a single small write would not show the
    // trouble. The constraint takes a value of 99 characters and refuses one of 100, and the
    // unique index refuses a second key with an equal value. The column more has no default, so a
    // row of key and value alone is refused.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"other column names", "CREATE TABLE preferences (name TEXT, content TEXT)"},
        {"a trigger that refuses writes",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
         "CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"a constraint that refuses writes",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL CHECK (length(value) < 100))"},
        {"a view", "CREATE TABLE stored (key TEXT, value TEXT); CREATE VIEW preferences AS SELECT * FROM stored"},
        {"two rows for one key", "CREATE TABLE preferences (key TEXT, value TEXT)"},
        {"a column more", "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL, at INTEGER NOT NULL)"},
        {"an index that refuses equal values", "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                               "CREATE UNIQUE INDEX once ON preferences (value)"},
    };
    for (const auto& [story, sql] : tables) {
        SCOPED_TRACE(story);
        game.Stop();
        // Emptied for each table, so that the set-aside file found below comes from this case and
        // not from the one before.
        std::filesystem::remove_all(game.DataPath());
        std::filesystem::create_directories(game.DataPath());
        // A temporary connection, closed at the end of the statement, so it holds nothing when the
        // game starts.
        ForeignConnection(File()).Run(sql);
        told.clear();
        StartAndPlay();
        player.WaitFor("It is kept as preferences.db.damaged");
        EXPECT_EQ(told.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(game.DataPath() / "preferences.db.damaged"));
        // The save shows that the new store can be written, which the one set aside could not
        // promise.
        SaveAndRestart();
    }
}

// Follows one failing disk through an autosave, a repeated autosave, a save from the pause menu
// and at last a save that takes.
TEST_P(JourneyHostileStore, ASaveThatFailsSaysWhyAndTakesAtTheNextSave) {
    LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), late.slot}});
    StartAndPlay();
    Service<Preferences>().failWrites = true;
    // Marked once. The autosave near the end has to take without a second mark, so a failed save
    // must leave the need for saving in place.
    Store().MarkSaveIsRequired();
    Store().AutoSave();
    player.WaitFor("Not saved, because the disk is full");
    // Long enough for the first message to leave the screen. Otherwise the check below would see
    // the old one and take it for a new one.
    player.Wait(4);
    Store().AutoSave();
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("Not saved")) << "a failing autosave speaks once";

    player.Press(Key::Escape);
    player.Click("Pause Save");
    // The player asked for this save, so the reason is given again although the autosave has
    // fallen silent.
    player.WaitFor("Not saved, because the disk is full");
    EXPECT_FALSE(Find("Autosave").IsActive()) << "no saved icon for a save that did not take";
    // The loading screen must come down after a failure too, or the player would be stuck behind
    // it.
    EXPECT_FALSE(UIUtilityManager::Instance()->IsLoaderUp());
    EXPECT_FALSE(player.Sees("Saved"));
    EXPECT_EQ(StoredSlotText(0), late.slot);

    Service<Preferences>().failWrites = false;
    player.Press(Key::Escape);
    Store().AutoSave();
    EXPECT_NE(StoredSlotText(0), late.slot) << "the next save took";
    SaveAndRestart();
}

TEST_P(JourneyHostileStore, AnOldSingleSaveIsNotCarriedOverAGame) {
    // The sum of 5 marks the old record: if it were carried over the slot, this is the money that
    // the game would show.
    const std::string old = WithValue(late.slot, "money", 5);
    // No settings are laid, so the start finds just the old record and slot 0.
    LayRows({{MOBILE_PREFS_KEY.data(), old}, {GetPrefsKeySlot(0), late.slot}});
    StartAndPlay();
    EXPECT_EQ(Store().slot.money, ParseOfflineJsonData(late.slot)->money);
    SaveAndRestart();
    EXPECT_EQ(Service<Preferences>().GetString(MOBILE_PREFS_KEY), old) << "as it was left";
}

TEST_P(JourneyHostileStore, ASecondCopyDoesNotStartOnTheSameFolder) {
    // The running game holds the lock of its folder, so the second lock is tried from the same
    // process.
    game.Launch();
    try {
        FolderLock second(game.DataPath());
        ADD_FAILURE() << "a second copy could start";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string_view(error.what()).find("already running"), std::string_view::npos) << error.what();
    }

    // The lock of a copy that was killed is free.
    game.Stop();
    const std::filesystem::path folder = game.DataPath();
    // The pipe carries no data. Its closing is the signal that the child holds the lock.
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    const pid_t child = fork();
    // The child takes the lock, closes its writing end and then sleeps until it is killed, so it
    // does not run on into the rest of the test.
    if (child == 0) {
        const FolderLock held(folder);
        close(locked[1]);
        pause();
    }
    // The parent's own writing end must be closed too. While it is open, the read below would not
    // see the end of the pipe and would wait for good.
    close(locked[1]);
    char none;
    // A result of 0 is the end of the pipe, which comes once the child has the lock, or has died
    // trying.
    EXPECT_EQ(read(locked[0], &none, 1), 0);
    close(locked[0]);
    EXPECT_THROW(FolderLock{folder}, std::runtime_error) << "held by the other copy";
    // This signal runs no destructors, so the lock is freed by the system and not by the child's
    // own code.
    kill(child, SIGKILL);
    // Waits until the child is really gone. Without it, the start below could come while the lock
    // is still held.
    waitpid(child, nullptr, 0);
    StartAndPlay();
    SaveAndRestart();
}

TEST_P(JourneyHostileStore, ARecordOfALaterFormatIsNeverWrittenOver) {
    // One format higher than this game writes; the rest of the record is the late game's own.
    const std::string later = WithValue(late.slot, "saveFormat", kSaveFormat + 1);
    LayRows({{GetPrefsKeyGlobal(), WithValue(late.settings, "lastSavedVersion", "9.0.1")},
             {GetPrefsKeySlot(0), later},
             {GetPrefsKeySlot(1), late.slot}});
    StartAndPlay();
    player.WaitFor("Save 1 was written by a later version of the game (9.0.1)");
    // The new game that began in place of the record has nowhere to go, so the save must report
    // failure.
    EXPECT_FALSE(Store().SaveAllData());
    player.WaitFor("a later version of the game wrote this save");
    EXPECT_EQ(StoredSlotText(0), later);

    // The other slots play and save as ever.
    Store().SwitchSaveSlot(1);
    // The switch needs the main scene loaded again before the game of slot 1 is played and saved.
    game.LoadScene("Main Scene");
    SaveAndRestart();
    // Compared a second time, since the save and the restart in slot 1 have happened in between.
    EXPECT_EQ(StoredSlotText(0), later);
}

/// The late game with the list named, or each of its lists that holds something, `count` entries long, written as the
/// game writes.
std::string WithLongLists(const std::string& slot, int count, std::string_view only = {}) {
    Data game = ParseJson(slot).value();
    for (Data& list : game.Items()) {
        // An empty list has no entry to repeat and is left alone, as are the values that are not
        // lists.
        if (!list.IsList() || list.Size() == 0 || (!only.empty() && list.Key() != only)) continue;
        // A copy, since the list grows while it is being filled from this entry. Lists already
        // longer than the count keep their length.
        const Data entry = list.Items().front();
        while (int(list.Size()) < count) list.Append(entry);
    }
    return WriteJson(game, {.escapeSlashes = true});
}

TEST_P(JourneyHostileStore, SettingsOfALaterFormatAreNeverWrittenOver) {
    const std::string later =
        WithValue(WithValue(late.settings, "saveFormat", kSaveFormat + 1), "lastSavedVersion", "9.0.1");
    LayRows({{GetPrefsKeyGlobal(), later}, {GetPrefsKeySlot(0), late.slot}});
    StartAndPlay();
    player.WaitFor("The settings were written by a later version of the game (9.0.1)");
    // Closing the settings stores them apart from the game, even while the game cannot be saved.
    LaundryManager::Instance()->SetLaundryOpen(true);
    player.Press(Key::Escape);
    player.Click("Pause Settings");
    player.Press(Key::Escape);
    player.Wait(0.5f);
    // The default settings are in use at this point, so a write here would replace the player's
    // own with them.
    EXPECT_EQ(StoredGlobalText(), later);
    EXPECT_EQ(StoredSlotText(0), late.slot);
}

// The size has to be noticed before the record is worked through, which is why the time is
// measured as well.
TEST_P(JourneyHostileStore, ARecordLargerThanAnyGameIsSetAsideAtOnce) {
    const size_t arrayMegabytes = rounds > 1 ? 200 : 20;
    // In the first record the string alone fills the bound, and the few characters around it go
    // past. The last one holds a single number of millions of digits, 20 million in the short
    // form.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"just over the bound", R"({"name":"x","easterEggList":[")" + std::string(kLargestRecordBytes, 'a') + R"("]})"},
        {"100,000 delivery orders", WithLongLists(late.slot, 100'000, "deliveryOrderDataList")},
        {"10,000 entries in every list", WithLongLists(late.slot, 10'000)},
        // The long form's is as large as any that has been met.
        {fmt::format("an array of {} MB", arrayMegabytes),
         R"({"name":"x","easterEggList":[)" + std::string(arrayMegabytes * 1'000'000, '1') + "]}"},
    };
    for (const auto& [story, huge] : records) {
        SCOPED_TRACE(story);
        LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), huge}, {GetPrefsKeySlot(2), late.slot}});
        told.clear();
        // Started after the rows are laid, so the limit covers the launch, the loading and the
        // message but not the writing of the test's own data.
        const auto start = std::chrono::steady_clock::now();
        StartAndPlay();
        player.WaitFor("far larger than any game grows");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(told.size(), 1u);
        SaveAndRestart();
        // Too large to load is not too large to keep: the copy must be whole.
        EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_0_unreadable"), huge);
        EXPECT_EQ(StoredSlotText(2), late.slot);
    }
}

/// Near the bound, a game loads whole, however its bytes are spread over its lists; one that play takes past the bound
/// is not saved, for the next start would set it aside.
TEST_P(JourneyHostileStore, AGameNearTheBoundLoadsWholeAndIsNeverSavedPastIt) {
    // Its own save adds a little, such as the products, shelves and machines of the mini shop and the vending machines,
    // the delivery driver, the lessons' quests and the side stories' quests, which the late game has not stored.
    const size_t near = kLargestRecordBytes * 90 / 100;
    const auto nearTheBound = [&](std::string_view only) {
        // Finds the largest count whose record stays under the limit. Doubling stops at the last
        // power of two that fits, then ever smaller steps are added where they still fit. If 700
        // entries fit, doubling reaches 512, and the steps 128, 32, 16, 8 and 4 bring it to 700.
        int count = 1;
        while (WithLongLists(late.slot, count * 2, only).size() < near) count *= 2;
        // The count fits before and after each step, because a step that would go over is not
        // added.
        for (int step = count / 2; step > 0; step /= 2) {
            if (WithLongLists(late.slot, count + step, only).size() < near) count += step;
        }
        return WithLongLists(late.slot, count, only);
    };
    // An empty name stands for all the lists that hold something.
    for (const std::string_view only : {"deliveryOrderDataList", ""}) {
        SCOPED_TRACE(only.empty() ? "every list" : only);
        const std::string slot = nearTheBound(only);
        LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), slot}});
        told.clear();
        StartAndPlay();
        // Lists whose entries are found by a key load one entry for each: the text is kept, and that is told.
        EXPECT_EQ(told.size(), only.empty() ? 1u : 0u);
        // The easter eggs are compared with the text itself, so a list cut short while loading
        // would show.
        EXPECT_EQ(Store().slot.easterEggList.size(), ParseJson(slot).value()["easterEggList"].Size());
        SaveAndRestart();
        // Both sides are true or both are false: the copy exists when every list was lengthened,
        // and not when the delivery orders alone were.
        EXPECT_EQ(Service<Preferences>().GetString("QuelloraMobile_0_unreadable") == slot, only.empty());
    }

    const std::string saved = StoredSlotText(0);
    // The strings' own characters come to about the whole bound, and the quotes and commas between
    // them go past it.
    Store().slot.easterEggList.assign(kLargestRecordBytes / 100, std::string(100, 'x'));
    EXPECT_FALSE(Store().SaveAllData());
    player.WaitFor("larger than a save can hold");
    // The refused save must leave the last good one in place, since a larger record would be set
    // aside at the next start.
    EXPECT_EQ(StoredSlotText(0), saved);
}

// Values of an unexpected type must neither stop the loading nor spoil the save that follows.
TEST_P(JourneyHostileStore, OddlyTypedValuesLoadAndTheNextSaveTakes) {
    const auto everywhere = [&](const char* pattern, const char* replacement) {
        return std::regex_replace(late.slot, std::regex(pattern), replacement);
    };
    // The patterns run over the whole text, nested records included. Numbers as text turns a money
    // value of 12.5 into the same digits in quotes, and strings as lists puts each string value
    // into a list of one.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"escaped NUL in strings", everywhere(R"re("(name|itemID)":")re", R"re("$1":"a\u0000b)re")},
        {"booleans as text", everywhere(R"re(:(true|false))re", R"re(:"$1")re")},
        {"booleans as numbers", everywhere(R"re(:true)re", ":1")},
        {"numbers as text", everywhere(R"re("(x|y|z|money|currTime)":(-?[0-9.]+))re", R"re("$1":"$2")re")},
        {"every value null", everywhere(R"re(:(-?[0-9.e]+|true|false|"[^"]*"))re", ":null")},
        {"strings as lists", everywhere(R"re(:("[^"]*"))re", ":[$1]")},
    };
    const PlayerData_Storage_Per_Slot whole = ParseOfflineJsonData(late.slot).value();
    for (const auto& [story, slot] : records) {
        SCOPED_TRACE(story);
        LayRows({{GetPrefsKeyGlobal(), late.settings}, {GetPrefsKeySlot(0), slot}});
        StartAndPlay();
        const PlayerData_Storage_Per_Slot& game = Store().slot;
        // These three kinds can still be understood, so their values are compared with the sound
        // game. The others have to load, save and restart, with no promise about their values.
        if (story.starts_with("booleans") || story == "numbers as text") {
            // Read as what they mean: the tutorial stays behind the player, and the furniture where it stood.
            EXPECT_EQ(game.questDataList.front().isClaimed, whole.questDataList.front().isClaimed);
            EXPECT_EQ(game.money, whole.money);
            EXPECT_EQ(game.groundItemsList.front().groundItemList.front().LocalPosition,
                      whole.groundItemsList.front().groundItemList.front().LocalPosition);
        }
        SaveAndRestart();
    }
}

// Runs the whole suite once for each late game and names each run after it, so a failure shows
// which game it came from. Such a name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, JourneyHostileStore, testing::ValuesIn(kLateGames),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace quellora
