#pragma once

#include "engine/base/rect.h"

#include <vector>

namespace quellora {

/// Convex, with its corners counter-clockwise.
using Polygon = std::vector<Vec2>;

/// Positive when the point lies to the left of the line from `from` to `to`.
inline float SideOf(Vec2 from, Vec2 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

/// A rectangle with round corners: top left, top right, bottom right, bottom left.
struct RoundedRect {
    /// Radii too large for the rectangle are cut down to fit.
    RoundedRect(const Rect& bounds, Vec4 wantedRadii = Vec4(0));

    /// The same outline moved outwards, or inwards by a negative amount.
    RoundedRect Grown(float amount) const;
    /// Always four times `stepsPerCorner + 1` points, so that two outlines can be joined point by point.
    Polygon Outline(int stepsPerCorner) const;

    Rect rect;
    Vec4 radii;
};

/// Applies the matrix in the xy plane, and keeps the corners counter-clockwise when it mirrors.
Polygon Transformed(Polygon polygon, const Mat4& matrix);
bool Contains(const Polygon& polygon, Vec2 point);
bool Overlap(const Polygon& a, const Polygon& b);

} // namespace quellora
