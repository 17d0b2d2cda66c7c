#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace quellora {

class Animator;

/// What the fighters' animation fronts share: the body animator, the face animator and its four bools, the layers
/// and the clip lengths.
class FighterAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    /// Of the first clip of that name in the body's controller; 0 for an empty name or none.
    float GetAnimationDuration(std::string_view animationName) const;
    void SetAnimatorLayer(int idx, int weight);

    // The face's; ignored without a face animator.
    void SetBlendShapeEyeClosed(bool value) { SetFace("isEyeClose", value); }
    void SetBlendShapeAngry(bool value) { SetFace("isAngry", value); }
    void SetBlendShapeTalking(bool value) { SetFace("isTalking", value); }
    void SetBlendShapeSleeping(bool value) { SetFace("isSleeping", value); }
    void ResetAllBlendShapeStates();

    Ref<Animator> animator;
    /// May be absent.
    Ref<Animator> blendShapeAnim;

private:
    void SetFace(std::string_view name, bool value);
};

} // namespace quellora
