/*
 * Checks where SDK log lines go, and how engine errors are copied into that log. Both fixtures
 * start VelkorLogger on a folder of their own and replace the system log with a callback that
 * collects lines in the fixture. The logger's state is static, so each fixture resets it before
 * Init and again at its end. The first fixture covers splitting, the file's size and the removal
 * of old files; the second adds a GlobalExceptionLogger to a scene and raises errors on two
 * threads.
 */
#include "engine/base/log.h"
#include "engine/scene/entity.h"
#include "engine/scene/scene.h"
#include "sdk/core/global_exception_logger.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace quellora::velkor {
namespace {

class VelkorLoggerTest : public testing::Test {
protected:
    VelkorLoggerTest() {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. An id can come round again, so leftovers are deleted first.
        folder = std::filesystem::temp_directory_path() / ("velkor-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        VelkorLogger::Reset();
        VelkorLogger::Init(GlobalConfig{}, folder, "Quellora");
        VelkorLogger::SetSystemLog([this](int priority, std::string_view tag, std::string_view text) {
            lines.push_back({priority, std::string(tag), std::string(text)});
        });
    }
    ~VelkorLoggerTest() override {
        // The callback holds a pointer to this fixture and has to be removed before the lines it
        // writes to are destroyed.
        VelkorLogger::SetSystemLog({});
        VelkorLogger::Reset();
        std::filesystem::remove_all(folder);
    }

    struct Line {
        int priority;
        std::string tag;
        std::string text;
    };
    std::filesystem::path folder;
    std::vector<Line> lines;
};

TEST_F(VelkorLoggerTest, LongInformationIsWrittenInPiecesOfEightHundred) {
    const VelkorLogger log("Velkor");
    const std::size_t prefix = std::string("Velkor.Init: ").size();
    for (auto [length, pieces] : {std::pair{800u, 1u}, {801u, 2u}, {1700u, 3u}}) {
        lines.clear();
        log.Info(std::string(length, 'a'), "Init");
        ASSERT_EQ(lines.size(), pieces);
        // The last piece holds what the full ones left over: 1 character of 801 and 100 of 1700.
        // It carries the prefix as well, so the prefix is subtracted.
        EXPECT_EQ(lines.back().text.size() - prefix, length - 800 * (pieces - 1));
    }
    lines.clear();
    // Splitting applies to Info: this text of 1700 characters arrives as one line, which together
    // with the Debug line makes two.
    log.Warning(std::string(1700, 'w'), "Init");
    log.Debug("{} is not a format", "Init");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, 5);
    // The system tag is the same fixed name for the SDK; the logger's own name goes into the text.
    EXPECT_EQ(lines[0].tag, "VelkorSDK");
    EXPECT_EQ(lines[1].priority, 3);
    EXPECT_EQ(lines[1].text, "Velkor.Init: {} is not a format");
}

TEST_F(VelkorLoggerTest, TheDailyFileStopsAtItsCapAndKeepsEightFiles) {
    // Nine old files and today's make ten, of which eight may stay. Opening a stream does not
    // create a folder, so this relies on the folder being there after the fixture's Init.
    for (int day = 1; day <= 9; ++day)
        std::ofstream(folder / ("Quellora-velkor-log2020010" + std::to_string(day) + ".txt"));
    const VelkorLogger log("EventSender");
    log.Error("first", "Send");
    const std::filesystem::path file = VelkorLogger::CurrentFile();
    ASSERT_TRUE(std::filesystem::exists(file));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) kept += entry.is_regular_file();
    EXPECT_EQ(kept, 8);

    const std::string piece(700, 'x');
    // 7000 entries of 700 characters are 4.9 million bytes before any prefix, enough to run into
    // the cap.
    for (int i = 0; i < 7000; ++i) log.Debug(piece, "Send");
    EXPECT_LE(std::filesystem::file_size(file), LogFileSettings::kFileSizeLimit);
    // An entry is longer than 700 bytes, so some space may stay unused once the next one no longer
    // fits, but less than 1000 bytes.
    EXPECT_GT(std::filesystem::file_size(file), LogFileSettings::kFileSizeLimit - 1000);
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    // The oldest entry is still on top, so a full file refuses new lines instead of starting over
    // or dropping old ones.
    EXPECT_NE(first.find("[Error] EventSender.Send: first"), std::string::npos);
}

} // namespace
} // namespace quellora::velkor

namespace quellora::velkor {
namespace {

/// The engine's errors as the SDK's root hears them.
class GlobalExceptionLoggerTest : public EngineTest {
protected:
    GlobalExceptionLoggerTest() {
        folder = std::filesystem::temp_directory_path() / ("velkor-exceptions-" + std::to_string(::getpid()));
        VelkorLogger::Reset();
        VelkorLogger::Init(GlobalConfig{}, folder, "Quellora");
        VelkorLogger::SetSystemLog([this](int, std::string_view, std::string_view text) {
            // Errors of another thread are delivered on that thread, so the list needs a lock.
            const std::lock_guard guard(lock);
            lines.emplace_back(text);
        });
        Entity::Create("VelkorUI")->Add<GlobalExceptionLogger>();
    }
    ~GlobalExceptionLoggerTest() override {
        VelkorLogger::SetSystemLog({});
        VelkorLogger::Reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::mutex lock;
    std::vector<std::string> lines;
};

TEST_F(GlobalExceptionLoggerTest, ErrorsOfTheMainThreadAreCopiedTwiceOthersOnceAndWarningsNever) {
    ExpectError("the main thread's");
    ExpectError("another thread's");
    LogError("the main thread's");
    // Joining at once fixes the order of the lines and lets the test read the list later without
    // taking the lock.
    std::thread([] { LogError("another thread's"); }).join();
    LogWarning("only a warning");
    FindComponent<GlobalExceptionLogger>()->HandleUnhandledException(
        std::make_exception_ptr(std::runtime_error("nothing caught it")));
    // The main thread's error passes through both handlers and the other thread's through the
    // threaded one alone. Log copies end in a line break; the exception's text does not.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "GlobalExceptionLogger.HandleLog: the main thread's\n",
                         "GlobalExceptionLogger.HandleLogThreaded: the main thread's\n",
                         "GlobalExceptionLogger.HandleLogThreaded: another thread's\n",
                         "GlobalExceptionLogger.HandleUnhandledException: nothing caught it",
                     }));
}

} // namespace
} // namespace quellora::velkor
