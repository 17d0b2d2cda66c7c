/*
 * Serves a local key-value copy and, on request, merges it with the user's file. SetString fills
 * both `values` and `unsent`; Synchronize only notes the frame, and Update does the exchange on a
 * later one. Success replaces the copy and empties `unsent`.
 */
#include "engine/platform/cloud_store.h"

#include "engine/base/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/scene/frame_loop.h"
#include "engine/timing/clock.h"

namespace quellora {

CloudStore::CloudStore() : CloudStore(Service<DataFolder>().Path() / "cloud") {}

CloudStore::CloudStore(std::filesystem::path where) : folder(std::move(where)) {
    Loop().Add(Phase::Interface, [this] { Update(); });
}

std::string CloudStore::GetString(std::string_view key) const {
    const auto found = values.find(key);
    return found != values.end() ? found->second : std::string();
}

void CloudStore::SetString(std::string_view key, std::string_view value) {
    values[std::string(key)] = unsent[std::string(key)] = value;
}

void CloudStore::Synchronize() {
    // Further calls while a request is pending keep its first frame, so they end in one exchange.
    if (!requestFrame) requestFrame = Time().Frame();
}

void CloudStore::SwitchUser(std::string userId) {
    user = std::move(userId);
    isUserReported = false;
    isSwitchUnreported = true;
    values.clear();
    unsent.clear();
}

void CloudStore::Update() {
    // A request made in frame 10 is served in frame 11 at the earliest.
    if (!requestFrame || *requestFrame == Time().Frame()) return;
    requestFrame.reset();
    if (failure == Failure::SyncNeverEnds) return;

    // What the game wrote without knowing of the switch was meant for the account before.
    if (isSwitchUnreported) unsent.clear();
    std::optional<Values> remote = isAvailable && failure == Failure::None ? Exchange() : std::nullopt;
    if (remote) {
        // The player's own writes are already in both maps, so normally only a difference from
        // elsewhere counts as a change.
        const bool hasChanged = *remote != values;
        values = std::move(*remote);
        unsent.clear();
        isSwitchUnreported = false;
        if (!std::exchange(isUserReported, true)) onUserChanged.Invoke(user);
        if (hasChanged) onSavedDataChanged.Invoke();
    }
    onSynchronizeComplete.Invoke(remote.has_value());
}

std::optional<CloudStore::Values> CloudStore::Exchange() const {
    try {
        std::filesystem::create_directories(folder);
        Preferences file(folder / (ToFileName(user) + ".db"));
        // Writing before reading makes the result include the unsent values.
        if (file.SetStrings({unsent.begin(), unsent.end()})) return file.All();
    } catch (const std::exception& error) {
        LogWarning("The cloud store cannot be reached: {}", error.what());
    }
    return std::nullopt;
}

} // namespace quellora
