#include "sdk/core/events/session_tracker_behaviour.h"

#include "engine/base/services.h"
#include "engine/platform/screen.h"
#include "sdk/core/events/velkor_event_service.h"

namespace quellora::velkor {

void SessionTrackerBehaviour::OnStart() {
    OnApplicationPause(false);
    // A window that starts without the focus is in the background from its first frame.
    if (!Service<Screen>().HasFocus()) OnApplicationPause(true);
}

void SessionTrackerBehaviour::OnApplicationPause(bool pause) {
    if (SessionTracker) SessionTracker->OnApplicationPause(pause);
}

void SessionTrackerBehaviour::OnDestroy() {
    if (SessionTracker) SessionTracker->Dispose();
}

REGISTER_COMPONENT(SessionTrackerBehaviour);

} // namespace quellora::velkor
