/*
 * Answers casts and overlap questions from game code through the world's collider index, which is
 * synced first, so that moves made earlier in the same frame count. Single casts all end in
 * CapsuleCast: a sphere is a capsule whose ends coincide, and a ray is a sphere of radius zero.
 * Overlap queries gather candidates by their bounds and then test the exact shapes.
 */
#include "engine/physics/queries.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace quellora {
namespace {

/// What an unlimited cast comes to, in metres.
constexpr float kFarthest = 10000.0f;

// Mask and choice are captured by value, so the filter does not depend on the caller's variables.
ColliderIndex::Filter Seeing(LayerMask mask, Triggers triggers) {
    return [=](const PlacedCollider& placed) {
        return mask.Has(placed.layer) && (triggers == Triggers::Hit || !placed.isTrigger);
    };
}

RaycastHit ToRaycastHit(const ColliderIndex::Hit& hit) {
    return {hit.collider, hit.point, hit.normal, hit.distance, hit.triangle};
}

// The map puts the colliders in order of their serials, which rise as colliders are enabled, and
// holds a collider once however often it is visited. Colliders without a shape are not in the
// index, so the tests passed in may use the shape unchecked.
template <class Test>
std::vector<Collider*> Overlapping(const Bounds& box, const ColliderIndex::Filter& sees, const Test& overlaps) {
    std::map<int, Collider*> bySerial;
    Physics().Index().ForEachIn(box, [&](const PlacedCollider& placed) {
        if (sees(placed) && overlaps(placed)) bySerial[placed.serial] = placed.collider;
    });
    std::vector<Collider*> found;
    for (const auto& [serial, collider] : bySerial) found.push_back(collider);
    return found;
}

} // namespace

Entity* RaycastHit::BodyEntity() const {
    const Rigidbody* body = collider ? collider->Body() : nullptr;
    return body ? body->GetEntity() : GetEntity();
}

std::optional<RaycastHit> CapsuleCast(Vec3 a, Vec3 b, float radius, Vec3 direction, float distance, LayerMask mask,
                                      Triggers triggers) {
    const Vec3 heading = Normalized(direction);
    if (heading == Vec3()) return std::nullopt;
    // An unlimited distance is infinite and would give the sweep no end point, so it is cut to
    // 10000 m here; a cast of 50 m stays at 50.
    const auto hit =
        Physics().Index().Sweep({a, b, radius}, heading, std::min(distance, kFarthest), Seeing(mask, triggers));
    if (!hit) return std::nullopt;
    return ToRaycastHit(*hit);
}

std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float distance, LayerMask mask,
                                     Triggers triggers) {
    return CapsuleCast(origin, origin, radius, direction, distance, mask, triggers);
}

std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float distance, LayerMask mask, Triggers triggers) {
    return SphereCast(origin, 0.0f, direction, distance, mask, triggers);
}

std::optional<RaycastHit> Raycast(const Ray& ray, float distance, LayerMask mask, Triggers triggers) {
    return Raycast(ray.origin, ray.direction, distance, mask, triggers);
}

// The direction is normalised further down, so the length is passed separately: from (0, 0, 0) to
// (3, 0, 4) it casts 5 m along (0.6, 0, 0.8). Equal ends give a zero direction and so no hit.
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask, Triggers triggers) {
    return Raycast(from, to - from, glm::distance(from, to), mask, triggers);
}

std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance, LayerMask mask,
                                      Triggers triggers) {
    const Vec3 heading = Normalized(direction);
    std::vector<RaycastHit> hits;
    // SweepAll does not go through CapsuleCast, so the zero direction and the distance limit are
    // dealt with here again.
    if (heading == Vec3()) return hits;
    for (const auto& hit : Physics().Index().SweepAll({origin, origin, radius}, heading, std::min(distance, kFarthest),
                                                      Seeing(mask, triggers))) {
        hits.push_back(ToRaycastHit(hit));
    }
    return hits;
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float distance, LayerMask mask, Triggers triggers) {
    return SphereCastAll(origin, 0.0f, direction, distance, mask, triggers);
}

std::vector<Collider*> OverlapCapsule(Vec3 a, Vec3 b, float radius, LayerMask mask, Triggers triggers) {
    const Probe probe{a, b, radius};
    return Overlapping(probe.Extent(), Seeing(mask, triggers),
                       [&](const PlacedCollider& placed) { return placed.shape->Overlaps(placed.pose, probe); });
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask, Triggers triggers) {
    return OverlapCapsule(center, center, radius, mask, triggers);
}

// The extents are halves: (1, 1, 1) is a box 2 m wide. Turned by 45 degrees about the vertical,
// its bounds reach at least 1.41 m along x and z, and the exact test drops what lies in their
// corners but outside the box.
std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask, Triggers triggers) {
    const Shape::Ptr box = Shape::Box(halfExtents);
    const Pose pose{center, rotation};
    return Overlapping(box->BoundsAt(pose), Seeing(mask, triggers),
                       [&](const PlacedCollider& placed) { return placed.shape->Overlaps(placed.pose, *box, pose); });
}

} // namespace quellora
