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
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Occluder*> occluders;
    std::vector<Outline*> outlines;
    std::vector<PostProcessVolume*> volumes;
};

} // namespace quellora
