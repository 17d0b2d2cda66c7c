#pragma once

#include "engine/scene/component.h"

namespace quellora {

class VirtualCamera;

/// Makes the camera beside it follow the live virtual camera, blending when another takes over.
/// When it is switched on it cuts. Blends run in real time, because a screen may pause the game as it opens.
class CameraBrain final : public Component {
public:
    void Describe(Fields& fields) override;
    bool IsBlending() const { return elapsed < duration; }
    /// The frame loop calls it, after the late updates.
    void Step();

    float defaultBlendTime = 0.5f;

private:
    struct View {
        Vec3 position;
        Quat rotation;
        float fieldOfView = 60;
    };

    void OnEnable() override;
    void OnDisable() override;
    float BlendTimeInto(const VirtualCamera& incoming) const;

    /// Seconds by the name of the incoming camera's entity; 0 is a cut.
    std::map<std::string, float> blends;

    Handle followed;
    std::optional<View> shown;
    View start;
    float elapsed = 0;
    float duration = 0;
};

} // namespace quellora
