#pragma once

#include "engine/scene/component.h"

namespace quellora {

struct AimTarget {
    Ref<Entity> target;
    float weight = 1;

    void Describe(Fields& fields);
};

/// Turns its entity's forward axis towards its targets, on top of the animated pose.
class AimConstraint final : public Component {
public:
    void Describe(Fields& fields) override;
    /// The frame loop calls it, after the animators and parents first.
    void Step();

    /// 0 leaves the pose alone and 1 aims fully.
    float weight = 1;
    std::vector<AimTarget> targets;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Degrees to either side of the parent's forward axis.
    float maxYaw = 70;
    float maxPitch = 35;
    /// A target further round than this is let go of, and the pose eases back to the animation's, as a person stops
    /// looking at what passes behind them rather than following it over the shoulder. 180 never lets go.
    float letGoYaw = 180;
    /// Degrees a second, so that a new target or one that passes behind does not make it snap.
    float turnSpeed = 360;
    /// Where the gaze starts, from the pivot, in the parent's space.
    Vec3 offset;

    /// Pitch and yaw while it is aiming.
    std::optional<Vec2> aim;
    /// Eases to 0 while the target is out of reach, and back to 1 when it comes round again.
    float engaged = 1;
    Quat animated;
    Quat written;
};

} // namespace quellora
