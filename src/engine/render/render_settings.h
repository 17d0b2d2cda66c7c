#pragma once

#include <string_view>

#include "engine/base/color.h"
#include "engine/base/services.h"

namespace quellora {

class Fields;

/// The colours of the sky at one time of day.
struct SkyColors {
    void Describe(Fields& fields);

    Color zenith;
    Color horizon;
    Color cloud;
};

struct Sky {
    /// "_CubemapTransition" is the blend; other names change nothing.
    void SetFloat(std::string_view property, float value) {
        if (property == "_CubemapTransition") nightBlend = value;
    }

    /// 0 is day and 1 night; the way between them leads through dusk.
    float nightBlend = 0.0f;
    SkyColors day{{0.29f, 0.60f, 0.88f, 1}, {0.83f, 0.91f, 0.93f, 1}, {1.0f, 0.99f, 0.96f, 1}};
    SkyColors dusk{{0.36f, 0.42f, 0.68f, 1}, {0.99f, 0.70f, 0.47f, 1}, {1.0f, 0.76f, 0.62f, 1}};
    SkyColors night{{0.04f, 0.07f, 0.19f, 1}, {0.15f, 0.21f, 0.37f, 1}, {0.20f, 0.25f, 0.40f, 1}};
    /// 0 for a clear sky, 1 for an overcast one.
    float cloudCover = 0.4f;
};

/// The air and light of the scene: `Service<RenderSettings>()`. An Environment sets it from content.
struct RenderSettings {
    /// The light that falls on faces looking up, sideways and down.
    Color ambientSkyColor{0.76f, 0.78f, 0.87f, 1};
    Color ambientEquatorColor{0.82f, 0.78f, 0.77f, 1};
    Color ambientGroundColor{0.74f, 0.66f, 0.58f, 1};
    /// Fog has the colour of the horizon. Things fade out before the far clip even without it.
    bool fog = false;
    float fogStart = 20.0f;
    float fogEnd = 200.0f;
    Sky sky;
};

/// What the player trades for speed: `Service<QualitySettings>()`. A change shows in the next frame.
/// Frame limit and vertical sync are the Screen's, and the far clip is each camera's.
struct QualitySettings {
    /// The world is drawn at this share of the window's size; the interface is always sharp.
    float renderScale = 1.0f;
    /// Metres; 0 switches shadows off.
    float shadowDistance = 24.0f;
    int shadowMapSize = 1024;
    int multisampleCount = 1;
    /// 0 is full resolution and each step halves it. The interface is not affected.
    int textureMipLimit = 0;
};

} // namespace quellora
