#pragma once

#include "engine/render/render_settings.h"
#include "engine/scene/component.h"

namespace quellora {

/// Gives a scene its ambient light, fog and sky: it writes the RenderSettings when it is enabled.
class Environment final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

private:
    void OnEnable() override { OnFieldsChanged(); }

    RenderSettings settings;
};

/// Grades the finished picture while it is enabled. Of several, the one enabled last counts.
class PostProcessVolume final : public Component {
public:
    void Describe(Fields& fields) override;

    Color tint{1.0f, 0.985f, 0.955f};
    float saturation = 1.08f;
    /// From 0 for none to 1.
    float contrast = 0.15f;
    float vignette = 0.16f;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace quellora
