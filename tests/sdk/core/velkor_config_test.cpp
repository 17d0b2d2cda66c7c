/*
 * Feeds configuration texts to GlobalConfig and checks what is refused, with which message, and
 * which values appear once ApplyDefaults has run. Parsing and filling in defaults are separate
 * steps: Parse alone need not give a Velkor section, so the tests call ApplyDefaults before they
 * read it. The flag checks then go through the filled configuration.
 */
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor_config.h"

#include <gtest/gtest.h>

namespace quellora::velkor {
namespace {

// An accepted text gives an empty string, in which no message can be found, so a missing refusal
// fails the caller's check. An exception of another type passes through and fails the test.
std::string FailureOf(const std::string& text) {
    try {
        GlobalConfig::Parse(text);
    } catch (const VelkorException& error) {
        EXPECT_EQ(error.ErrorCode, 3002);
        return error.what();
    }
    return "";
}

TEST(VelkorConfigTest, RefusesShortNullMalformedAndMistypedFiles) {
    // This is valid JSON but six bytes long, so its length alone refuses it. The null text below
    // is padded to seven bytes to get past that check and fail for its content.
    EXPECT_NE(FailureOf("{ }   "), "");
    EXPECT_NE(FailureOf("{ }   ").find("Config file is too short"), std::string::npos);
    EXPECT_NE(FailureOf("null   ").find("Failed to parse config: config is null"), std::string::npos);
    EXPECT_NE(FailureOf("{\"clientId\": ").find("Failed to parse config: "), std::string::npos);
    EXPECT_NE(FailureOf(R"({"gameId": "seven"})").find("gameId"), std::string::npos);
    EXPECT_NE(FailureOf(R"({"velkor": {"trackerBatchSize": -1}})").find("trackerBatchSize"), std::string::npos);
    try {
        GlobalConfig::Load("/nonexistent/revazade.json");
        ADD_FAILURE();
    } catch (const VelkorException& error) {
        // The position counts what stands before the message: 11 characters of "ErrorCode: ", 11
        // of the code's name and 12 of ", Message: " with its opening quote.
        EXPECT_EQ(std::string(error.what()).find("Failed to load config: "), 34u);
    }
}

TEST(VelkorConfigTest, SevenBytesOfAnEmptyObjectGiveEveryDefault) {
    GlobalConfig config = GlobalConfig::Parse("{}     ");
    // The text has no velkor member, so this call has to come before the section is dereferenced.
    config.ApplyDefaults();
    const VelkorConfig& velkor = *config.Velkor;
    EXPECT_EQ(velkor.TrackerBatchSize, 20u);
    EXPECT_EQ(velkor.TrackerBatchPeriodMs, 60000u);
    EXPECT_EQ(velkor.SessionHeartbeatPeriodMs, 60000u);
    EXPECT_EQ(velkor.SessionTimeoutMs, 900000u);
    EXPECT_FALSE(velkor.Region);
    EXPECT_FALSE(velkor.IsOfflineFirst || velkor.IsSandbox || velkor.isIAAEnabled);
    ASSERT_TRUE(velkor.RemoteFeatureFlags);
    EXPECT_TRUE(velkor.RemoteFeatureFlags->empty());
    EXPECT_EQ(velkor.BaseUrl, VelkorConfig::DefaultBaseUrl());
}

TEST(VelkorConfigTest, ByteOrderMarkSandboxAndEmptyAddresses) {
    const std::string text =
        R"({"clientId": "c", "gameId": 9007199254740993, "velkor": {"baseUrl": "", "trackerUrl": "https://t.example/api/v1",
            "sandboxEnabled": true, "remoteFeatureFlags": {"sendEventsOnFlushEnabled": true, "other": false}}})";
    GlobalConfig plain = GlobalConfig::Parse(text);
    GlobalConfig marked = GlobalConfig::Parse("\xEF\xBB\xBF" + text);
    // This number is 2^53 + 1, which a double cannot hold. Reading it through one would give a
    // neighbour ending in 992.
    EXPECT_EQ(marked.GameID, 9007199254740993);
    for (GlobalConfig* config : {&plain, &marked}) {
        config->ApplyDefaults();
        // An empty address counts as not given, and the sandbox switch decides which default
        // replaces it. The tracker's address was given and stays.
        EXPECT_EQ(config->Velkor->BaseUrl, VelkorConfig::DefaultSandboxBaseUrl());
        EXPECT_EQ(config->Velkor->TrackerUrl, "https://t.example/api/v1");
        EXPECT_TRUE(config->Velkor->IsFlagOn("sendEventsOnFlushEnabled"));
        EXPECT_FALSE(config->Velkor->IsFlagOn("other"));
        EXPECT_FALSE(config->Velkor->IsFlagOn("missing"));
    }
}

} // namespace
} // namespace quellora::velkor
