/*
 * Picks the player's dialogue camera at the start, or the main camera when there is no player, and
 * turns the entity by it. With neither, the entity keeps its rotation.
 */
#include "game/ui/effects/look_at_cam_script.h"

#include "engine/render/camera.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(LookAtCamScript);

void LookAtCamScript::OnStart() {
    if (const PlayerScript* player = PlayerScript::Existing()) {
        mainCam = player->dialogueCamera;
    } else if (const Camera* camera = Camera::Main()) {
        mainCam = camera->GetEntity();
    }
}

void LookAtCamScript::UpdateLookAtPlayer() {
    // The point mirrored through the entity: at 0 with the camera at -5, it looks towards 5,
    // directly away from the camera.
    if (mainCam) entity->LookAt(2.0f * Position() - mainCam->Position());
}

} // namespace quellora
