/*
 * Checks that the store keeps exact values and survives a failed write, a killed writer and a
 * damaged file. The tests share one path, and reopen it with a second Preferences to see what is
 * on disk instead of what an object remembers.
 */
#include "engine/platform/preferences.h"

#include "engine/platform/data_folder.h"
#include "support/engine_test.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

namespace quellora {
namespace {

class PreferencesTest : public EngineTest {
protected:
    DataFolder folder;
    // Built from folder, which therefore has to be declared first.
    std::filesystem::path file = folder.Path() / "preferences.db";
};

TEST_F(PreferencesTest, ValuesComeBackExactly) {
    // The length is given because the text contains a zero byte, where a plain literal would end;
    // ü takes two bytes in UTF-8.
    const std::string awkward("a'; DROP TABLE preferences; --\0ü", 33);
    {
        Preferences store(file);
        EXPECT_TRUE(store.SetStrings({{awkward, awkward}, {"empty", ""}, {"gone", "x"}}));
        EXPECT_TRUE(store.SetInt("count", -7));
        EXPECT_TRUE(store.DeleteKey("gone"));
    }
    const Preferences store(file);
    EXPECT_EQ(store.GetString(awkward), awkward);
    EXPECT_EQ(store.GetInt("count"), -7);
    // Text that is no number yields the caller's default.
    EXPECT_EQ(store.GetInt(awkward, 3), 3);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(PreferencesTest, AWriteToAFullDiskKeepsTheOldValues) {
    Preferences store(file);
    store.SetStrings({{"global", "old"}, {"slot", "old"}});

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops, to 65536 bytes; keeping the hard one lets the process raise it
    // again.
    const rlimit tight{64 * 1024, usual.rlim_max};
    // By default this signal ends the process. Ignored, it leaves the oversized write to fail with
    // an error.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    SetPrintedLogLevel(LogLevel::Error);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool isWritten = store.SetStrings({{"global", "new"}, {"slot", std::string(1'000'000, 'x')}});
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(isWritten);
    // The short value would have fitted, but the pair is written as a whole or not at all.
    EXPECT_EQ(store.GetString("global"), "old");
    EXPECT_EQ(Preferences(file).GetString("global"), "old");
    EXPECT_TRUE(store.SetString("slot", "later"));
}

TEST_F(PreferencesTest, KeysWrittenTogetherStayTogetherThroughAKill) {
    for (int round = 0; round < 5; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            Preferences store(file);
            for (int n = 0;; ++n) {
                const std::string value = std::to_string(n) + std::string(50'000, 'x');
                store.SetStrings({{"global", value}, {"slot", value}});
                // Closing the pipe tells the parent that the first pair is written. The loop has
                // no exit, so the child never runs on into the test code below.
                if (n == 0) close(started[1]);
            }
        }
        // The read sees the end of the pipe only once every write end is closed, the parent's copy
        // included.
        close(started[1]);
        char none;
        EXPECT_EQ(read(started[0], &none, 1), 0);
        close(started[0]);
        // Waits 0 to 2800 microseconds, so the kill lands at different points of a write.
        usleep(700 * round);
        kill(writer, SIGKILL);
        // Waits until the writer is really gone before the file is opened again.
        waitpid(writer, nullptr, 0);

        const Preferences store(file);
        EXPECT_GT(store.GetString("slot").size(), 50'000u);
        EXPECT_TRUE(store.GetString("global") == store.GetString("slot"));
    }
}

TEST_F(PreferencesTest, EachDamagedFileIsSetAside) {
    const std::string first(4096, '1');
    const std::string second(4096, '2');
    for (const std::string& garbage : {first, second}) {
        // In the second round this overwrites a working store, and the file set aside in the first
        // must survive.
        folder.Write("preferences.db", garbage);
        EXPECT_TRUE(Preferences(file).SetString("key", "value"));
    }
    EXPECT_EQ(Preferences(file).GetString("key"), "value");
    EXPECT_EQ(folder.Read("preferences.db.damaged"), first);
    EXPECT_EQ(folder.Read("preferences.db.damaged-2"), second);
}

} // namespace
} // namespace quellora
