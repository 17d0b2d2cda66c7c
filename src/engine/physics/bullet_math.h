#pragma once

#include "engine/physics/shape.h"

class btQuaternion;
class btTransform;
class btVector3;

namespace quellora {

// Handedness is only a way of reading the numbers, so they pass through unchanged.
btVector3 ToBullet(Vec3 vector);
btQuaternion ToBullet(Quat rotation);
btTransform ToBullet(const Pose& pose);
Vec3 FromBullet(const btVector3& vector);
Pose FromBullet(const btTransform& transform);

} // namespace quellora
