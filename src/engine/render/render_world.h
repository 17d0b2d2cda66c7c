#pragma once

#include <cstddef>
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

    /// A disabled renderer leaves a gap, a null renderer, that those who walk the list pass over. The gaps are closed
    /// up, keeping the order, once they are half the list and nobody is walking it.
    std::vector<Shown> renderers;
    /// Null renderers in `renderers`.
    std::size_t gaps = 0;
    /// Walks of `renderers` under way; a renderer drawn may enable or disable others meanwhile.
    int walks = 0;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Occluder*> occluders;
    std::vector<Outline*> outlines;
    std::vector<PostProcessVolume*> volumes;
};

} // namespace quellora
