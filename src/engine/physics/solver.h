#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/shape.h"

class btCollisionObject;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;

namespace quellora {

class SolverLink;

struct SolidPart {
    Ref<Collider> collider;
    Shape::Ptr shape;
    /// In the world for an obstacle, in the body's frame for a body.
    Pose pose;
    int layer = 0;
    PhysicsMaterial material;
};

struct BodyTraits {
    float mass = 1.0f;
    bool freezePosition = false;
    bool freezeRotation = false;
};

/// The normal points from `second` towards `first`.
struct Contact {
    Ref<Collider> first;
    Ref<Collider> second;
    Vec3 point;
    Vec3 normal;
};

/// A walker who has walked deeper into somebody than the solver could push them away, and the level step back that
/// leaves the two only `skin` deep in each other; or, where that somebody has been pushed more than `room` deep into
/// something that does not give way, the step back that leaves the two only touching. Until he is out of it again, no
/// walker pushes him.
struct GivingWay {
    Ref<Collider> walker;
    Vec3 back;
};

/// Bullet's dynamics world. It resolves contacts and joints; forces and gravity are Rigidbody's business.
class Solver {
public:
    Solver();
    ~Solver();

    void Step(float seconds);
    std::vector<Contact> Contacts() const;
    /// Once after each step.
    std::vector<GivingWay> WalkersTooDeep(float skin, float room);

private:
    friend class SolverLink;
    friend class SolverObject;
    struct World;

    std::unique_ptr<World> world;
};

/// Something solid in the solver for as long as this object lives.
class SolverObject {
public:
    /// An obstacle, which the solver never moves.
    SolverObject(Solver& solver, SolidPart part);
    /// A dynamic body.
    SolverObject(Solver& solver, std::vector<SolidPart> parts, const BodyTraits& traits, const Pose& pose);
    ~SolverObject();

    Pose GetPose() const;
    /// Wakes what rests against it.
    void SetPose(const Pose& pose);
    bool Touches(int layer) const { return touching.Has(layer); }

    // For dynamic bodies only.
    Vec3 LocalCenter() const { return center; }
    /// The thickest probe that fits inside, in the world; none without parts.
    std::optional<Probe> Core() const;
    Vec3 Velocity() const;
    Vec3 AngularVelocity() const;
    void SetMotion(Vec3 velocity, Vec3 angularVelocity);
    Vec3 SpinFrom(Vec3 angularImpulse) const;
    bool IsAwake() const;
    void Wake();
    void Sleep();

private:
    friend class Solver;
    friend class SolverLink;

    void Adopt(std::unique_ptr<btCollisionObject> native);
    void WakeNeighbours() const;

    Solver::World& world;
    std::vector<SolidPart> parts;
    LayerMask layers;
    LayerMask touching;
    Vec3 center;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;
    /// The object again, when it is dynamic.
    btRigidBody* body = nullptr;
    std::vector<SolverLink*> links;
};

/// A ball joint between two dynamic bodies that twists about the sockets' x axis. It lets go when either body ends.
class SolverLink {
public:
    SolverLink(SolverObject& first, const Pose& firstSocket, SolverObject& second, const Pose& secondSocket,
               float swingDegrees, float twistDegrees);
    ~SolverLink();

    bool Holds() const { return constraint != nullptr; }
    void Release();

private:
    std::array<SolverObject*, 2> ends;
    std::unique_ptr<btTypedConstraint> constraint;
};

} // namespace quellora
