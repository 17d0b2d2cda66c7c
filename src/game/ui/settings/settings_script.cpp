/*
 * Carries the player's settings between the stored global data, the widgets of the settings screen
 * and the running game. LoadSetting pushes stored values into the scene, SetSettingsDisplay writes
 * them into the widgets, and a widget changed by the player leads to a setter that stores the
 * value and applies it to whatever the scene has. The player and the incidents are looked up at
 * each use, because the screen also works where they do not exist. Closing the screen saves the
 * data, and the first display on a device applies and saves the defaults.
 */
#include "game/ui/settings/settings_script.h"

#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_queries.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/player.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/ui/localization/language_names.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/settings/control_setup_menu.h"
#include "game/ui/settings/rebinding.h"
#include "game/ui/widgets/ui_selection_option.h"
#include "game/ui/widgets/ui_selection_switch.h"
#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {

namespace {

// Its presence in the preferences means that the first-run defaults have been applied. The value
// is not looked at.
constexpr std::string_view kDefaultsAppliedKey = "SettingData";
// Kept in the slot's string list, so the starting field of view is worked out once for each slot.
constexpr std::string_view kFovChosenFlag = "has-set-fov";
/// Divided by the aspect it gives 65 degrees at 16:9.
constexpr float kFovTimesAspect = 115.55556f;
// One stored sensitivity serves both devices: 0.5 gives the mouse 0.5 and the gamepad 2.5.
constexpr float kGamepadSensitivityFactor = 5;

// The instance is used unchecked, so the data manager must exist before a setting is read or
// changed.
OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }

/// The slider keeps to its range and passes the change on.
void Nudge(Slider& slider, float step, bool isAdd) { slider.SetValue(slider.Value() + (isAdd ? step : -step)); }

// Null in a scene without a player. The setters then only store their value.
SmoothLook* PlayerLook() {
    const PlayerScript* player = PlayerScript::Existing();
    return player ? player->playerMovementScript->smoothLook.Get() : nullptr;
}

} // namespace

REGISTER_COMPONENT(SettingsScript);

void SettingsScript::FirstRun::Describe(Fields& fields) {
    fields.Value("graphicQuality", graphicQuality);
    fields.Value("fpsLimit", fpsLimit);
    fields.Value("windowMode", windowMode);
}

void SettingsScript::Describe(Fields& fields) {
    fields.Required("screen", screen);
    fields.Required("selectionPanels", selectionPanels);
    fields.Required("selectionButton", selectionButton);
    fields.Required("langWipNotif", langWipNotif);
    fields.Required("customizeControlBtn", customizeControlBtn);
    fields.Required("npcComplexityPopup", npcComplexityPopup);
    fields.Required("rebindSaveLoadScript", rebindSaveLoadScript);
    fields.Required("bgmSlider", bgmSlider);
    fields.Required("sfxSlider", sfxSlider);
    fields.Required("sensSlider", sensSlider);
    fields.Required("renderScaleSlider", renderScaleSlider);
    fields.Required("fovSlider", fovSlider);
    fields.Required("languageOption", languageOption);
    fields.Required("windowedOption", windowedOption);
    fields.Required("graphicQualityOption", graphicQualityOption);
    fields.Required("textureQualityOption", textureQualityOption);
    fields.Required("fpsLimitOption", fpsLimitOption);
    fields.Required("antialiasingOption", antialiasingOption);
    fields.Required("shadowOption", shadowOption);
    fields.Required("viewDistanceOption", viewDistanceOption);
    fields.Required("npcComplexityOption", npcComplexityOption);
    fields.Required("lightingSwitch", lightingSwitch);
    fields.Required("effectSwitch", effectSwitch);
    fields.Required("vsyncSwitch", vsyncSwitch);
    fields.Required("invertYLookSwitch", invertYLookSwitch);
    fields.Required("headBobSwitch", headBobSwitch);
    fields.Required("peacefulModeSwitch", peacefulModeSwitch);
    fields.Value("_objectDeactive", _objectDeactive);
    fields.Value("bgmBtnChange", bgmBtnChange);
    fields.Value("sfxBtnChange", sfxBtnChange);
    fields.Value("sensBtnChange", sensBtnChange);
    fields.Value("renderScaleBtnChange", renderScaleBtnChange);
    fields.Value("fovBtnChange", fovBtnChange);
    fields.Value("bgmDefault", bgmDefault);
    fields.Value("sfxDefault", sfxDefault);
    fields.Value("sensitiyDefault", sensitiyDefault);
    fields.Value("languageDefault", languageDefault);
    fields.Value("mobileDefaults", mobileDefaults);
    fields.Value("desktopDefaults", desktopDefaults);
    fields.Value("medShadowDistance", medShadowDistance);
    fields.Value("highShadowDistance", highShadowDistance);
    fields.Value("camFarClipSuperLowMobile", camFarClipSuperLowMobile);
    fields.Value("camFarClipLowMobile", camFarClipLowMobile);
    fields.Value("camFarClipHighMobile", camFarClipHighMobile);
    fields.Value("mainMenuLight", mainMenuLight);
    fields.Value("mainMenuVolume", mainMenuVolume);

    // Content calls these by the quoted names, which need not match the method: "CloseUI" runs
    // BackBtnPressed and "SetFovSlider" runs SetFov.
    fields.Operation("CloseUI", &SettingsScript::BackBtnPressed);
    fields.Operation("SelectSettingPanel", &SettingsScript::SelectSettingPanel);
    fields.Operation("OnClickOpenCustomizeControlBtn", &SettingsScript::OnClickOpenCustomizeControlBtn);
    fields.Operation("SetBGMVol", [](float value) { Store().SetBGMVol(value); });
    fields.Operation("SetSFXVol", [](float value) { Store().SetSFXVol(value); });
    fields.Operation("LanguageDropDownChanged", &SettingsScript::LanguageDropDownChanged);
    fields.Operation("SetSens", &SettingsScript::SetSens);
    fields.Operation("SetFovSlider", &SettingsScript::SetFov);
    fields.Operation("SetRenderScaleCustom", &SettingsScript::SetRenderScaleCustom);
    // The step buttons move the slider and not the stored value, so its range limits the result.
    // With a fovBtnChange of 1, a slider at 65 goes to 66 or 64.
    fields.Operation("ChangeBGMVol", [this](bool isAdd) { Nudge(*bgmSlider, bgmBtnChange, isAdd); });
    fields.Operation("ChangeSFXVol", [this](bool isAdd) { Nudge(*sfxSlider, sfxBtnChange, isAdd); });
    fields.Operation("ChangeSens", [this](bool isAdd) { Nudge(*sensSlider, sensBtnChange, isAdd); });
    fields.Operation("ChangeFov", [this](bool isAdd) { Nudge(*fovSlider, fovBtnChange, isAdd); });
    fields.Operation("ChangeRenderScale", [this](bool isAdd) {
        Nudge(*renderScaleSlider, renderScaleBtnChange, isAdd);
        SetCostomSetting();
    });
}

// The second argument of these four events is dropped, so the handlers act the same whatever it
// says. The sliders are not connected here; their setters are among the operations in Describe.
void SettingsScript::OnCreate() {
    SceneInstance::OnCreate();
    languageOption->OnValueChanged.Add(this, [this](int selected, bool) { LanguageOptionChanged(selected); });
    invertYLookSwitch->OnValueChanged.Add(this, [this](bool on, bool) { SetInvertYLook(on); });
    headBobSwitch->OnValueChanged.Add(this, [this](bool on, bool) { SetHeadBob(on); });
    peacefulModeSwitch->OnValueChanged.Add(this, [this](bool on, bool) { SetPeacefulMode(on); });
    ConnectGraphicsWidgets();
}

void SettingsScript::OnUpdate() {
    const InputManager* input = InputManager::Instance();
    if (!input || !screen->IsOpen()) return;
    // The two bools subtract to 1 for next, -1 for previous, and 0 when neither or both were
    // pressed in this frame.
    const int step = input->nextTabAction->WasPressedThisFrame() - input->prevTabAction->WasPressedThisFrame();
    if (step == 0 || !IsReachable(selectionButton[selectedPanel]->GetEntity())) return;
    const int count = static_cast<int>(selectionPanels.size());
    // Adding the count keeps the remainder from going negative. With four tabs, previous on tab 0
    // gives (0 - 1 + 4) % 4 = 3, and next on tab 3 gives (3 + 1 + 4) % 4 = 0.
    SelectSettingPanel((selectedPanel + step + count) % count);
}

// The widgets take the stored values before the screen opens, so that it never appears with old
// ones.
void SettingsScript::OpenMenu() {
    SetSettingsDisplay();
    screen->OpenMenu();
    for (Entity* object : _objectDeactive) object->SetActive(false);
    hasChangedNPCComplexity = false;
}

void SettingsScript::CloseMenu() {
    screen->CloseMenu();
    for (Entity* object : _objectDeactive) object->SetActive(true);
    // Listeners run before the save, so whatever they put into the store is saved with the rest.
    OnSettingsChanged.Invoke();
    // Nothing is left to do when the full save went through. Until the save file has finished
    // loading, the data in memory may not be the player's yet, and writing it could replace the
    // real settings.
    if (Store().SaveAllData() || !Store().hasFinishedLoadSaveFile) return;
    // The game cannot be saved in the tutorial or during a shift, but the settings are no part of it.
    SaveGlobalLocally(ToSaveText(Store().global));
}

// One press closes one layer, from the top down: the popup, then the layout editor, then this
// screen. In play the screens manager does the closing, since it is the one that knows the current
// screen; without a game the screen closes itself.
void SettingsScript::BackBtnPressed() {
    if (npcComplexityPopup->IsOpen()) return npcComplexityPopup->CloseMenu();
    // The layout editor lies over this screen without being the current one.
    auto* editor = GameUIScreensManager::Find<ControlSetupMenu>();
    if (editor && editor->GetEntity()->IsActive()) return editor->BackBtnPressed();
    if (!GameManager::HasInstance()) return CloseMenu();
    GameUIScreensManager::Instance()->CloseCurrOpenedScreen();
}

void SettingsScript::Initialize() {
    SelectSettingPanel(0);
    // The menu has no controls on the screen to arrange.
    if (!GameManager::HasInstance()) customizeControlBtn->SetActive(false);
}

// Goes over all the tabs, so it also corrects whatever state the scene was loaded with. Panels and
// buttons are paired by position, and at() throws if there are fewer buttons than panels. The
// index must be valid, because OnUpdate later uses selectedPanel unchecked.
void SettingsScript::SelectSettingPanel(int index) {
    selectedPanel = index;
    for (int tab = 0; tab < std::ssize(selectionPanels); ++tab) {
        selectionPanels[tab]->SetActive(tab == index);
        tab == index ? selectionButton.at(tab)->TabSelected() : selectionButton.at(tab)->TabUnSelected();
    }
}

// Does nothing in a scene without the screens manager.
void SettingsScript::OnClickOpenCustomizeControlBtn() {
    if (auto* screens = GameUIScreensManager::Existing()) screens->OpenCustomizeControlMenu();
}

// SetSettingsDisplay has to come first: on a first run it replaces stored values with the
// defaults, which the steps below then read and apply.
void SettingsScript::LoadSetting() {
    SetSettingsDisplay();
    // The switch shows the stored choice, so the incidents must follow it too.
    if (auto* incidents = events::EventManager::Existing()) incidents->EnablePeacefulMode(Store().global.peacefulMode);
    SetSens(Store().global.camSensitivity);
    ApplyGraphics();

    float fov = Store().global.fov;
    // The flag is lost with a game that is left in the tutorial, and the player's own choice must outlive that.
    const bool isUntouched = std::abs(fov - kFovTimesAspect / (16.0f / 9)) < 0.01f;
    // AddOnce stands first so that the flag is recorded even when the player has chosen a value.
    // The result keeps the horizontal extent about equal across screens: 4:3 gives 115.55556 /
    // 1.3333 = 86.7 degrees and 21:9 gives 49.5, before the slider's range is applied.
    if (AddOnce(Store().slot.genericSavedStringList, kFovChosenFlag) && isUntouched) {
        fov = Clamp(kFovTimesAspect / Service<Screen>().Aspect(), fovSlider->MinValue(), fovSlider->MaxValue());
    }
    // Needed for an unchanged value too, because the player's camera has not received it yet. The
    // slider catches up when the screen is next opened.
    SetFov(fov);
}

// Fills the widgets from the store. The sliders are set without notifying, so that showing a value
// does not count as changing it.
void SettingsScript::SetSettingsDisplay() {
    const PlayerData_Storage_Global& stored = Store().global;
    bgmSlider->SetValueWithoutNotify(stored.bgmVol);
    sfxSlider->SetValueWithoutNotify(stored.sfxVol);
    sensSlider->SetValueWithoutNotify(stored.camSensitivity);
    SetupOptionTexts();
    // The notice answers a change of language, so a refreshed screen starts without it even in an
    // unfinished one.
    langWipNotif->SetActive(false);
    SetGraphicsDisplay();
    fovSlider->SetValueWithoutNotify(stored.fov);
    invertYLookSwitch->Setup(stored.invertYLook, false);
    headBobSwitch->Setup(stored.headBob, false);
    peacefulModeSwitch->Setup(stored.peacefulMode, false);

    Preferences& preferences = Service<Preferences>();
    if (preferences.HasKey(kDefaultsAppliedKey)) return;
    // `stored` is a reference, so the text saved below already contains what ResetData wrote.
    ResetData();
    // Together: with the marker alone, quitting before the first save would lose these defaults for good.
    SaveGlobalLocally(ToSaveText(stored), {{std::string(kDefaultsAppliedKey), "1"}});
}

// The stored language serves as an index, so LanguageNames must keep the order of the Language
// enum.
void SettingsScript::SetupOptionTexts() {
    languageOption->Setup(LanguageNames(), static_cast<int>(Store().LanguageUsed()));
    SetupGraphicsOptionTexts();
}

// The sliders are set silently, so their values are stored by separate calls. The options have no
// such call and rely on what SetCustomValue sets off. Field of view, inverted look, head bob and
// peaceful mode are not reset.
void SettingsScript::ResetData() {
    Store().SetBGMVol(bgmDefault);
    Store().SetSFXVol(sfxDefault);
    SetSens(sensitiyDefault);
    bgmSlider->SetValueWithoutNotify(bgmDefault);
    sfxSlider->SetValueWithoutNotify(sfxDefault);
    sensSlider->SetValueWithoutNotify(sensitiyDefault);
    languageOption->SetCustomValue(static_cast<int>(languageDefault));

    const FirstRun& defaults = Service<DeviceInfo>().IsMobile() ? mobileDefaults : desktopDefaults;
    graphicQualityOption->SetCustomValue(defaults.graphicQuality);
    fpsLimitOption->SetCustomValue(defaults.fpsLimit);
    windowedOption->SetCustomValue(static_cast<int>(defaults.windowMode));
}

void SettingsScript::LanguageOptionChanged(int selected) {
    const auto language = static_cast<Language>(selected);
    // Stored before the event, so that listeners reading the store find the new language.
    Store().SetLanguageUsed(language);
    OnLanguageChanged.Invoke(language);
    // The option lists hold finished texts and have to be filled again in the new language.
    SetupOptionTexts();
    langWipNotif->SetActive(!IsFullyTranslated(language));
}

// Shares its steps with LanguageOptionChanged, so a step added to one is likely to belong in the
// other.
void SettingsScript::LanguageDropDownChanged(int selected) {
    const auto language = static_cast<Language>(selected);
    Store().SetLanguageUsed(language);
    OnLanguageChanged.Invoke(language);
    SetupOptionTexts();
}

// Without a player the value is only stored, and LoadSetting hands it on when it next runs in a
// scene that has one.
void SettingsScript::SetSens(float value) {
    Store().global.camSensitivity = value;
    if (SmoothLook* look = PlayerLook()) {
        look->sensitivityMouse = value;
        look->sensitivityGamepad = kGamepadSensitivityFactor * value;
    }
}

void SettingsScript::SetFov(float value) {
    Store().global.fov = value;
    if (auto* player = PlayerScript::Existing()) player->SetMainCamFov(value);
}

void SettingsScript::SetInvertYLook(bool value) {
    // The store keeps a bool while the look script takes a factor: -1 turns vertical movement
    // round and 1 leaves it.
    if (SmoothLook* look = PlayerLook()) look->verticalSensitivityMultiplier = value ? -1 : 1;
    Store().global.invertYLook = value;
}

// Only stored. Nothing in the scene is told, so code that moves the camera has to read the store.
void SettingsScript::SetHeadBob(bool value) { Store().global.headBob = value; }

// A scene without incidents only gets the stored value, which LoadSetting applies where they
// exist.
void SettingsScript::SetPeacefulMode(bool value) {
    if (auto* incidents = events::EventManager::Existing()) incidents->EnablePeacefulMode(value);
    Store().global.peacefulMode = value;
}

} // namespace quellora
