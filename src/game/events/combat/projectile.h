#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <functional>

namespace quellora {

class AOETargetVisual;
class ParticleSystem;

/// A thrown object that flies straight at its target and tells whether it got there. It carries no damage: the
/// thrower's callbacks decide what a hit or a miss does.
class Projectile : public Component {
public:
    /// A hit comes nearer than this to the target, in the ground plane.
    static constexpr float HIT_DISTANCE = 0.5f;

    void Describe(Fields& fields) override;

    /// Flies from the point at where the target stands now, climbing `yOffset` for each unit along; it misses once
    /// it is further than `maxTravelDistance` from where it started. The callbacks replace any earlier ones.
    void ShotProjectile(std::function<void()> onHit, std::function<void()> onMiss, const Entity& shotPoint,
                        Entity* target, float maxTravelDistance, float projectileSpeed, float yOffset);
    /// Ends the flight; the object stays where it is.
    virtual void ResetProjectile();
    bool IsShooted() const { return _isShooted; }

    Event<> onHitTarget;
    Event<> onMissTarget;
    Ref<Entity> visual;
    /// May be absent.
    Ref<ParticleSystem> despawnParticle;

protected:
    virtual void UpdateProjectile();
    /// Starts a flight from the point towards the position, without a rise.
    void Launch(const Entity& shotPoint, Vec3 towards, float projectileSpeed, float yOffset);
    /// One step along the flight.
    void Fly();

    float _projectileSpeed = 2;
    float _maxTravelDistance = 0;
    float _currentDistance = 0;
    float _distanceToTarget = 0;
    bool _isShooted = false;
    Vec3 _shootPoint{};
    Vec3 _direction{};
    Ref<Entity> _target;
    /// Counts the launches, so that a flight started from a callback is not ended after it.
    int launches = 0;

private:
    void OnUpdate() final { UpdateProjectile(); }
};

/// A thrown object that flies to where the target stood and leaves a zone there, shown by a boss's marker, that
/// ticks once a second for its duration.
class AOEProjectile final : public Projectile {
public:
    /// The zone lands once it comes nearer than this to its point, or would fly past it.
    static constexpr float LANDING_DISTANCE = 0.25f;

    void ShotAOEProjectile(std::function<void()> onHit, std::function<void()> onInsideRadius, float radius,
                           float duration, Entity* target, const Entity& shotPoint, AOETargetVisual* aoeVisual,
                           float projectileSpeed);
    void ResetProjectile() override;

private:
    void UpdateProjectile() override;
    void Land();

    std::function<void()> _onInsideRadius;
    std::function<void()> _onLanded;
    float _impactRadius = 0;
    float _duration = 0;
    Vec3 _impactTarget{};
    AOETargetVisual* _targetVisual = nullptr;
};

/// Keeps the thrown objects for reuse: an idle one is a child of its pool's root, one in use a child of `activeRoot`.
class ProjectileManager final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The first idle one, now in use; the caller makes sure there is one.
    Projectile* GetProjectile();
    AOEProjectile* GetAOEProjectile();
    void ReturnProjectileToPool(Entity& projectile);
    void ReturnAOEProjectileToPool(Entity& projectile);
    bool HasProjectile() const;
    bool HasAOEProjectile() const;

    Ref<Entity> activeRoot;
    Ref<Entity> projectileRoot;
    Ref<Entity> aoeProjectileRoot;
};

} // namespace quellora
