#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AudioSource;
class MachineObstacleManager;
class ParticleSystem;

/// The bomb that Bomby leaves in a coin washer. Left alone, it breaks the machine.
class BombyBomb final : public Component {
public:
    void Describe(Fields& fields) override;

    void InitializeBomb(float duration, MachineObstacleManager* manager, std::function<void()> onDetonate);
    void ResetBomb();
    bool IsTicking() const { return _timer > 0; }

private:
    void OnUpdate() override;
    void Detonate();

    Ref<Entity> bombObject;
    Ref<ParticleSystem> explodeParticle;
    Ref<AudioSource> fuseSFX;

    float _timer = 0;
    Ref<MachineObstacleManager> _manager;
    std::function<void()> _onDetonate;
};

} // namespace quellora
