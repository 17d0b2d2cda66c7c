#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Rocks its entity about its origin, and puts it back exactly as it stood.
class ObjectShake final : public Component {
public:
    void Describe(Fields& fields) override;
    void StartShake();
    void StopShake();

private:
    float degrees = 1.2f;
    /// Seconds for one swing there and back.
    float period = 0.12f;

    Quat rest;
    TweenId rocking{};
};

} // namespace quellora
