#pragma once

#include "engine/base/math.h"

#include <memory>
#include <optional>
#include <vector>

class btCollisionShape;

namespace quellora {

/// A position and a rotation, without scale.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Vec3 Apply(Vec3 point) const { return position + rotation * point; }
    Vec3 Unapply(Vec3 point) const { return glm::conjugate(rotation) * (point - position); }
    Pose RelativeTo(const Pose& frame) const {
        return {frame.Unapply(position), glm::conjugate(frame.rotation) * rotation};
    }
};

/// Everything within `radius` of the segment from `a` to `b`: a capsule, a sphere or a point.
struct Probe {
    Vec3 a{0.0f};
    Vec3 b{0.0f};
    float radius = 0.0f;

    Bounds Extent() const { return Bounds{glm::min(a, b) - radius, glm::max(a, b) + radius}; }
};

struct ShapeHit {
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    int triangle = -1;
};

/// Immutable collision geometry in metres, and the exact tests against it. Colliders make these.
class Shape {
public:
    using Ptr = std::shared_ptr<const Shape>;

    static Ptr Box(Vec3 halfExtents);
    /// Along y. With no length it is a sphere.
    static Ptr Capsule(float radius, float halfLength);
    /// `corners` holds three for each triangle. A convex one is their hull.
    static Ptr Triangles(std::vector<Vec3> corners, bool convex);

    ~Shape();

    btCollisionShape* Native() const;
    bool IsConvex() const;
    /// For a shape made of triangles.
    Ptr Hull() const;
    Bounds BoundsAt(const Pose& pose) const;
    /// The largest simple probe that fits inside. Only an estimate for a hull.
    Probe Core(const Pose& pose) const;

    /// The first touch of a probe that moves along a unit direction. What it starts inside is ignored: of a mesh, each
    /// flat face that it starts in.
    std::optional<ShapeHit> Sweep(const Pose& pose, const Probe& probe, Vec3 direction, float distance) const;
    bool Overlaps(const Pose& pose, const Probe& probe) const;
    /// Shapes that merely lie flush do not overlap, and neither do two that are not convex.
    bool Overlaps(const Pose& pose, const Shape& other, const Pose& otherPose) const;
    /// The point itself when it is inside a convex shape.
    Vec3 ClosestPoint(const Pose& pose, Vec3 point) const;
    /// The surface, three corners a triangle. Round shapes give their enclosing box.
    std::vector<Vec3> Surface(const Pose& pose) const;
    /// Equal for equal surfaces, in every run.
    std::uint64_t SurfaceHash() const;

private:
    struct Parts;

    Shape();
    std::optional<ShapeHit> RaycastLocal(Vec3 origin, Vec3 direction, float distance) const;
    std::optional<ShapeHit> SweepLocal(const Probe& probe, Vec3 direction, float distance) const;

    std::unique_ptr<Parts> parts;
};

} // namespace quellora
