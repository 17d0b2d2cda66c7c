#pragma once

#include <map>

#include "engine/base/event.h"
#include "engine/platform/completion.h"

namespace quellora {

/// The platform's player profile and achievements. On the desktop, reports go to "game_services.log" in the data
/// folder.
class GameServices {
public:
    GameServices();

    bool IsAuthenticated() const { return isAuthenticated; }
    std::string PlayerDisplayName() const { return isAuthenticated ? "Local Player" : ""; }
    /// `onAuthStatusChanged` tells the outcome on a later frame.
    void Authenticate() { isSigningIn = true; }

    void ReportProgress(const std::string& achievement, double percent, const Object* owner, DeviceCallback done);
    /// What was reported in this run; 0 when nothing was.
    double Progress(const std::string& achievement) const;

    Event<DeviceError> onAuthStatusChanged;

    bool fail = false;

private:
    void Update();

    bool isSigningIn = false;
    bool isAuthenticated = false;
    std::map<std::string, double> progress;
};

} // namespace quellora
