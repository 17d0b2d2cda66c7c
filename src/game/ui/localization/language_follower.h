#pragma once

#include "engine/scene/component.h"
#include "game/ui/localization/language.h"

namespace quellora {

/// Tells its owner the language once the save has been loaded, and again whenever that changes.
class LanguageFollower {
public:
    /// Does nothing while it is following already.
    void Start(Component& owner, std::function<void(Language)> listener);
    void Stop();

private:
    Routine Follow(Component* owner, std::function<void(Language)> listener);

    bool isStarted = false;
    RoutineId waiting{};
    ListenerId subscription{};
};

} // namespace quellora
