#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;

/// Keeps a person's gait in step with the ground that it covers, and its face in step with its body.
class BodyLanguage final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override { lastPosition = Position(); }
    void OnLateUpdate() override;

    Ref<Animator> body;
    Ref<Animator> face;
    /// The entity that carries the person's size: short legs take more steps.
    Ref<Entity> figure;
    Vec3 lastPosition;
};

} // namespace quellora
