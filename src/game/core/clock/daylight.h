#pragma once

#include "engine/base/asset.h"

namespace quellora {

class Light;

/// Colours over a whole day: 0 is midnight and 1 the next.
class DayNightLightningPreset final : public Asset {
public:
    void Describe(Fields& fields) override;

    Gradient ambientSkyColor;
    Gradient ambientEquatorColor;
    Gradient ambientGroundColor;
    Gradient directionalLightColor;
    Gradient nightDirectionalLightColor;
};

/// The hours between which the sky is all day and all night, in the order of the clock.
struct SkyHours {
    float nightSkyboxEnds = 4;
    float daySkyboxStarts = 7.5f;
    float daySkyboxEnds = 16;
    float nightSkyboxStarts = 20;

    void Describe(Fields& fields);
    /// 0 is the day sky and 1 the night sky.
    float BlendAt(float hour) const;
};

enum class DirLightRotAxis { x, y, z };

/// Sets sun, moon, ambient light and sky for an hour of the day.
class Daylight {
public:
    void Describe(Fields& fields);

    bool HasPreset() const { return lightPreset != nullptr; }
    /// Call before the first update, while the lights are as authored.
    void RememberFullIntensities();
    void UpdateLightning(float hour) const;

private:
    /// Places the sun or the moon, `hoursUp` after it rose.
    void Shine(Light& light, float hoursUp, Color color, float fullIntensity) const;

    Ref<DayNightLightningPreset> lightPreset;
    bool usePresetForEnvironmentLightning = true;
    SkyHours skyHours;

    Ref<Light> directionalLight;
    Ref<Light> nightDirectionalLight;
    /// Degrees, relative to the lights' parent; the angle about `dirLightRotOnAxis` follows the time.
    Vec3 directionalLightRotations;
    DirLightRotAxis dirLightRotOnAxis = DirLightRotAxis::x;
    float dirLightIntensity = 0;
    float nightDirLightIntensity = 0;
};

} // namespace quellora
