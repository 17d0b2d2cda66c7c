/*
 * Links two bodies through a SolverLink. OnCreate records one socket as seen from each body, and
 * Connect builds the link from those two poses once both bodies have a solid.
 */
#include "engine/physics/joint.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace quellora {

REGISTER_COMPONENT(Joint);

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::Describe(Fields& fields) {
    fields.Required("connectedBody", connectedBody);
    fields.Value("axis", axis);
    fields.Value("swingLimit", swingLimit);
    fields.Value("twistLimit", twistLimit);
}

void Joint::OnCreate() {
    body = entity->GetOrAdd<Rigidbody>();
    socket.rotation = FromToRotation(kRight, axis);
    const Entity* other = connectedBody->GetEntity();
    // Taken from the poses at creation, so both sockets coincide then and the limits start from
    // zero.
    socketInConnected = Pose{entity->Position(), entity->Rotation() * socket.rotation}.RelativeTo(
        {other->Position(), other->Rotation()});
}

void Joint::OnEnable() { Physics().Add(*this); }

void Joint::OnDisable() {
    Physics().Remove(*this);
    link.reset();
}

void Joint::Connect() {
    // A link that still holds is kept, so calling again is harmless. Otherwise the old one goes
    // first, and none replaces it while either solid is absent.
    if (link && link->Holds()) return;
    link.reset();
    if (!body || !connectedBody || !body->solid || !connectedBody->solid) return;
    link = std::make_unique<SolverLink>(*connectedBody->solid, socketInConnected, *body->solid, socket, swingLimit,
                                        twistLimit);
}

} // namespace quellora
