#pragma once

#include "engine/base/data.h"
#include "sdk/core/native/native_plugin.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace quellora::velkor {

class VelkorLocale;

/// Where every SDK and game event goes.
class IEventSender {
public:
    virtual ~IEventSender() = default;
    /// Queues one event and returns at once; `data` is a map of plain values, or null.
    virtual void Send(const std::string& name, Data data = Data()) = 0;
    /// 0 and the empty text keep a value, nothing clears it, anything else replaces it.
    virtual void SetProperties(std::optional<std::int64_t> userId, std::optional<std::int64_t> playerId,
                               std::optional<std::int64_t> credentialId, std::optional<std::string> credentialProvider,
                               std::optional<std::int64_t> gameId, std::optional<std::int64_t> gamePlatformId,
                               std::optional<std::string> sessionId, std::optional<std::string> ipAddress,
                               std::optional<bool> isSandbox) = 0;
    virtual void Flush() = 0;
};

struct EventSenderConfig {
    std::string BaseUrl;
    std::string ClientId;
    std::string BundleId;
    std::uint32_t BatchSize = 20;
    int MaxBatchSize = 100;
    std::uint32_t BatchPeriodMs = 60000;
    int CycleDelay = 10000;
    int MaxStoredEvents = 100000;
    INativeEventStorage* NativePlugin = nullptr;
    INativeFirebase* NativeFirebase = nullptr;
    INativeTracker* NativeTracker = nullptr;
    std::function<bool()> IsOfflineModeFunc;
    std::function<bool()> AdjustOfflineModeDisabledFunc;
    std::optional<velkor::FirebaseConfig> FirebaseConfig;
    /// How the sender asks whether the services can be reached; the facade hands in its probe.
    std::function<Task<bool>(int timeoutSeconds)> ProbeConnection;
};

/// The experiment flags of the run, which every event reads.
namespace ExperimentManager {
void SetFlag(const std::string& key, Data value);
Data GetFlag(const std::string& key);
void SetSessionId(const std::string& id);
std::string GetSessionId();
std::string GetActiveExperiment();
std::string GetSessionTag();
/// Forgets every flag, for a new run in the same process.
void Reset();
} // namespace ExperimentManager

/// The pipeline to the tracker: events are completed, stored, and sent in batches of newline-delimited JSON; they
/// leave the store only once the tracker has taken them.
class EventSender final : public IEventSender {
public:
    /// Seconds between two probes of the connection after events.
    static constexpr double ConnectivityCheckInterval = 30;

    EventSender(EventSenderConfig config, std::shared_ptr<VelkorLocale> locale);
    ~EventSender() override;

    void Send(const std::string& name, Data data = Data()) override;
    void SetProperties(std::optional<std::int64_t> userId, std::optional<std::int64_t> playerId,
                       std::optional<std::int64_t> credentialId, std::optional<std::string> credentialProvider,
                       std::optional<std::int64_t> gameId, std::optional<std::int64_t> gamePlatformId,
                       std::optional<std::string> sessionId, std::optional<std::string> ipAddress,
                       std::optional<bool> isSandbox) override;
    void Flush() override;
    void NotifyOnline();
    void NotifyOffline();
    /// Stops the send loop, once.
    void Dispose();

    /// The app is quitting: from now on nothing is sent or flushed, and the events that wait in the write queue are
    /// stored at once, so that the next launch sends them.
    void OnQuitting();
    static bool IsQuitting();
    /// For a new run in the same process.
    static void ResetQuitting();

    /// Unix milliseconds, UTC, of the last event built.
    std::int64_t LastEventTime() const { return _lastEventTime; }
    std::size_t QueuedEvents() const { return writeQueue.size(); }

    /// Removes control characters from a header value, logging what it changed.
    std::string SanitizeHeaderValue(const std::string& value) const;

    /// Who the events are about.
    struct Identity {
        std::optional<std::int64_t> userId, playerId, credentialId, gameId, gamePlatformId;
        std::optional<std::string> credentialProvider, sessionId, ipAddress;
        std::optional<bool> isSandbox;
    };
    const Identity& CurrentIdentity() const { return identity; }

private:
    static Task<void> BuildAndStore(EventSender* self, std::shared_ptr<bool> alive, std::string name, Data data);
    static Task<void> SendLoop(EventSender* self, std::shared_ptr<bool> alive, CancelToken token);
    static Task<void> FlushAsync(EventSender* self, std::shared_ptr<bool> alive);
    static Task<void> Migrate(EventSender* self, std::shared_ptr<bool> alive);
    static Task<std::string> LookUpCountry(EventSender* self, std::shared_ptr<bool> alive);
    static Task<void> FetchFirebaseIds(EventSender* self, std::shared_ptr<bool> alive);
    /// Posts the rows as one request and deletes them once the tracker took them; the number of objects sent.
    static Task<int> PostBatch(EventSender* self, std::shared_ptr<bool> alive, std::vector<NativeEvent> rows);

    void EnqueueEventForStorage(std::string json);
    void ProcessWriteQueue();
    void CheckEviction();
    void CheckConnectivity(const std::string& eventName);

    Task<int> GetEventCount();
    Task<std::vector<NativeEvent>> GetEventsBatch(int limit, int offset);
    Task<int> DeleteEventsByIds(std::vector<std::int64_t> ids);
    Task<std::vector<std::string>> GetOldEvents();

    EventSenderConfig _config;
    std::shared_ptr<VelkorLocale> _locale;
    VelkorLogger _log{"EventSender"};
    Identity identity;
    double startAnchorMs = 0;
    std::string _deviceId;
    std::optional<std::string> _uniqueId;
    std::string firebaseSessionId, firebaseInstallationId;
    bool firebaseFetched = false;
    std::optional<double> _lastConnectivityCheck;
    std::int64_t _lastEventTime = 0;

    /// Touched on the main thread only: `Send` moves there before it queues.
    std::deque<std::string> writeQueue;
    std::atomic<bool> _isFlushing{false};
    std::atomic<bool> _isProcessingWriteQueue{false};
    std::atomic<bool> _writeQueuePaused{false};
    bool disposed = false;
    CancelToken loopToken;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// The ISO 8601 form of a UTC instant with seven fractional digits and a trailing "Z".
std::string RoundTripTime(std::int64_t unixMs);

} // namespace quellora::velkor
