#include "game/events/combat/slow_motion_manager.h"

#include "engine/timing/clock.h"

namespace quellora {

REGISTER_COMPONENT(SlowMotionManager);

void SlowMotionManager::Describe(Fields& fields) {
    fields.Value("slowdownFactor", slowdownFactor);
    fields.Value("defaultSlowmotionLength", defaultSlowmotionLength);
    fields.Operation("SlowDownTime", &SlowMotionManager::SlowDownTime);
}

void SlowMotionManager::SlowDownTime(float length) {
    _slowmotionLength = length == 0 ? defaultSlowmotionLength : length;
    Time().SetScale(slowdownFactor);
    _setScale = Time().Scale();
    _isSlowingDown = true;
}

void SlowMotionManager::OnUpdate() {
    if (!_isSlowingDown) return;
    // A screen that paused the game meanwhile keeps it paused; the climb goes on from the scale that its closing gives
    // back.
    if (Time().Scale() == 0 && _setScale != 0) return;
    const float scale = std::clamp(Time().Scale() + Time().RealDelta() / _slowmotionLength, 0.0f, 1.0f);
    Time().SetScale(scale);
    _setScale = scale;
    if (scale == 1) _isSlowingDown = false;
}

} // namespace quellora
