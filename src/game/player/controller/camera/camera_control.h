#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Player;

/// Keeps the camera at the player's eye and gives it its own small tilt. The turning comes from the look above it.
/// It places the camera after the frame's animations, so that the bob it adds is the one of the frame that is drawn.
class CameraControl final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetSmoothing(bool isActive) { smooth = isActive; }

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    void Follow();
    void Tilt();
    float LookRollAmount() const;
    /// Draws the near plane nearer than the camera's own where a wide view would put its corners beyond the body at
    /// the eye's height above the body's middle: the cast that keeps the eye out of walls starts inside the body, and
    /// misses whatever its sphere already reaches into there.
    void FitNearPlane(float eyeHeight);
    /// Half the diagonal of the view's near plane, and a little more: how near the eye may come to anything solid.
    float NearPlaneReach() const;
    /// Where the eye may be, as near as it can to `wanted`: out of walls, furniture and people.
    Vec3 KeptClear(Vec3 wanted) const;
    /// The height of an eye at `eye` kept a near plane's reach off the surface of the water that the player is in, on
    /// the side where it is: the picture would show the water from above and from below at once.
    float OffTheSurface(Vec3 eye) const;

    /// Seconds by which the camera trails the body, which takes the jolt out of a step.
    float camSmoothSpeed = 0.075f;
    /// Written by the jump and landing clips.
    Vec3 CameraAnglesAnim;

    Ref<Player> player;
    double createdTime = 0.0;
    /// The camera's own near plane, the farthest that it is drawn.
    float farthestNearClip = 0.0f;
    bool smooth = true;
    float lerpSpeedAmt = 0.0f;
    Vec3 tempLerpPos;
    Vec3 dampVel;
    /// The eye's height above the body.
    float dampOrg = 0.0f;
    float dampVelocity = 0.0f;
    /// Where the eye was the frame before, unless the player was put somewhere since.
    std::optional<Vec3> lastEye;
};

} // namespace quellora
