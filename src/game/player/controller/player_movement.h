#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/physics/queries.h"

namespace quellora {

class Animator;
class AudioSource;
class InputManager;
class Ladder;
class Player;
class Rigidbody;

/// Turns the movement actions into velocity changes of the player's body. The camera and the footsteps read the
/// state published here. Its work is spread over locomotion.cpp, posture.cpp, swimming.cpp and climbing.cpp.
class PlayerMovement final : public Component {
public:
    /// `Both` toggles on a short press and holds on a long one.
    enum class sprintType { Hold, Toggle, Both };
    enum class ClimbingState { None, Grabbing, Grabbed, Releasing };
    using Clips = std::vector<Ref<AudioClip>>;

    void Describe(Fields& fields) override;

    /// Forgets the motion; the body itself is left alone.
    void Stop();
    /// Ends a fall without a landing.
    void CancelFall();
    void Climb(Ladder* ladder);
    void StopClimbing();
    /// Lets go at any stage of a climb.
    void Unclimb();
    Vec3 GetPlayerBottomPosition() const;

    bool Grounded() const { return grounded; }
    const RaycastHit& GroundHitInfo() const { return groundHitInfo; }
    Vec3 LastOnGroundPosition() const { return lastOnGroundPosition; }
    /// As it was when the physics step began.
    Vec3 Velocity() const { return velocity; }
    /// The speed that the gait is ramping towards, before the factors of direction, posture and slope.
    float Speed() const { return speed; }
    bool Moving() const { return moving; }
    bool Falling() const { return falling; }
    float FallingDistance() const { return fallingDistance; }
    bool Jumping() const { return jumping; }
    bool Crouched() const { return crouched; }
    /// The wish to sprint; `SprintActive` says whether it is granted.
    bool Sprint() const { return sprint; }
    bool SprintActive() const { return sprintActive; }
    bool DashActive() const { return dashActive; }
    bool SlowWalking() const { return slowWalking; }
    bool InWater() const { return inWater; }
    bool Swimming() const { return swimming; }
    bool BelowWater() const { return belowWater; }
    /// The bounds of the water that the player is in, whose top is its surface; none out of water.
    std::optional<Bounds> WaterBounds() const;
    bool Climbing() const { return climbingState != ClimbingState::None; }
    /// The interact action would take hold of a ladder now.
    bool HoverClimbable() const { return hoverClimbable; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Event<bool> OnWater;
    Event<> OnJump;
    Event<> OnLand;
    Event<bool> OnCrouch;
    Event<int> OnFallDamage;

    bool debug = false;
    Ref<CapsuleCollider> capsule;
    /// What counts as ground, wall and ceiling.
    LayerMask groundMask = LayerMask::Of(0);
    float inputLerpSpeed = 90;
    PhysicsMaterial groundedPhysMaterial;
    PhysicsMaterial stayPhysMaterial;
    PhysicsMaterial flyPhysMaterial;
    float gravityMultiplier = 2;
    float gravityMax = 30;
    float airSpeedMultiplier = 0.5f;

    float walkSpeed = 4;
    float diagonalStrafeAmt = 0.7071f;
    float backwardSpeedPercentage = 0.6f;
    float strafeSpeedPercentage = 0.8f;
    float slopeLimit = 40;
    /// The speed factor, by slope angle over `slopeLimit`, while something blocks the way at step height.
    Curve slopeSpeed = FallingCurve();
    float maxStepHeight = 0.8f;
    /// How far the step probe reaches beyond the capsule, in radii.
    float stepHeightRadius = 1.6f;
    /// Camera heights count from the middle of the capsule.
    float standingCamHeight = 0.89f;
    float standingCapsuleHeight = 2;
    bool movementDisabled = false;
    bool allowSlowWalking = true;
    float slowWalkSpeedMult = 0.55f;

    bool allowCrouch = true;
    float crouchSpeedMult = 0.55f;
    float crouchCooldown = 0.57f;
    float crouchingCamHeight = 0.45f;
    float crouchCapsuleHeight = 1.25f;

    bool allowJumping = true;
    float jumpSpeed = 4;
    bool jumpCancelsSprint = false;
    /// Seconds after a landing before the next jump.
    float antiBunnyHopFactor = 0.1f;
    bool allowFallDamage = true;
    float fallDamageThreshold = 5.5f;
    /// Damage for each metre fallen.
    float fallDamageMultiplier = 2;

    bool allowSprinting = true;
    float sprintSpeed = 9;
    sprintType sprintMode = sprintType::Both;
    bool forwardSprintOnly = true;
    bool allowDash = false;
    float dashSpeed = 15;
    Curve dashSpeedCurve = FallingCurve();
    float dashTime = 1;
    float dashActiveTime = 0.75f;
    float dashCooldown = 1;
    Clips dashSounds;
    float dashSoundVolume = 0.5f;

    float swimSpeed = 4;
    float holdBreathDuration = 15;
    float drownDamage = 7;
    float swimmingCamHeight = -0.2f;
    float swimmingCapsuleHeight = 1.25f;
    Ref<AudioSource> underwaterAudioSource;
    Ref<AudioSource> swimmingAudioSource;
    Ref<AudioClip> swimOnSurfaceSound;
    Ref<AudioClip> swimUnderSurfaceSound;
    Clips fallInWaterSounds;
    Ref<AudioClip> fallInDeepWaterSound;
    Clips divingInSounds;
    Clips divingOutSounds;

    bool allowLeaning = true;
    float leanDistance = 0.75f;
    float standLeanAmt = 1;
    float crouchLeanAmt = 1;
    /// Degrees of roll for each metre of lean.
    float rotationLeanAmt = 20;

    /// Asked only when `climbOnInteract` is off.
    bool allowClimbing = true;
    /// Metres a second times the physics steps in a second.
    float climbingSpeed = 5;
    float angleToClimb = 45;
    float grabbingTime = 0.25f;
    bool clampClimbingCameraRotate = true;
    float clampClimbingCameraAngle = 45;
    bool rotateClibbingCamera = true;
    bool climbOnInteract = true;
    Ref<AudioSource> climbingAudioSource;

    /// Multiplies the final speed.
    float speedMult = 1;
    /// Told whether the player sprints.
    Ref<Animator> handAnimator;

    float inputX = 0;
    float inputY = 0;
    /// The camera's height above the middle of the capsule, and the seconds that it takes to get there.
    float midPos = 0.9f;
    float camDampSpeed = 0;
    /// Metres to the right: where the lean is heading, and where it is.
    float leanAmt = 0;
    float leanPos = 0;

private:
    static constexpr float maxVelocityChange = 5;

    /// From 1 down to 0, level at both ends.
    static Curve FallingCurve();

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void SampleInput();
    void TriggerCameraAnimation(std::string_view name) const;

    // locomotion.cpp
    void RampSpeed();
    void Land();
    /// False when the press ends this physics step.
    bool ToggleSlowWalk();
    void UpdateSprint();
    void EaseSpeedFactors();
    void TrackFall();
    void ChooseMoveDirection();
    void CheckGround(Vec3 direction);
    void CheckSlope(Vec3 direction);
    Vec3 GetMoveDir(Vec3 direction) const;
    bool CanStep(Vec3 direction) const;
    bool CanMoveToSlope() const;
    void FollowGroundOrFly();
    void Move();
    Vec3 GroundVelocity() const;
    void ChangeVelocity(Vec3 velocityChange);
    Routine Dash();

    // posture.cpp
    float CrouchCapsuleCheckRadius() const { return capsule->Radius() * 0.9f; }
    bool HasHeadRoom() const;
    void UpdateCrouch();
    void SetCrouched(bool value);
    void UpdateJump();
    void Jump();
    void FitCapsuleToPosture();
    void UpdateLean();
    float LeanTarget() const;

    // swimming.cpp
    void EnterWater(Collider& volume);
    void LeaveWater(Collider& volume);
    void SetSwimming(bool value);
    void SetBelowWater(bool value);
    void FadeSwimSound(bool audible);
    void UpdateWater();
    void Dive();
    void Surface();
    void UpdateBreath();
    void SwimVertically();

    // climbing.cpp
    void TryClimbing(Ladder* ladder);
    void GlideOnOrOffLadder();
    void FinishGrabbing();
    void ClimbLadder();

    Ref<Player> player;
    Ref<Rigidbody> rigidbody;
    Ref<InputManager> inputManager;
    double levelStartTime = 0;

    Vec3 playerBottomPos;
    Vec3 playerMiddlePos;
    Vec3 camPos;
    Vec3 velocity;
    Vec2 inputSmoothed;
    Vec3 moveDirection;
    /// The move direction laid into the ground.
    Vec3 futureDirection;
    Vec3 playerAirVelocity;
    float yVelocity = 0;
    float speed = 0;
    float speedAmtX = 1;
    float speedAmtY = 1;
    float crouchSpeedAmt = 1;
    bool moving = false;
    bool slowWalking = false;

    bool grounded = false;
    RaycastHit groundHitInfo;
    float slopeAngle = 0;
    Vec3 lastOnGroundPosition;
    double lastOnGroundPositionTime = 0;
    bool falling = false;
    float fallStartLevel = 0;
    float fallingDistance = 0;
    double landStartTime = -999;

    bool sprint = false;
    bool sprintActive = true;
    /// A press longer than this holds the sprint instead of toggling it.
    float sprintDelay = 0.4f;
    double sprintStart = -2;
    /// The press, or the release, has been acted on.
    bool sprintStartState = false;
    bool sprintEndState = false;

    bool dashActive = false;
    /// A dash or its cooldown is running.
    bool dashState = false;
    float dashCurrentForce = 0;
    Vec3 dashDirection;

    bool crouched = false;
    bool crouchRisen = false;
    bool crouchState = false;
    double lastCrouchTime = 0;
    bool jumping = false;
    /// The key has been released since the last landing.
    bool jumpBtn = true;
    double jumpTimer = 0;
    float leanVel = 0;

    std::vector<Ref<Collider>> allWaterColliders;
    Ref<Collider> currentWaterCollider;
    bool inWater = false;
    bool swimming = false;
    bool belowWater = false;
    bool holdingBreath = false;
    bool drowning = false;
    bool canWaterJump = true;
    bool isSwimSoundAudible = false;
    RoutineId swimSoundFade{};
    double enterWaterTime = 0;
    double diveStartTime = 0;
    double drownStartTime = 0;
    float swimmingVerticalSpeed = 0;

    ClimbingState climbingState = ClimbingState::None;
    Ref<Ladder> activeLadder;
    float ladderTime = 0;
    Vec3 ladderStartPosition;
    Vec3 ladderTargetPosition;
    Quat ladderStartRotation;
    Quat ladderTargetRotation;
    RoutineId ladderSoundFade{};
    /// The press that took hold of the ladder, or let go of it, is still held.
    bool climbInteract = false;
    bool hoverClimbable = false;
};

} // namespace quellora
