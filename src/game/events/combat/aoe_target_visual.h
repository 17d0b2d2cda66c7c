#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <functional>

namespace quellora {

class ParticleSystem;

/// A disc on the ground that marks where an area attack lands. A use may first fill a charge, then strikes once or
/// ticks once a second at whoever stands inside, and ends when its lifetime is out.
class AOETargetVisual final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Prepares a use of that radius: the disc shows, and the listeners of an earlier use are gone.
    void InitializeAOETarget(float radius);
    /// Starts the use. Without a charge it strikes or starts ticking at once; with one the lifetime waits for it.
    void ExecuteAOE(float activeDuration, bool charging, float chargingTime, bool effectOverTime,
                    std::function<void()> onDisabled);
    void SetTarget(Entity* value) { target = value; }
    /// One strike or tick: the target inside the radius, in the ground plane, is reached.
    void DealAOEEffect();
    /// The fill's x and y scale.
    void UpdateChargingVisual(float fill);
    /// Off: raises `onAOEDisabled`, then forgets every listener.
    void DisableAOE();
    bool IsActive() const { return _countLifetime || _isCharging; }

    float AOERadius = 0;
    Ref<Entity> AOEVisual;
    Ref<Entity> chargingVisual;
    /// May be absent.
    Ref<ParticleSystem> particle;
    Event<> onTargetInsideAOE;
    Event<> onAOEDisabled;
    Ref<Entity> target;

private:
    void OnUpdate() override;

    bool _isCharging = false;
    bool _effectOvertime = false;
    bool _canDealEffectOvertime = false;
    bool _countLifetime = false;
    float _chargingTime = 0;
    float _timer = 0;
    float _eotTimer = 0;
    float _activeCounter = 0;
    std::function<void()> _onCharingDone;
    /// Counts the uses, so that switching off leaves alone a use that its own callback began.
    int uses = 0;
};

} // namespace quellora
