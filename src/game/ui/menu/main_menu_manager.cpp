/*
 * Runs the menu scene from the loading of the save to the start of the game. OnStart sets up the
 * cursor, music, services and input at once, and starts a routine that waits for the save before
 * it calls Init. Init reads the current slot to choose between the language question and the
 * patch-notes badge, and to set the sky. From then on the menu answers the back key and the
 * operations named in Describe. Changing the slot loads the scene again, so the other slot passes
 * through the same steps from OnStart.
 */
#include "game/ui/menu/main_menu_manager.h"

#include "engine/animation/timeline.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device_info.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/timing/clock.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text_field.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/player/input/input_manager.h"
#include "game/progression/achievements/mobile_achievement_manager.h"
#include "game/save/cloud_login_system.h"
#include "game/save/offline_data_manager.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/localization/language_names.h"
#include "game/ui/menu/new_update_popup_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/settings/settings_script.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

namespace {

// Kept in the slot's own string list, so the question is asked once for each slot and not once for
// each device.
constexpr std::string_view kLanguageChosenFlag = "HasSetLanguageFirstTime";
// Handed to the input blocker when the intro starts. PlayTimelineEvent takes the blocker away
// itself, so this limit matters when that cue is late or does not come.
constexpr float kLongestIntroSeconds = 10;

OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }

} // namespace

REGISTER_COMPONENT(MainMenuManager);

void MainMenuManager::Describe(Fields& fields) {
    fields.Required("settingsMenu", settingsMenu);
    fields.Required("popUpExit", popUpExit);
    fields.Required("popUpResetAccount", popUpResetAccount);
    fields.Required("popUpSelectLanguage", popUpSelectLanguage);
    fields.Required("resetAccConfirmationInput", resetAccConfirmationInput);
    fields.Required("resetAccWrongKeywordNotice", resetAccWrongKeywordNotice);
    fields.Required("resetAccWrongKeyword", resetAccWrongKeyword);
    fields.Required("languageDropdown", languageDropdown);
    fields.Required("langWipNotif", langWipNotif);
    fields.Required("newUpdatePopup", newUpdatePopup);
    fields.Value("closableScreens", closableScreens);
    fields.Value("mainMenuCamera", mainMenuCamera);
    fields.Value("bgmAudioID", bgmAudioID);
    // This and canvasAnim may be left unset: OnButtonPlay checks both before it uses them.
    fields.Value("playTimeline", playTimeline);
    fields.Value("canvasAnim", canvasAnim);
    fields.Value("nightLook", nightLook);
    skyHours.Describe(fields);

    fields.Operation("OnButtonPlay", &MainMenuManager::OnButtonPlay);
    fields.Operation("PlayTimelineEvent", &MainMenuManager::PlayTimelineEvent);
    fields.Operation("OpenResetAccountPopUp", &MainMenuManager::OpenResetAccountPopUp);
    fields.Operation("ResetSaveFile", &MainMenuManager::ResetSaveFile);
    fields.Operation("CheckLanguage", &MainMenuManager::CheckLanguage);
    fields.Operation("ConfirmLanguage", &MainMenuManager::ConfirmLanguage);
    fields.Operation("OpenSettings", [this] { settingsMenu->OpenMenu(); });
    fields.Operation("OpenExitPopUp", [this] { popUpExit->OpenMenu(); });
    fields.Operation("CloseExitPopUp", [this] { popUpExit->CloseMenu(); });
    fields.Operation("CloseResetAccountPopUp", [this] { popUpResetAccount->CloseMenu(); });
    fields.Operation("ExitGame", [] { Service<DeviceInfo>().Quit(); });
}

void MainMenuManager::OnStart() {
    Time().SetScale(1);
    // The splash screen and the game both leave it locked.
    Service<Screen>().SetCursor(CursorLock::None, true);
    // Init reads the slot, so it cannot be called directly here: the save may still be loading.
    StartRoutine(WaitForFinishLoading());
    StartRoutine(CloudLoginSystem::Instance()->WaitInitialize());
    AudioManager::Instance()->PlayBGM(bgmAudioID, 1, true, 0);
    Service<Analytics>().Initialize();
    InputManager::Instance()->SwitchActionMap(InputManager::ActionMapEnum::UI);
}

void MainMenuManager::OnUpdate() {
    // A press made while the UI is blocked is dropped, not kept for later, since it counts only in
    // its own frame.
    if (!InputManager::Instance()->backAction->WasPressedThisFrame() || UIUtilityManager::Instance()->IsBlocking())
        return;
    // The settings come before the other screens and handle the key themselves. The return keeps
    // one press from also closing a screen below.
    if (settingsMenu->IsOpen()) return settingsMenu->BackBtnPressed();
    // Only the first open screen in the list is closed, so where two can be open together the
    // upper one has to be listed first.
    for (OpenClosePopUp* screen : closableScreens) {
        if (screen->IsOpen()) return screen->CloseMenu();
    }
}

Routine MainMenuManager::WaitForFinishLoading() {
    while (!Store().hasFinishedLoadSaveFile) co_await NextFrame();
    // Runs once per load of the scene. Anything that needs the slot's data belongs in there and
    // not in OnStart.
    Init();
}

void MainMenuManager::Init() {
    // The options must be there before a value is selected below. An option's index is cast to
    // Language and back, so the names have to come in the order of that enum.
    languageDropdown->SetOptions(LanguageNames());
    if (Contains(Store().slot.genericSavedStringList, kLanguageChosenFlag)) {
        popUpSelectLanguage->SetActive(false);
        newUpdatePopup->Initialize();
    } else {
        OpenLanguageChoice();
    }

    settingsMenu->LoadSetting();
    settingsMenu->Initialize();

    // A blend of 0.7 turns the night objects on and gives the sky 0.7; at exactly 0.5 the objects
    // still show the day. The objects switch at once, while the sky takes the blend itself.
    const float night = skyHours.BlendAt(Store().slot.currTime);
    nightLook.ActivateDeactivateObjects(night > 0.5f);
    Service<RenderSettings>().sky.SetFloat("_CubemapTransition", night);
    InputManager::Instance()->RefreshUiInputModule();
    if (Store().global.isLoggedIn) MobileAchievementManager::Instance()->SignInPlayer();
}

void MainMenuManager::OpenLanguageChoice() {
    // Set without notifying, so that showing the stored language is not taken for a choice by the
    // player.
    languageDropdown->SetValueWithoutNotify(static_cast<int>(Store().LanguageUsed()));
    popUpSelectLanguage->OpenMenu();
    // Hidden whatever the language is; CheckLanguage decides about it once another one is picked.
    langWipNotif->SetActive(false);
}

// Applies the language picked in the dropdown before it is confirmed. It neither sets the flag nor
// asks for a save, so a player who leaves now is asked again.
void MainMenuManager::CheckLanguage() {
    const auto language = static_cast<Language>(languageDropdown->Value());
    Store().SetLanguageUsed(language);
    langWipNotif->SetActive(!IsFullyTranslated(language));
}

void MainMenuManager::ConfirmLanguage() {
    // Read from the dropdown again, because a player who keeps the preselected language may
    // confirm without CheckLanguage having run.
    Store().SetLanguageUsed(static_cast<Language>(languageDropdown->Value()));
    popUpSelectLanguage->CloseMenu();
    // Has to come before the save below, or the saved slot would lack the flag and the question
    // would return at the next start.
    AddOnce(Store().slot.genericSavedStringList, kLanguageChosenFlag);
    // Now, as nothing else is saved until the tutorial is over.
    Store().SaveAllData();
    if (VelkorSDKHandler::HasInstance()) VelkorSDKHandler::Existing()->TrackUserMetric("first_open");
}

void MainMenuManager::OnButtonPlay() {
    // Without an intro the game is loaded straight away, and no blocker is needed.
    if (!playTimeline) return SceneLoadManager::Instance()->MainMenuPlayBtn();
    // Put up before the intro starts, so that no other button, nor the back key, acts while it
    // plays.
    UIUtilityManager::Instance()->InvisibleBlocker(kLongestIntroSeconds);
    playTimeline->Play();
    if (canvasAnim) canvasAnim->ButtonAnimationClose();
}

// When there is an intro, this is what loads the game, so the timeline must call it. The load is
// requested before the blocker goes.
void MainMenuManager::PlayTimelineEvent() {
    SceneLoadManager::Instance()->MainMenuPlayBtn();
    UIUtilityManager::Instance()->DisableInvisibleBlocker();
}

void MainMenuManager::OpenResetAccountPopUp() {
    // Clears what an earlier attempt left, so the word has to be typed anew each time.
    resetAccConfirmationInput->SetText("");
    resetAccWrongKeywordNotice->SetActive(false);
    popUpResetAccount->OpenMenu();
}

void MainMenuManager::ResetSaveFile() {
    // Despite its name, resetAccWrongKeyword holds the word that must be typed. The match is
    // exact, so a different case or an extra space brings up the notice and nothing is reset.
    if (resetAccConfirmationInput->Text() != resetAccWrongKeyword) return resetAccWrongKeywordNotice->SetActive(true);
    UIUtilityManager::Instance()->StartLoaderScreen(2, "", [menu = Ref<MainMenuManager>(this)] {
        Store().ResetAllData({.includeSave = true});
        menu->popUpResetAccount->CloseMenu();
        // The scene is not loaded again after a reset and Init does not run, so the question has
        // to be opened from here.
        menu->OpenLanguageChoice();
    });
}

// The steps are spread out behind a loader screen of 3 seconds: the old slot is saved at once, the
// store changes slot after 1 second, and the menu scene loads after 2. The save must stay first,
// while the old slot is still the current one. Picking the current slot does nothing.
void MainMenuManager::SwitchSaveSlot(int slot) {
    if (slot == Store().global.currUsedSlot) return;
    Store().SaveAllData({.saveToCloud = true});
    After(1, [slot] { Store().SwitchSaveSlot(slot); });
    After(2, [] { Scenes().Load(SceneLoadManager::Instance()->mainMenuSceneName); });
    UIUtilityManager::Instance()->StartLoaderScreen(3);
}

} // namespace quellora
