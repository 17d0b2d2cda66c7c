#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/settings/settings_script.h"
#include "game/ui/widgets/ui_selection_option.h"
#include "game/ui/widgets/ui_selection_switch.h"

namespace quellora {

namespace {

/// The options that a preset chooses.
struct Preset {
    int texture;
    int viewDistance;
    float renderScale;
    bool lighting;
    int antiAliasing;
    int shadow;
    bool postProcess;
};

constexpr Preset kPresets[] = {
    {0, 0, 0.5f, false, 0, 0, false},
    {1, 1, 1.0f, false, 0, 2, false},
    {1, 2, 1.0f, true, 1, 3, true},
};
constexpr int kCustom = 3;

PlayerData_Storage_Global& Stored() { return OfflineDataManager::Instance()->global; }

std::string Text(const std::string& id) { return LanguageLibraryManager::GetText(id); }

std::vector<Ref<Camera>> SceneCameras() {
    if (const GameManager* game = GameManager::Existing()) return game->cameras;
    return {Camera::Main()};
}

} // namespace

void SettingsScript::ConnectGraphicsWidgets() {
    textureQualityOption->OnValueChanged.Add(this, &SettingsScript::SetManualTextureQuality);
    antialiasingOption->OnValueChanged.Add(this, &SettingsScript::SetManualAntialiasing);
    lightingSwitch->OnValueChanged.Add(this,
                                       [this](bool on, bool isSetByPlayer) { SetManualLighting(on, isSetByPlayer); });
    effectSwitch->OnValueChanged.Add(this,
                                     [this](bool on, bool isSetByPlayer) { SetManualPostProcess(on, isSetByPlayer); });
    shadowOption->OnValueChanged.Add(this, &SettingsScript::SetManualShadowQuality);
    viewDistanceOption->OnValueChanged.Add(this, &SettingsScript::SetManualViewDistance);

    graphicQualityOption->OnValueChanged.Add(this, [this](int value, bool) { SetGraphicsQuality(value); });
    fpsLimitOption->OnValueChanged.Add(this, [this](int value, bool) { SetFPSLimit(value); });
    windowedOption->OnValueChanged.Add(this, [this](int value, bool) { WindowedOptionChanged(value); });
    vsyncSwitch->OnValueChanged.Add(this, [this](bool on, bool) { SetVSync(on); });
    npcComplexityOption->OnValueChanged.Add(this, &SettingsScript::SetManualNPCComplexity);
}

void SettingsScript::SetupGraphicsOptionTexts() {
    const std::string off = Text("quality_disable");
    const std::string low = Text("quality_low");
    const std::string medium = Text("quality_medium");
    const std::string high = Text("quality_high");
    const PlayerData_Storage_Global& stored = Stored();
    textureQualityOption->Setup({low, high}, stored.textureQuality);
    fpsLimitOption->Setup({"30", "60", "120", Text("no_limit_fps")}, stored.fpsLimit);
    antialiasingOption->Setup({off, "2x", "4x", "8x"}, stored.antiAliasing);
    shadowOption->Setup({off, low, medium, high}, stored.shadow);
    viewDistanceOption->Setup({low, medium, high}, stored.viewDistance);
    npcComplexityOption->Setup({low, high}, stored.npcComplexity);
    graphicQualityOption->Setup({low, medium, high, Text("quality_custom")}, stored.graphicQuality);
    // A mode that the list does not hold shows as the first.
    windowedOption->Setup({Text("full_screen"), Text("borderless_windowed"), Text("windowed")},
                          stored.fullScreen < 3 ? stored.fullScreen : 0);
}

void SettingsScript::SetGraphicsDisplay() {
    lightingSwitch->Setup(Stored().lighting > 0, false);
    effectSwitch->Setup(Stored().postProcess > 0, false);
    vsyncSwitch->Setup(Stored().vsync != 0, false);
    graphicQualityOption->SetCustomValue(Stored().graphicQuality);
}

void SettingsScript::ApplyGraphics() {
    const PlayerData_Storage_Global& stored = Stored();
    SetTextureQuality(stored.textureQuality);
    SetAntialiasing(stored.antiAliasing);
    SetShadowQuality(stored.shadow);
    SetLighting(stored.lighting);
    SetFPSLimit(stored.fpsLimit);
    SetVSync(stored.vsync);
    WindowedOptionChanged(stored.fullScreen);
    SetPostProcess(stored.postProcess);
    SetRenderScale(stored.renderscale);
    SetViewDistance(stored.viewDistance);
    SetGraphicsQuality(stored.graphicQuality);
}

void SettingsScript::SetGraphicsQuality(int graphicSettings) {
    Stored().graphicQuality = Clamp(graphicSettings, 0, kCustom);
    Service<RenderSettings>().fog = false;
    if (Stored().graphicQuality == kCustom) {
        SetRenderScale(Stored().renderscale);
    } else {
        SetAllSetting(Stored().graphicQuality);
    }
    OnViewDistanceChanged.Invoke();
}

void SettingsScript::SetAllSetting(int preset) {
    const Preset& options = kPresets[preset];
    textureQualityOption->SetCustomValue(options.texture);
    viewDistanceOption->SetCustomValue(options.viewDistance);
    SetRenderScale(options.renderScale);
    lightingSwitch->Setup(options.lighting, false);
    antialiasingOption->SetCustomValue(options.antiAliasing);
    shadowOption->SetCustomValue(options.shadow);
    effectSwitch->Setup(options.postProcess, false);
}

void SettingsScript::SetCostomSetting() { graphicQualityOption->SetCustomValue(kCustom); }

void SettingsScript::ApplyManual(void (SettingsScript::*apply)(int), int value, bool isSetByPlayer) {
    if (isSetByPlayer) SetCostomSetting();
    (this->*apply)(value);
}

void SettingsScript::SetManualTextureQuality(int value, bool isSetByPlayer) {
    ApplyManual(&SettingsScript::SetTextureQuality, value, isSetByPlayer);
}
void SettingsScript::SetManualAntialiasing(int value, bool isSetByPlayer) {
    ApplyManual(&SettingsScript::SetAntialiasing, value, isSetByPlayer);
}
void SettingsScript::SetManualLighting(int value, bool isSetByPlayer) {
    ApplyManual(&SettingsScript::SetLighting, value, isSetByPlayer);
}
void SettingsScript::SetManualPostProcess(int value, bool isSetByPlayer) {
    ApplyManual(&SettingsScript::SetPostProcess, value, isSetByPlayer);
}
void SettingsScript::SetManualShadowQuality(int value, bool isSetByPlayer) {
    ApplyManual(&SettingsScript::SetShadowQuality, value, isSetByPlayer);
}
void SettingsScript::SetManualViewDistance(int value, bool isSetByPlayer) {
    ApplyManual(&SettingsScript::SetViewDistance, value, isSetByPlayer);
}

void SettingsScript::SetTextureQuality(int value) {
    if (value > 3) return;
    Stored().textureQuality = value;
    // "Low" halves the textures and "High" keeps them whole. The screen offers nothing above these two.
    Service<QualitySettings>().textureMipLimit = value <= 1 ? 1 - value : value;
}

void SettingsScript::SetAntialiasing(int value) {
    Stored().antiAliasing = value;
    Service<QualitySettings>().multisampleCount = value > 2 ? 2 : 1;
    const EdgeSmoothing smoothing = value > 2    ? EdgeSmoothing::Medium
                                    : value == 2 ? EdgeSmoothing::Low
                                                 : EdgeSmoothing::Off;
    for (Camera* camera : SceneCameras()) {
        if (camera) camera->edgeSmoothing = smoothing;
    }
}

void SettingsScript::SetLighting(int value) {
    Stored().lighting = value;
    const GameManager* game = GameManager::Existing();
    if (!game) return;
    for (Light* light : game->lights) {
        if (light) light->SetEnabled(value > 0 || light->type == LightType::Directional);
    }
}

void SettingsScript::SetPostProcess(int value) {
    Stored().postProcess = value;
    const GameManager* game = GameManager::Existing();
    if (PostProcessVolume* volume = game ? game->postProcessVolume : mainMenuVolume) volume->SetEnabled(value > 0);
}

void SettingsScript::SetShadowQuality(int value) {
    Stored().shadow = value;
    const bool areOn = value == 2 || value == 3;
    QualitySettings& quality = Service<QualitySettings>();
    quality.shadowDistance = value == 3 ? highShadowDistance : areOn ? medShadowDistance : 0;
    quality.shadowMapSize = value == 3 ? 1024 : areOn ? 512 : 256;

    const GameManager* game = GameManager::Existing();
    for (Light* light : game ? game->lights : std::vector{mainMenuLight}) {
        if (light)
            light->castShadows = areOn && (light->type == LightType::Directional || !light->HasTag("FxTemporaire"));
    }
}

float SettingsScript::FarClip() const {
    const float farClips[] = {camFarClipSuperLowMobile, camFarClipLowMobile, camFarClipHighMobile};
    return farClips[Clamp(Stored().viewDistance, 0, 2)];
}

void SettingsScript::SetViewDistance(int value) {
    Stored().viewDistance = value;
    if (const PlayerScript* player = PlayerScript::Existing()) {
        for (Camera* camera : player->mainCameras) camera->farClip = FarClip();
    }
    OnViewDistanceChanged.Invoke();
}

void SettingsScript::SetRenderScale(float value) {
    Stored().renderscale = value;
    Service<QualitySettings>().renderScale = value;
    renderScaleSlider->SetValueWithoutNotify(value);
}

void SettingsScript::SetRenderScaleCustom(float value) {
    SetRenderScale(value);
    SetCostomSetting();
}

void SettingsScript::SetFPSLimit(int value) {
    constexpr int kRates[] = {30, 60, 120, 0};
    Stored().fpsLimit = value;
    if (value >= 0 && value < std::ssize(kRates)) Service<Screen>().targetFrameRate = kRates[value];
}

void SettingsScript::SetVSync(int value) {
    Stored().vsync = value;
    Service<Screen>().vSync = value != 0;
}

void SettingsScript::SetManualNPCComplexity(int value, bool isSetByPlayer) {
    if (isSetByPlayer && GameManager::HasInstance() && !std::exchange(hasChangedNPCComplexity, true)) {
        npcComplexityPopup->OpenMenu();
    }
    Stored().npcComplexity = value;
}

void SettingsScript::WindowedOptionChanged(int value) {
    Stored().fullScreen = value;
    Service<Screen>().mode = static_cast<WindowMode>(value);
}

} // namespace quellora
