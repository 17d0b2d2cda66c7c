#pragma once

#include <vector>

namespace quellora {

class Camera;
class Light;
class Occluder;
class Outline;
class PostProcessVolume;
class Renderer;

/// What is enabled and has a say in the picture, in the order of enabling.
struct RenderWorld {
    /// A renderer with its entity's layer, so that a view passes over those of other layers without reaching for them.
    struct Shown {
        Renderer* renderer = nullptr;
        int layer = 0;
    };

    std::vector<Shown> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Occluder*> occluders;
    std::vector<Outline*> outlines;
    std::vector<PostProcessVolume*> volumes;
};

} // namespace quellora
