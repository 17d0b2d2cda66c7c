#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// The water in front of a machine that was left broken. Now and then a customer who walks through it falls.
class FloodingObstacle final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsActive() const { return isActive; }
    void Activate();
    void Deactivate();
    void OnNPCStepFlood(Collider& other);
    void SetFloodToCooldwon();

private:
    static constexpr float VISUAL_DURATION = 0.75f;
    static constexpr float STEP_COOLDOWN_DURATION = 15;

    void OnUpdate() override;
    void ShowPuddle(int index);
    Tween Resize(float size);

    Ref<Collider> triggerArea;
    Ref<Entity> floodVisual;
    std::vector<Ref<Entity>> puddleVariant;
    /// The mop's target, and whatever else belongs to standing water.
    Ref<Entity> activeWhenFlooded;

    bool isActive = false;
    float _timer = 0;
    /// The next walker will fall.
    bool _isTriggerEnable = false;
};

} // namespace quellora
