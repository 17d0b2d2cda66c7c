/*
 * Answers ray, sweep, overlap and nearest-point questions about a box, capsule, sphere, hull or
 * triangle mesh, on top of Bullet's shapes and its GJK distance. The tests carry the probe or the
 * other shape into this shape's own frame, where it sits at the identity, and carry hits back to
 * the world. A convex shape is measured as one piece, while a mesh is walked through its tree,
 * triangle by triangle. The factories fill Parts once, and afterwards only the hull and the
 * surface hash are added, on first use.
 */
#include "engine/physics/shape.h"

#include "engine/base/hash.h"
#include "engine/physics/bullet_math.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <numeric>

namespace quellora {
namespace {

/// How far the edges of boxes and hulls are rounded off.
constexpr double kMargin = 0.002;
constexpr float kThinnest = 0.003f;
// A sweep that has come this near counts as touching.
constexpr double kTouching = 1e-5;
// Shapes must sink in deeper than this to overlap, so resting contact does not count.
constexpr double kLeastOverlap = 0.001;

struct Gap {
    // The default stands for cores that meet or a measurement that failed. It passes every test
    // for overlap, and its zero normal tells it from a measured gap.
    double distance = -std::numeric_limits<double>::max();
    btVector3 point{0, 0, 0};  ///< on the fixed shape
    btVector3 normal{0, 0, 0}; ///< away from the fixed shape
};

/// Only the distance's sign means anything once the shapes sink into each other.
Gap Measure(const btConvexShape& fixed, const btConvexShape& other, const btTransform& otherPose) {
    // Distance compares the cores without their margins, so both margins come off afterwards.
    // Cores 0.5 apart, with a box margin of 0.002 and a capsule radius of 0.3, leave a gap of
    // 0.198.
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = otherPose.getOrigin().fuzzyZero() ? btVector3(0, 1, 0) : -otherPose.getOrigin();
    if (!btGjkEpaSolver2::Distance(&fixed, btTransform::getIdentity(), &other, otherPose, guess, results)) return {};
    const btVector3 across = results.witnesses[1] - results.witnesses[0];
    const double length = across.length();
    if (length < 1e-9) return {};
    const btVector3 normal = across / length;
    // The witness lies on the fixed shape's core, and the margin along the normal brings it out to
    // the rounded surface.
    return {length - fixed.getMargin() - other.getMargin(), results.witnesses[0] + normal * fixed.getMargin(), normal};
}

// Bullet's capsule stands along y about its middle, so the pose turns y onto the segment. A probe
// whose ends coincide has no axis to turn to and keeps the identity.
struct ProbeShape {
    explicit ProbeShape(const Probe& probe)
        : shape(probe.radius, glm::distance(probe.a, probe.b)),
          pose(btQuaternion::getIdentity(), ToBullet((probe.a + probe.b) * 0.5f)) {
        const btVector3 axis = ToBullet(probe.b - probe.a);
        if (!axis.fuzzyZero()) pose.setRotation(shortestArcQuat(btVector3(0, 1, 0), axis.normalized()));
    }

    btCapsuleShape shape;
    btTransform pose;
};

/// The gap is convex in the distance travelled, so Newton's steps never pass the first touch.
std::optional<ShapeHit> Advance(const btConvexShape& fixed, const ProbeShape& probe, Vec3 direction, float limit) {
    const btVector3 heading = ToBullet(direction);
    btTransform pose = probe.pose;
    Gap gap = Measure(fixed, probe.shape, pose);
    // Also true of the default gap, so a probe that starts inside is ignored, however deep it is.
    if (gap.distance < 0.0) return std::nullopt;

    double travelled = 0.0;
    for (int attempt = 0; attempt < 32; ++attempt) {
        // How much the gap shrinks for each metre travelled. With a gap of 0.5 and an approach of
        // 0.5 the next step is 1 metre. A probe that slides past or moves away, even while
        // touching, is a miss.
        const double approach = -gap.normal.dot(heading);
        if (approach <= 1e-6) return std::nullopt;
        if (gap.distance <= kTouching) break;
        travelled += gap.distance / approach;
        if (travelled > limit) return std::nullopt;
        pose.setOrigin(probe.pose.getOrigin() + heading * travelled);
        const Gap next = Measure(fixed, probe.shape, pose);
        // The cores met or the measurement failed, so the last good gap supplies the point and the
        // normal.
        if (next.normal.fuzzyZero()) break;
        gap = next;
    }
    return ShapeHit{static_cast<float>(travelled), FromBullet(gap.point), FromBullet(gap.normal)};
}

// Cuts the ray by the three pairs of faces: it is in the box from the last entry to the first
// exit. With half 0.5, from x = -2 along +x, it enters at 1.5 and would leave at 2.5, and the
// normal is -x.
std::optional<ShapeHit> RayAgainstBox(Vec3 half, Vec3 origin, Vec3 direction, float limit) {
    float enter = -1.0f;
    float leave = limit;
    Vec3 normal(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, so it either misses outright or they
        // set no bound. This also avoids dividing by nearly zero.
        if (std::abs(direction[axis]) < 1e-9f) {
            if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        const float facing = direction[axis] > 0.0f ? -1.0f : 1.0f;
        const float nearSide = (facing * half[axis] - origin[axis]) / direction[axis];
        leave = std::min(leave, (-facing * half[axis] - origin[axis]) / direction[axis]);
        if (nearSide <= enter) continue;
        enter = nearSide;
        normal = Vec3(0.0f);
        normal[axis] = facing;
    }
    // From inside the box each entry lies behind the origin, so enter stays negative and there is
    // no hit.
    if (enter < 0.0f || enter > leave) return std::nullopt;
    return ShapeHit{enter, origin + direction * enter, normal};
}

/// Front faces only, which is how a ray gets out of a closed mesh.
std::optional<ShapeHit> RayAgainstTriangle(const btVector3* corners, Vec3 origin, Vec3 direction, float limit) {
    const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    // The normal is not of unit length, but its length is in both this and the dividend below, so
    // it cancels out. A triangle without area gives 0 and is missed.
    const double approach = -normal.dot(ToBullet(direction));
    if (approach <= 0.0) return std::nullopt;
    const double distance = normal.dot(ToBullet(origin) - corners[0]) / approach;
    if (distance < 0.0 || distance > limit) return std::nullopt;
    const btVector3 point = ToBullet(origin) + ToBullet(direction) * distance;
    for (int i = 0; i < 3; ++i) {
        const btVector3 edge = corners[(i + 1) % 3] - corners[i];
        // The product is the squared length of the normal times the point's weight for the
        // opposite corner. The slack is thus a millionth of that weight at any triangle size, and
        // a ray along a shared edge does not slip between two triangles.
        if (edge.cross(point - corners[i]).dot(normal) < -1e-6 * normal.length2()) return std::nullopt;
    }
    return ShapeHit{static_cast<float>(distance), FromBullet(point), FromBullet(normal.normalized())};
}

// Lets a lambda serve as Bullet's triangle callback. The part number is dropped, since a mesh here
// has just one part.
template <class Visit>
struct TriangleVisitor final : btTriangleCallback {
    explicit TriangleVisitor(Visit visit) : visit(visit) {}
    void processTriangle(btVector3* corners, int, int index) override { visit(corners, index); }
    Visit visit;
};

// Without a margin the gap is measured to the face itself. Bullet's default would thicken it.
btTriangleShape FlatTriangle(const btVector3* corners) {
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(0.0);
    return triangle;
}

/// Whether a triangle lies in the plane of these corners.
bool InPlaneOf(const btVector3* corners, const btVector3* other) {
    // Nearer than this to a plane is in it.
    constexpr double kInPlane = 0.001;
    const btVector3 across = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    // A sliver has no dependable normal, so nothing counts as lying in its plane.
    if (across.length2() < 1e-12) return false;
    const btVector3 normal = across.normalized();
    return std::all_of(other, other + 3,
                       [&](const btVector3& corner) { return std::abs(normal.dot(corner - corners[0])) <= kInPlane; });
}

// Two triangles for each of six faces, 36 corners in all. Turning u round together with the side
// keeps the winding outward on both: for axis x, y cross z gives +x, and -y cross z gives -x.
std::vector<Vec3> BoxSurface(Vec3 half) {
    std::vector<Vec3> corners;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 out(0.0f), u(0.0f), v(0.0f);
            out[axis] = side * half[axis];
            u[(axis + 1) % 3] = side * half[(axis + 1) % 3];
            v[(axis + 2) % 3] = half[(axis + 2) % 3];
            corners.insert(corners.end(),
                           {out - u - v, out + u - v, out + u + v, out - u - v, out + u + v, out - u + v});
        }
    }
    return corners;
}

} // namespace

struct Shape::Parts {
    // Empty for boxes and round shapes, which is how the methods tell them from triangle shapes.
    // The mesh points into this and into indices, so neither may change once the tree is built.
    std::vector<Vec3> corners;
    std::vector<int> indices;
    btTriangleIndexVertexArray mesh;
    // Declared after the mesh and its arrays, so that it is destroyed before what it points to.
    std::unique_ptr<btCollisionShape> native;
    Ptr hull;
    std::optional<std::uint64_t> surfaceHash;
    Vec3 center{0.0f};
    Vec3 half{0.0f};

    int Type() const { return native->getShapeType(); }
    // Neither this nor Tree checks its cast, so ask whether the shape is convex first.
    const btConvexShape& Convex() const { return static_cast<const btConvexShape&>(*native); }
    btBvhTriangleMeshShape& Tree() const { return static_cast<btBvhTriangleMeshShape&>(*native); }

    /// Calls `visit(piece, triangle)` for the convex pieces that may reach into a box.
    template <class Visit>
    void ForEachPiece(const btVector3& low, const btVector3& high, Visit visit) const {
        // A convex shape is handed over whole, with -1 for the triangle, and the box is not
        // consulted. The triangles of a mesh are temporaries, so a visitor must not keep a
        // reference to one.
        if (native->isConvex()) return visit(Convex(), -1);
        TriangleVisitor visitor([&](const btVector3* corners, int index) { visit(FlatTriangle(corners), index); });
        Tree().processAllTriangles(&visitor, low, high);
    }

    // The other pose is relative to this shape. Against a triangle, a sphere of radius 0.3 centred
    // 0.2995 away sinks in by 0.0005 and does not overlap; at 0.298 it sinks in by 0.002 and does.
    bool Overlaps(const btConvexShape& other, const btTransform& otherPose) const {
        btVector3 low, high;
        other.getAabb(otherPose, low, high);
        bool found = false;
        ForEachPiece(low, high, [&](const btConvexShape& piece, int) {
            found = found || Measure(piece, other, otherPose).distance < -kLeastOverlap;
        });
        return found;
    }
};

Shape::Shape() : parts(std::make_unique<Parts>()) {}
Shape::~Shape() = default;

Shape::Ptr Shape::Box(Vec3 halfExtents) {
    Ptr shape(new Shape);
    shape->parts->half = glm::max(halfExtents, Vec3(kThinnest));
    shape->parts->native = std::make_unique<btBoxShape>(ToBullet(shape->parts->half));
    shape->parts->native->setMargin(kMargin);
    return shape;
}

Shape::Ptr Shape::Capsule(float radius, float halfLength) {
    radius = std::max(radius, kThinnest);
    halfLength = std::max(halfLength, 0.0f);
    Ptr shape(new Shape);
    shape->parts->half = {radius, radius + halfLength, radius};
    // Bullet wants the whole distance between the cap centres. The sphere's different type also
    // tells Core that there is no segment.
    if (halfLength > 0.0f)
        shape->parts->native = std::make_unique<btCapsuleShape>(radius, 2.0f * halfLength);
    else
        shape->parts->native = std::make_unique<btSphereShape>(radius);
    return shape;
}

Shape::Ptr Shape::Triangles(std::vector<Vec3> corners, bool convex) {
    // Too few corners for one triangle give null, which the caller has to expect.
    if (corners.size() < 3) return nullptr;
    Ptr shape(new Shape);
    Parts& parts = *shape->parts;
    parts.corners = std::move(corners);
    Vec3 low = parts.corners.front(), high = low;
    for (const Vec3& corner : parts.corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    parts.center = (low + high) * 0.5f;
    parts.half = (high - low) * 0.5f;

    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds, which are worked out once at the end, when the margin
        // is set too. A hull's margin lies outside its corners, whereas a box's lies within its
        // size.
        for (const Vec3& corner : parts.corners) hull->addPoint(ToBullet(corner), false);
        hull->setMargin(kMargin);
        hull->optimizeConvexHull();
        hull->recalcLocalAabb();
        parts.native = std::move(hull);
        return shape;
    }
    parts.indices.resize(parts.corners.size());
    // No corners are shared, so the indices simply count up. The division below drops a remainder:
    // 8 corners make 2 triangles.
    std::iota(parts.indices.begin(), parts.indices.end(), 0);
    btIndexedMesh part;
    part.m_numVertices = static_cast<int>(parts.corners.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(parts.corners.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_vertexType = PHY_FLOAT;
    part.m_numTriangles = part.m_numVertices / 3;
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(parts.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    parts.mesh.addIndexedMesh(part);
    parts.native = std::make_unique<btBvhTriangleMeshShape>(&parts.mesh, true);
    return shape;
}

// The shape stays the owner, so whoever gives this to Bullet must hold on to the shape for as
// long.
btCollisionShape* Shape::Native() const { return parts->native.get(); }

bool Shape::IsConvex() const { return parts->native->isConvex(); }

Shape::Ptr Shape::Hull() const {
    // Built on the first call and shared afterwards. A box or a round shape has no corners and
    // gets null.
    if (!parts->hull) parts->hull = Triangles(parts->corners, true);
    return parts->hull;
}

Bounds Shape::BoundsAt(const Pose& pose) const {
    // A round shape is its own core, so its bounds are exact. The rest turn their box: half sizes
    // (1, 0.5, 0.5) after a quarter turn about z become (0.5, 1, 0.5). For triangles that may be
    // roomier than the tightest fit.
    if (IsConvex() && parts->corners.empty() && parts->Type() != BOX_SHAPE_PROXYTYPE) return Core(pose).Extent();
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    const Vec3 half = glm::mat3(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2])) * parts->half;
    const Vec3 center = pose.Apply(parts->center);
    return Bounds{center - half, center + half};
}

Probe Shape::Core(const Pose& pose) const {
    const Vec3 half = parts->half;
    // A capsule of radius 0.3 and half length 0.6 has half sizes (0.3, 0.9, 0.3), which give back
    // radius 0.3 and an arm of 0.6. Triangles may not fill their box, so their radius is halved.
    const float radius = std::min({half.x, half.y, half.z}) * (parts->corners.empty() ? 1.0f : 0.5f);
    const Vec3 arm(0.0f, parts->Type() == CAPSULE_SHAPE_PROXYTYPE ? half.y - radius : 0.0f, 0.0f);
    return {pose.Apply(parts->center - arm), pose.Apply(parts->center + arm), radius};
}

std::optional<ShapeHit> Shape::Sweep(const Pose& pose, const Probe& probe, Vec3 direction, float distance) const {
    const Probe local{pose.Unapply(probe.a), pose.Unapply(probe.b), probe.radius};
    const Vec3 heading = glm::conjugate(pose.rotation) * direction;
    const bool isRay = probe.radius <= 0.0f && probe.a == probe.b;
    auto hit = isRay ? RaycastLocal(local.a, heading, distance) : SweepLocal(local, heading, distance);
    if (!hit) return std::nullopt;
    // Poses have no scale, so the local distance holds in the world too. A ray's point is taken
    // from the ray itself, which keeps it on the line.
    hit->point = isRay ? probe.a + direction * hit->distance : pose.Apply(hit->point);
    hit->normal = pose.rotation * hit->normal;
    return hit;
}

std::optional<ShapeHit> Shape::RaycastLocal(Vec3 origin, Vec3 direction, float distance) const {
    if (parts->Type() == BOX_SHAPE_PROXYTYPE) return RayAgainstBox(parts->half, origin, direction, distance);
    if (IsConvex()) return SweepLocal({origin, origin, 0.0f}, direction, distance);

    std::optional<ShapeHit> nearest;
    TriangleVisitor visitor([&](const btVector3* corners, int index) {
        // The limit shrinks to the nearest hit so far, so the order in which the tree reports
        // triangles does not matter.
        if (const auto hit = RayAgainstTriangle(corners, origin, direction, nearest ? nearest->distance : distance)) {
            nearest = hit;
            nearest->triangle = index;
        }
    });
    parts->Tree().performRaycast(&visitor, ToBullet(origin), ToBullet(origin + direction * distance));
    return nearest;
}

std::optional<ShapeHit> Shape::SweepLocal(const Probe& probe, Vec3 direction, float distance) const {
    const ProbeShape mover(probe);
    const Bounds start = probe.Extent();
    const Vec3 travel = direction * distance;
    if (IsConvex()) return Advance(parts->Convex(), mover, direction, distance);

    // A flat face is cut into triangles, and a probe that starts in one of them and moves along the face comes to
    // the rim of the next. That rim is only a seam, and the face is ignored whole, as what the probe starts inside.
    const auto startsInFaceOf = [&](const btVector3* corners) {
        bool found = false;
        TriangleVisitor visitor([&](const btVector3* other, int) {
            // For example, a probe of radius 0.3 with its centre 0.29 above a floor is 0.01 inside
            // the face. Moving level, it would otherwise be stopped by the next triangle's edge.
            found = found ||
                    (InPlaneOf(corners, other) && Measure(FlatTriangle(other), mover.shape, mover.pose).distance < 0.0);
        });
        parts->Tree().processAllTriangles(&visitor, ToBullet(start.min), ToBullet(start.max));
        return found;
    };
    std::optional<ShapeHit> nearest;
    TriangleVisitor meets([&](const btVector3* corners, int triangle) {
        const auto hit = Advance(FlatTriangle(corners), mover, direction, nearest ? nearest->distance : distance);
        // The face is looked up only after a hit, as that takes another walk through the tree. A
        // rejected hit leaves the limit alone, so farther triangles still count.
        if (!hit || startsInFaceOf(corners)) return;
        nearest = hit;
        nearest->triangle = triangle;
    });
    // The starting box stretched along the travel: a travel of (2, 0, -1) moves max.x by 2 and
    // min.z by -1.
    parts->Tree().processAllTriangles(&meets, ToBullet(start.min + glm::min(travel, 0.0f)),
                                      ToBullet(start.max + glm::max(travel, 0.0f)));
    return nearest;
}

bool Shape::Overlaps(const Pose& pose, const Probe& probe) const {
    const ProbeShape local({pose.Unapply(probe.a), pose.Unapply(probe.b), probe.radius});
    return parts->Overlaps(local.shape, local.pose);
}

bool Shape::Overlaps(const Pose& pose, const Shape& other, const Pose& otherPose) const {
    if (other.IsConvex()) return parts->Overlaps(other.parts->Convex(), ToBullet(otherPose.RelativeTo(pose)));
    // The test needs a convex shape on the other side, so the two change places. The second call
    // then takes the first branch, and two meshes give false untested.
    return IsConvex() && other.Overlaps(otherPose, *this, pose);
}

Vec3 Shape::ClosestPoint(const Pose& pose, Vec3 point) const {
    const Vec3 local = pose.Unapply(point);
    if (parts->Type() == BOX_SHAPE_PROXYTYPE) return pose.Apply(glm::clamp(local, -parts->half, parts->half));

    const ProbeShape spot({local, local, 0.0f});
    // Starts at the largest distance so that any measured piece beats it. The default gap would
    // beat them all.
    Gap nearest{std::numeric_limits<double>::max()};
    // The box spans the whole shape, so every triangle of a mesh is measured.
    parts->ForEachPiece(ToBullet(parts->center - parts->half), ToBullet(parts->center + parts->half),
                        [&](const btConvexShape& piece, int) {
                            const Gap gap = Measure(piece, spot.shape, spot.pose);
                            if (gap.distance < nearest.distance) nearest = gap;
                        });
    return nearest.distance <= 0.0 ? point : pose.Apply(FromBullet(nearest.point));
}

std::vector<Vec3> Shape::Surface(const Pose& pose) const {
    std::vector<Vec3> corners = parts->corners.empty() ? BoxSurface(parts->half) : parts->corners;
    for (Vec3& corner : corners) corner = pose.Apply(corner);
    return corners;
}

std::uint64_t Shape::SurfaceHash() const {
    if (!parts->surfaceHash) {
        // Taken at the identity pose, so placement does not matter. The bytes are hashed in order,
        // so the same triangles listed otherwise differ, while a sphere hashes like the box around
        // it.
        const std::vector<Vec3> corners = Surface({});
        parts->surfaceHash = HashBytes(std::span(corners));
    }
    return *parts->surfaceHash;
}

} // namespace quellora
