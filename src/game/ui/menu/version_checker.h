#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Stops the player at the menu when the save was written by a newer game, which this one could damage.
class VersionChecker final : public Component {
public:
    /// Part by part, a missing part counting as 0. A version that is not made of numbers is logged and passes.
    static bool IsSaveNewer(std::string_view savedVersion, std::string_view runningVersion);

private:
    void OnStart() override { StartRoutine(CheckWhenLoaded()); }
    Routine CheckWhenLoaded();
};

} // namespace quellora
