#pragma once

#include "engine/render/frame/lighting.h"
#include "engine/render/gl/resources.h"

namespace quellora {

/// Fills what nothing else covered with the sky: its gradient, sun or moon, stars and drifting clouds.
class SkyPass {
public:
    explicit SkyPass(Resources& resources) : resources(resources) {}

    void Draw(const View& view, const Lighting& lighting);

private:
    Resources& resources;
    TexturePtr clouds;
};

} // namespace quellora
