/*
 * Charges a price through GameManager; a refusal plays a sound and returns false.
 */
#include "game/progression/purchase.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"

namespace quellora {

bool PayForUpgrade(const ItemPrice& price) {
    if (GameManager::Instance()->ReduceCurrency(price)) return true;
    AudioManager::Instance()->PlaySFX("Duck Fail");
    return false;
}

} // namespace quellora
