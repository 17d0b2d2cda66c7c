#pragma once

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace quellora {

class Rigidbody;
class SolverLink;

/// Hangs its entity's body from another at the entity's origin, like a limb. It holds while both are dynamic, and its
/// limits count from the pose in which it was created.
class Joint final : public Component {
public:
    Joint();
    ~Joint() override;
    void Describe(Fields& fields) override;

private:
    friend class PhysicsWorld;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Connect();

    Ref<Rigidbody> connectedBody;
    /// The limb's length runs along this local axis.
    Vec3 axis = kUp;
    float swingLimit = 45.0f;
    float twistLimit = 20.0f;

    Ref<Rigidbody> body;
    Pose socket;
    Pose socketInConnected;
    std::unique_ptr<SolverLink> link;
};

} // namespace quellora
