#pragma once

#include "engine/base/math.h"
#include "engine/timing/ease.h"

namespace quellora {

/// The value at `time` of a move that takes `length` seconds and then rests. The notices slide and fade by it.
inline float EasedValue(float from, float to, float time, float length, Ease ease = Ease::OutCubic) {
    return time >= length ? to : from + (to - from) * Evaluate(ease, time / length);
}

} // namespace quellora
