/*
 * Sends game events to two places and turns pausing and resuming into play sessions. A tracking
 * call adds the common properties to its payload, hands it to the native tracker and then moves it
 * to the event sender; either of the two may be null. SessionTracker needs a sender: its heartbeat
 * loop, pause handler and Dispose report foreground time through SendEngagement, which empties one
 * shared stopwatch. The loop runs from construction until Dispose or the destructor cancels it.
 * The rest makes session identifiers and reads attribution JSON.
 */
#include "sdk/core/events/velkor_event_service.h"

#include "engine/base/json.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/native/native_plugin.h"

#include <fmt/format.h>

#include <cmath>
#include <random>

namespace quellora::velkor {
namespace {

constexpr double kHeartbeatCheckSeconds = 0.1;

/// Adds an entry that must not be there yet.
void StrictAdd(Data& payload, std::string_view key, Data value) {
    if (payload.Has(key))
        throw std::invalid_argument(fmt::format("An item with the same key has already been added: {}", key));
    payload.Append(key, std::move(value));
}

std::string Listed(const Data& payload) {
    std::string text;
    for (const Data& entry : payload) {
        text += fmt::format("{}={}, ", entry.Key(), entry.IsString() ? entry.Text() : WriteJson(entry));
    }
    return text;
}

} // namespace

VelkorEventService::VelkorEventService(INativeTracker* nativeTracker, IEventSender* eventSender)
    : _nativeTracker(nativeTracker), _eventSender(eventSender) {}

void VelkorEventService::SetProperties(const std::string& country, const std::string& ipAddress, bool isSandbox) {
    // Values only accumulate: an empty text or false keeps what an earlier call stored, so a later
    // call can replace the country but not clear it, nor switch the sandbox flag off.
    if (!country.empty()) _country = country;
    if (!ipAddress.empty()) _ipAddress = ipAddress;
    if (isSandbox) _isSandbox = true;
}

void VelkorEventService::AddCommonProperties(Data& payload) const {
    if (!_country.empty()) {
        _log.Debug("Add country to event's extra payload: " + _country, "AddCommonProperties");
        StrictAdd(payload, "country", _country);
    }
    if (!_ipAddress.empty()) {
        _log.Debug("Add ip_address to event's extra payload: " + _ipAddress, "AddCommonProperties");
        StrictAdd(payload, "ip_address", _ipAddress);
    }
    if (_isSandbox) {
        _log.Debug("Add sandbox to event's extra payload: True", "AddCommonProperties");
        StrictAdd(payload, "is_sandbox", true);
    }
}

void VelkorEventService::TrackCustomEvent(const std::string& name, Data extraPayload) {
    if (!extraPayload.IsMap()) extraPayload = Data::Map();
    AddCommonProperties(extraPayload);
    _log.Debug("Event name: " + name + ", Event properties: " + Listed(extraPayload), "TrackCustomEvent");
    if (_nativeTracker) _nativeTracker->TrackCustomEvent(name, extraPayload);
    if (_eventSender) _eventSender->Send(name, std::move(extraPayload));
}

void VelkorEventService::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                        Data extraPayload) {
    if (!extraPayload.IsMap()) extraPayload = Data::Map();
    AddCommonProperties(extraPayload);
    // The native tracker takes source, revenue and currency as arguments, so they join the payload
    // only afterwards, for the sender. A caller must not use those three keys itself, as StrictAdd
    // throws on a key that is already there.
    if (_nativeTracker) _nativeTracker->TrackAdRevenue(source, revenue, currency, extraPayload);
    StrictAdd(extraPayload, "source", source);
    StrictAdd(extraPayload, "revenue", revenue);
    StrictAdd(extraPayload, "currency", currency);
    if (_eventSender) _eventSender->Send("ad_revenue", std::move(extraPayload));
}

void VelkorEventService::TrackCustomEventWithRevenue(const std::string& name, double revenue,
                                                     const std::string& currency, Data extraPayload) {
    if (!extraPayload.IsMap()) extraPayload = Data::Map();
    AddCommonProperties(extraPayload);
    _log.Debug("Event name: " + name + ", Event properties: " + Listed(extraPayload), "TrackCustomEventWithRevenue");
    if (_nativeTracker) _nativeTracker->TrackCustomEventWithRevenue(name, revenue, currency, extraPayload);
    StrictAdd(extraPayload, "revenue", revenue);
    StrictAdd(extraPayload, "currency", currency);
    if (_eventSender) _eventSender->Send(name, std::move(extraPayload));
}

std::string NewSessionId() {
    static std::mt19937_64 engine(std::random_device{}());
    const std::uint64_t high = engine();
    const std::uint64_t low = engine();
    // The zero padding fixes the length at 32 digits, which the cuts below rely on: a high half of
    // 1 becomes 0000000000000001 and yields the groups 00000000-0000-0001.
    const std::string hex = fmt::format("{:016x}{:016x}", high, low);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20, 12));
}

// A null flag map is replaced by the empty noFlags, so Dispose can search without a null test.
// Only the address of noFlags is taken here, before that member is constructed.
SessionTracker::SessionTracker(SessionTrackerConfig config, IEventSender* eventSender,
                               std::map<std::string, bool>* remoteFeatureFlags)
    : _config(config), _eventSender(eventSender),
      _remoteFeatureFlags(remoteFeatureFlags ? remoteFeatureFlags : &noFlags) {
    if (!eventSender) throw std::invalid_argument("eventSender");
    Detach(HeartbeatLoop(this, _cancelHeartbeatSource));
}

// The loop holds a raw pointer to this tracker, so it must be told to stop before the members go.
SessionTracker::~SessionTracker() { _cancelHeartbeatSource.Cancel(); }

std::int64_t SessionTracker::NowMs() const { return TaskLoop::Current().UtcNowMs(); }

// Reports the foreground time since the last report and starts counting afresh. The stopwatch runs
// on only while the app is in front and the tracker is not disposed, so callers set _pauseStatus
// or _disposed first.
void SessionTracker::SendEngagement() {
    TaskLoop& loop = TaskLoop::Current();
    double elapsed = stopwatchElapsed;
    if (stopwatchStarted) elapsed += loop.MonotonicSeconds() - *stopwatchStarted;
    stopwatchElapsed = 0;
    stopwatchStarted.reset();
    if (!_pauseStatus && !_disposed) stopwatchStarted = loop.MonotonicSeconds();
    // Whole milliseconds, rounded down: 12.3456 s is sent as 12345. Less than 1 ms sends nothing,
    // though the stopwatch has been emptied already.
    const auto milliseconds = static_cast<std::int64_t>(std::floor(elapsed * 1000));
    if (milliseconds < 1) return;
    _log.Info(fmt::format("[Session Tracker] Sending velkor_user_engagement: engagement_time_msec={}", milliseconds),
              "SendEngagement");
    Data data = Data::Map();
    data.Set("engagement_time_msec", milliseconds);
    _eventSender->Send("velkor_user_engagement", std::move(data));
}

void SessionTracker::OnApplicationPause(bool pause) {
    // _pauseStatus starts as true, so the first call with false opens the first session, and a
    // call with true before it changes nothing.
    if (pause == _pauseStatus) {
        _log.Info(fmt::format("[Session Tracker] Application pause status unchanged: {}", pause ? "True" : "False"),
                  "OnApplicationPause");
        return;
    }
    _pauseStatus = pause;
    TaskLoop& loop = TaskLoop::Current();
    if (pause) {
        // The running stretch is folded in and the start cleared, so SendEngagement does not count
        // it a second time.
        if (stopwatchStarted) stopwatchElapsed += loop.MonotonicSeconds() - *stopwatchStarted;
        stopwatchStarted.reset();
        SendEngagement();
        _eventSender->Send("session_pause");
        _log.Info("[Session Tracker] Application paused, let's flush events", "OnApplicationPause");
        _eventSender->Flush();
        // With the default timeout, a pause at 1,000,000 ms sets the limit to 1,300,000; a return
        // at 1,299,999 continues the session, one at 1,300,000 starts another.
        _nextSessionTimeout = NowMs() + _config.SessionTimeoutMs;
        return;
    }
    if (_sessionId && NowMs() >= _nextSessionTimeout) {
        stopwatchElapsed = 0;
        stopwatchStarted.reset();
        _sessionId.reset();
    }
    if (_sessionId) {
        _log.Info("[Session Tracker] Application unpaused, resume session", "OnApplicationPause");
        _eventSender->Send("session_continue");
    } else {
        _log.Info("[Session Tracker] Application unpaused, start a new session", "OnApplicationPause");
        _sessionId = NewSessionId();
        ExperimentManager::SetSessionId(*_sessionId);
        _eventSender->Send("session_start");
    }
    stopwatchStarted = loop.MonotonicSeconds();
}

void SessionTracker::Dispose() {
    if (_disposed) return;
    _cancelHeartbeatSource.Cancel();
    // Set before SendEngagement, which would otherwise restart the stopwatch. If the app was
    // already paused the stopwatch is empty, and session_end goes out alone.
    _disposed = true;
    TaskLoop& loop = TaskLoop::Current();
    if (stopwatchStarted) stopwatchElapsed += loop.MonotonicSeconds() - *stopwatchStarted;
    stopwatchStarted.reset();
    SendEngagement();
    _eventSender->Send("session_end");
    const auto flag = _remoteFeatureFlags->find("sendEventsOnFlushEnabled");
    // Flushes only on the main thread and when the flag is present and true; a missing flag counts
    // as off.
    if (loop.IsMainThread() && flag != _remoteFeatureFlags->end() && flag->second) _eventSender->Flush();
}

Task<void> SessionTracker::HeartbeatLoop(SessionTracker* self, CancelToken token) {
    self->_nextHeartbeat = self->NowMs() + self->_config.HeartbeatPeriodMs;
    while (!token.IsCancelled()) {
        if (!self->_pauseStatus && self->NowMs() >= self->_nextHeartbeat) {
            self->SendEngagement();
            self->_eventSender->Send("session_heartbeat");
            // The next beat is counted from now, not from the missed due time, so late beats are
            // not caught up: due at 60,000 and noticed at 60,050, the next is due at 120,050.
            self->_nextHeartbeat = self->NowMs() + self->_config.HeartbeatPeriodMs;
        }
        try {
            co_await Delay{kHeartbeatCheckSeconds, true, token};
        } catch (const TaskCancelled&) {
            // Cancelling interrupts the wait; leaving at once matters because the tracker may be
            // gone by then.
            co_return;
        }
    }
}

VelkorAdjustAttribution VelkorAdjustAttribution::FromJson(const std::string& json) {
    if (json.empty() || json == "{}") return {};
    const std::optional<Data> parsed = ParseJson(json);
    if (!parsed || !parsed->IsMap()) return {};
    VelkorAdjustAttribution record;
    const std::pair<const char*, std::optional<std::string> VelkorAdjustAttribution::*> texts[] = {
        {"trackerToken", &VelkorAdjustAttribution::TrackerToken},
        {"trackerName", &VelkorAdjustAttribution::TrackerName},
        {"network", &VelkorAdjustAttribution::Network},
        {"campaign", &VelkorAdjustAttribution::Campaign},
        {"adgroup", &VelkorAdjustAttribution::Adgroup},
        {"creative", &VelkorAdjustAttribution::Creative},
        {"clickLabel", &VelkorAdjustAttribution::ClickLabel},
        {"adid", &VelkorAdjustAttribution::Adid},
        {"costType", &VelkorAdjustAttribution::CostType},
        {"costCurrency", &VelkorAdjustAttribution::CostCurrency},
        {"fbInstallReferrer", &VelkorAdjustAttribution::FbInstallReferrer},
    };
    // A single text of the wrong kind empties the whole result, also the fields already copied: a
    // good network with a campaign of 5 returns no network.
    for (const auto& [member, field] : texts) {
        const Data& value = (*parsed)[member];
        if (value.IsNull()) continue;
        if (!value.IsString()) return {};
        record.*field = value.Text();
    }
    const Data& amount = (*parsed)["costAmount"];
    if (!amount.IsNull()) {
        if (!amount.IsNumber()) return {};
        record.CostAmount = amount.AsDouble();
    }
    return record;
}

} // namespace quellora::velkor
