/*
 * Runs the event pipeline from Send through a store on disk to a scripted transport, on a clock
 * that the tests move themselves. An event waits in memory, is written to the store, leaves in a
 * batch and is deleted once the tracker has accepted it. The tests therefore look in two places:
 * the rows still stored and the bodies already posted. Restart puts a new sender and store over
 * the same folder, which shows what survives a launch. The session tracker and the event service
 * are tested by the events they leave in this pipeline.
 */
#include "../net/fake_transport.h"
#include "../sdk_test.h"
#include "engine/base/json.h"
#include "engine/platform/data_folder.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/events/velkor_event_service.h"
#include "sdk/core/native/default_native_plugin.h"
#include "sdk/core/velkor_locale.h"

namespace quellora::velkor {
namespace {

/// A sender over a real event store in a temporary folder, with a scripted tracker.
class EventSenderTest : public SdkTest {
protected:
    EventSenderTest() : transport(std::make_shared<FakeTransport>()) {
        SetTransport(transport);
        // Milliseconds: a fixed start plus the loop's own time, so timestamps are repeatable and
        // move only when a test advances the loop.
        loop.SetUtcClock([this] { return 1767225600000 + static_cast<std::int64_t>(loop.RealNow() * 1000); });
        transport->fallback = FakeTransport::Status(200, R"({"data": {}})");
        locale = std::make_shared<VelkorLocale>(std::nullopt);
        locale->SetCountry("ID");
        Restart();
    }
    ~EventSenderTest() override {
        // The sender holds a raw pointer to the store, so it goes first. The calls after it undo
        // static state that would otherwise carry over into the next test.
        sender.reset();
        SetTransport(nullptr);
        EventSender::ResetQuitting();
        ExperimentManager::Reset();
    }

    /// A new sender and store over the same folder, as a new launch of the game.
    void Restart() {
        // The old sender must be gone before its store is replaced, since it keeps only a raw
        // pointer. The assignment below destroys the old store after the new one is built, so both
        // exist over the folder for a moment.
        sender.reset();
        store = std::make_unique<DefaultNativePlugin>(folder.Path(), ProtectedStorage(folder.Path() / "protected"));
        EventSenderConfig config;
        config.BaseUrl = "http://127.0.0.1:1/api/v1";
        config.ClientId = "client";
        config.BundleId = "com.example.game";
        config.NativePlugin = store.get();
        // Reads the member on each call, so a test can switch offline after the sender has been
        // built.
        config.IsOfflineModeFunc = [this] { return offline; };
        sender = std::make_unique<EventSender>(config, locale);
    }
    int Stored() {
        int count = 0;
        // The callback writes to a local by reference, so this relies on the store answering
        // before the call returns. The batch reads below rely on the same.
        store->GetEventCount([&count](int value) { count = value; });
        return count;
    }
    std::vector<std::string> StoredNames() {
        std::vector<NativeEvent> rows;
        store->GetEventsBatch(1000, 0, [&rows](std::vector<NativeEvent> batch) { rows = std::move(batch); });
        std::vector<std::string> names;
        for (const NativeEvent& row : rows) names.push_back((*ParseJson(row.EventJson))["event_name"].Text());
        return names;
    }
    /// The events of every batch posted to the tracker, by name.
    std::vector<std::vector<std::string>> Batches() const {
        std::vector<std::vector<std::string>> batches;
        for (const HttpExchange& exchange : transport->sent) {
            if (!exchange.url.ends_with("/events")) continue;
            std::vector<std::string>& names = batches.emplace_back();
            std::size_t start = 0;
            // The body holds one JSON object per line. For "A\nB" the first pass takes 0 to 1, the
            // second finds no newline and takes 2 to 3, and start = 4 ends the loop. A trailing
            // newline adds no empty entry.
            while (start < exchange.body.size()) {
                std::size_t end = exchange.body.find('\n', start);
                if (end == std::string::npos) end = exchange.body.size();
                names.push_back((*ParseJson(exchange.body.substr(start, end - start)))["event_name"].Text());
                start = end + 1;
            }
        }
        return batches;
    }
    void SendMany(int count, const std::string& prefix) {
        for (int i = 0; i < count; ++i) sender->Send(prefix + std::to_string(i));
        // Runs one pass of the loop without letting time pass, so no batch timer moves on.
        loop.Update(0, 0);
    }

    DataFolder folder;
    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<VelkorLocale> locale;
    // Declared before the sender, and so destroyed after it.
    std::unique_ptr<DefaultNativePlugin> store;
    std::unique_ptr<EventSender> sender;
    bool offline = false;
};

TEST_F(EventSenderTest, EventsCarryTheSendersFieldsAndNotTheCallersReservedOnes) {
    sender->SetProperties(17, 0, 0, "", 1042, 0, "", "10.1.2.3", false);
    ExperimentManager::SetSessionId("s-1");
    ExperimentManager::SetFlag("current_feature", "laundry");
    Data data = Data::Map();
    // user_id is reserved, so the 99 gives way to the 17 set above. event_version is the caller's
    // to set, and a null value is dropped instead of being written.
    data.Set("user_id", 99);
    data.Set("event_version", 2);
    data.Set("nothing", Data());
    sender->Send("session_heartbeat", data);
    sender->Send("ad_revenue");
    loop.Update(0, 0);
    std::vector<NativeEvent> rows;
    store->GetEventsBatch(10, 0, [&rows](std::vector<NativeEvent> batch) { rows = std::move(batch); });
    ASSERT_EQ(rows.size(), 2u);
    const Data first = *ParseJson(rows[0].EventJson);
    EXPECT_EQ(first["user_id"].AsInt64(), 17);
    EXPECT_EQ(first["event_version"].AsInt64(), 2);
    EXPECT_FALSE(first.Has("nothing"));
    EXPECT_EQ(first["game_id"].AsInt64(), 1042);
    EXPECT_EQ(first["session_id"].Text(), "s-1");
    // Comes from the locale that the fixture set up.
    EXPECT_EQ(first["country"].Text(), "ID");
    EXPECT_EQ(first["ipAddress"].Text(), "10.1.2.3");
    EXPECT_EQ(first["tag"].Text(), "laundry");
    EXPECT_EQ(first["timestamp"].Text(), "2026-01-01T00:00:00.0000000Z");
    // The flag is still set here, yet ad_revenue gets no tag.
    EXPECT_FALSE(ParseJson(rows[1].EventJson)->Has("tag"));
}

TEST_F(EventSenderTest, BatchesWaitForTheirSizeOrAgeAndLeaveOnlyOnceTaken) {
    SendMany(19, "early-");
    Advance(50);
    EXPECT_TRUE(Batches().empty());
    SendMany(1, "twentieth-");
    Advance(10.1);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].size(), 20u);
    EXPECT_EQ(Stored(), 0);

    // A refused batch stays stored, and whatever arrives meanwhile is stored after the request.
    transport->fallback = FakeTransport::Fails(HttpOutcome::Result::ConnectionError);
    SendMany(20, "refused-");
    Advance(10.1);
    EXPECT_EQ(Stored(), 20);
    transport->fallback = FakeTransport::Status(200, R"({"data": {}})");
    // With the 20 refused ones, 250 events are now due. At no more than 100 per batch, that takes
    // at least three requests.
    SendMany(230, "many-");
    Advance(30.5);
    std::vector<std::string> all;
    for (const auto& batch : Batches()) {
        EXPECT_LE(batch.size(), 100u);
        all.insert(all.end(), batch.begin(), batch.end());
    }
    // std::unique drops only neighbouring duplicates, hence the sort. Posts add up to 20 + 20
    // refused + 250 = 290, while distinct names are 20 + 20 + 230 = 270.
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // The refused batch was posted once and failed; every event reached the tracker once in the batches after it.
    EXPECT_EQ(all.size(), 290u);
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()) - sorted.begin(), 270);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(EventSenderTest, OfflineKeepsEventsAndAFlushSendsThemAll) {
    offline = true;
    SendMany(25, "offline-");
    Advance(70);
    EXPECT_TRUE(Batches().empty());
    // offline is still true: an explicit flush sends regardless of it.
    sender->Flush();
    Advance(1);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].size(), 25u);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(EventSenderTest, QuittingDuringARequestStoresWhatWaitedAndSendsNothingMore) {
    transport->answerDelay = 5;
    SendMany(20, "first-");
    // Stop right after the batch has left, while its answer is on its way.
    for (int i = 0; i < 700 && transport->sent.empty(); ++i) loop.Update(1.0 / 60, 1.0 / 60);
    ASSERT_EQ(transport->sent.size(), 1u);
    SendMany(3, "during-");
    // While a request is running, new events stay in memory. OnQuitting has to write them to the
    // store or they would be lost with the process.
    EXPECT_EQ(sender->QueuedEvents(), 3u);
    sender->OnQuitting();
    EXPECT_EQ(sender->QueuedEvents(), 0u);
    sender->Flush();
    Advance(120);
    EXPECT_EQ(transport->sent.size(), 1u);

    // The next launch finds the three, and the twenty unless their answer came in time, and sends them.
    EventSender::ResetQuitting();
    transport->answerDelay = 0;
    Restart();
    const std::vector<std::string> names = StoredNames();
    // Compares just the tail, because the first twenty may or may not precede it.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"during-0", "during-1", "during-2"}));
    sender->Flush();
    Advance(1);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(EventSenderTest, SessionsPauseContinueAndExpire) {
    // Both limits are in milliseconds. The 60 second pause stays below 900000 and keeps the
    // session, while 16 minutes are 960000 and start a new one.
    SessionTracker tracker({60000, 900000}, sender.get(), nullptr);
    tracker.OnApplicationPause(false);
    const std::string first = tracker.SessionId().value_or("");
    EXPECT_EQ(first.size(), 36u);
    Advance(60.5);
    tracker.OnApplicationPause(true);
    // A repeated pause is ignored: the expected list has one session_pause for these two calls.
    tracker.OnApplicationPause(true);
    Advance(60);
    tracker.OnApplicationPause(false);
    EXPECT_EQ(tracker.SessionId(), first);
    Advance(1);
    tracker.OnApplicationPause(true);
    Advance(16 * 60, 1);
    tracker.OnApplicationPause(false);
    EXPECT_NE(tracker.SessionId(), first);
    // Dispose causes the one session_end in the list. The expired session gets none of its own,
    // only the session_start of its successor.
    tracker.Dispose();
    loop.Update(0, 0);

    // Back in front after the period has passed, the first check sends a heartbeat at once.
    const std::vector<std::string> expected = {
        "session_start",          "velkor_user_engagement", "session_heartbeat",      "velkor_user_engagement",
        "session_pause",          "session_continue",       "velkor_user_engagement", "session_heartbeat",
        "velkor_user_engagement", "session_pause",          "session_start",          "session_end"};
    std::vector<std::string> names = StoredNames();
    // The send loop may have taken full batches meanwhile; what reached the tracker counts as well.
    std::vector<std::string> all;
    // Posted events are older than those still stored, so putting the batches first keeps the
    // order in which they were sent.
    for (const auto& batch : Batches()) all.insert(all.end(), batch.begin(), batch.end());
    all.insert(all.end(), names.begin(), names.end());
    EXPECT_EQ(all, expected);
}

TEST_F(EventSenderTest, TheEventServiceRefusesKeysThatItAddsItself) {
    VelkorEventService events(nullptr, sender.get());
    events.SetProperties("ID", "10.0.0.1", false);
    Data payload = Data::Map();
    // platform may be set by the caller and reaches the event unchanged, whereas country below
    // belongs to the service and is refused.
    payload.Set("platform", "House Ads");
    events.TrackAdRevenue("house_ads", 0.25, "USD", payload);
    Data clash = Data::Map();
    clash.Set("country", "VN");
    EXPECT_THROW(events.TrackCustomEvent("first_open", clash), std::invalid_argument);
    loop.Update(0, 0);
    std::vector<NativeEvent> rows;
    store->GetEventsBatch(10, 0, [&rows](std::vector<NativeEvent> batch) { rows = std::move(batch); });
    // One row means that the refused event threw before anything of it was stored.
    ASSERT_EQ(rows.size(), 1u);
    const Data revenue = *ParseJson(rows[0].EventJson);
    EXPECT_EQ(revenue["event_name"].Text(), "ad_revenue");
    EXPECT_EQ(revenue["platform"].Text(), "House Ads");
    EXPECT_DOUBLE_EQ(revenue["revenue"].AsDouble(), 0.25);
    // The service writes ip_address, a different key from the sender's own ipAddress.
    EXPECT_EQ(revenue["ip_address"].Text(), "10.0.0.1");
}

} // namespace
} // namespace quellora::velkor
