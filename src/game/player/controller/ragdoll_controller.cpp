/*
 * Turns the colliders and rigid bodies of the limbs on or off together, and can then push the main
 * body. Creation starts with them off.
 */
#include "game/player/controller/ragdoll_controller.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace quellora {

REGISTER_COMPONENT(RagdollController);

void RagdollController::Describe(Fields& fields) {
    fields.Value("ragdollCharacter", ragdollCharacter);
    fields.Value("ragdollCollider", ragdollCollider);
    fields.Value("ragdollRigid", ragdollRigid);
    fields.Value("bodyRigid", bodyRigid);
    fields.Operation("SetRagdoll", [this](bool value) { SetRagdoll(value); });
}

void RagdollController::SetRagdoll(bool value, const Entity* forceSource, float forceValue) {
    // With either list empty nothing happens, not even the push.
    if (ragdollCollider.empty() || ragdollRigid.empty()) return;
    for (const Ref<Collider>& collider : ragdollCollider) collider->SetEnabled(value);
    for (const Ref<Rigidbody>& limb : ragdollRigid) {
        limb->SetKinematic(!value);
        limb->SetVelocity({});
        limb->SetAngularVelocity({});
        limb->SetDetectCollisions(value);
    }
    // Comes after the loop because a kinematic body ignores forces.
    if (forceSource) bodyRigid->AddForce(RagdollForceDirection(*forceSource, forceValue));
}

// From 2 metres away a force of 100 gives 200, from 3 metres 300.
Vec3 RagdollController::RagdollForceDirection(const Entity& forceSource, float force) const {
    return (Position() - forceSource.Position()) * force;
}

Vec3 RagdollController::BodyPosition() const { return bodyRigid ? bodyRigid->BodyPosition() : Position(); }

} // namespace quellora
