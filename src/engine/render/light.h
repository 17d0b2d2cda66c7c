#pragma once

#include "engine/scene/component.h"

namespace quellora {

enum class LightType { Point, Directional };

/// A lamp, or the sun or moon shining along its entity's forward axis. Of several directional lights the
/// brightest counts, and it alone casts shadows.
class Light final : public Component {
public:
    void Describe(Fields& fields) override;

    LightType type = LightType::Point;
    Color color;
    /// 1 is full daylight, and a good lamp.
    float intensity = 1;
    /// Metres at which a lamp's light has faded to nothing.
    float range = 8;
    /// Worked out for each vertex instead of each pixel, which is far cheaper. For a wide lamp among finely divided
    /// surfaces.
    bool coarse = false;
    bool castShadows = true;
    /// It lights the views of cameras that draw any of these layers.
    LayerMask layers = LayerMask::All();

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace quellora
