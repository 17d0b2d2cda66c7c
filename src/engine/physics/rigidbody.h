#pragma once

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace quellora {

class SolverObject;

inline constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

enum class ForceMode {
    /// Newtons, for one physics step.
    Force,
    Acceleration,
    Impulse,
    VelocityChange,
};

/// Makes the colliders on and below its entity one moving thing. A dynamic body is moved by the solver and drawn
/// between steps; a kinematic one only follows its entity. Setting the entity's pose teleports either.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { Rebuild(); }

    /// The share of the velocity lost each second.
    float drag = 0.0f;
    float angularDrag = 0.05f;

    float Mass() const { return mass; }
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    void SetUseGravity(bool value);
    void SetFreezeRotation(bool value);
    void SetFreezePosition(bool value);
    /// Without it the body's colliders touch nothing and no query sees them.
    bool DetectsCollisions() const { return detectCollisions; }
    void SetDetectCollisions(bool value);

    /// Where the solver has it. Between steps the entity is shown slightly behind.
    Vec3 BodyPosition();
    Vec3 CenterOfMass();

    /// For a kinematic body, how its entity moved during the last step.
    Vec3 Velocity() const { return velocity; }
    /// Applies at once, unlike a force.
    void SetVelocity(Vec3 value);
    /// Radians a second.
    Vec3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vec3 value);
    Vec3 VelocityAt(Vec3 point);

    /// Forces wait for the next step, and until then do not show in the velocity. A kinematic body ignores them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);

    /// Also true of a body that is to start asleep.
    bool IsSleeping() const;
    void Sleep();
    /// A body that the solver has not yet taken up comes asleep, as though it had lain where it is, until something
    /// touches it. Gone once it is woken or made afresh.
    void StartAsleep();
    void WakeUp();

private:
    friend class Joint;
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnEntityChanged(EntityChange change) override;

    /// Has the body and its colliders set up afresh.
    void Rebuild();
    void BuildSolid();
    Vec3 ToVelocityChange(Vec3 force, ForceMode mode) const;
    /// Takes over a pose that someone else gave the entity.
    void FollowEntity();
    void Show(const Pose& pose);
    void BeforeStep();
    void AfterStep();
    void Interpolate(float fraction);
    void StopShortOfScenery();

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    bool freezePosition = false;
    bool detectCollisions = true;

    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 queuedVelocity;
    Vec3 queuedSpin;
    Pose previous;
    Pose current;
    /// What the entity read back when this body last wrote to it.
    Pose shown;
    bool inWorld = false;
    bool isInterpolating = false;
    bool needsSolid = false;
    bool startsAsleep = false;
    /// Until a step reads the entity's pose again, after the entity or an ancestor was moved.
    bool mayHaveMoved = true;
    /// A kinematic body that the last step found where the step before had left it. It stays so, to the bit, while
    /// its entity is not moved, and the steps pass it by.
    bool isStill = false;
    /// Exists while the body is dynamic.
    std::unique_ptr<SolverObject> solid;
};

} // namespace quellora
