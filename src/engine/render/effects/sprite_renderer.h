#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace quellora {

/// `Upright` turns only about the vertical.
enum class Billboard { Off, Full, Upright };

/// A flat picture in the world, in its entity's x-y plane and read looking along +z, or facing the camera.
class SpriteRenderer final : public QuadRenderer {
public:
    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;

    /// Without one it shows a soft dot, which makes a lamp's halo.
    TexturePtr sprite;
    Color color;
    /// Metres, before the entity's scale.
    Vec2 size{1, 1};
    Billboard billboard = Billboard::Off;
    bool lit = true;
    bool additive = false;
    bool depthTest = true;

private:
    void BuildQuads(DrawList& list, const View& view) override;
};

} // namespace quellora
