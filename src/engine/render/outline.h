#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quellora {

/// While enabled, draws a line around the joint silhouette of the meshes at and below its entity.
class Outline final : public Component {
public:
    static constexpr float OUTLINE_TWEEN_DUR = 0.15f;

    void Describe(Fields& fields) override;
    /// Enables it and fades it in, or fades it out and disables it.
    void FadeOutline(bool active);

    Color color;
    /// Those who want it lit, for whoever shares it out.
    std::vector<const void*> holders;
    /// Pixels on a screen 720 high; it grows with the screen.
    float width = 2;

private:
    void OnEnable() override;
    void OnDisable() override;

    TweenId outlineTweenId;
};

} // namespace quellora
