#include "sdk/core/events/event_sender.h"

#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/preferences.h"
#include "sdk/core/net/http_request.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor_locale.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>

namespace quellora::velkor {
namespace {

constexpr std::array kReservedKeys = {"user_id", "device_id", "player_id", "session_id", "game_id"};
constexpr std::array kSessionEvents = {"session_start",    "session_end",       "session_pause",
                                       "session_continue", "session_heartbeat", "velkor_user_engagement"};
constexpr const char* kStageLevelKey = "VelkorCurrentStageLevel";
constexpr const char* kStageModeKey = "VelkorCurrentStageMode";
constexpr int kProbeSeconds = 5;

std::atomic<bool> _isQuitting{false};

std::map<std::string, Data>& Flags() {
    static std::map<std::string, Data> flags;
    return flags;
}

std::string FlagText(const std::string& key) {
    const auto found = Flags().find(key);
    return found == Flags().end() ? "" : found->second.Text();
}

Data Optional(const std::optional<std::string>& value) { return value ? Data(*value) : Data(); }

/// The text of an entry, whatever plain kind it holds.
std::string AsText(const Data& value) {
    if (value.IsString()) return value.Text();
    if (value.IsNull()) return "";
    return WriteJson(value);
}

std::string HostOf(const std::string& url) { return SplitUrl(url).host; }

/// The value of the first line that begins with "loc=", trimmed; nothing without one.
std::optional<std::string> TraceLocation(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (line.starts_with("loc=")) {
            line.remove_prefix(4);
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
            return std::string(line);
        }
        start = end + 1;
    }
    return std::nullopt;
}

template <class Value>
std::string Printed(const std::optional<Value>& value) {
    return value ? fmt::format("{}", *value) : "";
}

} // namespace

namespace ExperimentManager {
void SetFlag(const std::string& key, Data value) { Flags()[key] = std::move(value); }
Data GetFlag(const std::string& key) {
    const auto found = Flags().find(key);
    return found == Flags().end() ? Data() : found->second;
}
void SetSessionId(const std::string& id) { SetFlag("current_session_id", id); }
std::string GetSessionId() { return FlagText("current_session_id"); }
std::string GetActiveExperiment() { return FlagText("current_experiment"); }
std::string GetSessionTag() { return FlagText("current_feature"); }
void Reset() { Flags().clear(); }
} // namespace ExperimentManager

std::string RoundTripTime(std::int64_t unixMs) {
    const std::int64_t milliseconds = ((unixMs % 1000) + 1000) % 1000;
    const std::time_t seconds = static_cast<std::time_t>((unixMs - milliseconds) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:07}Z", utc, milliseconds * 10000);
}

EventSender::EventSender(EventSenderConfig config, std::shared_ptr<VelkorLocale> locale) : _config(std::move(config)) {
    if (_config.BaseUrl.empty()) throw std::invalid_argument("Base URL must be provided (config)");
    if (_config.ClientId.empty()) throw std::invalid_argument("Client ID must be provided (config)");
    if (_config.BundleId.empty()) throw std::invalid_argument("Bundle ID must be provided (config)");
    if (!locale) throw std::invalid_argument("locale");
    _locale = std::move(locale);

    TaskLoop& loop = TaskLoop::Current();
    startAnchorMs = static_cast<double>(loop.UtcNowMs()) - loop.MonotonicSeconds() * 1000;
    _deviceId = SdkDevice::Current().deviceId;
    // The desktop has no advertising id.
    _uniqueId = std::nullopt;

    Detach(SendLoop(this, alive, loopToken));
    Detach(Migrate(this, alive));
}

EventSender::~EventSender() {
    Dispose();
    *alive = false;
}

void EventSender::Dispose() {
    if (std::exchange(disposed, true)) return;
    loopToken.Cancel();
}

bool EventSender::IsQuitting() { return _isQuitting.load(); }
void EventSender::ResetQuitting() { _isQuitting.store(false); }

void EventSender::OnQuitting() {
    _isQuitting.store(true);
    // A request or a flush may be holding the queue: what waits there would otherwise never reach the store.
    if (!_config.NativePlugin) return writeQueue.clear();
    while (!writeQueue.empty()) {
        _config.NativePlugin->InsertEvent(writeQueue.front());
        writeQueue.pop_front();
    }
}

void EventSender::SetProperties(std::optional<std::int64_t> userId, std::optional<std::int64_t> playerId,
                                std::optional<std::int64_t> credentialId, std::optional<std::string> credentialProvider,
                                std::optional<std::int64_t> gameId, std::optional<std::int64_t> gamePlatformId,
                                std::optional<std::string> sessionId, std::optional<std::string> ipAddress,
                                std::optional<bool> isSandbox) {
    _log.Debug(fmt::format("[Event Sender] Setting fields: userId={}, playerId={}, credentialId={}, "
                           "credentialProvider={}, gameId={}, gamePlatformId={}, sessionId={}, ipAddress={}, "
                           "isSandbox={}",
                           Printed(userId), Printed(playerId), Printed(credentialId), credentialProvider.value_or(""),
                           Printed(gameId), Printed(gamePlatformId), sessionId.value_or(""), ipAddress.value_or(""),
                           Printed(isSandbox)),
               "SetProperties");
    const auto number = [](std::optional<std::int64_t>& field, const std::optional<std::int64_t>& value) {
        if (value == 0) return;
        field = value;
    };
    const auto text = [](std::optional<std::string>& field, const std::optional<std::string>& value) {
        if (value && value->empty()) return;
        field = value;
    };
    number(identity.userId, userId);
    number(identity.playerId, playerId);
    number(identity.credentialId, credentialId);
    text(identity.credentialProvider, credentialProvider);
    number(identity.gameId, gameId);
    number(identity.gamePlatformId, gamePlatformId);
    text(identity.sessionId, sessionId);
    text(identity.ipAddress, ipAddress);
    if (isSandbox) identity.isSandbox = isSandbox;
}

void EventSender::Send(const std::string& name, Data data) {
    if (name.empty()) throw std::invalid_argument("name");
    if (!data.IsMap()) data = Data::Map();
    for (const char* key : kReservedKeys) {
        if (!data.Has(key)) continue;
        data.Take(key);
        _log.Debug(fmt::format("[Event Sender] Removed reserved key '{}' from event payload.", key), "Send");
    }
    Data cleaned = Data::Map();
    for (const Data& entry : data) {
        if (!entry.IsNull()) cleaned.Append(entry.Key(), entry);
    }
    // The rest runs on the main thread, wherever the caller was.
    TaskLoop::Current().Post([self = this, guard = alive, name, cleaned]() mutable {
        if (*guard) Detach(BuildAndStore(self, guard, std::move(name), std::move(cleaned)));
    });
}

Task<void> EventSender::BuildAndStore(EventSender* self, std::shared_ptr<bool> alive, std::string name, Data data) {
    const auto add = [&data](std::string_view key, Data value) {
        if (!data.Has(key)) data.Append(key, std::move(value));
    };
    const SdkDevice& device = SdkDevice::Current();
    try {
        add("event_version", 1);
        add("event_name", name);
        add("sdk_version", SdkDevice::kSdkVersion);
        add("device_id", self->_deviceId);
        add("device_os_version", device.osAgent);
        add("device_os", device.osFamily);
        add("device_type", device.deviceType);
        add("device_model", device.deviceModel);
        add("bundle_id", self->_config.BundleId);
        add("game_version", device.gameVersion);
        add("ipAddress", Optional(self->identity.ipAddress));
        add("is_sandbox", self->identity.isSandbox ? Data(*self->identity.isSandbox) : Data());
        const bool offline = self->_config.IsOfflineModeFunc && self->_config.IsOfflineModeFunc();
        add("offline_mode", offline);
        if (!data.Has("country")) {
            std::string country = self->_locale->GetCountry();
            // While quitting no answer would come in time: the event is stored without a country.
            if (country.empty() && !offline && !_isQuitting.load()) {
                country = co_await LookUpCountry(self, alive);
                if (!*alive) co_return;
                if (!country.empty()) self->_locale->SetCountry(country);
                country = self->_locale->GetCountry().empty() ? country : self->_locale->GetCountry();
            }
            add("country", country);
        }
        if (const std::string experiment = ExperimentManager::GetActiveExperiment(); !experiment.empty()) {
            add("experiment", experiment);
        }
        const std::string tag = ExperimentManager::GetSessionTag();
        if (!tag.empty() && std::find(kSessionEvents.begin(), kSessionEvents.end(), name) != kSessionEvents.end()) {
            add("tag", tag);
        }
        const bool firebaseOff = self->_config.FirebaseConfig && self->_config.FirebaseConfig->Android_ &&
                                 self->_config.FirebaseConfig->Android_->CustomEventDisabled;
        if (!firebaseOff) {
            co_await FetchFirebaseIds(self, alive);
            if (!*alive) co_return;
            if (!self->firebaseSessionId.empty()) add("firebase_analytics_session_id", self->firebaseSessionId);
            if (!self->firebaseInstallationId.empty()) add("firebase_installation_id", self->firebaseInstallationId);
        }
        TaskLoop& loop = TaskLoop::Current();
        const auto eventTime = static_cast<std::int64_t>(self->startAnchorMs + loop.MonotonicSeconds() * 1000);
        add("timestamp", RoundTripTime(eventTime));
        const Identity& who = self->identity;
        if (who.userId) add("user_id", *who.userId);
        if (who.playerId) add("player_id", *who.playerId);
        if (who.credentialId) add("credential_id", *who.credentialId);
        if (who.credentialProvider) add("credential_provider", *who.credentialProvider);
        if (who.gameId) add("game_id", *who.gameId);
        if (who.gamePlatformId) add("game_platform_id", *who.gamePlatformId);
        if (const std::string session = ExperimentManager::GetSessionId(); !session.empty()) add("session_id", session);
        if (self->_uniqueId) add("unique_id", *self->_uniqueId);

        Preferences& preferences = Service<Preferences>();
        if (name == "game_stage_start") {
            std::string level = AsText(data["level"]);
            if (level.empty()) level = AsText(data["game_level"]);
            std::vector<std::pair<std::string, std::string>> remembered;
            if (!level.empty()) remembered.emplace_back(kStageLevelKey, level);
            if (const std::string mode = AsText(data["stage_mode"]); !mode.empty()) {
                remembered.emplace_back(kStageModeKey, mode);
            }
            if (!remembered.empty()) preferences.SetStrings(remembered);
        }
        if (const std::string level = preferences.GetString(kStageLevelKey); !level.empty()) {
            add("current_stage_level", level);
        }
        if (const std::string mode = preferences.GetString(kStageModeKey); !mode.empty()) {
            add("current_stage_mode", mode);
        }
        self->_lastEventTime = eventTime;
    } catch (const std::exception& error) {
        // An event that cannot be built is not stored.
        self->_log.Warning(std::string("[Event Sender] Failed to build event: ") + error.what(), "Send");
        co_return;
    }

    self->EnqueueEventForStorage(WriteJson(data));
    const int count = co_await self->GetEventCount();
    if (!*alive) co_return;
    self->_log.Debug(fmt::format("[Event Sender] Event '{}' enqueued, current queue length: {}", name, count), "Send");
    self->CheckConnectivity(name);
}

Task<void> EventSender::FetchFirebaseIds(EventSender* self, std::shared_ptr<bool> alive) {
    if (self->firebaseFetched) co_return;
    INativeFirebase* firebase = self->_config.NativeFirebase;
    if (!firebase) {
        self->firebaseFetched = true;
        co_return;
    }
    try {
        Completion<std::string> session;
        firebase->GetFirebaseAnalyticsSessionID([session](std::string id) mutable { session.Set(std::move(id)); });
        std::string sessionId = co_await session.GetTask();
        if (!*alive) co_return;
        Completion<std::string> installation;
        firebase->GetFirebaseInstallationID(
            [installation](std::string id) mutable { installation.Set(std::move(id)); });
        std::string installationId = co_await installation.GetTask();
        if (!*alive) co_return;
        self->firebaseSessionId = std::move(sessionId);
        self->firebaseInstallationId = std::move(installationId);
        self->firebaseFetched = true;
    } catch (const std::exception& error) {
        self->_log.Warning(std::string("[Event Sender] Failed to get Firebase IDs: ") + error.what(), "Send");
    }
}

Task<std::string> EventSender::LookUpCountry(EventSender* self, std::shared_ptr<bool> alive) {
    try {
        HttpRequest request(HttpMethod::Post, VelkorHosts::Current().geoIp + "/api/v1/geoip/country");
        request.WithHeader("X-CLIENT-ID", self->_config.ClientId).WithJsonBody(Data::Map());
        const Data data = co_await request.Send("GeoIPData");
        if (!*alive) co_return "";
        const std::string json = WriteJson(data);
        self->_log.Debug("[Event Sender] GeoIP response (inner data): " + json, "GetCountry");
        const std::string country = data.IsMap() ? data["country"].Text() : "";
        if (country.empty()) {
            self->_log.Warning("[Event Sender] Failed to get country from GeoIP response: " + json, "GetCountry");
        }
        co_return country;
    } catch (const std::exception& error) {
        self->_log.Warning(std::string("[Event Sender] Failed to get country ID from GeoIP: ") + error.what(),
                           "GetCountry");
    }
    // Only a failed geo-IP request falls back to the trace page.
    const std::string host = HostOf(self->_config.BaseUrl);
    self->_log.Debug("[Event Sender] Domain extracted from baseUrl: " + host, "GetCountry");
    try {
        HttpRequest trace(HttpMethod::Get, "https://" + host + "/cdn-cgi/trace");
        const std::string text = co_await trace.SendRaw();
        if (!*alive) co_return "";
        const std::optional<std::string> location = TraceLocation(text);
        self->_log.Debug("[Event Sender] Location value: " + location.value_or(""), "GetCountry");
        co_return location.value_or("");
    } catch (const std::exception& error) {
        self->_log.Warning(std::string("[Event Sender] Failed to get country ID from Cloudflare Trace: ") +
                               error.what(),
                           "GetCountry");
    }
    co_return "";
}

void EventSender::CheckConnectivity(const std::string& eventName) {
    if (eventName == "offline") return;
    TaskLoop& loop = TaskLoop::Current();
    const double now = loop.MonotonicSeconds();
    if (_lastConnectivityCheck && now - *_lastConnectivityCheck < ConnectivityCheckInterval) return;
    _lastConnectivityCheck = now;
    _log.Debug("[Event Sender] Checking internet connection status after sending event", "Send");
    if (!_config.ProbeConnection) {
        _log.Warning("[Event Sender] Connectivity check skipped: no probe", "Send");
        return;
    }
    Task<bool> probe = _config.ProbeConnection(kProbeSeconds);
    probe.OnDone([probe, self = this, guard = alive] {
        if (!*guard || probe.IsFailed()) return;
        if (probe.Get()) {
            self->NotifyOnline();
        } else {
            self->NotifyOffline();
        }
    });
}

void EventSender::NotifyOnline() {
    if (_config.AdjustOfflineModeDisabledFunc && _config.AdjustOfflineModeDisabledFunc()) return;
    if (!_config.NativeTracker) return;
    try {
        _config.NativeTracker->OnOnline();
    } catch (...) {
    }
}

void EventSender::NotifyOffline() {
    if (_config.AdjustOfflineModeDisabledFunc && _config.AdjustOfflineModeDisabledFunc()) return;
    if (!_config.NativeTracker) return;
    try {
        _config.NativeTracker->OnOffline();
    } catch (...) {
    }
}

std::string EventSender::SanitizeHeaderValue(const std::string& value) const {
    if (value.empty()) return "";
    std::string clean = StripControlCharacters(value);
    if (clean != value) {
        _log.Info("[Event Sender] Header value sanitized. Original: " + value + ", Sanitized: " + clean,
                  "SanitizeHeaderValue");
    }
    return clean;
}

void EventSender::EnqueueEventForStorage(std::string json) {
    writeQueue.push_back(std::move(json));
    ProcessWriteQueue();
}

void EventSender::ProcessWriteQueue() {
    if (_isProcessingWriteQueue.load() || _writeQueuePaused.load()) return;
    _isProcessingWriteQueue.store(true);
    try {
        while (!writeQueue.empty()) {
            std::string json = std::move(writeQueue.front());
            writeQueue.pop_front();
            if (_config.NativePlugin) _config.NativePlugin->InsertEvent(json);
        }
        CheckEviction();
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Event Sender] Write queue processing failed: ") + error.what(), "ProcessWriteQueue");
    }
    _isProcessingWriteQueue.store(false);
    if (!writeQueue.empty() && !_writeQueuePaused.load()) ProcessWriteQueue();
}

void EventSender::CheckEviction() {
    INativeEventStorage* store = _config.NativePlugin;
    if (!store) return;
    try {
        int count = 0;
        store->GetEventCount([&count](int value) { count = value; });
        if (count <= _config.MaxStoredEvents) return;
        const int evict = (count - _config.MaxStoredEvents) + std::max(1, _config.MaxStoredEvents / 10);
        _log.Warning(fmt::format("[Event Sender] Storage exceeded cap ({}/{}). Evicting {} oldest events.", count,
                                 _config.MaxStoredEvents, evict),
                     "CheckEviction");
        std::vector<std::int64_t> ids;
        store->GetEventsBatch(evict, 0, [&ids](std::vector<NativeEvent> rows) {
            for (const NativeEvent& row : rows) ids.push_back(row.Id);
        });
        if (!ids.empty()) store->DeleteEventsByIds(ids, [](int) {});
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Event Sender] Eviction check failed: ") + error.what(), "CheckEviction");
    }
}

Task<int> EventSender::GetEventCount() {
    Completion<int> done;
    try {
        if (!_config.NativePlugin) {
            done.Set(0);
        } else {
            _config.NativePlugin->GetEventCount([done](int count) mutable { done.Set(count); });
        }
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Event Sender] GetEventCount failed: ") + error.what(), "GetEventCount");
        done.Set(0);
    }
    return done.GetTask();
}

Task<std::vector<NativeEvent>> EventSender::GetEventsBatch(int limit, int offset) {
    Completion<std::vector<NativeEvent>> done;
    try {
        if (!_config.NativePlugin) {
            done.Set();
        } else {
            _config.NativePlugin->GetEventsBatch(
                limit, offset, [done](std::vector<NativeEvent> rows) mutable { done.Set(std::move(rows)); });
        }
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Event Sender] GetEventsBatch failed: ") + error.what(), "GetEventsBatch");
        done.Set();
    }
    return done.GetTask();
}

Task<int> EventSender::DeleteEventsByIds(std::vector<std::int64_t> ids) {
    Completion<int> done;
    try {
        if (!_config.NativePlugin) {
            done.Set(0);
        } else {
            _config.NativePlugin->DeleteEventsByIds(ids, [done](int removed) mutable { done.Set(removed); });
        }
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Event Sender] DeleteEventsByIds failed: ") + error.what(), "DeleteEventsByIds");
        done.Set(0);
    }
    return done.GetTask();
}

Task<std::vector<std::string>> EventSender::GetOldEvents() {
    Completion<std::vector<std::string>> done;
    try {
        if (!_config.NativePlugin) {
            done.Set();
        } else {
            _config.NativePlugin->GetEvents(
                [done](std::vector<std::string> texts) mutable { done.Set(std::move(texts)); });
        }
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Event Sender] GetEvents failed: ") + error.what(), "GetEvents");
        done.Set();
    }
    return done.GetTask();
}

Task<void> EventSender::Migrate(EventSender* self, std::shared_ptr<bool> alive) {
    try {
        if (co_await self->GetEventCount() >= 1 || !*alive) co_return;
        const std::vector<std::string> texts = co_await self->GetOldEvents();
        if (!*alive || texts.empty()) co_return;
        self->_log.Info(
            fmt::format("[Event Sender] Migrating {} events from old blob format to per-row storage", texts.size()),
            "MigrateOldBlob");
        for (const std::string& text : texts) self->_config.NativePlugin->InsertEvent(text);
        self->_config.NativePlugin->DeleteEvents();
        self->_log.Info(
            fmt::format("[Event Sender] Migration complete. {} events moved to per-row storage.", texts.size()),
            "MigrateOldBlob");
    } catch (const std::exception& error) {
        self->_log.Warning(std::string("[Event Sender] Old blob migration failed (non-fatal): ") + error.what(),
                           "MigrateOldBlob");
    }
}

Task<int> EventSender::PostBatch(EventSender* self, std::shared_ptr<bool> alive, std::vector<NativeEvent> rows) {
    std::vector<Data> objects;
    std::vector<std::int64_t> ids;
    for (const NativeEvent& row : rows) {
        ids.push_back(row.Id);
        const std::optional<Data> object = ParseJson(row.EventJson);
        if (object && object->IsMap()) objects.push_back(*object);
    }
    HttpRequest request(HttpMethod::Post, self->_config.BaseUrl + "/events");
    request.WithHeader("X-CLIENT-ID", self->_config.ClientId)
        .WithHeader("X-DEVICE-ID", self->SanitizeHeaderValue(self->_deviceId))
        .WithNdjsonBody(objects)
        .NoVerboseLog();
    co_await request.Send("EventResponse");
    if (!*alive) co_return 0;
    // Every row read is deleted, also one whose text was not an event, so that it cannot stall the store.
    co_await self->DeleteEventsByIds(ids);
    co_return static_cast<int>(objects.size());
}

Task<void> EventSender::SendLoop(EventSender* self, std::shared_ptr<bool> alive, CancelToken token) {
    std::optional<double> batchStart;
    while (!token.IsCancelled()) {
        try {
            co_await Delay{self->_config.CycleDelay / 1000.0, true, token};
        } catch (const TaskCancelled&) {
            co_return;
        }
        if (!*alive || _isQuitting.load()) continue;
        const int count = co_await self->GetEventCount();
        if (!*alive) co_return;
        if (count == 0) {
            batchStart.reset();
            continue;
        }
        TaskLoop& loop = TaskLoop::Current();
        if (!batchStart) batchStart = loop.MonotonicSeconds();
        const double ageMs = (loop.MonotonicSeconds() - *batchStart) * 1000;
        const bool batchFull = count >= static_cast<int>(self->_config.BatchSize);
        const bool periodElapsed = ageMs >= self->_config.BatchPeriodMs;
        self->_log.Debug(fmt::format("[Event Sender] pendingCount: {}, batchFull: {}, periodElapsed: {}, batchAgeMs: "
                                     "{:.0f}, batchPeriodMs: {}",
                                     count, batchFull, periodElapsed, ageMs, self->_config.BatchPeriodMs),
                         "SendLoop");
        if (!batchFull && !periodElapsed) continue;
        if (self->_isFlushing.load()) {
            self->_log.Debug("[Event Sender] flush in progress, skipping send cycle", "SendLoop");
            continue;
        }
        if (self->_config.IsOfflineModeFunc && self->_config.IsOfflineModeFunc()) {
            self->NotifyOffline();
            self->_log.Debug("[Event Sender] device is offline, continue to next cycle", "SendLoop");
            continue;
        }
        self->NotifyOnline();
        const std::vector<NativeEvent> rows = co_await self->GetEventsBatch(self->_config.MaxBatchSize, 0);
        if (!*alive) co_return;
        if (rows.empty()) {
            self->_log.Debug("[Event Sender] batch is null or empty", "SendLoop");
            continue;
        }
        const auto parsed = std::count_if(rows.begin(), rows.end(), [](const NativeEvent& row) {
            const std::optional<Data> object = ParseJson(row.EventJson);
            return object && object->IsMap();
        });
        if (parsed == 0) {
            self->_log.Debug("[Event Sender] eventDicts is empty after deserialization", "SendLoop");
            continue;
        }
        self->_log.Info(fmt::format("[Event Sender] sending batch: {} events (batchFull={}, periodElapsed={})", parsed,
                                    batchFull, periodElapsed),
                        "SendLoop");
        self->_writeQueuePaused.store(true);
        try {
            const int sent = co_await PostBatch(self, alive, rows);
            if (!*alive) co_return;
            const int left = co_await self->GetEventCount();
            if (!*alive) co_return;
            self->_log.Info(
                fmt::format("[Event Sender] sent {} events, deleted {}. {} remaining.", sent, rows.size(), left),
                "SendLoop");
        } catch (const std::exception& error) {
            self->_log.Error(std::string("[Event Sender] failed to send events: ") + error.what(), "SendLoop");
        }
        if (!*alive) co_return;
        batchStart.reset();
        self->_writeQueuePaused.store(false);
        if (!_isQuitting.load()) self->ProcessWriteQueue();
    }
}

void EventSender::Flush() {
    if (_isQuitting.load()) {
        _log.Debug("[Event Sender] Flush skipped: app is quitting. Events will be sent on next launch.", "Flush");
        return;
    }
    TaskLoop& loop = TaskLoop::Current();
    if (!loop.IsMainThread()) {
        loop.Post([self = this, guard = alive] {
            if (*guard) self->Flush();
        });
        return;
    }
    if (_isFlushing.exchange(true)) return;
    Detach(FlushAsync(this, alive));
}

Task<void> EventSender::FlushAsync(EventSender* self, std::shared_ptr<bool> alive) {
    while (self->_isProcessingWriteQueue.load() && !_isQuitting.load()) {
        co_await Delay{0, false};
        if (!*alive) co_return;
    }
    // A send-loop request in flight holds the queue paused: wait for it, so the same rows are never posted twice.
    while (self->_writeQueuePaused.load() && !_isQuitting.load()) {
        co_await Delay{0, false};
        if (!*alive) co_return;
    }
    self->_writeQueuePaused.store(true);
    try {
        while (true) {
            if (_isQuitting.load()) {
                self->_log.Debug("[Event Sender] Flush aborted: app is quitting mid-flush.", "Flush");
                break;
            }
            const std::vector<NativeEvent> rows = co_await self->GetEventsBatch(self->_config.MaxBatchSize, 0);
            if (!*alive) co_return;
            if (rows.empty()) {
                self->_log.Debug("[Event Sender] Flush: no more events to send", "Flush");
                break;
            }
            self->_log.Debug(fmt::format("[Event Sender] Flush: sending batch of {} events", rows.size()), "Flush");
            const bool anyEvent = std::any_of(rows.begin(), rows.end(), [](const NativeEvent& row) {
                const std::optional<Data> object = ParseJson(row.EventJson);
                return object && object->IsMap();
            });
            if (!anyEvent) break;
            const int sent = co_await PostBatch(self, alive, rows);
            if (!*alive) co_return;
            self->_log.Info(fmt::format("[Event Sender] Flushed {} events.", sent), "Flush");
        }
    } catch (const std::exception& error) {
        if (!_isQuitting.load()) {
            self->_log.Warning(std::string("[Event Sender] Failed to flush events: ") + error.what(), "Flush");
        }
    }
    if (!*alive) co_return;
    self->_isFlushing.store(false);
    self->_writeQueuePaused.store(false);
    if (!_isQuitting.load()) self->ProcessWriteQueue();
}

} // namespace quellora::velkor
