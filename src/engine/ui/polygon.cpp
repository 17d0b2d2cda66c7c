/*
 * Turns rounded rectangles into convex outlines and tests outlines against points and each other.
 * Both tests look for an edge with everything on its outer side, which works only while corners
 * run counter-clockwise, so Outline emits them that way and Transformed restores the order after
 * mirroring.
 */
#include "engine/ui/polygon.h"

#include <span>

namespace quellora {
namespace {

/// Where two round corners meet, rounding leaves an edge shorter than this, which may point any way.
constexpr float kShortestEdge = 0.01f;

/// Whether some edge of `polygon` has all of `points` on its outer side.
bool Separates(const Polygon& polygon, std::span<const Vec2> points) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        if (glm::distance(from, to) < kShortestEdge) continue;
        // Strictly negative, so a point on an edge is contained and polygons that touch overlap.
        if (std::ranges::all_of(points, [&](Vec2 point) { return SideOf(from, to, point) < 0; })) return true;
    }
    return false;
}

} // namespace

// Bounds turned inside out collapse to their centre. A radius of 30 in a 100 by 40 rectangle
// becomes 20.
RoundedRect::RoundedRect(const Rect& bounds, Vec4 wantedRadii)
    : rect{glm::min(bounds.min, bounds.Center()), glm::max(bounds.max, bounds.Center())},
      radii(glm::clamp(wantedRadii, 0.0f, std::min(rect.Width(), rect.Height()) / 2)) {}

RoundedRect RoundedRect::Grown(float amount) const { return {rect.Grown(amount), radii + amount}; }

Polygon RoundedRect::Outline(int stepsPerCorner) const {
    struct Corner {
        Vec2 fraction;
        float radius;
    };
    const Corner corners[] = {{{1, 1}, radii[1]}, {{0, 1}, radii[0]}, {{0, 0}, radii[3]}, {{1, 0}, radii[2]}};
    Polygon outline;
    outline.reserve(4 * (stepsPerCorner + 1));
    for (float quarter = 0; const Corner& corner : corners) {
        const Vec2 center = rect.Grown(-corner.radius).At(corner.fraction);
        for (int step = 0; step <= stepsPerCorner; ++step) {
            // Each corner covers its own 90 degrees; the `max` avoids dividing by zero when a
            // corner is one point.
            const float angle = (quarter + float(step) / float(std::max(stepsPerCorner, 1))) * kPi / 2;
            outline.push_back(center + corner.radius * Vec2(std::cos(angle), std::sin(angle)));
        }
        ++quarter;
    }
    return outline;
}

Polygon Transformed(Polygon polygon, const Mat4& matrix) {
    for (Vec2& point : polygon) point = Vec2(matrix * Vec4(point, 0, 1));
    // The images of the x and y axes: mirrored in x they are (-1, 0) and (0, 1), which gives -1.
    if (SideOf(Vec2(0), Vec2(matrix[0]), Vec2(matrix[1])) < 0) std::ranges::reverse(polygon);
    return polygon;
}

bool Contains(const Polygon& polygon, Vec2 point) { return !Separates(polygon, {&point, 1}); }

bool Overlap(const Polygon& a, const Polygon& b) { return !Separates(a, b) && !Separates(b, a); }

} // namespace quellora
