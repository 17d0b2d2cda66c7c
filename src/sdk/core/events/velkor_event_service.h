#pragma once

#include "engine/base/data.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quellora::velkor {

class IEventSender;
class INativeTracker;

/// What the platform knows of the install's attribution, read from its JSON. Every field may be missing.
struct VelkorAdjustAttribution {
    std::optional<std::string> TrackerToken;
    std::optional<std::string> TrackerName;
    std::optional<std::string> Network;
    std::optional<std::string> Campaign;
    std::optional<std::string> Adgroup;
    std::optional<std::string> Creative;
    std::optional<std::string> ClickLabel;
    std::optional<std::string> Adid;
    std::optional<std::string> CostType;
    std::optional<double> CostAmount;
    std::optional<std::string> CostCurrency;
    std::optional<std::string> FbInstallReferrer;

    /// Never fails: text that is empty, "{}", not JSON or not of the record's types gives an empty record. Unknown
    /// members and nulls are passed over.
    static VelkorAdjustAttribution FromJson(const std::string& json);
};

class IAdRevenueTracker {
public:
    virtual ~IAdRevenueTracker() = default;
    virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                Data extraPayload) = 0;
};

/// The tracking calls of the game and the SDK: each goes to the platform's tracker and to the event sender, with the
/// country, address and sandbox flag that the start-up learned.
class VelkorEventService final : public IAdRevenueTracker {
public:
    VelkorEventService(INativeTracker* nativeTracker, IEventSender* eventSender);

    void SetProperties(const std::string& country, const std::string& ipAddress, bool isSandbox);
    /// A map that already holds "country", "ip_address" or "is_sandbox" where the service adds one is refused with
    /// `std::invalid_argument`, before anything is sent.
    void TrackCustomEvent(const std::string& name, Data extraPayload = Data());
    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                        Data extraPayload = Data()) override;
    void TrackCustomEventWithRevenue(const std::string& name, double revenue, const std::string& currency,
                                     Data extraPayload = Data());

private:
    void AddCommonProperties(Data& payload) const;

    INativeTracker* _nativeTracker;
    IEventSender* _eventSender;
    VelkorLogger _log{"VelkorEventService"};
    std::string _country;
    std::string _ipAddress;
    bool _isSandbox = false;
};

struct SessionTrackerConfig {
    std::uint32_t HeartbeatPeriodMs = 60000;
    std::uint32_t SessionTimeoutMs = 300000;
};

/// Turns the app's foreground and background into play sessions, with a heartbeat while in front.
class SessionTracker {
public:
    SessionTracker(SessionTrackerConfig config, IEventSender* eventSender,
                   std::map<std::string, bool>* remoteFeatureFlags);
    ~SessionTracker();

    void OnApplicationPause(bool pauseStatus);
    /// Ends the tracker once; the sender must still exist, since this sends the last events.
    void Dispose();

    const std::optional<std::string>& SessionId() const { return _sessionId; }

private:
    static Task<void> HeartbeatLoop(SessionTracker* self, CancelToken token);
    void SendEngagement();
    std::int64_t NowMs() const;

    SessionTrackerConfig _config;
    IEventSender* _eventSender;
    std::map<std::string, bool>* _remoteFeatureFlags;
    std::map<std::string, bool> noFlags;
    VelkorLogger _log{"SessionTracker"};
    CancelToken _cancelHeartbeatSource;
    std::int64_t _nextHeartbeat = 0;
    std::int64_t _nextSessionTimeout = 0;
    bool _pauseStatus = true;
    bool _disposed = false;
    std::optional<std::string> _sessionId;
    /// The foreground stopwatch: time gathered so far, and when it last started, in monotonic seconds.
    double stopwatchElapsed = 0;
    std::optional<double> stopwatchStarted;
};

/// A fresh identifier: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string NewSessionId();

} // namespace quellora::velkor
