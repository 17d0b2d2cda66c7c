#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/base/event.h"

namespace quellora {

/// A key-value store that follows the player's account. On the desktop it is a folder with one file for each user.
/// Reads and writes see a local copy, which `Synchronize` exchanges with that file.
class CloudStore {
public:
    enum class Failure { None, SyncFails, SyncNeverEnds };

    /// In the data folder.
    CloudStore();
    explicit CloudStore(std::filesystem::path folder);

    bool IsAvailable() const { return isAvailable; }
    /// Empty when absent.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    /// Also signs the player in. The notifications come on a later frame, in the order in which they stand below.
    void Synchronize();

    /// Another account signs in on the device; the next synchronisation reports it, and drops the writes made till
    /// then.
    void SwitchUser(std::string userId);

    /// With the user's id: at the first synchronisation of a run, and after a switch.
    Event<std::string> onUserChanged;
    Event<> onSavedDataChanged;
    /// With whether it succeeded. After a failure the writes are kept for the next try.
    Event<bool> onSynchronizeComplete;

    bool isAvailable = true;
    Failure failure = Failure::None;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    void Update();
    /// What the user's file holds once the unsent writes are in it; nothing when that failed.
    std::optional<Values> Exchange() const;

    std::filesystem::path folder;
    std::string user = "local-player";
    bool isUserReported = false;
    bool isSwitchUnreported = false;
    Values values;
    Values unsent;
    std::optional<std::int64_t> requestFrame;
};

} // namespace quellora
