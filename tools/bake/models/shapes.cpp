/*
 * Turns a parsed statement into triangles, either for display at one of three levels of detail or
 * for the collision mesh. BuildShape picks a builder by the head's word; round shapes become a
 * profile of radius and height that Revolve sweeps round the y axis, and prisms and tubes are
 * walled edge by edge and then closed. The builders keep no state between calls. They index the
 * head's numbers directly, relying on Statement to have checked how many there are.
 */
#include "bake/models/shapes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <stdexcept>

namespace quellora::bake {
namespace {

using Outline = std::vector<glm::vec2>;

/// The cosine of the sharpest bend that is still shaded as one smooth surface.
constexpr float kSmoothBend = 0.62f;
/// How far, in metres, the rough form's outlines may stray from the full ones.
constexpr float kRoughTolerance = 0.018f;

int Sides(const Statement& statement, float radius, ShapeQuality quality) {
    const float size = radius * quality.scale;
    const int bySize = size < 0.016f ? 6 : size < 0.06f ? 8 : size < 0.15f ? 12 : size < 0.5f ? 16 : 20;
    // A given "sides" replaces the count chosen by size, but three is the least that encloses
    // anything.
    const int sides = std::max(3, static_cast<int>(statement.Number("sides", bySize)));
    // Half the sides, but not below four unless the full form has fewer: 12 gives 6, 6 gives 4 and
    // 3 stays 3.
    const int distant = std::max(std::min(sides, 4), (sides + 1) / 2);
    // Thin things keep three sides, which smooth shading rounds from afar, and larger ones up to eight.
    const int fewest = size < 0.08f ? 3 : size < 0.15f ? 4 : size < 0.25f ? 6 : 8;
    switch (quality.detail) {
    case Detail::Full: return sides;
    case Detail::Distant: return distant;
    // A quarter of the sides, kept between the fewest for the size and the distant count. With 20
    // sides at size 0.6 the quarter is 5, the fewest is 8 and the distant count 10, so 8 are used.
    case Detail::Rough: return std::min(distant, std::max(std::min(sides, fewest), (sides + 2) / 4));
    }
    return sides;
}

/// Leaves out the points of a profile that bend it by less than `tolerance`, the flattest first. The ends stay.
void Simplify(std::vector<glm::vec2>& profile, float tolerance) {
    // One point goes at a time and the rest are measured again, since each removal changes the
    // line between the neighbours of the points beside it.
    while (profile.size() > 2) {
        std::size_t flattest = 0;
        float least = tolerance;
        for (std::size_t i = 1; i + 1 < profile.size(); ++i) {
            const glm::vec2 from = profile[i - 1], along = profile[i + 1] - from;
            // The clamp measures to the piece between the neighbours, not to the endless line
            // through them. The small floor avoids dividing by zero when both neighbours are the
            // same point.
            const float t =
                glm::clamp(glm::dot(profile[i] - from, along) / std::max(glm::dot(along, along), 1e-12f), 0.0f, 1.0f);
            const float stray = glm::distance(profile[i], from + along * t);
            if (stray < least) {
                least = stray;
                flattest = i;
            }
        }
        // Index 0 is an end and is not a candidate, so it can stand for "nothing is flat enough".
        if (flattest == 0) return;
        profile.erase(profile.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
}

Outline ReadOutline(const Clause& head, std::size_t first) {
    Outline outline;
    for (std::size_t i = first; i + 1 < head.numbers.size(); i += 2)
        outline.emplace_back(head.numbers[i], head.numbers[i + 1]);
    // A repeated point would make an edge without length, whose normal cannot be normalised.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    return outline;
}

// Positive when b is anticlockwise of a: (1, 0) and (0, 1) give 1. AddCap and BuildPrism take the
// direction of an outline from this sign.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

/// Points to the right of an edge, and is as long as it.
glm::vec2 EdgeNormal(const Outline& outline, std::size_t edge) {
    // The indices wrap, so edge + count - 1 names the edge before. Right is outwards only for an
    // anticlockwise outline: the edge from (0, 0) to (2, 0) gives (0, -2).
    const glm::vec2 along = outline[(edge + 1) % outline.size()] - outline[edge % outline.size()];
    return {along.y, -along.x};
}

/// An edge's normal where it meets a neighbour. The longer edge counts for more, so that a bevel does not bend a face.
glm::vec2 JointNormal(const Outline& outline, std::size_t edge, std::size_t neighbour) {
    const glm::vec2 own = EdgeNormal(outline, edge);
    const glm::vec2 other = EdgeNormal(outline, neighbour);
    // The limit is a bend of about 52 degrees, so the corners of an octagon are smoothed and those
    // of a hexagon stay sharp. An edge given as its own neighbour keeps its own normal.
    const bool isSmooth = glm::dot(glm::normalize(own), glm::normalize(other)) > kSmoothBend;
    return glm::normalize(isSmooth ? own + other : own);
}

/// Sweeps a profile of (radius, height) round the y axis.
Triangles Revolve(Outline profile, int sides, float arc, bool isLoop = false) {
    // The profile has to run upwards on its outer side, because EdgeNormal points right: (1, 0) to
    // (1, 2) gives (2, 0), away from the axis. Repeated points, such as those of a cylinder
    // without a bevel, are dropped here because they have no normal.
    profile.erase(std::unique(profile.begin(), profile.end()), profile.end());
    // The sides are those of a full turn, so a part of it gets its share: 16 sides over an arc of
    // 90 make 4 steps. A negative arc turns the other way.
    const int steps = std::max(1, static_cast<int>(std::ceil(sides * std::abs(arc) / 360)));
    const std::size_t edges = isLoop ? profile.size() : profile.size() - 1;
    const auto turned = [&](glm::vec2 point, glm::vec2 normal, int step) {
        // The remainder brings 360 degrees back to exactly 0, so the last corners of a full turn
        // coincide with the first and leave no crack.
        const float angle = glm::radians(std::fmod(arc * step / steps, 360.0f));
        const glm::vec3 outwards{std::sin(angle), 0, std::cos(angle)};
        // On the axis, all the steps share one point. Where the surface is nearly level there, one
        // upright normal keeps the pole smooth, while the tip of a steep cone keeps its slanted
        // normals.
        if (point.x == 0 && std::abs(normal.y) > 0.85f) normal = {0, glm::sign(normal.y)};
        return Corner{outwards * point.x + glm::vec3(0, point.y, 0), outwards * normal.x + glm::vec3(0, normal.y, 0)};
    };
    Triangles triangles;
    for (std::size_t edge = 0; edge < edges; ++edge) {
        const glm::vec2 from = profile[edge];
        const glm::vec2 to = profile[(edge + 1) % profile.size()];
        // At the ends of an open profile there is no neighbour, so the edge is paired with itself.
        // A loop wraps round instead.
        const glm::vec2 fromNormal = JointNormal(profile, edge, edge > 0 || isLoop ? (edge + edges - 1) % edges : edge);
        const glm::vec2 toNormal = JointNormal(profile, edge, edge + 1 < edges || isLoop ? (edge + 1) % edges : edge);
        for (int step = 0; step < steps; ++step) {
            AddQuad(triangles, turned(from, fromNormal, step), turned(from, fromNormal, step + 1),
                    turned(to, toNormal, step + 1), turned(to, toNormal, step));
        }
    }
    return triangles;
}

/// Adds a piece of a circle, between two angles above the horizon.
void AddArc(Outline& outline, glm::vec2 centre, float radius, float from, float to, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const float degrees = glm::mix(from, to, static_cast<float>(step) / steps);
        // In floats the cosine of 90 degrees is not quite 0, and Revolve recognises a pole only by
        // a radius of exactly 0.
        const float across = std::abs(degrees) == 90 ? 0 : std::cos(glm::radians(degrees));
        outline.push_back(centre + radius * glm::vec2(across, std::sin(glm::radians(degrees))));
    }
}

Outline CylinderProfile(const Statement& statement, Detail detail) {
    const Clause& head = statement.Head();
    const float bottom = head.numbers[0];
    const float half = head.numbers[1] / 2;
    const float top = head.Number(2, bottom);
    // Limited so that the bevel passes neither the axis nor the middle of the height. A cylinder
    // of radius 0.5, height 2 and bevel 0.1 gives (0, -1), (0.4, -1), (0.5, -0.9), (0.5, 0.9),
    // (0.4, 1), (0, 1).
    const float bevel = detail == Detail::Full ? std::min({statement.Number("bevel", 0), half, bottom}) : 0;
    Outline profile;
    if (statement.Skips("bottom"))
        profile = {{bottom, -half}};
    else
        profile = {{0, -half}, {bottom - bevel, -half}, {bottom, bevel - half}};
    // A top radius of 0 is the tip of a cone, which has no lid to add.
    if (statement.Skips("top") || top == 0)
        profile.emplace_back(top, half);
    else
        profile.insert(profile.end(), {{top, half - bevel}, {std::max(top - bevel, 0.0f), half}, {0, half}});
    return profile;
}

Triangles BuildRound(const Statement& statement, ShapeQuality quality) {
    const Clause& head = statement.Head();
    const float arc = statement.Number("arc", 360);
    const float radius = head.numbers[0];
    const int sides = Sides(statement, head.word == "cyl" ? std::max(radius, head.Number(2, 0)) : radius, quality);
    if (head.word == "cyl") return Revolve(CylinderProfile(statement, quality.detail), sides, arc);

    Outline profile;
    if (head.word == "lathe") {
        profile = ReadOutline(head, 0);
        // The tolerance is in metres after enlargement, so it is divided by the scale: a shape to
        // be enlarged 3 times may stray by 0.006 in its own units.
        if (quality.detail == Detail::Rough) Simplify(profile, kRoughTolerance / quality.scale);
        const float widest = std::ranges::max(profile, {}, [](glm::vec2 point) { return point.x; }).x;
        return Revolve(profile, Sides(statement, widest, quality), arc);
    }
    if (head.word == "torus") {
        // Smooth shading makes a thin ring look round with four sides.
        const bool isThin = head.numbers[1] * quality.scale < 0.02f;
        const int around = quality.detail == Detail::Rough ? 3 : quality.detail == Detail::Full && !isThin ? 8 : 4;
        // The arc stops one step short of the full circle, because the loop adds the closing edge.
        // With 8 points it runs from 0 to 315 degrees in 7 steps.
        AddArc(profile, {radius, 0}, head.numbers[1], 0, 360.0f - 360.0f / around, around - 1);
        return Revolve(profile, sides, arc, true);
    }
    const bool isRough = quality.detail == Detail::Rough;
    const int quarter = std::max(isRough ? 1 : 2, sides / 4);
    if (head.word == "capsule") {
        // The second number is the whole length, round ends included: radius 0.5 and length 2
        // leave a half shaft of 0.5. At 0 the two arcs meet in one point, which Revolve drops as a
        // repeat.
        const float shaft = std::max(head.numbers[1] / 2 - radius, 0.0f);
        AddArc(profile, {0, -shaft}, radius, -90, 0, quarter);
        AddArc(profile, {0, shaft}, radius, 0, 90, quarter);
        return Revolve(profile, sides, arc);
    }
    if (head.word == "dome")
        AddArc(profile, {0, 0}, 1, 0, 90, std::max(isRough ? 1 : 2, quarter));
    else
        AddArc(profile, {0, 0}, 1, -90, 90, std::max(isRough ? 2 : 3, sides / 2));
    Triangles triangles = Revolve(profile, sides, arc);
    for (Triangle& triangle : triangles) {
        for (Corner& corner : triangle) {
            // The normal of a stretched ball is the unit point divided by the size, so it has to
            // be taken before the position is scaled. For size (2, 1, 1) the point (0.6, 0.8, 0)
            // moves to (1.2, 0.8, 0) and its normal leans along (0.3, 0.8, 0).
            corner.normal = glm::normalize(corner.position / head.Vector());
            corner.position *= head.Vector();
        }
    }
    return triangles;
}

/// Fills an anticlockwise outline by cutting off its ears.
void AddCap(Triangles& triangles, Outline outline, float z) {
    const glm::vec3 normal{0, 0, z < 0 ? -1 : 1};
    // Each cut removes one point, so n points end as n - 2 triangles. Misses counts the corners
    // refused since the last cut.
    for (std::size_t i = 0, misses = 0; outline.size() >= 3; ++i) {
        const std::size_t count = outline.size();
        const glm::vec2 a = outline[i % count], b = outline[(i + 1) % count], c = outline[(i + 2) % count];
        const auto isInside = [&](glm::vec2 p) {
            // Points on an edge count as inside. Points equal to a corner do not, or the
            // triangle's own corners would block it.
            return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                   Cross(a - c, p - c) >= 0;
        };
        const float area = Cross(b - a, c - b);
        // An all but straight corner is cut without further tests, as it covers next to nothing. A
        // hollow corner has a negative area and cannot be an ear.
        if (std::abs(area) > 1e-9f && (area < 0 || std::ranges::any_of(outline, isInside))) {
            // A whole round without a cut means that no ear is left, and without this the loop
            // would not end.
            if (++misses > count) throw std::invalid_argument("the prism's outline crosses itself");
            continue;
        }
        AddTriangle(triangles, {{a, z}, normal}, {{b, z}, normal}, {{c, z}, normal});
        outline.erase(outline.begin() + (i + 1) % count);
        misses = 0;
    }
}

Triangles BuildPrism(const Statement& statement, Detail detail) {
    Outline outline = ReadOutline(statement.Head(), 1);
    // An outline may be written closed. The repeated first point has to go, since the edges below
    // wrap round by themselves.
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    const std::size_t count = outline.size();
    float area = 0;
    // The sum is twice the signed area, 2 for an anticlockwise unit square. A clockwise outline is
    // reversed so that its edge normals point outwards.
    for (std::size_t i = 0; i < count; ++i) area += Cross(outline[i], outline[(i + 1) % count]);
    if (area < 0) std::ranges::reverse(outline);

    const float half = statement.Head().numbers[0] / 2;
    const float bevel = detail == Detail::Full ? std::min(statement.Number("bevel", 0), half) : 0;
    Outline inset;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 before = glm::normalize(EdgeNormal(outline, i + count - 1));
        const glm::vec2 after = glm::normalize(EdgeNormal(outline, i));
        // Moves both edges at the corner inwards by the bevel. At corner (1, 0) of a unit square
        // the normals are (0, -1) and (1, 0), so a bevel of 0.1 gives (0.9, 0.1). The floor of 0.4
        // limits how far a sharp spike is drawn in.
        inset.push_back(outline[i] - (before + after) * bevel / std::max(1 + glm::dot(before, after), 0.4f));
    }

    Triangles triangles;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        const auto from = [&](float z) { return Corner{{outline[i], z}, {JointNormal(outline, i, i + count - 1), 0}}; };
        const auto to = [&](float z) { return Corner{{outline[next], z}, {JointNormal(outline, i, next), 0}}; };
        const float side = half - bevel;
        AddQuad(triangles, from(-side), to(-side), to(side), from(side));
        // These strips join the walls to the inset faces. Without a bevel the inset equals the
        // outline and they shrink to nothing.
        for (float sign : {-1.0f, 1.0f}) {
            const glm::vec3 normal{0, 0, sign};
            AddQuad(triangles, from(sign * side), to(sign * side), {{inset[next], sign * half}, normal},
                    {{inset[i], sign * half}, normal});
        }
    }
    if (!statement.Skips("front")) AddCap(triangles, inset, half);
    if (!statement.Skips("back")) AddCap(triangles, inset, -half);
    return triangles;
}

std::vector<glm::vec3> TubePath(const Statement& statement, Detail detail) {
    std::vector<glm::vec3> points;
    for (std::size_t i = 1; i < statement.Head().numbers.size(); i += 3) points.push_back(statement.Head().Vector(i));
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2) throw std::invalid_argument("a tube needs two different points");

    const float sag = statement.Number("sag", 0);
    const bool isCurved = statement.Has("curve");
    // Steps for each piece between two points. Away from full detail 6, 3 and 1 become 3, 1 and 0;
    // with 1 or 0 the inner loop does not run and just the given points remain.
    const int steps = (sag != 0 ? 6 : isCurved ? 3 : 1) / (detail == Detail::Full ? 1 : 2);
    std::vector<glm::vec3> path{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 from = points[i], to = points[i + 1];
        // At an inner point the slope is half the line between its neighbours, the same for the
        // pieces on both sides, so the curve passes through without a kink.
        const glm::vec3 leaving = isCurved && i > 0 ? (to - points[i - 1]) * 0.5f : to - from;
        const glm::vec3 arriving = isCurved && i + 2 < points.size() ? (points[i + 2] - from) * 0.5f : to - from;
        for (int step = 1; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps, s = 1 - t;
            // A cubic through both ends with the given slopes. When both slopes are to - from it
            // reduces to the straight line, so a tube that only sags needs no case of its own.
            const glm::vec3 point = glm::mix(from, to, t * t * (3 - 2 * t)) + t * s * (leaving * s - arriving * t);
            // The drop is 0 at both ends and the full sag halfway, where 4 * 0.5 * 0.5 is 1. It
            // applies to each piece between points, not to the tube as a whole.
            path.push_back(point - glm::vec3(0, 4 * sag * t * s, 0));
        }
        path.push_back(to);
    }
    return path;
}

Triangles BuildTube(const Statement& statement, ShapeQuality quality) {
    const auto path = TubePath(statement, quality.detail);
    const float radius = statement.Head().numbers[0];
    // Half the radius is passed, so a tube gets fewer sides than a cylinder as thick: at radius
    // 0.1 and scale 1, 8 instead of 12.
    const int sides = Sides(statement, radius / 2, quality);
    Triangles triangles;
    std::vector<Corner> previous;
    glm::vec3 across{0};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool isLast = i + 1 == path.size();
        const glm::vec3 in = glm::normalize(i == 0 ? path[1] - path[0] : path[i] - path[i - 1]);
        const glm::vec3 out = isLast ? in : glm::normalize(path[i + 1] - path[i]);
        // The ring stands halfway between the two directions. Where the path turns straight back
        // they cancel out, and the incoming one is used.
        const glm::vec3 along = glm::length(in + out) > 1e-3f ? glm::normalize(in + out) : in;
        // Any start will do unless it is parallel to the path, which would leave nothing to
        // normalise below.
        if (i == 0) across = std::abs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // Carried from ring to ring, so that the tube does not twist.
        across = glm::normalize(across - in * glm::dot(across, in));
        across = glm::normalize(across - along * glm::dot(across, along));
        // The taper is the share of the radius left at the end and runs by ring, not by length: a
        // taper of 0.5 over three rings gives 1, 0.75 and 0.5.
        const float width =
            radius * glm::mix(1.0f, statement.Number("taper", 1), static_cast<float>(i) / (path.size() - 1));
        std::vector<Corner> ring;
        for (int side = 0; side < sides; ++side) {
            const float angle = glm::two_pi<float>() * side / sides;
            const glm::vec3 normal = across * std::cos(angle) + glm::cross(along, across) * std::sin(angle);
            ring.push_back({path[i] + normal * width, normal});
        }
        for (int side = 0; i > 0 && side < sides; ++side) {
            AddQuad(triangles, previous[side], previous[(side + 1) % sides], ring[(side + 1) % sides], ring[side]);
        }
        const glm::vec3 end = isLast ? along : -along;
        // Closes the first and the last ring with a fan from corner 0, whose corners have flat
        // normals of their own.
        for (int side = 2; (i == 0 || isLast) && side < sides; ++side) {
            AddTriangle(triangles, {ring[0].position, end}, {ring[side - 1].position, end}, {ring[side].position, end});
        }
        previous = std::move(ring);
    }
    return triangles;
}

Triangles BuildLeaf(const Statement& statement, Detail detail) {
    const glm::vec3 size = statement.Head().Vector();
    const int steps = std::max(2, static_cast<int>(statement.Number("sides", 4)) / (detail == Detail::Full ? 1 : 2));
    const auto at = [&](int step, float side) {
        const float t = static_cast<float>(step) / steps;
        // The ends are set to 0 outright, because the sine of pi in floats may fall just below 0,
        // where the root is not a number.
        const float half = step % steps == 0 ? 0 : size.y / 2 * std::sqrt(std::sin(glm::pi<float>() * t));
        const glm::vec3 normal{side * 0.3f, 1, 2 * size.z * t / size.x};
        const glm::vec4 rib{glm::vec3(side == 0 ? 1.0f : 0.8f), 1};
        // The leaf droops with the square of its length, and its edges hang below the rib. For
        // size (1, 0.4, 0.2) halfway along, the rib is at -0.05 and the edge, 0.2 out, at -0.12.
        return Corner{{side * half, -size.z * t * t - std::abs(side) * half * 0.35f, size.x * t},
                      glm::normalize(normal),
                      {},
                      rib};
    };
    Triangles triangles;
    for (int step = 0; step < steps; ++step) {
        for (float side : {-1.0f, 1.0f})
            AddQuad(triangles, at(step, 0), at(step, side), at(step + 1, side), at(step + 1, 0));
    }
    const std::size_t upper = triangles.size();
    AddBackFaces(triangles);
    // Light comes through a leaf, so its underside is lit nearly as its top is.
    for (std::size_t i = upper; i < triangles.size(); ++i) {
        for (Corner& corner : triangles[i]) corner.normal = glm::normalize(corner.normal * glm::vec3(1, -0.5f, 1));
    }
    return triangles;
}

Triangles BuildShadow(const Clause& head) {
    constexpr int kSides = 8;
    constexpr float kLift = 0.012f;
    const auto at = [&](int side, float reach, float opacity) {
        // The remainder makes the corner after the last one exactly the first, which closes the
        // ring.
        const float angle = glm::two_pi<float>() * (side % kSides + 0.5f) / kSides;
        const glm::vec3 position{std::sin(angle) * head.numbers[0] * reach, kLift,
                                 std::cos(angle) * head.numbers[1] * reach};
        return Corner{position, {0, 1, 0}, {}, {0.01f, 0.012f, 0.02f, opacity}};
    };
    Triangles triangles;
    for (int side = 0; side < kSides; ++side) {
        AddTriangle(triangles, at(0, 0.3f, 0.3f), at(side, 0.3f, 0.3f), at(side + 1, 0.3f, 0.3f));
        // The middle has an even opacity of 0.3, and this ring fades it to 0 at the rim.
        AddQuad(triangles, at(side, 0.3f, 0.3f), at(side + 1, 0.3f, 0.3f), at(side + 1, 0.65f, 0), at(side, 0.65f, 0));
    }
    return triangles;
}

/// Both read the right way round from the front, where x runs to the left.
Triangles BuildSheet(const Clause& head, float cell) {
    const bool isFloor = head.word == "plane";
    const glm::vec3 right{-head.numbers[0], 0, 0};
    const glm::vec3 down = isFloor ? glm::vec3(0, 0, head.numbers[1]) : glm::vec3(0, -head.numbers[1], 0);
    Triangles triangles;
    // Starting half the size back centres the sheet: a 2 by 1 panel starts at (1, 0.5, 0).
    AddSheet(triangles, (right + down) * -0.5f, right, down, isFloor ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1), cell);
    return triangles;
}

} // namespace

Triangles BuildShape(const Statement& statement, ShapeQuality quality) {
    const std::string& shape = statement.Head().word;
    const float cell = quality.detail == Detail::Full ? statement.Number("grid", 0) : 0;
    if (shape == "box" || shape == "span") return BuildBox(statement, quality.detail);
    if (shape == "wall") return BuildWall(statement, cell);
    if (shape == "plane" || shape == "panel") return BuildSheet(statement.Head(), cell);
    if (shape == "prism") return BuildPrism(statement, quality.detail);
    if (shape == "tube") return BuildTube(statement, quality);
    if (shape == "leaf") return BuildLeaf(statement, quality.detail);
    if (shape == "shadow") return BuildShadow(statement.Head());
    // What is left must be cyl, ball, dome, capsule, torus or lathe. Heads without a shape, such
    // as group, use and node, must not get here, since BuildRound reads a first number.
    return BuildRound(statement, quality);
}

Triangles BuildSolid(const Statement& statement, const Triangles& shape) {
    const std::string& word = statement.Head().word;
    if (word == "wall") return BuildWall(statement, 0);
    if (word == "prism") return BuildPrism(statement, Detail::Distant);
    if (word == "plane" || word == "panel") return BuildSheet(statement.Head(), 0);
    if (word == "shadow" || word == "leaf" || shape.empty()) return {};
    Extent extent;
    extent.Add(shape);
    // Other shapes collide as the box around their triangles, so the hole of a torus is filled.
    return BuildPlainBox(extent);
}

} // namespace quellora::bake
