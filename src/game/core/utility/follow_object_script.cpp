/*
 * Rebuilds the entity's pose in every update from its own current pose and that of the followed
 * object. Each position axis is copied or left alone, while each angle may come from any of the
 * target's three axes. Without a target the entity stays as it is.
 */
#include "game/core/utility/follow_object_script.h"

namespace quellora {

REGISTER_COMPONENT(FollowObjectScript);

void FollowObjectScript::Describe(Fields& fields) {
    fields.Value("objectToFollow", objectToFollow);
    fields.Value("followPosX", followPosX);
    fields.Value("followPosY", followPosY);
    fields.Value("followPosZ", followPosZ);
    fields.Value("ThisRotXFollowObjRot", ThisRotXFollowObjRot);
    fields.Value("ThisRotYFollowObjRot", ThisRotYFollowObjRot);
    fields.Value("ThisRotZFollowObjRot", ThisRotZFollowObjRot);
}

void FollowObjectScript::OnUpdate() {
    if (!objectToFollow) return;
    const bool followsPosition[] = {followPosX, followPosY, followPosZ};
    const AxisFollowEnum angleSources[] = {ThisRotXFollowObjRot, ThisRotYFollowObjRot, ThisRotZFollowObjRot};
    // Starting from the entity's own pose lets the axes that follow nothing keep their values.
    Vec3 position = Position();
    Vec3 euler = entity->Euler();
    for (int axis = 0; axis < 3; ++axis) {
        if (followsPosition[axis]) position[axis] = objectToFollow->Position()[axis];
        if (angleSources[axis] == AxisFollowEnum::none) continue;
        // The enum starts with none, so its values are one ahead of the axis index: Y is 2 and
        // reads euler[1]. With ThisRotXFollowObjRot set to Y, this x angle becomes the target's y
        // angle.
        euler[axis] = objectToFollow->Euler()[static_cast<int>(angleSources[axis]) - 1];
    }
    entity->SetPose(position, FromEuler(euler));
}

} // namespace quellora
