#include "support/rewards_test.h"

#include "engine/platform/screen.h"
#include "engine/timing/clock.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "publisher/publisher_server.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace quellora {
namespace {

/// The game against a publisher server of the test's own, or against none.
class JourneyPublisher : public RewardsTest {
protected:
    void SetUp() override {}
    ~JourneyPublisher() override {
        game.Stop();
        if (server) server->Stop();
    }

    /// A port where nothing listens until `StartServer`.
    void ReservePort() {
        publisher::ServerOptions probe;
        probe.port = 0;
        publisher::PublisherServer taken(probe);
        ASSERT_TRUE(taken.Start());
        port = taken.Port();
        taken.Stop();
    }
    void StartServer() {
        publisher::ServerOptions options;
        options.port = port;
        options.database = serverFolder.Path() / "publisher.db";
        server = std::make_unique<publisher::PublisherServer>(options);
        ASSERT_TRUE(server->Start());
    }
    /// Into the shop, with the SDK pointed at the port.
    void Launch() {
        game.options.publisher = PublisherMode::None;
        game.Launch();
        velkor::VelkorHosts::PointAllAt("http://127.0.0.1:" + std::to_string(port));
        game.LoadScene("Main Scene");
        player.Teleport(Find("Morning Spot").Position());
    }
    static VelkorSDKHandler& Handler() { return *VelkorSDKHandler::Existing(); }
    static std::string SdkLog() {
        std::ifstream file(velkor::VelkorLogger::CurrentFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
    int Received(const std::string& name) const {
        int count = 0;
        for (const publisher::ReceivedEvent& event : server->Events()) count += event.name == name;
        return count;
    }
    void Pause() {
        Service<Screen>().SetFocus(false);
        player.Wait(0.5f);
        Service<Screen>().SetFocus(true);
    }

    int port = 0;
    DataFolder serverFolder;
    std::unique_ptr<publisher::PublisherServer> server;
};

TEST_F(JourneyPublisher, WithoutAServerTheShopPlaysAtOnceAndARewardedAdvertFails) {
    ReservePort();
    Launch();
    // Nothing waits for the SDK: the game's time runs from the first frame on.
    EXPECT_EQ(Time().Scale(), 1);
    player.Wait(6);
    EXPECT_TRUE(velkor::Velkor::IsOfflineMode());
    EXPECT_FALSE(Handler().SDKInitialize);
    EXPECT_FALSE(TovanelAdsManager::Instance()->IsInitialize);

    Use("Advert Screen");
    player.Click("Watch");
    player.WaitFor("No advert is available");
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(Service<Adverts>().IsCardShowing());

    const std::string log = SdkLog();
    EXPECT_EQ(Count(log, "=> GET http://127.0.0.1:" + std::to_string(port) + "/api/v1/games/init"), 4);
    EXPECT_EQ(Count(log, "Offline mode: True"), 1);
    EXPECT_EQ(Count(log, "Bearer "), 0);
}

TEST_F(JourneyPublisher, ASessionsEventsArriveOnceAndWhatAQuitLeftGoesOnTheNextStart) {
    ReservePort();
    StartServer();
    Launch();
    player.WaitUntil([] { return Handler().SDKInitialize; }, "the SDK's start", 10);
    ASSERT_TRUE(TovanelAdsManager::Instance()->IsInitialize);
    Handler().TrackUserMetric("start_tutorial");
    Handler().TrackUserMetric("complete_tutorial");
    player.Wait(2);
    Use("Advert Screen");
    player.Click("Watch");
    WatchAdvert();
    player.Wait(1);
    Pause();
    // The pause flushes what is stored; its own event may be built after the flush has read the store.
    player.WaitUntil([this] { return Received("ad_impression") == 1; }, "the flush", 10);
    EXPECT_EQ(Received("ad_revenue"), 1);

    // Quitting stores the session's end and sends nothing; the next start sends it.
    Handler().TrackUserMetric("before_quit");
    game.Stop();
    EXPECT_EQ(Received("session_end"), 0);
    EXPECT_EQ(Received("before_quit"), 0);
    Launch();
    player.WaitUntil([] { return Handler().SDKInitialize; }, "the SDK's start", 10);
    Pause();
    player.WaitUntil([this] { return Received("session_end") == 1; }, "the last run's events", 10);
    EXPECT_EQ(Received("before_quit"), 1);
    for (const char* name : {"sdk_init_start", "init", "session_start", "start_tutorial", "complete_tutorial",
                             "ad_revenue", "ad_impression", "velkor_user_engagement", "session_pause"}) {
        EXPECT_GE(Received(name), 1) << name;
    }
    EXPECT_EQ(Received("ad_revenue"), 1);
    EXPECT_EQ(Received("ad_impression"), 1);

    std::set<std::string> seen;
    std::set<std::int64_t> batches;
    for (const publisher::ReceivedEvent& event : server->Events()) {
        EXPECT_TRUE(seen.insert(event.json).second) << "sent twice: " << event.json;
        batches.insert(event.batch);
    }
    EXPECT_GE(batches.size(), 2u);
}

TEST_F(JourneyPublisher, AGameStartedOfflineReconnectsAfterTheFirstPauseOnceTheServerAnswers) {
    ReservePort();
    Launch();
    player.WaitUntil([] { return Count(SdkLog(), "entering reconnection loop...") == 1; }, "the offline start", 15);
    EXPECT_TRUE(velkor::Velkor::IsOfflineMode());
    StartServer();
    const double offlineAt = Time().Now();
    // The exchanges take real time, which the test's frames would otherwise outrun.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!velkor::Velkor::IsInitialized() && std::chrono::steady_clock::now() < until) {
        player.Wait(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(velkor::Velkor::IsInitialized()) << SdkLog();
    EXPECT_GE(Time().Now() - offlineAt, 9.9);
    EXPECT_LE(Time().Now() - offlineAt, 15.0);
    // The loop ends once the player is signed in again, which is one more exchange.
    while (Count(SdkLog(), "Reconnection loop exited.") == 0 && std::chrono::steady_clock::now() < until) {
        player.Wait(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Count(SdkLog(), "Authentication succeeded from offline."), 1);
    EXPECT_FALSE(velkor::Velkor::IsOfflineMode());
    // The handler looks only once: adverts wait for the next launch.
    EXPECT_FALSE(Handler().SDKInitialize);
    EXPECT_EQ(Count(SdkLog(), "Reconnection retry in 10 seconds..."), 1);
    EXPECT_EQ(Count(SdkLog(), "Reconnection retry in 20 seconds..."), 0);
    EXPECT_EQ(Count(SdkLog(), "Reconnection loop exited."), 1);
}

} // namespace
} // namespace quellora
