/*
 * Enabled cameras stand in one shared list in the order of enabling, and Live gives the last of
 * them. Enabling a camera thus takes over the view, and disabling the live one hands it back to
 * the one enabled before it.
 */
#include "engine/animation/virtual_camera.h"

namespace quellora {

REGISTER_COMPONENT(VirtualCamera);

namespace {
struct ActiveCameras {
    std::vector<Ref<VirtualCamera>> inOrder;
};
} // namespace

VirtualCamera* VirtualCamera::Live() {
    const auto& active = Service<ActiveCameras>().inOrder;
    return active.empty() ? nullptr : active.back().Get();
}

void VirtualCamera::Describe(Fields& fields) {
    fields.Value("fieldOfView", fieldOfView);
    fields.Value("nearClip", nearClip);
    fields.Value("farClip", farClip);
    fields.Value("lookAt", lookAt);
    fields.Value("blendTime", blendTime);
}

Quat VirtualCamera::ViewRotation() const {
    return lookAt ? LookRotation(lookAt->Position() - Position()) : entity->Rotation();
}

void VirtualCamera::OnEnable() { Service<ActiveCameras>().inOrder.push_back(this); }

void VirtualCamera::OnDisable() {
    // Searched by identity, since a camera may leave from the middle of the list.
    std::erase_if(Service<ActiveCameras>().inOrder, [this](const auto& camera) { return camera.Get() == this; });
}

} // namespace quellora
