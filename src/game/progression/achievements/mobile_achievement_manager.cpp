/*
 * Signs the player in to the platform's game services and reports achievements to them, writing
 * what comes back to the log. The service is asked whether the player is signed in before each
 * sign-in or report, so the class keeps no such state of its own. It listens for changes of that
 * status from OnEnable until OnDisable.
 */
#include "game/progression/achievements/mobile_achievement_manager.h"

#include "engine/platform/game_services.h"

namespace quellora {

REGISTER_COMPONENT(MobileAchievementManager);

void MobileAchievementManager::OnEnable() {
    Service<GameServices>().onAuthStatusChanged.Add(this, [](const DeviceError& error) {
        if (error) return LogInfo("Authentication failed: {}", *error);
        const GameServices& services = Service<GameServices>();
        LogInfo("Auth status: {0}", services.IsAuthenticated());
        if (services.IsAuthenticated()) LogInfo("Signed in as {}", services.PlayerDisplayName());
    });
}

void MobileAchievementManager::OnDisable() { Service<GameServices>().onAuthStatusChanged.Remove(this); }

void MobileAchievementManager::SignInPlayer() {
    if (Service<GameServices>().IsAuthenticated()) return LogInfo("Player already authenticated");
    LogInfo("Starting authentication...");
    Service<GameServices>().Authenticate();
}

void MobileAchievementManager::UnlockAchievement(const std::string& id) {
    if (!Service<GameServices>().IsAuthenticated()) return LogInfo("Player must be authenticated");
    // The id is copied into the callback, because the caller's reference may be gone by the time
    // the service answers.
    Service<GameServices>().ReportProgress(id, 100, this, [id](const DeviceError& error) {
        if (error) return LogInfo("Achievement failed: {}", *error);
        LogInfo("Achievement {} unlocked!", id);
    });
}

void MobileAchievementManager::ReportUnlockedAgain(const std::string& id) {
    if (!Service<GameServices>().IsAuthenticated()) return;
    Service<GameServices>().ReportProgress(id, 100, this, [](const DeviceError& error) {
        if (error) LogInfo("Achievement failed: {}", *error);
    });
}

} // namespace quellora
