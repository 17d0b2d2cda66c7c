#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

#include <limits>

namespace quellora {

/// Whether a query sees trigger volumes.
enum class Triggers { Hit, Ignore };

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    /// How far the ray or the cast shape travelled.
    float distance = 0.0f;
    /// -1 unless a mesh collider was hit.
    int triangle = -1;

    /// The collider's entity. These two are null for an empty hit.
    Entity* GetEntity() const { return collider ? collider->GetEntity() : nullptr; }
    /// The entity of the collider's body, or else the collider's own.
    Entity* BodyEntity() const;
    Vec2 TextureCoordinate() const { return collider->TextureCoordinate(triangle, point); }
};

// Directions need not have unit length; a zero one hits nothing. Casts ignore the colliders that they start inside.

std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float distance = kUnlimited,
                                  LayerMask mask = DefaultQueryMask(), Triggers triggers = Triggers::Hit);
std::optional<RaycastHit> Raycast(const Ray& ray, float distance = kUnlimited, LayerMask mask = DefaultQueryMask(),
                                  Triggers triggers = Triggers::Hit);
/// One hit for each collider, the nearest first.
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float distance = kUnlimited,
                                   LayerMask mask = DefaultQueryMask(), Triggers triggers = Triggers::Hit);
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask = DefaultQueryMask(),
                                   Triggers triggers = Triggers::Hit);
std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float distance,
                                     LayerMask mask = DefaultQueryMask(), Triggers triggers = Triggers::Hit);
/// One hit for each collider, the nearest first.
std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                                      LayerMask mask = DefaultQueryMask(), Triggers triggers = Triggers::Hit);
/// `a` and `b` are the centres of the caps.
std::optional<RaycastHit> CapsuleCast(Vec3 a, Vec3 b, float radius, Vec3 direction, float distance,
                                      LayerMask mask = DefaultQueryMask(), Triggers triggers = Triggers::Hit);

// Overlaps come in the order in which the colliders were enabled.

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = DefaultQueryMask(),
                                     Triggers triggers = Triggers::Hit);
std::vector<Collider*> OverlapCapsule(Vec3 a, Vec3 b, float radius, LayerMask mask = DefaultQueryMask(),
                                      Triggers triggers = Triggers::Hit);
std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask = DefaultQueryMask(),
                                  Triggers triggers = Triggers::Hit);

} // namespace quellora
