#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Rigidbody;

/// Hands a character's limbs over to physics, and takes them back.
class RagdollController final : public Component {
public:
    void Describe(Fields& fields) override;

    /// With a source, the body is also pushed away from it.
    void SetRagdoll(bool value, const Entity* forceSource = nullptr, float forceValue = 0.0f);
    /// Not normalised: a source farther away pushes harder.
    Vec3 RagdollForceDirection(const Entity& forceSource, float force) const;
    /// Where the body lies: its main limb's position in physics, else the character's.
    Vec3 BodyPosition() const;

    Ref<Entity> ragdollCharacter;

private:
    void OnCreate() override { SetRagdoll(false); }

    std::vector<Ref<Collider>> ragdollCollider;
    std::vector<Ref<Rigidbody>> ragdollRigid;
    Ref<Rigidbody> bodyRigid;
};

} // namespace quellora
