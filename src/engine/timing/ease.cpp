/*
 * Bends progress along a curve by splitting an Ease value into a family and a direction. Only the
 * ease-in form of each family is written out, and Evaluate mirrors it to get the other two. Before
 * that it clamps the input and settles the special curves and the exact ends.
 */
#include "engine/timing/ease.h"

#include "engine/base/math.h"

namespace quellora {
namespace {

// Must keep the order of the triples in Ease, because Evaluate casts index / 3 to this type.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

float Bounce(float t) {
    // Neighbouring arcs meet at 1: at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
    const auto arc = [t](float middle, float floor) { return 7.5625f * std::pow(t - middle / 2.75f, 2.0f) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float EaseIn(Family family, float t) {
    switch (family) {
    case Family::Sine: return 1 - std::cos(t * kPi / 2);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return std::exp2(10 * t - 10);
    case Family::Circ: return 1 - std::sqrt(1 - t * t);
    case Family::Back: return t * t * (2.70158f * t - 1.70158f);
    case Family::Elastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * kPi / 3);
    case Family::Bounce: return 1 - Bounce(1 - t);
    }
    return t;
}

} // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    if (ease == Ease::Shake) return t == 1 ? 0 : std::sin(t * 12 * kPi) * (1 - t);
    if (ease == Ease::Punch) return t == 1 ? 0 : std::sin(t * 3 * kPi) * (1 - t) * (1 - t) / 0.71f;
    // The ends are returned exactly, where InExpo at 0 would otherwise give 2^-10.
    if (ease == Ease::Linear || t == 0 || t == 1) return t;
    if (ease == Ease::Spring) return 1 - std::cos(t * 3.5f * kPi) * std::exp(-6 * t);

    // Each family comes as in, out, and in-out, and the last two are mirror images of the first.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    // OutCubic has index 7: 7 / 3 is 2, Cubic, and 7 % 3 is 1, the out form.
    const auto family = static_cast<Family>(index / 3);
    if (index % 3 == 0) return EaseIn(family, t);
    if (index % 3 == 1) return 1 - EaseIn(family, 1 - t);
    return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
}

} // namespace quellora
