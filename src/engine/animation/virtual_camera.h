#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// A viewpoint that camera brains move to. Of those that are active, the one activated last wins.
class VirtualCamera final : public Component {
public:
    /// Null when none is active.
    static VirtualCamera* Live();
    void Describe(Fields& fields) override;

    /// Its entity's rotation, or the one that faces `lookAt`.
    Quat ViewRotation() const;

    float fieldOfView = 60;
    float nearClip = 0.05f;
    float farClip = 300;
    Ref<Entity> lookAt;
    /// When set, the seconds of a blend into this camera, whatever the brain's own times are.
    std::optional<float> blendTime;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace quellora
