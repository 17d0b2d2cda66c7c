/*
 * Offers a tween for each pose property of an entity: every public function picks a getter and
 * setter pair and passes it to TweenPose, which wraps both in closures for TweenProperty.
 */
#include "engine/scene/entity_tweens.h"

#include "engine/scene/entity.h"

namespace quellora {
namespace {

// One T is deduced from `read`, `write` and `to` together, so all three must agree on the exact
// type.
template <class T>
Tween TweenPose(const Object* owner, Entity* target, T (Entity::*read)() const, void (Entity::*write)(T), T to,
                float seconds) {
    // The closures hold `target` as a plain pointer and don't keep it alive; BoundTo is what ends
    // the tween with it.
    return TweenProperty(
               owner, [=] { return (target->*read)(); }, to, seconds, [=](T value) { (target->*write)(value); })
        .BoundTo(target);
}

} // namespace

Tween TweenPosition(const Object* owner, Entity* target, Vec3 to, float seconds) {
    return TweenPose(owner, target, &Entity::Position, &Entity::SetPosition, to, seconds);
}

Tween TweenLocalPosition(const Object* owner, Entity* target, Vec3 to, float seconds) {
    return TweenPose(owner, target, &Entity::LocalPosition, &Entity::SetLocalPosition, to, seconds);
}

Tween TweenRotation(const Object* owner, Entity* target, Quat to, float seconds) {
    return TweenPose(owner, target, &Entity::Rotation, &Entity::SetRotation, to, seconds);
}

Tween TweenLocalRotation(const Object* owner, Entity* target, Quat to, float seconds) {
    return TweenPose(owner, target, &Entity::LocalRotation, &Entity::SetLocalRotation, to, seconds);
}

Tween TweenScale(const Object* owner, Entity* target, Vec3 to, float seconds) {
    return TweenPose(owner, target, &Entity::LocalScale, &Entity::SetLocalScale, to, seconds);
}

} // namespace quellora
