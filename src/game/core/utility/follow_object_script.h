#pragma once

#include "engine/scene/component.h"

namespace quellora {

enum class AxisFollowEnum { none, X, Y, Z };

/// Copies chosen axes of another object's position and rotation in every frame.
class FollowObjectScript final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Entity> objectToFollow;

private:
    void OnUpdate() override;

    bool followPosX = false;
    bool followPosY = false;
    bool followPosZ = false;
    AxisFollowEnum ThisRotXFollowObjRot = AxisFollowEnum::none;
    AxisFollowEnum ThisRotYFollowObjRot = AxisFollowEnum::none;
    AxisFollowEnum ThisRotZFollowObjRot = AxisFollowEnum::none;
};

} // namespace quellora
