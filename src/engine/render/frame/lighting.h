#pragma once

#include "engine/render/frame/view.h"
#include "engine/render/render_settings.h"

#include <array>
#include <span>
#include <vector>

namespace quellora {

class Light;

/// An energy is the square of a display colour, so that lights can be added.
struct Lamp {
    Vec3 position;
    float range = 0;
    Vec3 energy;
    bool coarse = false;
};

/// The lamps of one kind that reach something: in the view's order while they fit, else the most that matter
/// most, the first first.
struct LampList {
    static constexpr size_t kMost = 6;

    std::span<const Lamp> Lamps() const { return std::span(lamps).first(count); }

    std::array<Lamp, kMost> lamps;
    size_t count = 0;
};

/// The brightest directional light that shines on any of those layers, or null.
const Light* FindSun(LayerMask layers);

/// The light in one view.
struct Lighting {
    explicit Lighting(const View& view);

    /// The lamps of each kind that reach the box.
    void LampsFor(const Bounds& bounds, LampList& fine, LampList& coarse) const;
    /// What a small thing at that point is multiplied by.
    Vec3 LightAt(Vec3 point) const;

    RenderSettings settings;
    Vec3 eye;
    /// The sky of this time of day.
    SkyColors sky;
    /// From 0 by day to 1 when windows are fully lit.
    float nightGlow = 0;
    Vec3 toSun = kUp;
    Vec3 sunEnergy{0};
    /// Two straight ramps from depth to fog: the slopes in x and y, the offsets in z and w.
    Vec4 fogRamps{0};
    std::vector<Lamp> lamps;
};

} // namespace quellora
