/*
 * Turns a wrench and its bolt by dragging and reports how far each turn got. The angle falls from
 * rotateValue.y to rotateValue.x, and reaching the end invokes OnReachTarget, while letting go
 * earlier invokes OnDragRelease. Either way the wrench swings back and the bolt keeps what it has
 * gained.
 */
#include "game/laundry/minigames/wrench/wrench_rotate_on_drag.h"

#include "game/core/audio/audio_manager.h"

namespace quellora {
namespace {

constexpr float kTurnBackSeconds = 0.2f;

} // namespace

REGISTER_COMPONENT(WrenchRotateOnDrag);

void WrenchRotateOnDrag::Describe(Fields& fields) {
    fields.Value("speed", speed);
    fields.Value("boltRotateValue", boltRotateValue);
    fields.Value("timer", timer);
}

void WrenchRotateOnDrag::SetAngle(float degrees) {
    angle = degrees;
    if (target) target->SetLocalEuler({angle, 0, 0});
}

void WrenchRotateOnDrag::OnDrag(const PointerEvent& event) {
    const float step = event.delta.y * speed;
    // Only a negative step turns the wrench, so dragging the other way neither loosens the bolt
    // nor lowers the progress.
    if (onReachTarget || step >= 0 || !target) return;
    if (counterTime >= timer) {
        AudioManager::Instance()->PlaySFX("wrench-repair");
        counterTime = 0;
    }
    SetAngle(angle + step);
    if (bolt) bolt->Rotate({step, 0, 0});
    if (angle >= rotateValue.x) return;

    // Stays set until the swing that follows the release is complete, so one long drag cannot
    // count twice.
    onReachTarget = true;
    TurnBack();
    OnReachTarget.Invoke();
}

void WrenchRotateOnDrag::OnEndDrag(const PointerEvent&) {
    counterTime = 0;
    const bool wasCounted = std::exchange(onReachTarget, true);
    // Has to be read before the wrench swings back: with angles 60 and 120, a release at 90 gives
    // (120 - 90) / (120 - 60) = 0.5.
    const float part = (rotateValue.y - angle) / (rotateValue.y - rotateValue.x);
    TurnBack().OnComplete([this] { onReachTarget = false; });
    if (!wasCounted) OnDragRelease.Invoke(part);
}

Tween WrenchRotateOnDrag::TurnBack() {
    CancelTweens(this);
    return TweenValue(this, angle, rotateValue.y, kTurnBackSeconds, [this](float degrees) { SetAngle(degrees); });
}

void WrenchRotateOnDrag::ResetState() {
    CancelTweens(this);
    SetAngle(rotateValue.y);
    if (bolt) bolt->SetLocalEuler({boltRotateValue, 0, 0});
    counterTime = 0;
    onReachTarget = false;
}

} // namespace quellora
