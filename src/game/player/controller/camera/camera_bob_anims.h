#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;
class Player;
class PlayerMovement;

/// Holds the offsets that the walking clips write, and lets them fade when the animator comes to a halt.
class CameraRootAnimations final : public Component {
public:
    void Describe(Fields& fields) override;
    Animator& GetAnimator() const;

    Vec3 camPosAnim;
    /// x drives the yaw and y the pitch.
    Vec3 camAngleAnim;
    Vec3 weapPosAnim;
    Vec3 weapAngleAnim;

private:
    void OnUpdate() override;

    float revertSpeed = 1.0f;
};

/// Chooses the camera's walking clip, how strongly and how fast it plays, and the field of view.
class CameraBobAnims final : public Component {
public:
    void Describe(Fields& fields) override;

    void PlayIdleAnim() { Play("Idle"); }
    void PlayWalkAnim() { Play("Walk"); }
    void PlaySprintAnim() { Play("Sprint"); }
    void PlayClimbingAnim() { Play("Climbing"); }

    float defaultFov = 75.0f;
    float sprintFov = 85.0f;

    // Read by CameraControl.
    Vec2 camPositionBobAmt;
    Vec3 camAngleBobAmt;
    float sprintStrafeRoll = 2.0f;
    float walkStrafeRoll = 1.0f;
    float lookRoll = 1.0f;
    float swimLookRoll = 1.0f;
    float rollReturnSpeed = 4.0f;
    float rollReturnSpeedSwim = 2.0f;
    /// The turn roll's input, for clips to write.
    float side = 0.0f;

private:
    void OnCreate() override;
    void OnStart() override { PlayIdleAnim(); }
    void OnUpdate() override;

    void Play(std::string_view trigger);
    void ChooseAnimationAndFov(const PlayerMovement& controller);
    void EaseBob(const PlayerMovement& controller);
    bool WantsSprintBob(const PlayerMovement& controller) const;

    Vec2 walkPositionBob{1.0f};
    Vec3 walkAngleBob{1.0f};
    float walkBobSpeed = 1.0f;
    Vec2 sprintPositionBob{1.0f};
    Vec3 sprintAngleBob{1.0f};
    float sprintBobSpeed = 1.0f;
    Vec2 crouchPositionBob{1.0f};
    Vec3 crouchAngleBob{1.0f};
    float crouchBobSpeed = 1.0f;
    float swimBobSpeedFactor = 0.6f;

    Ref<Player> player;
    float nextFov = 75.0f;
    /// The field of view's smoothing time: a little shorter in the very first frame.
    float FovSmoothSpeed = 0.15f;
    float dampFOV = 0.0f;
    float moveInputAmt = 0.0f;
};

/// Sways its entity with the player's speed, whatever the head-bob setting says. The hands hang from one.
class PlayerCameraBob final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { offset = entity->LocalPosition(); }
    void OnUpdate() override;

    float bobFrequency = 9.0f;
    float bobSharpness = 10.0f;
    float bobAmount = 0.03f;
    Ref<PlayerMovement> playerController;

    float bobFactor = 0.0f;
    Vec3 offset;
};

} // namespace quellora
