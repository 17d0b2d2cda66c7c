#pragma once

#include "engine/base/color.h"

#include <utility>
#include <vector>

namespace quellora {

/// A smooth line through keys of (time, value) that never overshoots them. Two keys make a straight line.
struct Curve {
    std::vector<std::pair<float, float>> keys;

    /// Holds the first and last value outside the keys; 0 without keys.
    float Evaluate(float time) const;
    float Duration() const { return keys.empty() ? 0 : keys.back().first; }
};

/// Colours blended linearly between keys of (time, colour).
struct Gradient {
    std::vector<std::pair<float, Color>> keys;

    Color Evaluate(float time) const;
};

} // namespace quellora
