#include "engine/base/random.h"

namespace quellora {

std::uint64_t RandomSource::Next() {
    std::uint64_t mixed = state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return mixed ^ mixed >> 31;
}

int RandomSource::Range(int low, int top) {
    if (top <= low) return low;
    const auto count = static_cast<std::uint64_t>(static_cast<std::int64_t>(top) - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % count));
}

float RandomSource::Range(float low, float top) {
    return Lerp(low, top, static_cast<float>(Next() >> 40) / static_cast<float>((1 << 24) - 1));
}

Vec2 RandomSource::InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * kPi);
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomSource::InsideUnitSphere() {
    while (true) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

} // namespace quellora
