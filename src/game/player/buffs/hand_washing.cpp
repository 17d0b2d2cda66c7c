/*
 * Switches an effect's particle systems through their emission flags, and does nothing without an
 * effect.
 */
#include "game/player/buffs/hand_washing.h"

#include "engine/render/effects/particle_system.h"

namespace quellora {

void SetFlowing(Entity* effect, bool isFlowing) {
    if (!effect) return;
    // Activated before its systems are played. Stopping leaves it active, since hiding it would
    // cut off the last particles.
    if (isFlowing) effect->SetActive(true);
    for (ParticleSystem* particles : effect->GetAllInChildren<ParticleSystem>(true)) {
        particles->emission = isFlowing;
        if (isFlowing) particles->Play();
    }
}

} // namespace quellora
