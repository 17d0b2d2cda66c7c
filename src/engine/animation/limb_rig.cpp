/*
 * After the animators, Step bends its limbs by the law of cosines. The bone lengths and the
 * distance to the target form a triangle, whose angles give the turns of the upper and middle
 * joints. The work is done in the space of the limb's root.
 */
#include "engine/animation/limb_rig.h"

#include "engine/animation/animator.h"
#include "engine/animation/frame_list.h"

namespace quellora {

REGISTER_COMPONENT(LimbRig);

namespace {

using LimbRigs = FrameList<LimbRig, Phase::Constraints>;

/// The turn about x by the angle of that cosine, backwards for a negative sign.
Quat Hinge(float cosine, float sign) {
    // Half-angle formulas give w and x. The clamp keeps both roots real when no triangle closes:
    // bones of 3 and 1 with a goal at 1 give a cosine of 1.5, taken as 1, no turn.
    const float half = Clamp01((1 + cosine) / 2);
    return {std::sqrt(half), sign * std::sqrt(1 - half), 0, 0};
}

void Solve(const Limb& limb) {
    Entity& lower = *limb.end->Parent();
    Entity& upper = *lower.Parent();
    const Entity* root = upper.Parent();
    const Vec3 goal = limb.target->Parent() == root ? limb.target->LocalPosition()
                                                    : root->InverseTransformPoint(limb.target->Position());
    const Vec3 reach = goal - upper.LocalPosition();
    const Vec3 up = -Normalized(reach);
    const float sign = limb.bend.z < 0 ? 1 : -1;
    const Vec3 side = Normalized(glm::cross(up, limb.bend * -sign));
    // A reach in line with bend spans no plane to bend in, so the limb keeps its pose.
    if (side == Vec3(0)) return;

    const float a = glm::length(lower.LocalPosition());
    const float b = glm::length(limb.end->LocalPosition());
    const float c = std::min(glm::length(reach), a + b);
    const Quat straight = glm::quat_cast(glm::mat3(side, up, glm::cross(side, up)));
    // With a, b and c all 1 the cosines are 0.5 and -0.5: the upper bone swings out by 60 degrees
    // and the lower turns back by 120.
    upper.SetLocalRotation(straight * Hinge((a * a + c * c - b * b) / (2 * a * c), sign));
    lower.SetLocalRotation(Hinge((c * c - a * a - b * b) / (2 * a * b), -sign));
    if (!limb.turnsEnd) return;
    const Quat parentRotation = root->Rotation() * upper.LocalRotation() * lower.LocalRotation();
    limb.end->SetLocalRotation(glm::conjugate(parentRotation) * limb.target->Rotation());
}

} // namespace

void Limb::Describe(Fields& fields) {
    fields.Required("end", end);
    fields.Required("target", target);
    fields.Value("bend", bend);
    fields.Value("turnsEnd", turnsEnd);
}

void LimbRig::Describe(Fields& fields) { fields.Value("limbs", limbs); }

void LimbRig::OnEnable() {
    animator = Get<Animator>();
    LimbRigs::Add(this);
}

void LimbRig::OnDisable() { LimbRigs::Remove(this); }

void LimbRig::Step() {
    if (animator && !animator->IsEnabled()) return;
    for (const Limb& limb : limbs) Solve(limb);
}

} // namespace quellora
