#pragma once

#include "engine/scene/component.h"
#include "game/core/simple_fsm.h"

namespace quellora {

class AlphaGroup;

/// The red flash of a hit.
class HUDPlayerHitIndicator final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Ignored while a flash is running.
    void TriggerIndicator();

private:
    enum class IndicatorState { Idle, FadeIN, FadeOUT };

    void OnCreate() override;
    void OnUpdate() override { _fsm.Update(); }
    /// Or the blow that hid the HUD would flash on when it comes back.
    void OnDisable() override { Rest(); }
    void Rest();
    State Fade(float from, float to, IndicatorState next);

    Ref<AlphaGroup> canvasGroup;
    float indicatorDuration = 1;
    simpleFSM<IndicatorState> _fsm;
};

} // namespace quellora
