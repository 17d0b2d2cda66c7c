#pragma once

#include "engine/base/fields.h"
#include "engine/timing/ease.h"

namespace quellora {

enum class AnimationType { None, LocalMovement, LocalRotate, Scale, Alpha };

/// Whether a value is the one that the object has, or the one in the record.
enum class ValueUsed { Object, Custom };

// clang-format off
enum class TweenEaseType {
    notUsed, linear,
    easeOutQuad, easeInQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    easeInBounce, easeOutBounce, easeInOutBounce,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    easeSpring, easeShake, punch,
    once, clamp, pingPong, animationCurve,
};
// clang-format on

/// Linear for the values that name no curve.
Ease ToEase(TweenEaseType type);

/// One animation of one object. An interface position uses x and y, a rotation degrees, and alpha x alone.
struct TweenAnimationData {
    void Describe(Fields& fields);

    AnimationType AnimationTypeEnum = AnimationType::None;
    /// A custom start shows from the request on, also during the delay.
    ValueUsed ValueFromUsedEnum = ValueUsed::Object;
    /// A rotation starts here in any case.
    Vec3 ValueFrom{0};
    ValueUsed ValueToUsedEnum = ValueUsed::Object;
    /// Adds the object's value to the target.
    bool IsAddValueFrom = false;
    Vec3 ValueTo{0};
    bool ChangeBackToOrigValue = false;
    float StartDelay = 0;
    float Duration = 0;
    bool IgnoreTimeScale = false;
    TweenEaseType Easing = TweenEaseType::linear;
};

} // namespace quellora
