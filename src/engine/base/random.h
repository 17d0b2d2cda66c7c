#pragma once

#include "engine/base/math.h"
#include "engine/base/services.h"

#include <cstdint>
#include <utility>

namespace quellora {

/// Gives the same draws from the same seed on every platform.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : state(seed) {}
    void Seed(std::uint64_t seed) { state = seed; }

    /// Excludes `top`; `low` when the range is empty.
    int Range(int low, int top);
    /// Includes `top`.
    float Range(float low, float top);
    float Value() { return Range(0.0f, 1.0f); }
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

    template <class List>
    int Index(const List& list) {
        return Range(0, static_cast<int>(list.size()));
    }
    /// Throws for an empty list.
    template <class List>
    decltype(auto) Pick(List& list) {
        return list.at(Index(list));
    }
    template <class List>
    void Shuffle(List& list) {
        for (int last = static_cast<int>(list.size()) - 1; last > 0; --last) {
            std::swap(list[last], list[Range(0, last + 1)]);
        }
    }

private:
    std::uint64_t Next();

    std::uint64_t state;
};

/// The game's shared source. What runs only while drawing keeps its own, so that runs repeat.
inline RandomSource& Random() { return Service<RandomSource>(); }

} // namespace quellora
