/*
 * Turns an hour of the day into light: ambient and light colours come from gradients read at hour
 * / 24, the sky from a blend, and the two lights each from an arc of twelve hours. UpdateLightning
 * drives all of it from the hour alone, so hours may come in any order. RememberFullIntensities
 * has to run before it, because the brightness is scaled from what that method stored, which
 * starts at 0.
 */
#include "game/core/clock/daylight.h"

#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace quellora {
namespace {

// Sun and moon keep these hours wherever the clock puts day and night.
constexpr float kSunrise = 6;
constexpr float kSunset = 18;
constexpr float kHoursUp = 12;
constexpr float kHoursToFullIntensity = 2;

} // namespace

REGISTER_ASSET(DayNightLightningPreset);

void DayNightLightningPreset::Describe(Fields& fields) {
    fields.Required("ambientSkyColor", ambientSkyColor);
    fields.Required("ambientEquatorColor", ambientEquatorColor);
    fields.Required("ambientGroundColor", ambientGroundColor);
    fields.Required("directionalLightColor", directionalLightColor);
    fields.Required("nightDirectionalLightColor", nightDirectionalLightColor);
}

void SkyHours::Describe(Fields& fields) {
    fields.Value("nightSkyboxEnds", nightSkyboxEnds);
    fields.Value("daySkyboxStarts", daySkyboxStarts);
    fields.Value("daySkyboxEnds", daySkyboxEnds);
    fields.Value("nightSkyboxStarts", nightSkyboxStarts);
}

// The morning ramp falls to 0 at daySkyboxStarts, and from there on the evening ramp applies. With
// the default hours, 5.75 gives 1 - 1.75 / 3.5 = 0.5 and 18 gives 2 / 4 = 0.5.
float SkyHours::BlendAt(float hour) const {
    if (hour < daySkyboxStarts) return 1 - InverseLerp(nightSkyboxEnds, daySkyboxStarts, hour);
    return InverseLerp(daySkyboxEnds, nightSkyboxStarts, hour);
}

void Daylight::Describe(Fields& fields) {
    fields.Value("lightPreset", lightPreset);
    fields.Value("usePresetForEnvironmentLightning", usePresetForEnvironmentLightning);
    skyHours.Describe(fields);
    fields.Value("directionalLight", directionalLight);
    fields.Value("nightDirectionalLight", nightDirectionalLight);
    fields.Value("directionalLightRotations", directionalLightRotations);
    fields.Value("dirLightRotOnAxis", dirLightRotOnAxis);
}

// Shine overwrites the intensity of both lights, so a call after an update would take a dimmed
// value for the full one.
void Daylight::RememberFullIntensities() {
    if (directionalLight) dirLightIntensity = directionalLight->intensity;
    if (nightDirectionalLight) nightDirLightIntensity = nightDirectionalLight->intensity;
}

void Daylight::UpdateLightning(float hour) const {
    if (!lightPreset) return;
    const float timePercent = hour / 24;

    RenderSettings& settings = Service<RenderSettings>();
    if (usePresetForEnvironmentLightning) {
        settings.ambientSkyColor = lightPreset->ambientSkyColor.Evaluate(timePercent);
        settings.ambientEquatorColor = lightPreset->ambientEquatorColor.Evaluate(timePercent);
        settings.ambientGroundColor = lightPreset->ambientGroundColor.Evaluate(timePercent);
    }
    settings.sky.SetFloat("_CubemapTransition", skyHours.BlendAt(hour));

    if (directionalLight) {
        // At 3 o'clock, 3 - 6 = -3 wraps to 21 hours after sunrise, which Shine treats as set.
        Shine(*directionalLight, Repeat(hour - kSunrise, 24), lightPreset->directionalLightColor.Evaluate(timePercent),
              dirLightIntensity);
    }
    if (nightDirectionalLight) {
        // The moon rises at sunset. At 2 o'clock, 2 - 18 = -16 wraps to 8, so its arc runs on
        // across midnight.
        Shine(*nightDirectionalLight, Repeat(hour - kSunset, 24),
              lightPreset->nightDirectionalLightColor.Evaluate(timePercent), nightDirLightIntensity);
    }
}

void Daylight::Shine(Light& light, float hoursUp, Color color, float fullIntensity) const {
    Vec3 rotation = directionalLightRotations;
    // Half a turn in twelve hours: 3 hours up gives 45 degrees and 6 gives 90. The other two
    // angles stay as authored.
    rotation[static_cast<int>(dirLightRotOnAxis)] = hoursUp / kHoursUp * 180;
    light.GetEntity()->SetLocalEuler(rotation);
    // Off at exactly 0 and on at exactly 12, so at 6 and at 18 one light hands over to the other
    // without both being active.
    light.SetActive(hoursUp > 0 && hoursUp <= kHoursUp);
    light.color = color;
    // Fades in over the first two hours and out over the last two: 1 hour up gives half, 11.5 a
    // quarter. Past 12 the minimum is negative and the clamp makes it 0.
    light.intensity = fullIntensity * Clamp01(std::min(hoursUp, kHoursUp - hoursUp) / kHoursToFullIntensity);
}

} // namespace quellora
