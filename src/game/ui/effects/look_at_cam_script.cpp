#include "game/ui/effects/look_at_cam_script.h"

#include "engine/render/camera.h"

namespace quellora {

REGISTER_COMPONENT(LookAtCamScript);

void LookAtCamScript::OnStart() {
    // TODO(PlayerScript): when it exists, take its dialogueCamera instead.
    if (const Camera* camera = Camera::Main()) mainCam = camera->GetEntity();
}

void LookAtCamScript::UpdateLookAtPlayer() {
    if (mainCam) entity->LookAt(2.0f * Position() - mainCam->Position());
}

} // namespace quellora
