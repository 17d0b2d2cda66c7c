#pragma once

#include "engine/platform/screen.h"
#include "game/core/scene_instance.h"
#include "game/ui/localization/language.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class Camera;
class Light;
class PostProcessVolume;
class RebindSaveLoad;
class Slider;
class UISelectionOption;
class UISelectionSwitch;
class UITabButton;

/// The settings screen, which also applies the stored settings when a scene starts. Every change takes effect at once.
/// Its entity stays active; `screen` is what opens and closes.
class SettingsScript final : public SceneInstance<SettingsScript>, public IUIScreen {
public:
    void Describe(Fields& fields) override;

    Entity* screenObject() const override { return screen->GetEntity(); }
    void OpenMenu() override;
    void CloseMenu() override;
    void BackBtnPressed() override;

    bool IsOpen() const { return screen->IsOpen(); }

    void LoadSetting();
    /// Shows the first tab.
    void Initialize();
    void SelectSettingPanel(int index);
    void OnClickOpenCustomizeControlBtn();

    void SetSens(float value);
    void SetFov(float value);
    /// 0 Low, 1 Medium, 2 High, 3 Custom.
    void SetGraphicsQuality(int graphicSettings);
    /// Metres, for the stored view distance.
    float FarClip() const;

    Ref<RebindSaveLoad> rebindSaveLoadScript;
    Event<Language> OnLanguageChanged;
    /// The screen closes.
    Event<> OnSettingsChanged;
    Event<> OnViewDistanceChanged;

private:
    /// What a device starts with, as indexes into the options.
    struct FirstRun {
        void Describe(Fields& fields);

        int graphicQuality = 0;
        int fpsLimit = 0;
        WindowMode windowMode = WindowMode::BorderlessFullScreen;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void SetSettingsDisplay();
    void SetupOptionTexts();
    void ResetData();
    void LanguageOptionChanged(int selected);
    /// For a drop-down of the languages: leaves the notice about unfinished translations alone.
    void LanguageDropDownChanged(int selected);
    void SetInvertYLook(bool value);
    void SetHeadBob(bool value);
    void SetPeacefulMode(bool value);

    // graphics_settings.cpp
    void ConnectGraphicsWidgets();
    void SetupGraphicsOptionTexts();
    void SetGraphicsDisplay();
    void ApplyGraphics();
    void SetAllSetting(int preset);
    void SetCostomSetting();
    void ApplyManual(void (SettingsScript::*apply)(int), int value, bool isSetByPlayer);
    // The options as the player changes them: one changed by hand makes the preset Custom.
    void SetManualTextureQuality(int value, bool isSetByPlayer);
    void SetManualAntialiasing(int value, bool isSetByPlayer);
    void SetManualLighting(int value, bool isSetByPlayer);
    void SetManualPostProcess(int value, bool isSetByPlayer);
    void SetManualShadowQuality(int value, bool isSetByPlayer);
    void SetManualViewDistance(int value, bool isSetByPlayer);
    void SetTextureQuality(int value);
    void SetAntialiasing(int value);
    void SetLighting(int value);
    void SetPostProcess(int value);
    void SetShadowQuality(int value);
    void SetViewDistance(int value);
    void SetRenderScale(float value);
    void SetRenderScaleCustom(float value);
    void SetFPSLimit(int value);
    void SetVSync(int value);
    void SetManualNPCComplexity(int value, bool isSetByPlayer);
    void WindowedOptionChanged(int value);

    Ref<OpenClosePopUp> screen;
    /// Hidden while the screen is open in play.
    std::vector<Ref<Entity>> _objectDeactive;
    std::vector<Ref<Entity>> selectionPanels;
    std::vector<Ref<UITabButton>> selectionButton;
    Ref<Entity> langWipNotif;
    Ref<Entity> customizeControlBtn;
    Ref<OpenClosePopUp> npcComplexityPopup;

    Ref<Slider> bgmSlider;
    Ref<Slider> sfxSlider;
    Ref<Slider> sensSlider;
    Ref<Slider> renderScaleSlider;
    Ref<Slider> fovSlider;
    float bgmBtnChange = 0.5f;
    float sfxBtnChange = 0.5f;
    float sensBtnChange = 0.5f;
    float renderScaleBtnChange = 0.5f;
    float fovBtnChange = 1;

    Ref<UISelectionOption> languageOption;
    Ref<UISelectionOption> windowedOption;
    Ref<UISelectionOption> graphicQualityOption;
    Ref<UISelectionOption> textureQualityOption;
    Ref<UISelectionOption> fpsLimitOption;
    Ref<UISelectionOption> antialiasingOption;
    Ref<UISelectionOption> shadowOption;
    Ref<UISelectionOption> viewDistanceOption;
    Ref<UISelectionOption> npcComplexityOption;
    Ref<UISelectionSwitch> lightingSwitch;
    Ref<UISelectionSwitch> effectSwitch;
    Ref<UISelectionSwitch> vsyncSwitch;
    Ref<UISelectionSwitch> invertYLookSwitch;
    Ref<UISelectionSwitch> headBobSwitch;
    Ref<UISelectionSwitch> peacefulModeSwitch;

    float bgmDefault = 0.5f;
    float sfxDefault = 0.5f;
    float sensitiyDefault = 0.5f;
    Language languageDefault = Language::English;
    FirstRun mobileDefaults;
    FirstRun desktopDefaults;

    // Metres.
    float medShadowDistance = 0;
    float highShadowDistance = 0;
    float camFarClipSuperLowMobile = 0;
    float camFarClipLowMobile = 0;
    float camFarClipHighMobile = 0;
    Ref<Light> mainMenuLight;
    Ref<PostProcessVolume> mainMenuVolume;

    int selectedPanel = 0;
    bool hasChangedNPCComplexity = false;
};

} // namespace quellora
