/*
 * Drives the Velkor facade from start to shutdown against a scripted network and reads the outcome
 * from three places: its state, the requests the transport recorded and the events stored by the
 * native plugin. The fixture points the device at folders and installs the transport, but leaves
 * the facade unbuilt, so a test can still swap the configuration before its first use. The facade
 * is static, so it is shut down after each test, and within one test before another configuration
 * is tried. The closing test needs no engine and covers the parsing of attribution records.
 */
#include "engine/base/json.h"

#include "engine/platform/data_folder.h"
#include "net/fake_transport.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/events/velkor_event_service.h"
#include "sdk/core/mediation_manager.h"
#include "sdk/core/native/default_native_plugin.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/web/velkor_ad_placeholder.h"
#include "support/engine_test.h"
#include <fstream>

namespace quellora::velkor {
namespace {

/// The facade in a running engine, with the shipped configuration and a scripted network.
class VelkorTest : public EngineTest {
protected:
    VelkorTest() : transport(std::make_shared<FakeTransport>()) {
        SdkDevice& device = SdkDevice::Current();
        device.assetsFolder = BuildFolder() / "assets/sdk";
        device.dataFolder = folder.Path();
        device.bundleId = "com.tovanel.quellora";
        SetTransport(transport);
    }
    // This body runs before the members are destroyed, so the facade is gone before its data
    // folder and the fixture's hold on the transport.
    ~VelkorTest() override { Velkor::Shutdown(); }

    std::vector<double> TimesOf(std::string_view path) const {
        std::vector<double> times;
        for (std::size_t i = 0; i < transport->sent.size(); ++i) {
            // The lists of requests and times run in parallel. Comparing the end of the address
            // leaves the host and base path out of it.
            if (transport->sent[i].url.ends_with(path)) times.push_back(transport->sentAt[i]);
        }
        return times;
    }
    std::vector<std::string> StoredNames() {
        std::vector<NativeEvent> rows;
        // The rows are read straight after the call, so this relies on the plugin calling back
        // before it returns.
        Velkor::Instance().NativePlugin()->GetEventsBatch(1000, 0, [&rows](auto batch) { rows = std::move(batch); });
        std::vector<std::string> names;
        for (const NativeEvent& row : rows) names.push_back((*ParseJson(row.EventJson))["event_name"].Text());
        return names;
    }
    // Plays the server: the init request gets a full set of settings, and any other request an
    // empty data object, which is a success without content.
    static HttpOutcome Init(const HttpExchange& exchange) {
        if (exchange.url.ends_with("/games/init")) {
            return FakeTransport::Respond(200, R"({"data": {"country": "id", "ip_address": "127.0.0.1",
                "remote_configs": {"feature_flags": {"a": " TRUE ", "b": "yes", "": "true"}},
                "country_to_currency_map": {"ID": "IDR"}, "offline_mode": false}})");
        }
        return FakeTransport::Respond(200, R"({"data": {}})");
    }

    DataFolder folder;
    std::shared_ptr<FakeTransport> transport;
};

TEST_F(VelkorTest, WithoutAServerItTriesFourTimesThenPlaysOfflineAndReconnectsLater) {
    Task<void> start = Velkor::InitAsync();
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }, 5));
    // Get would rethrow a failure, so falling back to offline play counts as a normal end of the
    // start.
    start.Get();
    const std::vector<double> tries = TimesOf("/games/init");
    ASSERT_EQ(tries.size(), 4u);
    // The random factor is real here, so the three waits of 0.5, 1 and 2 s are bounded by a
    // quarter either way: 2.625 to 4.375 s in total, with 0.1 s of slack at each end.
    EXPECT_GT(tries[3] - tries[0], 0.375 + 0.75 + 1.5 - 0.1);
    EXPECT_LT(tries[3] - tries[0], 0.625 + 1.25 + 2.5 + 0.1);
    EXPECT_TRUE(Velkor::IsOfflineMode());
    EXPECT_FALSE(Velkor::IsInitialized());

    // The reconnection loop pings after pauses of 10, 20 and 40 seconds of game time (the sender's own probes may
    // come between), then the server is back.
    const double offlineAt = Velkor::Instance().Loop().ScaledNow();
    RunFor(10 + 20 + 40 + 1);
    const std::vector<double> pings = TimesOf("/games/ping");
    // The pauses add up: pings are due 10, 10 + 20 = 30 and 30 + 40 = 70 seconds after going
    // offline. One second more has been run, to catch the last of them.
    for (double pause : {10.0, 30.0, 70.0}) {
        EXPECT_TRUE(
            std::any_of(pings.begin(), pings.end(), [&](double at) { return std::abs(at - offlineAt - pause) < 0.6; }))
            << "no ping " << pause << " s after going offline";
    }
    transport->fallback = Init;
    // Leaves room for one more doubled pause: 70 + 80 = 150 s is within the 71 + 81 = 152 s run by
    // now.
    RunFor(81);
    EXPECT_TRUE(Velkor::IsInitialized());
    EXPECT_FALSE(Velkor::IsOfflineMode());

    const std::vector<std::string> names = StoredNames();
    const auto count = [&](std::string_view name) { return std::count(names.begin(), names.end(), name); };
    EXPECT_EQ(count("offline"), 1);
    // The failed start and the later reconnection each record a beginning, while the first-open
    // events are recorded once over both.
    EXPECT_EQ(count("sdk_init_start"), 2);
    EXPECT_EQ(count("sdk_first_open"), 1);
    EXPECT_EQ(count("first_open"), 1);
}

TEST_F(VelkorTest, AnOnlineStartSendsItsEventsInOrderAndAppliesTheServersSettings) {
    transport->fallback = Init;
    Task<void> start = Velkor::InitAsync();
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }, 2));
    start.Get();
    EXPECT_TRUE(Velkor::IsInitialized());
    const VelkorConfig& config = *Velkor::Instance().Config().Velkor;
    // The flag arrived as " TRUE ", so blanks and case do not matter. "yes" is not taken for a
    // value and a flag without a name is dropped; neither is stored even as false.
    EXPECT_TRUE(config.IsFlagOn("a"));
    EXPECT_FALSE(config.RemoteFeatureFlags->contains("b"));
    EXPECT_FALSE(config.RemoteFeatureFlags->contains(""));
    // Gives the events that follow the end of the start a few frames to be stored.
    RunFor(0.1f);
    const std::vector<std::string> expected = {"sdk_init_start",    "game_platform_type", "init",
                                               "sdk_first_open",    "first_open",         "sdk_init_complete",
                                               "adjust_attribution"};
    std::vector<std::string> names = StoredNames();
    // The comparison is of exact order, and session events are left out of it.
    std::erase_if(names, [](const std::string& name) { return name.starts_with("session_"); });
    EXPECT_EQ(names, expected);

    Task<void> again = Velkor::InitAsync();
    RunFor(0.1f);
    EXPECT_TRUE(again.IsDone());
    // A second start on a running SDK ends by itself and sends no further init request.
    EXPECT_EQ(TimesOf("/games/init").size(), 1u);
}

TEST_F(VelkorTest, AnAnswerWithoutDataIsAFailedStartWhenOfflineFirstIsOff) {
    SdkDevice::Current().assetsFolder = folder.Path();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // facade first reads it.
    std::ofstream(folder.Path() / "revazade.json") << R"({"clientId": "c", "velkor": {"offlineFirstEnabled": false}})";
    std::string shown;
    // The dialog hands back a task that is already complete, as if the player had closed it at
    // once, so the start does not wait for a click.
    Velkor::ShowStartGameErrorDialog = [&shown](std::string message) {
        shown = std::move(message);
        Completion<void> closed;
        closed.Set();
        return closed.GetTask();
    };
    // The status is a success but the body has no data member, which has to be treated like a
    // failed request.
    transport->fallback = FakeTransport::Status(200, "{}");
    Task<void> start = Velkor::InitAsync();
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }, 2));
    // The handler is static and refers to a local string, so it is taken out before the test ends.
    Velkor::ShowStartGameErrorDialog = nullptr;
    // The error goes to the dialog and not to the caller. With offline-first off, the SDK ends up
    // neither initialized nor offline.
    EXPECT_NO_THROW(start.Get());
    EXPECT_NE(shown.find("Failed to parse response as InitGameResponse"), std::string::npos) << shown;
    EXPECT_FALSE(Velkor::IsInitialized());
    EXPECT_FALSE(Velkor::IsOfflineMode());
}

TEST_F(VelkorTest, ABadConfigurationFailsEveryUseWithTheSameError) {
    SdkDevice::Current().assetsFolder = folder.Path();
    std::ofstream(folder.Path() / "revazade.json") << "null     ";
    // The second round shows that a failed construction leaves no half-built instance behind: the
    // next use fails in the same way.
    for (int i = 0; i < 2; ++i) {
        try {
            Velkor::Instance();
            FAIL();
        } catch (const VelkorException& error) {
            EXPECT_EQ(error.ErrorCode, 3002);
            EXPECT_NE(std::string(error.what()).find("config is null"), std::string::npos);
        }
    }
}

TEST_F(VelkorTest, InAppAdvertisingBuildsTheMediationManagerOnlyWithItsSettings) {
    SdkDevice::Current().assetsFolder = folder.Path();
    struct Case {
        std::string velkor;
        std::string iaa;
        bool manager;
    };
    const std::vector<Case> cases = {
        {R"({"iaaEnabled": true})", R"(, "iaa": {"mediation": "house", "ad_formats": {"rewarded": {}}})", true},
        {R"({"iaaEnabled": false})", R"(, "iaa": {"mediation": "house"})", false},
        // Without its settings the facade goes on without a manager, and every other service is there.
        {R"({"iaaEnabled": true})", "", false},
    };
    for (const Case& item : cases) {
        // Opening the stream empties the file, so each case starts from its own text. It takes
        // effect because the previous round ended with a shutdown.
        std::ofstream(folder.Path() / "revazade.json")
            << R"({"clientId": "c", "gameId": 7, "velkor": )" << item.velkor << item.iaa << "}";
        // Null is a regular answer here, for advertising that is switched off as well as for
        // missing settings.
        MediationManager* manager = Velkor::Instance().Mediation();
        EXPECT_EQ(manager != nullptr, item.manager) << item.velkor << item.iaa;
        if (manager) {
            // The manager reports revenue to the facade's own event service, the same object and
            // not a second one.
            EXPECT_EQ(manager->AdRevenueTracker(), &Velkor::Event());
            EXPECT_NE(manager->AdPlaceholderUI(), nullptr);
            ASSERT_TRUE(manager->IAAResponse());
            EXPECT_EQ(manager->IAAResponse()->Mediation, "house");
        }
        EXPECT_NO_THROW(Velkor::Event().TrackCustomEvent("start_tutorial"));
        EXPECT_NO_THROW(Velkor::Platform());
        // The desktop's plugin has no date dialog; the facade logs its failure, and the picker waits.
        EXPECT_NO_THROW(Velkor::OpenDatePicker(2000, 1, 2, 1, {}, {}));
        EXPECT_NE(MobileDateTimePicker::Active(1), nullptr);
        Velkor::Shutdown();
    }
}

TEST(VelkorAdjustAttributionTest, BadTextGivesAnEmptyRecordAndUnknownMembersArePassedOver) {
    // The list mixes empty, broken and non-object texts with members of the wrong type. None of
    // them throws; each gives a record with the checked members unset.
    for (const std::string bad : {"", "{}", "{", "null", "[1]", R"({"network": 5})", R"({"costAmount": "x"})"}) {
        const VelkorAdjustAttribution record = VelkorAdjustAttribution::FromJson(bad);
        EXPECT_FALSE(record.Network || record.CostAmount || record.TrackerToken) << bad;
    }
    const VelkorAdjustAttribution record = VelkorAdjustAttribution::FromJson(
        R"({"trackerToken": "t", "network": "Organic", "costAmount": 0.25, "campaign": null, "whatever": [1]})");
    EXPECT_EQ(record.TrackerToken, "t");
    EXPECT_EQ(record.Network, "Organic");
    EXPECT_EQ(record.CostAmount, 0.25);
    // A null member stays unset, like an absent one, and does not spoil the members around it.
    EXPECT_FALSE(record.Campaign);
}

} // namespace
} // namespace quellora::velkor
