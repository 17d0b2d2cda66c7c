#pragma once

#include "engine/base/math.h"

namespace quellora {

/// Two decimals, in single precision and with halves going to the even neighbour: 0.125 gives 0.12.
inline float RoundToHundredths(float value) { return RoundToEven(value * 100) / 100; }

} // namespace quellora
