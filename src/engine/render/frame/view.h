#pragma once

#include <array>
#include <cstdint>

#include "engine/base/math.h"

namespace quellora {

/// One look at the world: a camera's, or the sun's for its shadows.
struct View {
    /// Sets `viewProjection` and the planes that `Sees` tests.
    void SetMatrix(const Mat4& worldToClip);
    bool Sees(const Bounds& bounds) const;
    /// Like `Sees`, at any distance.
    bool Faces(const Bounds& bounds) const;
    /// The share of the view's height that something of that size covers at `point`.
    float RelativeHeight(const Vec3& point, float size) const;

    Mat4 viewProjection{1.0f};
    /// Where distances for the level of detail are measured from.
    Vec3 eye{0.0f};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    /// Half the width and height: at a distance of one metre, or everywhere when orthographic.
    Vec2 halfSize{1.0f};
    bool orthographic = false;
    /// Only under a sky do things fade into the distance.
    bool hasSky = false;
    float farClip = 1000.0f;
    LayerMask layers = LayerMask::All();
    /// Things that cover less of the view's height are left out.
    float smallestHeight = 0.0f;

private:
    bool InsidePlanes(const Bounds& bounds, size_t count) const;

    /// The far plane is last.
    std::array<Vec4, 6> planes{};
};

} // namespace quellora
