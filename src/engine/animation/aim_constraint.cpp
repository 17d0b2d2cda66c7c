/*
 * Turns an entity towards the weighted mean direction of its targets, once a frame in
 * Phase::Constraints. Step recovers the animated rotation, works out the wanted pitch and yaw in
 * the parent's space, moves aim towards them and blends the result over the animation. The
 * rotation it wrote is remembered, so that the next Step does not mistake it for a new animated
 * pose.
 */
#include "engine/animation/aim_constraint.h"

#include "engine/animation/frame_list.h"

namespace quellora {

REGISTER_COMPONENT(AimConstraint);

using AimConstraints = FrameList<AimConstraint, Phase::Constraints>;

void AimTarget::Describe(Fields& fields) {
    fields.Required("target", target);
    fields.Value("weight", weight);
}

void AimConstraint::Describe(Fields& fields) {
    fields.Value("weight", weight);
    fields.Value("targets", targets);
    fields.Value("maxYaw", maxYaw);
    fields.Value("maxPitch", maxPitch);
    fields.Value("letGoYaw", letGoYaw);
    fields.Value("turnSpeed", turnSpeed);
    fields.Value("offset", offset);
}

void AimConstraint::OnEnable() { AimConstraints::Add(this); }

void AimConstraint::OnDisable() { AimConstraints::Remove(this); }

void AimConstraint::Step() {
    // With an aim left over, one more pass is needed to put the animated pose back.
    if (weight <= 0 && !aim) return;
    // Clips write only what changes, so the entity may still hold last frame's result.
    if (!aim || entity->LocalRotation() != written) animated = entity->LocalRotation();

    Vec3 direction(0);
    float total = 0;
    for (const auto& [target, share] : targets) {
        if (!target) continue;
        const Entity* parent = entity->Parent();
        const Vec3 point = parent ? parent->InverseTransformPoint(target->Position()) : target->Position();
        // Unit vectors, so a target counts by its share and not by its distance.
        direction += Normalized(point - entity->LocalPosition() - offset) * share;
        total += share;
    }
    // A target above gives a negative pitch: direction (0, 1, 1) has pitch -45 and yaw 0.
    const float pitch = Degrees(std::atan2(-direction.y, glm::length(Flat(direction))));
    const float yaw = Degrees(std::atan2(direction.x, direction.z));
    // As fast as the gaze turns through a right angle.
    engaged = MoveTowards(engaged, std::abs(yaw) > letGoYaw ? 0.0f : 1.0f, Time().Delta() * turnSpeed / 90);
    // Shares that sum to less than 1 weaken the aim, while larger sums count as 1. Without targets
    // this is 0 and the animated pose returns.
    const float strength = Clamp01(weight) * Clamp01(total) * engaged;
    if (strength <= 0) {
        aim.reset();
        return entity->SetLocalRotation(animated);
    }

    const Vec2 wanted(Clamp(pitch, -maxPitch, maxPitch), Clamp(yaw, -maxYaw, maxYaw));
    // A fresh aim starts at the wanted angles, having no earlier ones to turn from.
    aim = aim ? MoveTowards(*aim, wanted, turnSpeed * Time().Delta()) : wanted;
    entity->SetLocalRotation(Lerp(animated, FromEuler(Vec3(*aim, 0)), strength));
    written = entity->LocalRotation();
}

} // namespace quellora
