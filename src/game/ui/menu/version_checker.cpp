/*
 * Compares the version stored in the save with the running one, and puts up an alert that quits
 * the game when the save is newer.
 */
#include "game/ui/menu/version_checker.h"

#include "engine/base/strings.h"
#include "engine/platform/device_info.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

namespace {

/// Without trailing zeros, so that 1.2 and 1.2.0 are equal.
std::optional<std::vector<int>> ParseVersion(std::string_view version) {
    std::vector<int> numbers;
    for (const std::string& part : Split(version, ".")) {
        const std::optional<int> number = ParseInt(part);
        // One bad part refuses the whole version: 1.x gives no result rather than 1.
        if (!number || *number < 0) return std::nullopt;
        numbers.push_back(*number);
    }
    while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
    // A version of zeros only ends up empty, which compares as older than any other.
    return numbers;
}

} // namespace

REGISTER_COMPONENT(VersionChecker);

bool VersionChecker::IsSaveNewer(std::string_view savedVersion, std::string_view runningVersion) {
    // With no version recorded there is nothing to compare, and it passes without an error in the
    // log.
    if (savedVersion.empty()) return false;
    const auto saved = ParseVersion(savedVersion);
    const auto running = ParseVersion(runningVersion);
    // Compared number by number, so 1.10 is newer than 1.9, which a comparison as text would
    // reverse. Equal versions pass.
    if (saved && running) return *running < *saved;
    // If neither can be read, only the saved one is named in the log.
    Log(LogLevel::Error,
        saved ? "!!CURR VERSION NUMBER INCLUDES NON NUMBERS!!" : "!!LAST VERSION NUMBER INCLUDES NON NUMBERS!!");
    return false;
}

Routine VersionChecker::CheckWhenLoaded() {
    const OfflineDataManager* store = OfflineDataManager::Instance();
    while (!store->hasFinishedLoadSaveFile) co_await NextFrame();
    // The saved version comes from the loaded data, hence the wait above.
    if (!IsSaveNewer(store->global.lastSavedVersion, Service<DeviceInfo>().version)) co_return;
    UIUtilityManager::Instance()->ShowPopUpWindow(
        PopUpWindowTypeEnum::Alert, {{.contentStringID = "current-version-smaller-than-last-saved-version-popup"}},
        [] { Service<DeviceInfo>().Quit(); }, true);
}

} // namespace quellora
