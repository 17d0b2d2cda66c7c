/*
 * Moves thrown objects along a straight line each frame, and lends them out from pools made of
 * scene parents. A shot stores the callbacks and limits, then Launch fixes the start and
 * direction; each update takes one step with Fly and compares distances in the ground plane. A
 * plain projectile ends in a hit or a miss, while the area one always aims at a fixed point and
 * opens its zone there. Ending a flight hides the object but does not put it back in its pool:
 * that takes a separate call to the manager.
 */
#include "game/events/combat/projectile.h"

#include "engine/render/effects/particle_system.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/combat/aoe_target_visual.h"

namespace quellora {

REGISTER_COMPONENT(Projectile);
REGISTER_COMPONENT(AOEProjectile);
REGISTER_COMPONENT(ProjectileManager);

namespace {

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }

} // namespace

void Projectile::Describe(Fields& fields) {
    fields.Value("onHitTarget", onHitTarget);
    fields.Value("onMissTarget", onMissTarget);
    fields.Required("visual", visual);
    fields.Value("despawnParticle", despawnParticle);
}

// Without a target the direction has no horizontal part and the target distance counts as 0, so
// the first update reports a hit.
void Projectile::ShotProjectile(std::function<void()> onHit, std::function<void()> onMiss, const Entity& shotPoint,
                                Entity* target, float maxTravelDistance, float projectileSpeed, float yOffset) {
    visual->SetActive(true);
    // A reused object may still hold the last thrower's callbacks, which would run along with the
    // new ones.
    onHitTarget.RemoveAll();
    if (onHit) onHitTarget.Add(this, std::move(onHit));
    onMissTarget.RemoveAll();
    if (onMiss) onMissTarget.Add(this, std::move(onMiss));
    _maxTravelDistance = maxTravelDistance;
    _target = target;
    Launch(shotPoint, target ? target->Position() : shotPoint.Position(), projectileSpeed, yOffset);
}

// The rise is added after normalising, so it does not slow the flight along the ground: towards a
// point level with the start, at speed 8 and yOffset 0.1, it covers 8 units and climbs 0.8 each
// second.
void Projectile::Launch(const Entity& shotPoint, Vec3 towards, float projectileSpeed, float yOffset) {
    ++launches;
    _isShooted = true;
    _shootPoint = shotPoint.Position();
    const Vec3 offset = towards - _shootPoint;
    const float length = glm::length(offset);
    // Two points that coincide give no direction, and dividing by their distance would put NaN
    // into the position.
    _direction = length > 0.00001f ? offset / length : Vec3(0);
    _direction.y += yOffset;
    _projectileSpeed = projectileSpeed;
    GetEntity()->SetPosition(_shootPoint);
    _currentDistance = 0;
}

void Projectile::Fly() {
    GetEntity()->SetPosition(Position() + _direction * _projectileSpeed * Time().Delta());
    // Measured from the start in the ground plane, so the climb uses up none of the range.
    _currentDistance = FlatDistance(Position(), _shootPoint);
}

void Projectile::UpdateProjectile() {
    if (!_isShooted) return;
    Fly();
    _distanceToTarget = _target ? FlatDistance(Position(), _target->Position()) : 0;
    const int flight = launches;
    // The range is tested before the hit: with a range of 10, a step that ends at 10.1 is a miss
    // even if the target stands at 10.2.
    if (_currentDistance > _maxTravelDistance) {
        _isShooted = false;
        if (despawnParticle) despawnParticle->Play();
        onMissTarget.Invoke();
        // If the callback launched again, say from flight 3 to 4, a reset here would hide the new
        // flight and drop its hit callback.
        if (flight == launches) ResetProjectile();
    }
    if (_isShooted && _distanceToTarget < HIT_DISTANCE) {
        // Cleared before the callback, so that a launch from inside it can set the flag again and
        // keep it.
        _isShooted = false;
        onHitTarget.Invoke();
        if (flight == launches) ResetProjectile();
    }
}

void Projectile::ResetProjectile() {
    visual->SetActive(false);
    onHitTarget.RemoveAll();
    _maxTravelDistance = 0;
    _isShooted = false;
}

void AOEProjectile::ShotAOEProjectile(std::function<void()> onHit, std::function<void()> onInsideRadius, float radius,
                                      float duration, Entity* target, const Entity& shotPoint,
                                      AOETargetVisual* aoeVisual, float projectileSpeed) {
    visual->SetActive(true);
    _onLanded = std::move(onHit);
    _onInsideRadius = std::move(onInsideRadius);
    _impactRadius = radius;
    _duration = duration;
    // The aim is fixed here, so a target that walks away is not followed. Without a target it is
    // the shot point itself, and the first update lands.
    _impactTarget = target ? target->Position() : shotPoint.Position();
    Launch(shotPoint, _impactTarget, projectileSpeed, 0);
    _targetVisual = aoeVisual;
    if (_targetVisual) _targetVisual->SetTarget(target);
}

void AOEProjectile::UpdateProjectile() {
    if (!_isShooted) return;
    const float before = FlatDistance(Position(), _impactTarget);
    Fly();
    _distanceToTarget = FlatDistance(Position(), _impactTarget);
    // A long step may carry it past its point: it lands there all the same.
    const Vec3 step = Flat(_direction) * _projectileSpeed * Time().Delta();
    // With 0.6 left and a step of 0.9 it ends 0.3 past the point, outside LANDING_DISTANCE, yet
    // 0.9 >= 0.6 lands it.
    const bool passed = glm::length(step) >= before;
    if (_distanceToTarget < LANDING_DISTANCE || passed) Land();
}

void AOEProjectile::Land() {
    _isShooted = false;
    const int flight = launches;
    if (AOETargetVisual* zone = _targetVisual) {
        zone->InitializeAOETarget(_impactRadius);
        zone->ExecuteAOE(_duration, false, 0, true, nullptr);
        if (_onInsideRadius) zone->onTargetInsideAOE.Add(zone, _onInsideRadius);
        const Vec3 at = zone->Position();
        // Only x and z come from the impact point; the zone keeps its own height.
        zone->GetEntity()->SetPosition({_impactTarget.x, at.y, _impactTarget.z});
    }
    // Taken out before the call, because a callback that shoots again assigns _onLanded and would
    // otherwise replace the function that is still running.
    auto landed = std::move(_onLanded);
    _onLanded = nullptr;
    if (landed) landed();
    if (flight == launches) ResetProjectile();
}

void AOEProjectile::ResetProjectile() {
    Projectile::ResetProjectile();
    _onInsideRadius = nullptr;
    _onLanded = nullptr;
    _targetVisual = nullptr;
    _impactRadius = 0;
    _duration = 0;
}

void ProjectileManager::Describe(Fields& fields) {
    fields.Required("activeRoot", activeRoot);
    fields.Required("projectileRoot", projectileRoot);
    fields.Required("aoeProjectileRoot", aoeProjectileRoot);
}

bool ProjectileManager::HasProjectile() const { return projectileRoot->ChildCount() > 0; }

bool ProjectileManager::HasAOEProjectile() const { return aoeProjectileRoot->ChildCount() > 0; }

// The new parent is what marks it as in use, and so takes it out of HasProjectile's count.
Projectile* ProjectileManager::GetProjectile() {
    Entity* idle = projectileRoot->Child(0);
    idle->SetParent(activeRoot.Get());
    return idle->Get<Projectile>();
}

AOEProjectile* ProjectileManager::GetAOEProjectile() {
    Entity* idle = aoeProjectileRoot->Child(0);
    idle->SetParent(activeRoot.Get());
    return idle->Get<AOEProjectile>();
}

// Changes the parent only; a flight still under way goes on unless ResetProjectile ends it.
void ProjectileManager::ReturnProjectileToPool(Entity& projectile) { projectile.SetParent(projectileRoot.Get()); }

void ProjectileManager::ReturnAOEProjectileToPool(Entity& projectile) { projectile.SetParent(aoeProjectileRoot.Get()); }

} // namespace quellora
