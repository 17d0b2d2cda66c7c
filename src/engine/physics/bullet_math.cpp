/*
 * Copies vectors, rotations and poses between the engine's types and Bullet's, component by
 * component; a pose carries no scale either way.
 */
#include "engine/physics/bullet_math.h"

#include <LinearMath/btTransform.h>

namespace quellora {

btVector3 ToBullet(Vec3 vector) { return {vector.x, vector.y, vector.z}; }

btQuaternion ToBullet(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }

btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

Vec3 FromBullet(const btVector3& vector) { return Vec3(vector.x(), vector.y(), vector.z()); }

Pose FromBullet(const btTransform& transform) {
    const btQuaternion turn = transform.getRotation();
    // The GLM quaternion is built with w first, whereas Bullet's constructor above takes it last.
    return {FromBullet(transform.getOrigin()), Quat(glm::dquat(turn.w(), turn.x(), turn.y(), turn.z()))};
}

} // namespace quellora
