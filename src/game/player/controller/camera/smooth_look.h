#pragma once

#include "engine/scene/component.h"

namespace quellora {

class InputManager;
class Player;

/// Turns the look actions into the view's yaw, pitch and lean. Its entity carries the camera, and leaves the
/// player's hierarchy at start so that the body's turning does not turn it.
class SmoothLook final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Eases the view towards a world point, in place of any turn that is under way.
    void LookAt(Vec3 pos, float tweenDur, float startDelay = 0.0f);
    void StopLookAtTween();
    /// Faces Euler angles: `x` is the pitch, positive down, and `y` the yaw.
    void SetRotation(float x, float y);
    /// The yaw from the base heading and the pitch, positive up, that the view turns to.
    Vec2 ViewAngles() const { return {rotationX, rotationY}; }
    /// Turns the view straight to angles that `ViewAngles` gave, in place of any turn that is under way.
    void RestoreViewAngles(Vec2 angles);
    /// Makes the heading the level view from which the angles count.
    void Recenter(Quat heading);

    float MaxXAngleDef() const { return maxXAngleDef; }
    /// That of the device in use in this frame.
    float CurrentSensitivity() const { return isGamepad ? sensitivityGamepad : sensitivityMouse; }

    /// Degrees a pixel.
    float sensitivityMouse = 0.2f;
    float sensitivityGamepad = 2.0f;
    /// -1 inverts the vertical look.
    float verticalSensitivityMultiplier = 1.0f;
    /// The yaw limit either side of the base heading.
    float maxXAngle = 360.0f;
    /// The sensitivity in effect, which the camera bob keeps up to date.
    float sensitivityAmt = 4.0f;
    bool smooth = true;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    Vec2 ScaledLookInput() const;
    void TurnTowards(Vec3 pos, float tweenDur);

    Curve sensitivityGamepadCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    float minimumYAngle = -89.0f;
    float maximumYAngle = 89.0f;
    /// The share of the way to the target covered in a sixtieth of a second.
    float smoothSpeedMouse = 0.75f;
    float smoothSpeedGamepad = 0.6f;

    Ref<Player> player;
    Ref<InputManager> inputManager;
    Quat originalRotation;
    /// Yaw from `originalRotation`, and pitch, positive up.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float maxXAngleDef = 360.0f;
    /// The view is not smoothed until a moment after this.
    double playerMovedTime = 0.0;
    bool isGamepad = false;
    TweenId lookAtXLTID{};
    TweenId lookAtYLTID{};
    TweenId lookAtDelayLTID{};
};

} // namespace quellora
