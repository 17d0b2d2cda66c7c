#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;

/// Three bones that hang straight down at rest and bend at the middle one.
struct Limb {
    /// The hand or foot; its parent and grandparent are the other two.
    Ref<Entity> end;
    Ref<Entity> target;
    /// Where the middle joint points, in the space of the limb's root. Knees have +z, elbows -z.
    Vec3 bend = kForward;
    /// The end also takes the target's rotation.
    bool turnsEnd = false;

    void Describe(Fields& fields);
};

/// Bends limbs so that their ends reach their targets, which lets clips place hands and feet directly.
/// It rests while the animator beside it is disabled.
class LimbRig final : public Component {
public:
    void Describe(Fields& fields) override;
    /// The frame loop calls it, after the animators.
    void Step();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Limb> limbs;
    Ref<Animator> animator;
};

} // namespace quellora
