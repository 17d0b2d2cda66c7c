/*
 * Turns one hold flag into PlayerScript's switches, most of which are inverted because they ask
 * what is allowed. The source id is passed on unchanged, so release a hold under the id that set
 * it.
 */
#include "game/player/player_holds.h"

#include "game/player/player_script.h"

namespace quellora {

void HoldPlayerInPlace(bool isHeld, std::string_view sourceID) {
    PlayerScript* player = PlayerScript::Existing();
    if (!player) return;
    player->SetPlayerCanMove(!isHeld, sourceID);
    player->SetLook(!isHeld, sourceID);
}

void HoldPlayerStill(bool isHeld, std::string_view sourceID) {
    HoldPlayerInPlace(isHeld, sourceID);
    if (auto* player = PlayerScript::Existing()) player->SetPlayerActions(!isHeld, sourceID);
}

void HoldPlayerWithCursor(bool isHeld, std::string_view sourceID) {
    if (auto* player = PlayerScript::Existing()) player->SetCursor(isHeld, sourceID);
    HoldPlayerInPlace(isHeld, sourceID);
}

} // namespace quellora
