#pragma once

#include "game/core/clock/daylight.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/core/scene_instance.h"

namespace quellora {

class AnimationOpenClose;
class Camera;
class Dropdown;
class NewUpdatePopupManager;
class OpenClosePopUp;
class SettingsScript;
class TextField;
class Timeline;

/// The menu scene: once the save is loaded it applies the settings, asks a new player's language and starts the game.
class MainMenuManager final : public SceneInstance<MainMenuManager> {
public:
    void Describe(Fields& fields) override;

    void OnButtonPlay();
    /// The intro's last cue.
    void PlayTimelineEvent();
    void OpenResetAccountPopUp();
    /// Starts the current slot anew, if the confirmation word has been typed.
    void ResetSaveFile();
    void CheckLanguage();
    void ConfirmLanguage();
    /// Saves the slot that is left and loads the menu again for the other.
    void SwitchSaveSlot(int slot);

    /// The camera that renders the menu.
    Ref<Camera> mainMenuCamera;

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine WaitForFinishLoading();
    void Init();
    void OpenLanguageChoice();

    Ref<SettingsScript> settingsMenu;
    Ref<OpenClosePopUp> popUpExit;
    Ref<OpenClosePopUp> popUpResetAccount;
    Ref<OpenClosePopUp> popUpSelectLanguage;
    /// What the back key closes, besides the settings.
    std::vector<Ref<OpenClosePopUp>> closableScreens;
    Ref<TextField> resetAccConfirmationInput;
    Ref<Entity> resetAccWrongKeywordNotice;
    std::string resetAccWrongKeyword;
    Ref<Dropdown> languageDropdown;
    Ref<Entity> langWipNotif;
    Ref<NewUpdatePopupManager> newUpdatePopup;
    std::string bgmAudioID;
    Ref<Timeline> playTimeline;
    Ref<AnimationOpenClose> canvasAnim;
    SkyHours skyHours;
    /// Switched on when the saved game is nearer night than day.
    ObjectsToActivateDeactivate nightLook;
};

} // namespace quellora
