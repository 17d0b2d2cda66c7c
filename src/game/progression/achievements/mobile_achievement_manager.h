#pragma once

#include "game/core/singleton.h"

namespace quellora {

/// The bridge to the platform's game services. Their answers are only logged.
class MobileAchievementManager final : public Singleton<MobileAchievementManager> {
public:
    void SignInPlayer();
    /// Skipped while the player is not signed in.
    void UnlockAchievement(const std::string& id);
    /// Tells the platform again of one unlocked in an earlier game, in case the player was not signed in then. Nothing
    /// is unlocked now, so only a failure is logged.
    void ReportUnlockedAgain(const std::string& id);

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace quellora
