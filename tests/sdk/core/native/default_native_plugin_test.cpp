/*
 * Checks how DefaultNativePlugin keeps events in a file, one JSON object per line, and accounts in
 * protected storage. Tests plant raw text in either place, then read it back through a plugin or
 * look at the files directly. Every plugin made by the fixture opens the same folder, so making a
 * second one acts as a restart that knows only what reached the disk.
 */
#include "../sdk_test.h"
#include "engine/base/services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "sdk/core/native/default_native_plugin.h"

#include <fstream>
#include <sys/stat.h>

namespace quellora::velkor {
namespace {

class DefaultNativePluginTest : public SdkTest {
protected:
    std::filesystem::path EventFile() const { return folder.Path() / DefaultNativePlugin::kEventFile; }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // plugin opens the file.
    void WriteEventFile(const std::string& text) const { std::ofstream(EventFile(), std::ios::binary) << text; }
    std::string ReadEventFile() const {
        std::ifstream in(EventFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    long Lines() const {
        const std::string text = ReadEventFile();
        // Counts line feeds, so a last line that was cut off before its line feed is not included.
        return std::count(text.begin(), text.end(), '\n');
    }
    DefaultNativePlugin Make() const {
        return DefaultNativePlugin(folder.Path(), ProtectedStorage(folder.Path() / "protected"));
    }
    static int Count(DefaultNativePlugin& plugin) {
        // The -1 remains if the callback has not run by the time GetEventCount returns; the helper
        // relies on an immediate answer.
        int count = -1;
        plugin.GetEventCount([&count](int value) { count = value; });
        return count;
    }

    DataFolder folder;
};

TEST_F(DefaultNativePluginTest, ATornLineCostsThatLineAloneAndTheNextAppendStartsANewOne) {
    // Two good rows, 5 and 9, with a blank line between them, then a row 10 cut off without a line
    // feed. The torn row does not use up its id: the next one is 9 + 1 = 10.
    WriteEventFile(R"({"id":5,"eventJson":"{\"event_name\":\"a\"}","createdAt":1})"
                   "\n\n"
                   R"({"id":9,"eventJson":{"event_name":"b"},"createdAt":2})"
                   "\n"
                   R"({"id":10,"eventJson":"{\"event_na)");
    DefaultNativePlugin plugin = Make();
    EXPECT_EQ(Count(plugin), 2);
    EXPECT_EQ(plugin.NextId(), 10);
    plugin.InsertEvent(R"({"event_name":"c"})");

    // The new event is readable after a reload only if it was not glued to the torn text, so the
    // append had to begin with a line feed.
    DefaultNativePlugin reloaded = Make();
    EXPECT_EQ(Count(reloaded), 3);
    EXPECT_EQ(reloaded.NextId(), 11);
    std::vector<NativeEvent> rows;
    reloaded.GetEventsBatch(10, 0, [&rows](std::vector<NativeEvent> batch) { rows = std::move(batch); });
    ASSERT_EQ(rows.size(), 3u);
    // Row 9 held its event as a JSON object instead of a string, and comes back as the text of
    // that object.
    EXPECT_EQ(rows[1].EventJson, R"({"event_name":"b"})");
    EXPECT_EQ(rows[2].Id, 10);

    // A deletion rewrites only the good rows, and the torn one is gone for good.
    int removed = 0;
    reloaded.DeleteEventsByIds({5}, [&removed](int count) { removed = count; });
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Lines(), 2);
    std::vector<NativeEvent> past;
    // Two rows are left, so a start at 7 lies past the end and gives an empty batch.
    reloaded.GetEventsBatch(5, 7, [&past](std::vector<NativeEvent> batch) { past = std::move(batch); });
    EXPECT_TRUE(past.empty());
}

TEST_F(DefaultNativePluginTest, TheOldBlobMovesIntoTheFileOnce) {
    WriteEventFile(R"({"id":1,"eventJson":"{}","createdAt":1})"
                   "\n"
                   R"({"id":2,"eventJson":"{}","createdAt":1})"
                   "\n"
                   R"({"id":3,"eventJson":"{}","createdAt":1})"
                   "\n");
    // The old form is one JSON array of event texts. Its two events join the three rows in the
    // file, making 5, and the key is removed so that a later start cannot add them again.
    Service<Preferences>().SetString(DefaultNativePlugin::kOldEventsKey, R"(["{\"a\":1}", "{\"b\":2}"])");
    DefaultNativePlugin plugin = Make();
    EXPECT_EQ(Count(plugin), 5);
    EXPECT_EQ(Lines(), 5);
    EXPECT_FALSE(Service<Preferences>().HasKey(DefaultNativePlugin::kOldEventsKey));
}

TEST_F(DefaultNativePluginTest, AnUnreadableAccountListIsKeptAsideBeforeItIsReplaced) {
    const ProtectedStorage storage(folder.Path() / "protected");
    ASSERT_TRUE(storage.Set(DefaultNativePlugin::kAccountKey, "[{\"playerId\": 1, torn"));
    DefaultNativePlugin plugin = Make();
    EXPECT_TRUE(plugin.GetAccounts().empty());
    plugin.PutAccount({7, 1042, "raw", 0});
    // Reading the torn list gave no accounts, and the first write would overwrite it, so its exact
    // text must be found under the backup key.
    EXPECT_EQ(storage.Get(DefaultNativePlugin::kAccountBackupKey), "[{\"playerId\": 1, torn");
    ASSERT_EQ(plugin.GetAccounts().size(), 1u);

    plugin.PutAccount({8, 1042, "other", 0});
    // The first field decides identity: 7 and 8 share 1042 yet both stay, while a second 7
    // replaces the first and lands behind 8.
    plugin.PutAccount({7, 1042, "newer", 0});
    const std::vector<NativeAccount> accounts = plugin.GetAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[1].RawData, "newer");
    // The result is 1 even though no stored account has 99 as its first field.
    EXPECT_EQ(plugin.DeleteAccount({99, 1, "", 0}), 1);

    struct stat info {};
    ASSERT_EQ(::stat((folder.Path() / "protected" / DefaultNativePlugin::kAccountKey).c_str(), &info), 0);
    // The mask drops the file type bits. What remains must allow reading and writing to the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
} // namespace quellora::velkor
