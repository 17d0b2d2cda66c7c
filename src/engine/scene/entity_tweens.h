#pragma once

#include "engine/base/math.h"
#include "engine/timing/tween.h"

namespace quellora {

class Entity;

// Each ends with its owner or its target, and CancelTweens on either cancels it.
Tween TweenPosition(const Object* owner, Entity* target, Vec3 to, float seconds);
Tween TweenLocalPosition(const Object* owner, Entity* target, Vec3 to, float seconds);
Tween TweenRotation(const Object* owner, Entity* target, Quat to, float seconds);
Tween TweenLocalRotation(const Object* owner, Entity* target, Quat to, float seconds);
Tween TweenScale(const Object* owner, Entity* target, Vec3 to, float seconds);

} // namespace quellora
