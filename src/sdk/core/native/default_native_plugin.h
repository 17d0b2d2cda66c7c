#pragma once

#include "sdk/core/native/native_plugin.h"
#include "sdk/core/native/protected_storage.h"
#include "sdk/core/velkor_logger.h"

#include <filesystem>

namespace quellora::velkor {

/// The plugin of a device without the publisher's native library: accounts in protected storage, events in memory
/// and in a file of one JSON row a line; the tracker and the lifecycle do nothing.
class DefaultNativePlugin final : public INativePlugin {
public:
    static constexpr const char* kAccountKey = "VelkorAccountContainer";
    /// Where an account list that could not be read is kept before it is overwritten.
    static constexpr const char* kAccountBackupKey = "VelkorAccountContainer.unreadable";
    static constexpr const char* kOldEventsKey = "VelkorEvents";
    static constexpr const char* kEventFile = "velkor_events.jsonl";

    DefaultNativePlugin(std::filesystem::path dataFolder, ProtectedStorage storage);

    std::string TypeName() const override { return "quellora::velkor::DefaultNativePlugin"; }

    void TrackAdRevenue(const std::string&, double, const std::string&, const Payload&) override {}
    void TrackCustomEvent(const std::string&, const Payload&) override {}
    void TrackCustomEventWithRevenue(const std::string&, double, const std::string&, const Payload&) override {}
    void OnOnline() override {}
    void OnOffline() override {}

    std::vector<NativeAccount> GetAccounts() override;
    void PutAccount(NativeAccount account) override;
    int DeleteAccount(const NativeAccount& account) override;

    void ShowDatePicker(int year, int month, int day, int id) override;
    void CloseDatePicker() override;

    void GetFirebaseInstallationID(std::function<void(std::string)> callback) override { callback(""); }
    void GetFirebaseAnalyticsSessionID(std::function<void(std::string)> callback) override { callback(""); }
    void GetAdjustAttribution(std::function<void(std::string)> callback) override { callback(""); }

    void GetEvents(std::function<void(std::vector<std::string>)> callback) override;
    void DeleteEvents() override;
    void InsertEvent(const std::string& eventJson) override;
    void GetEventsBatch(int limit, int offset, std::function<void(std::vector<NativeEvent>)> callback) override;
    void DeleteEventsByIds(const std::vector<std::int64_t>& ids, std::function<void(int)> callback) override;
    void GetEventCount(std::function<void(int)> callback) override;

    void Init(const std::vector<std::string>&) override {}
    void OnApplicationPause(bool) override {}

    std::int64_t NextId() const { return _nextId; }

private:
    void LoadEventStore();
    bool RewriteFile();
    /// The list as stored, or nothing when its text cannot be read; `text` gets what was stored.
    std::optional<std::vector<NativeAccount>> ReadAccounts(std::string& text);
    /// The list to change: an unreadable one is first kept under the backup key, so no account is lost unseen.
    std::vector<NativeAccount> AccountsToChange();
    void WriteAccounts(const std::vector<NativeAccount>& accounts);

    VelkorLogger _log{"DefaultNativePlugin"};
    std::vector<NativeEvent> _eventStore;
    std::int64_t _nextId = 1;
    std::filesystem::path _eventStorePath;
    ProtectedStorage _storage;
    /// The file ends in the middle of a line (a torn append), so the next append begins a new one.
    bool _fileNeedsNewLine = false;
};

/// The JSON of the account list: an array of objects with "playerId", "gameId", "rawData" and "lastUpdated".
std::string AccountsToJson(const std::vector<NativeAccount>& accounts);
std::optional<std::vector<NativeAccount>> AccountsFromJson(std::string_view text);

} // namespace quellora::velkor
