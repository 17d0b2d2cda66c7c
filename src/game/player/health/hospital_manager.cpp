/*
 * Teleports the player to the spawn point's position and rotation, doing nothing if either the
 * player or the point is absent.
 */
#include "game/player/health/hospital_manager.h"

#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(HospitalManager);

void HospitalManager::SpawnPlayer() const {
    PlayerScript* player = PlayerScript::Existing();
    if (player && spawnPosition) player->TeleportPlayer(spawnPosition->Position(), spawnPosition->Euler(), true, true);
}

} // namespace quellora
