#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace quellora::velkor {
namespace {

class VelkorLoggerTest : public testing::Test {
protected:
    VelkorLoggerTest() {
        folder = std::filesystem::temp_directory_path() / ("velkor-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        VelkorLogger::Reset();
        VelkorLogger::Init(GlobalConfig{}, folder, "Quellora");
        VelkorLogger::SetSystemLog([this](int priority, std::string_view tag, std::string_view text) {
            lines.push_back({priority, std::string(tag), std::string(text)});
        });
    }
    ~VelkorLoggerTest() override {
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
        EXPECT_EQ(lines.back().text.size() - prefix, length - 800 * (pieces - 1));
    }
    lines.clear();
    log.Warning(std::string(1700, 'w'), "Init");
    log.Debug("{} is not a format", "Init");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, 5);
    EXPECT_EQ(lines[0].tag, "VelkorSDK");
    EXPECT_EQ(lines[1].priority, 3);
    EXPECT_EQ(lines[1].text, "Velkor.Init: {} is not a format");
}

TEST_F(VelkorLoggerTest, TheDailyFileStopsAtItsCapAndKeepsEightFiles) {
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
    for (int i = 0; i < 7000; ++i) log.Debug(piece, "Send");
    EXPECT_LE(std::filesystem::file_size(file), LogFileSettings::kFileSizeLimit);
    EXPECT_GT(std::filesystem::file_size(file), LogFileSettings::kFileSizeLimit - 1000);
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("[Error] EventSender.Send: first"), std::string::npos);
}

} // namespace
} // namespace quellora::velkor
