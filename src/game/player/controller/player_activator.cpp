/*
 * Switches a player's weapon and camera roots, its controller, camera bob, footsteps and the
 * player component itself together, with SetActivate as the one path that OnCreate and both
 * shorthand operations go through.
 */
#include "game/player/controller/player_activator.h"

#include "game/player/controller/camera/camera_bob_anims.h"
#include "game/player/controller/footsteps/player_footsteps.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"

namespace quellora {

REGISTER_COMPONENT(PlayerActivator);

void PlayerActivator::Describe(Fields& fields) {
    fields.Value("activeOnAwake", activeOnAwake);
    fields.Operation("Activate", &PlayerActivator::Activate);
    fields.Operation("Deactivate", &PlayerActivator::Deactivate);
    fields.Operation("SetActivate", &PlayerActivator::SetActivate);
}

void PlayerActivator::OnCreate() {
    // With activeOnAwake set nothing is touched, so the parts keep the states they were set up
    // with.
    if (!activeOnAwake) Deactivate();
}

void PlayerActivator::SetActivate(bool value) {
    const Ref<Player> player = Get<Player>();
    player->weaponRoot->SetActive(value);
    player->cameraRoot->SetActive(value);
    player->controller->SetEnabled(value);
    player->cameraBobAnims->SetEnabled(value);
    player->footsteps->SetEnabled(value);
    player->SetEnabled(value);
}

} // namespace quellora
