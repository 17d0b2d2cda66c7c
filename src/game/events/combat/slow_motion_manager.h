#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Drops the game's time scale for a moment, then lets it climb back to normal in real time.
class SlowMotionManager final : public Component {
public:
    void Describe(Fields& fields) override;

    /// 0 takes the default length. A new call starts again from the bottom.
    void SlowDownTime(float length);
    bool IsSlowingDown() const { return _isSlowingDown; }

    float slowdownFactor = 0.05f;
    float defaultSlowmotionLength = 1;

private:
    void OnUpdate() override;

    float _slowmotionLength = 0;
    bool _isSlowingDown = false;
    /// The scale that the slow motion set last. A scale of 0 that it did not set is a pause, which waits.
    float _setScale = 1;
};

} // namespace quellora
