/*
 * Provides sign-in and achievement progress locally. Authenticate only raises a flag; Update, run
 * in the loop's input phase, settles it and announces the outcome. Until a sign-in has succeeded,
 * reports are refused.
 */
#include "engine/platform/game_services.h"

#include <fmt/format.h>

#include "engine/platform/data_folder.h"
#include "engine/scene/frame_loop.h"

namespace quellora {
namespace {

constexpr const char* kUnreachable = "the game services cannot be reached";

} // namespace

GameServices::GameServices() {
    Loop().Add(Phase::Input, [this] { Update(); });
}

void GameServices::Update() {
    // The flag is cleared before the event fires, so repeated requests before one update get one
    // answer, and a handler may ask again.
    if (!std::exchange(isSigningIn, false)) return;
    isAuthenticated = !fail;
    onAuthStatusChanged.Invoke(fail ? DeviceError(kUnreachable) : std::nullopt);
}

void GameServices::ReportProgress(const std::string& achievement, double percent, const Object* owner,
                                  DeviceCallback done) {
    DeviceError error;
    if (!isAuthenticated) {
        error = "no player is signed in";
    } else if (fail ||
               !Service<DataFolder>().Append("game_services.log", fmt::format("{} {}%\n", achievement, percent))) {
        error = kUnreachable;
    } else {
        // Reached only once the log line was written.
        progress[achievement] = percent;
    }
    CompleteLater(owner, std::move(done), error);
}

double GameServices::Progress(const std::string& achievement) const {
    const auto found = progress.find(achievement);
    return found != progress.end() ? found->second : 0;
}

} // namespace quellora
