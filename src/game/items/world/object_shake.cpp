/*
 * Swings an entity around its forward axis in a looping tween until stopped, then restores the
 * rotation recorded at the start.
 */
#include "game/items/world/object_shake.h"

namespace quellora {

REGISTER_COMPONENT(ObjectShake);

void ObjectShake::Describe(Fields& fields) {
    fields.Value("degrees", degrees);
    fields.Value("period", period);
}

void ObjectShake::StartShake() {
    // Starting again in mid-swing would record a tilted pose as the rest rotation.
    if (IsRunning(rocking)) return;
    rest = entity->LocalRotation();
    // With 1.2 degrees, t = 0.25 gives +1.2 and t = 0.75 gives -1.2. The sine is 0 at both ends,
    // so the loop joins without a jump.
    rocking = StartTween(this, period, [this](float t) {
                  entity->SetLocalRotation(rest * AngleAxis(degrees * std::sin(2 * kPi * t), kForward));
              }).Loop();
}

void ObjectShake::StopShake() {
    if (!IsRunning(rocking)) return;
    Cancel(rocking);
    entity->SetLocalRotation(rest);
}

} // namespace quellora
