/*
 * StartShake notes where the target rests, OnUpdate moves it to a random offset from there at the
 * set frequency, and StopShake puts it back. Offsets are taken from the resting place and not from
 * the last one, so the target does not drift.
 */
#include "engine/animation/shake.h"

#include "engine/timing/clock.h"

namespace quellora {

REGISTER_COMPONENT(Shake);

void Shake::Describe(Fields& fields) {
    fields.Value("target", target);
    fields.Value("strength", strength);
    fields.Value("frequency", frequency);
    fields.Operation("StartShake", &Shake::StartShake);
    fields.Operation("StopShake", &Shake::StopShake);
}

void Shake::OnCreate() {
    if (!target) target = entity;
    // Its own draws, so that shaking leaves the game's random numbers as they were.
    jitter.seed(static_cast<unsigned>(entity->Id()) + 1);
}

void Shake::StartShake() {
    if (isShaking || !target) return;
    isShaking = true;
    rest = target->LocalPosition();
    untilNext = 0;
}

void Shake::StopShake() {
    // OnDisable comes here even when nothing shakes; without this test it would move the target to
    // an outdated rest.
    if (!std::exchange(isShaking, false)) return;
    if (target) target->SetLocalPosition(rest);
}

void Shake::OnUpdate() {
    if (!isShaking || !target) return;
    untilNext -= Time().Delta();
    if (untilNext > 0) return;
    // A frequency of 0 or less gives a new place at every update.
    untilNext = frequency > 0 ? 1 / frequency : 0;
    std::uniform_real_distribution<float> offset(-strength, strength);
    target->SetLocalPosition(rest + Vec3(offset(jitter), offset(jitter), offset(jitter)));
}

} // namespace quellora
