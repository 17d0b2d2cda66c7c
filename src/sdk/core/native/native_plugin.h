#pragma once

#include "engine/base/data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quellora::velkor {

/// A row of the account store that the publisher's games share on a device; its key is the pair of ids.
struct NativeAccount {
    std::int64_t PlayerId = 0;
    std::int64_t GameId = 0;
    std::string RawData;
    std::int64_t LastUpdated = 0;
};

/// A stored event: its id grows in the order of insertion; `createdAt` is Unix milliseconds.
struct NativeEvent {
    std::int64_t Id = 0;
    std::string EventJson;
    std::int64_t CreatedAt = 0;

    /// One compact object with "id", "eventJson" and "createdAt" in this order.
    std::string ToJson() const;
    /// Nothing for a line that is not such an object. An event member that holds JSON rather than a string is
    /// read as its compact text.
    static std::optional<NativeEvent> FromJson(std::string_view line);
};

/// An extra value of a tracker call.
using Payload = Data;

class INativeTracker {
public:
    virtual ~INativeTracker() = default;
    virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                const Payload& extraPayload) = 0;
    virtual void TrackCustomEvent(const std::string& name, const Payload& extraPayload) = 0;
    virtual void TrackCustomEventWithRevenue(const std::string& name, double revenue, const std::string& currency,
                                             const Payload& extraPayload) = 0;
    virtual void OnOnline() = 0;
    virtual void OnOffline() = 0;
};

class INativeAccountStore {
public:
    virtual ~INativeAccountStore() = default;
    /// These report failure by throwing.
    virtual std::vector<NativeAccount> GetAccounts() = 0;
    virtual void PutAccount(NativeAccount account) = 0;
    virtual int DeleteAccount(const NativeAccount& account) = 0;
};

class INativeDatePicker {
public:
    virtual ~INativeDatePicker() = default;
    virtual void ShowDatePicker(int year, int month, int day, int id) = 0;
    virtual void CloseDatePicker() = 0;
};

/// Each callback is called exactly once, also on failure.
class INativeFirebase {
public:
    virtual ~INativeFirebase() = default;
    virtual void GetFirebaseInstallationID(std::function<void(std::string)> callback) = 0;
    virtual void GetFirebaseAnalyticsSessionID(std::function<void(std::string)> callback) = 0;
    virtual void GetAdjustAttribution(std::function<void(std::string)> callback) = 0;
};

/// The per-row event store. Each callback is called exactly once, at once or later.
class INativeEventStorage {
public:
    virtual ~INativeEventStorage() = default;
    virtual void GetEvents(std::function<void(std::vector<std::string>)> callback) = 0;
    virtual void DeleteEvents() = 0;
    virtual void InsertEvent(const std::string& eventJson) = 0;
    virtual void GetEventsBatch(int limit, int offset, std::function<void(std::vector<NativeEvent>)> callback) = 0;
    virtual void DeleteEventsByIds(const std::vector<std::int64_t>& ids, std::function<void(int)> callback) = 0;
    virtual void GetEventCount(std::function<void(int)> callback) = 0;
};

class INativeLifecycle {
public:
    virtual ~INativeLifecycle() = default;
    virtual void Init(const std::vector<std::string>& activeBundleIds) = 0;
    virtual void OnApplicationPause(bool pause) = 0;
};

/// Everything outside the engine that the SDK reaches on a device.
class INativePlugin : public INativeTracker,
                      public INativeAccountStore,
                      public INativeDatePicker,
                      public INativeFirebase,
                      public INativeEventStorage,
                      public INativeLifecycle {
public:
    virtual std::string TypeName() const = 0;
};

} // namespace quellora::velkor
