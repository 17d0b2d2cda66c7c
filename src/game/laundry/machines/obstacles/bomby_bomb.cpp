/*
 * Counts down a lit bomb and, if nobody resets it in time, explodes and breaks the machine.
 * InitializeBomb arms it and OnUpdate detonates it on the frame in which the timer reaches zero or
 * less.
 */
#include "game/laundry/machines/obstacles/bomby_bomb.h"

#include "engine/audio/audio_source.h"
#include "engine/render/effects/particle_system.h"
#include "game/core/audio/audio_manager.h"
#include "game/laundry/machines/obstacles/machine_obstacle_manager.h"

namespace quellora {

REGISTER_COMPONENT(BombyBomb);

void BombyBomb::Describe(Fields& fields) {
    fields.Required("bombObject", bombObject);
    fields.Required("explodeParticle", explodeParticle);
    fields.Required("fuseSFX", fuseSFX);
}

void BombyBomb::InitializeBomb(float duration, MachineObstacleManager* manager, std::function<void()> onDetonate) {
    bombObject->SetActive(true);
    _timer = duration;
    _manager = manager;
    _onDetonate = std::move(onDetonate);
    fuseSFX->Play();
}

void BombyBomb::ResetBomb() {
    bombObject->SetActive(false);
    _manager = nullptr;
    _timer = 0;
    fuseSFX->Stop();
}

void BombyBomb::OnUpdate() {
    if (!IsTicking()) return;
    _timer -= Time().Delta();
    if (!IsTicking()) Detonate();
}

void BombyBomb::Detonate() {
    // The callback is emptied before it runs, so it can't run twice. It ends the bomb obstacle
    // first, and the breakdown follows below.
    if (const auto onDetonate = std::exchange(_onDetonate, {})) onDetonate();
    AudioManager::Instance()->PlaySFXAtPoint("Explosion", Position());
    explodeParticle->Play();
    if (_manager) _manager->InitMalfucntion();
    // Comes last because it clears _manager, which the breakdown needs.
    ResetBomb();
}

} // namespace quellora
