#pragma once

namespace quellora {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    /// Arrives early and wobbles round the target.
    Spring,
    /// These two swing towards the target and die away at the start value.
    Shake, Punch,
};
// clang-format on

/// Maps progress from 0 to 1 onto the easing's curve.
float Evaluate(Ease ease, float t);

} // namespace quellora
