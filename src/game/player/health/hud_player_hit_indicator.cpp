/*
 * Flashes an alpha group in and out with a three-state machine: a trigger moves Idle to FadeIN,
 * which hands over to FadeOUT, which returns to Idle.
 */
#include "game/player/health/hud_player_hit_indicator.h"

#include "engine/ui/alpha_group.h"

namespace quellora {

REGISTER_COMPONENT(HUDPlayerHitIndicator);

void HUDPlayerHitIndicator::Describe(Fields& fields) {
    fields.Required("canvasGroup", canvasGroup);
    fields.Value("indicatorDuration", indicatorDuration);
}

void HUDPlayerHitIndicator::OnCreate() {
    using enum IndicatorState;
    _fsm.Initialize({{Idle, {}}, {FadeIN, Fade(0, 1, FadeOUT)}, {FadeOUT, Fade(1, 0, Idle)}});
    // Comes after Initialize, because Rest already changes to a state that must be known.
    Rest();
}

void HUDPlayerHitIndicator::TriggerIndicator() {
    if (IsActiveAndEnabled() && _fsm.currentstate == IndicatorState::Idle) _fsm.ChangeState(IndicatorState::FadeIN);
}

void HUDPlayerHitIndicator::Rest() {
    _fsm.ChangeState(IndicatorState::Idle);
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

State HUDPlayerHitIndicator::Fade(float from, float to, IndicatorState next) {
    const auto update = [=, this] {
        // Each fade gets half the time: 0.5 s in and 0.5 s out for a duration of 1. With a
        // duration of 0, isOver holds at once and the division is never reached.
        const float duration = indicatorDuration / 2;
        const bool isOver = _fsm.StateElapseTime >= duration;
        canvasGroup->SetAlpha(isOver ? to : Lerp(from, to, Evaluate(Ease::OutCubic, _fsm.StateElapseTime / duration)));
        if (isOver) _fsm.ChangeState(next);
    };
    return {.OnEnter = [=, this] { canvasGroup->SetAlpha(from); }, .OnUpdate = update};
}

} // namespace quellora
