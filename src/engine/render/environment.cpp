/*
 * Puts a scene's overall look where the renderer finds it. An Environment copies its settings over
 * the shared RenderSettings, while a PostProcessVolume stays in the RenderWorld's list for as long
 * as it is enabled.
 */
#include "engine/render/environment.h"

#include "engine/render/render_world.h"

namespace quellora {

REGISTER_COMPONENT(Environment);
REGISTER_COMPONENT(PostProcessVolume);

void SkyColors::Describe(Fields& fields) {
    fields.Value("zenith", zenith);
    fields.Value("horizon", horizon);
    fields.Value("cloud", cloud);
}

void Environment::Describe(Fields& fields) {
    fields.Value("ambientSkyColor", settings.ambientSkyColor);
    fields.Value("ambientEquatorColor", settings.ambientEquatorColor);
    fields.Value("ambientGroundColor", settings.ambientGroundColor);
    fields.Value("fog", settings.fog);
    fields.Value("fogStart", settings.fogStart);
    fields.Value("fogEnd", settings.fogEnd);
    fields.Value("nightBlend", settings.sky.nightBlend);
    fields.Value("daySky", settings.sky.day);
    fields.Value("duskSky", settings.sky.dusk);
    fields.Value("nightSky", settings.sky.night);
    fields.Value("cloudCover", settings.sky.cloudCover);
}

void Environment::OnFieldsChanged() {
    // Replaces every setting at once, so the last environment enabled or changed wins, and
    // disabling it restores nothing. Changes to a disabled one wait for OnEnable.
    if (IsActiveAndEnabled()) Service<RenderSettings>() = settings;
}

void PostProcessVolume::Describe(Fields& fields) {
    fields.Value("tint", tint);
    fields.Value("saturation", saturation);
    fields.Value("contrast", contrast);
    fields.Value("vignette", vignette);
}

// Added at the end, which keeps the list in the order of enabling; OnDisable must take it out
// again.
void PostProcessVolume::OnEnable() { Service<RenderWorld>().volumes.push_back(this); }

void PostProcessVolume::OnDisable() { std::erase(Service<RenderWorld>().volumes, this); }

} // namespace quellora
