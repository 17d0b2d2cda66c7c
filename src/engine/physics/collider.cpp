/*
 * Ties collider components to the physics world. Enabling adds a collider and disabling removes
 * it; in between, setters and entity changes only mark it as moved or changed. The geometry comes
 * from each subclass's MakeShape, which gets the entity's world scale, while the centre goes into
 * the pose instead. The queries here build a shape of their own, so they need no place in the
 * world.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace quellora {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);

void PhysicsMaterial::Describe(Fields& fields) {
    fields.Value("friction", friction);
    fields.Value("bounciness", bounciness);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(Fields& fields) {
    fields.Value("center", center);
    fields.Value("isTrigger", isTrigger);
    fields.Value("blocksNavigation", blocksNavigation);
    fields.Value("material", material);
}

void Collider::SetTrigger(bool value) {
    // The exchange yields the old value, so setting the same value again marks nothing.
    if (std::exchange(isTrigger, value) != value) Reshape();
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
    if (std::exchange(material, value) != value) Reshape();
}

void Collider::SetCenter(Vec3 value) {
    if (std::exchange(center, value) != value) Reshape();
}

// A disabled Rigidbody is passed over and the search goes on upwards, so the collider can belong
// to a body further up.
Rigidbody* Collider::Body() const {
    for (const Entity* at = entity; at; at = at->Parent()) {
        Rigidbody* body = at->Get<Rigidbody>();
        if (body && body->IsEnabled()) return body;
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    const Pose pose{entity->TransformPoint(center), entity->Rotation()};
    const auto shape = MakeShape(entity->WorldScale());
    // With no geometry the bounds shrink to a single point at the collider's centre.
    return shape ? shape->BoundsAt(pose) : Bounds{pose.position, pose.position};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Pose pose{entity->TransformPoint(center), entity->Rotation()};
    const auto shape = MakeShape(entity->WorldScale());
    return shape ? shape->ClosestPoint(pose, point) : pose.position;
}

void Collider::Reshape() {
    // A disabled collider has no placed record, so there is nothing to mark; its fields simply
    // keep the new values.
    if (placed) Physics().MarkChanged(*this);
}

void Collider::OnEnable() {
    WatchEntity();
    Physics().Add(*this);
}

void Collider::OnDisable() { Physics().Remove(*this); }

void Collider::OnEntityChanged(EntityChange change) {
    // A change among the entity's children affects neither this collider's pose nor its shape.
    if (!placed || change == EntityChange::Children) return;
    if (change == EntityChange::Pose)
        Physics().MarkMoved(*this);
    else
        Physics().MarkChanged(*this);
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Value("size", size);
}

void BoxCollider::SetSize(Vec3 value) {
    if (std::exchange(size, value) != value) Reshape();
}

// Box takes half extents, which a mirroring scale must not turn negative: size (1, 2, 1) at scale
// (2, -1, 1) gives (1, 1, 0.5).
Shape::Ptr BoxCollider::MakeShape(Vec3 scale) const { return Shape::Box(glm::abs(size * scale) * 0.5f); }

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Value("radius", radius);
}

void SphereCollider::SetRadius(float value) {
    if (std::exchange(radius, value) != value) Reshape();
}

Shape::Ptr SphereCollider::MakeShape(Vec3 scale) const {
    const Vec3 factor = glm::abs(scale);
    // A sphere is a capsule with no straight part. It cannot stretch unevenly, so the largest axis
    // decides: radius 0.5 at scale (1, -3, 2) becomes 1.5.
    return Shape::Capsule(radius * std::max({factor.x, factor.y, factor.z}), 0.0f);
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Value("radius", radius);
    fields.Value("height", height);
}

void CapsuleCollider::SetRadius(float value) {
    if (std::exchange(radius, value) != value) Reshape();
}

void CapsuleCollider::SetHeight(float value) {
    if (std::exchange(height, value) != value) Reshape();
}

Shape::Ptr CapsuleCollider::MakeShape(Vec3 scale) const {
    const Vec3 factor = glm::abs(scale);
    const float worldRadius = radius * std::max(factor.x, factor.z);
    // The second argument is half the straight part between the caps: radius 0.5 and height 2 at
    // scale 1 leave 0.5. Scaling y lengthens only that part, so the caps stay round.
    return Shape::Capsule(worldRadius, height * factor.y * 0.5f - worldRadius);
}

} // namespace quellora
