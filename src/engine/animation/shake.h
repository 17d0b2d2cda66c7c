#pragma once

#include <random>

#include "engine/scene/component.h"

namespace quellora {

/// Jitters an object about where it rests, as a running motor does, until it is stopped. On scaled time, so that it
/// holds still in a pause.
class Shake final : public Component {
public:
    void Describe(Fields& fields) override;

    /// From where the object is now.
    void StartShake();
    /// Puts the object back where it rested.
    void StopShake();

    /// The farthest that it moves along each axis, in metres.
    float strength = 0.004f;
    /// New places a second.
    float frequency = 30;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { StopShake(); }

    Ref<Entity> target;
    bool isShaking = false;
    Vec3 rest{0};
    float untilNext = 0;
    std::minstd_rand jitter;
};

} // namespace quellora
