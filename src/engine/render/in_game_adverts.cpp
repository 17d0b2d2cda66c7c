/*
 * Switches advert boards on once the service has started and counts how often each comes into
 * view. The service holds the start flag and the watched camera. A board polls both in its update,
 * so one created after the start still catches up.
 */
#include "engine/render/in_game_adverts.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/entity.h"

namespace quellora {

void InGameAdverts::SetCamera(Camera* watched) {
    camera = Ref<Camera>(watched);
    LogInfo("The in-game adverts watch {}", watched ? watched->GetEntity()->Name() : std::string("no camera"));
}

void InGameAdverts::Initialize() {
    // Later calls leave here, so the event fires once.
    if (std::exchange(isInitialized, true)) return;
    LogInfo("The in-game adverts have started");
    onInitialized.Invoke();
}

bool InGameAdverts::Sees(Vec3 point) const {
    const Camera* watched = camera.Get();
    if (!watched || !watched->IsActiveAndEnabled()) return false;
    const Vec3 viewport = watched->WorldToViewportPoint(point);
    return viewport.z > 0 && viewport.z < kViewRange && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 &&
           viewport.y <= 1;
}

void InGameAdvertSurface::Describe(Fields& fields) {
    fields.Required("poster", poster);
    fields.Value("advert", advert);
}

void InGameAdvertSurface::OnUpdate() {
    const InGameAdverts& service = Service<InGameAdverts>();
    if (poster->IsActiveSelf() != service.IsInitialized()) poster->SetActive(service.IsInitialized());
    if (!service.IsInitialized()) return;
    const bool seen = service.Sees(GetEntity()->Position());
    // Only the change from unseen to seen counts: a board in view for 100 frames adds one view,
    // and leaving and returning adds a second.
    if (seen && !isSeen) {
        ++views;
        LogInfo("In-game advert {} seen, {} views", advert, views);
    }
    isSeen = seen;
}

REGISTER_COMPONENT(InGameAdvertSurface);

} // namespace quellora
