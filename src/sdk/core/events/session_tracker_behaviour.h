#pragma once

#include "engine/scene/component.h"

namespace quellora::velkor {

class SessionTracker;

/// Hands the app's pauses to the session tracker: its start opens the first session, and its end ends the tracker.
class SessionTrackerBehaviour final : public Component {
public:
    void Describe(Fields&) override {}

    void OnApplicationPause(bool pause);

    /// Set by the facade, and cleared before the tracker goes.
    class SessionTracker* SessionTracker = nullptr;

private:
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace quellora::velkor
