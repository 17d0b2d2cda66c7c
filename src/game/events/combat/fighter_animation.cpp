/*
 * Passes calls on to two animators: clip lengths and layer weights go straight to the required
 * body animator, while the face bools go through SetFace, which drops them when there is no face
 * animator.
 */
#include "game/events/combat/fighter_animation.h"

#include "engine/animation/animator.h"

namespace quellora {

void FighterAnimation::Describe(Fields& fields) {
    fields.Required("animator", animator);
    fields.Value("blendShapeAnim", blendShapeAnim);
    fields.Operation("SetBlendShapeEyeClosed", &FighterAnimation::SetBlendShapeEyeClosed);
    fields.Operation("SetBlendShapeAngry", &FighterAnimation::SetBlendShapeAngry);
    fields.Operation("SetBlendShapeTalking", &FighterAnimation::SetBlendShapeTalking);
    fields.Operation("SetBlendShapeSleeping", &FighterAnimation::SetBlendShapeSleeping);
    fields.Operation("ResetAllBlendShapeStates", &FighterAnimation::ResetAllBlendShapeStates);
}

float FighterAnimation::GetAnimationDuration(std::string_view animationName) const {
    if (animationName.empty()) return 0;
    return animator->ClipLength(animationName);
}

// The weight is a whole number, so a partial blend such as 0.5 cannot be asked for here.
void FighterAnimation::SetAnimatorLayer(int idx, int weight) {
    animator->SetLayerWeight(idx, static_cast<float>(weight));
}

void FighterAnimation::SetFace(std::string_view name, bool value) {
    if (blendShapeAnim) blendShapeAnim->SetBool(name, value);
}

// The four bools are independent, and setting one does not clear another, so each is switched off
// by itself.
void FighterAnimation::ResetAllBlendShapeStates() {
    SetBlendShapeEyeClosed(false);
    SetBlendShapeAngry(false);
    SetBlendShapeSleeping(false);
    SetBlendShapeTalking(false);
}

} // namespace quellora
