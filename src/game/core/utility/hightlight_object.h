#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace quellora {

class Outline;

/// A pulsing outline that draws the eye to an object.
class HightlightObject final : public Component {
public:
    void Describe(Fields& fields) override;

    void Highlight(bool flag) { SetEnabled(flag); }

    Color highlightColor;
    /// Seconds of one pulse.
    float durationAnimation = 1;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Its own, so that the outline of being looked at can come and go beside it.
    Ref<Outline> outline;
    TweenId pulse{};
};

} // namespace quellora
