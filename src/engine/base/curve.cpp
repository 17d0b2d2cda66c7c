/*
 * Evaluates curves and gradients at a given time. Both find the pair of keys around the time with
 * FirstKeyAfter, hold the end values outside the keys and blend in between, which needs keys
 * sorted by time.
 */
#include "engine/base/curve.h"

namespace quellora {
namespace {

template <class Keys>
std::size_t FirstKeyAfter(const Keys& keys, float time) {
    // Keys at exactly this time are passed, so times 0, 1, 1, 2 give index 3 for time 1: the later
    // of two equal keys wins, and the span around the time is never zero.
    std::size_t index = 0;
    while (index < keys.size() && keys[index].first <= time) ++index;
    return index;
}

} // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const std::size_t next = FirstKeyAfter(keys, time);
    if (next == 0) return keys.front().second;
    if (next == keys.size()) return keys.back().second;

    const auto slopeAfter = [this](std::size_t key) {
        // The lower limit avoids a division by zero when a neighbouring pair shares one time.
        return (keys[key + 1].second - keys[key].second) / std::max(keys[key + 1].first - keys[key].first, 1e-6f);
    };
    // The harmonic mean of the neighbouring slopes keeps the line from overshooting.
    const auto tangent = [&](std::size_t key) {
        const float before = slopeAfter(key == 0 ? key : key - 1);
        const float after = slopeAfter(key + 1 == keys.size() ? key - 1 : key);
        // Slopes 1 and 3 give 1.5. Slopes of opposite sign, or a flat one, give 0, so a peak stays
        // at its key.
        return before * after > 0 ? 2 * before * after / (before + after) : 0;
    };
    const auto [startTime, startValue] = keys[next - 1];
    const float span = keys[next].first - startTime;
    const float t = (time - startTime) / span;
    // The tangent part of a cubic Hermite segment; it vanishes at both keys. With keys (0, 0) and
    // (1, 1) it is 0.09375 at time 0.25.
    const float bend = t * (1 - t) * span * ((1 - t) * tangent(next - 1) - t * tangent(next));
    return SmoothStep(startValue, keys[next].second, t) + bend;
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return {};
    const std::size_t next = FirstKeyAfter(keys, time);
    if (next == 0) return keys.front().second;
    if (next == keys.size()) return keys.back().second;
    return Lerp(keys[next - 1].second, keys[next].second, InverseLerp(keys[next - 1].first, keys[next].first, time));
}

} // namespace quellora
