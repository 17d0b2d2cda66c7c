#pragma once

#include "engine/render/texture.h"

namespace quellora {

enum class BlendMode { Opaque, Cutout, Transparent, Additive };

/// How triangles look: the values of a material, with whatever one object overrides.
struct Surface {
    bool IsBlended() const { return blend == BlendMode::Transparent || blend == BlendMode::Additive; }

    /// Multiplies the mesh's own colours and the texture.
    Color color{1, 1, 1, 1};
    TexturePtr texture;
    Vec2 tiling{1.0f};
    /// Texture coordinates per second, for water and belts.
    Vec2 scroll{0.0f};
    /// The surface is never darker than this.
    Color emission{0, 0, 0, 1};
    /// The emission comes up with the night sky, as a window's does.
    bool glowsAtNight = false;
    /// Its green channel says how much dirt covers the texture.
    TexturePtr dirtMask;
    Color dirtColor{0.36f, 0.27f, 0.18f, 1.0f};
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool doubleSided = false;
    bool depthTest = true;
    /// Far scenery: drawn in the haze behind everything else, whatever the far clip.
    bool backdrop = false;
};

} // namespace quellora
